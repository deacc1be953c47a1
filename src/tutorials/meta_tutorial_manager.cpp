// The painting lesson and the garland of unpainted parts.

#include "tutorials/meta_tutorial_manager.h"

#include <vector>

#include "core/game_manager.h"
#include "painting/new_point_blue.h"
#include "painting/paint_with_shapes.h"
#include "painting/section_links.h"
#include "painting/tutorial_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/platform_access.h"
#include "tutorials/tutorial_dialoger.h"
#include "tutorials/tutorial_pointer.h"
#include "tutorials/tutorial_scale.h"

namespace triptych {

namespace {
// The dialogue that introduces the easel, on the level where the first paints are earned.
constexpr int kEaselDialogue = 3;
constexpr int kEaselDialogueLevel = 4;

}  // namespace

// A missing key reads as 0, so a new player counts as not passed; the value 1 is written when the
// first picture is claimed.
bool MetaTutorialManager::tutorialDrawPassed() {
  return platform_access::GetInt(PASSED_KEY, 0) == 1;
}

// Counts paint clicks made during the lesson. It is kept in storage and read back within 0 to
// 1048576 (1 << 20), so the number can be used without further checks.
int MetaTutorialManager::currentIndex() {
  return platform_access::GetIntInRange(INDEX_KEY, 0, 0, 1 << 20);
}

// Puts four callbacks into TutorialState, through which the painting screen reaches this
// component. Those that need the component hold a handle instead of this, so a call after its
// destruction finds null and does nothing.
void MetaTutorialManager::Awake() {
  TutorialState::paintingPassed = [] { return tutorialDrawPassed(); };
  engine::Handle<MetaTutorialManager> self(this);
  TutorialState::pictureShown = [self](PaintWithShapes& paint) {
    if (auto* m = self.get()) {
      if (tutorialDrawPassed()) {
        m->StartGarlandOutside(paint);
      } else {
        m->Init(paint);
      }
    }
  };
  TutorialState::paintingOpened = [self] {
    auto* m = self.get();
    TutorialDialoger* dialoger = TutorialDialoger::Instance();
    if (m == nullptr || dialoger == nullptr || tutorialDrawPassed() ||
        GameManager::Level() != kEaselDialogueLevel)
      return;
    // The dialogue runs detached on the engine and not as one of this component's routines, so
    // StopAll and OnDisable do not cut it short.
    m->engine().StartDetached(dialoger->StartDialogue(kEaselDialogue));
  };
  TutorialState::firstPictureClaimed = [] {
    // From this write on, pictureShown takes the garland branch and paintingOpened no longer
    // starts the easel dialogue.
    platform_access::SetInt(PASSED_KEY, 1);
    // The whole bar is the player's now, CUSTOMISE once the gallery lesson is passed too.
    if (SectionLinks::BlockAllExcept)
      SectionLinks::BlockAllExcept({SectionLinks::CREATE, SectionLinks::HOME,
                                    SectionLinks::CUSTOMISE, SectionLinks::GALLERY});
    SectionLinks::Call(SectionLinks::CheckCustom);
  };
  ShowText(false);
  if (auto* p = pointer.get()) p->Hide();
}

// The callbacks are static and would outlive the component, so all four set in Awake are cleared
// here.
void MetaTutorialManager::OnDestroy() {
  TutorialState::paintingPassed = nullptr;
  TutorialState::pictureShown = nullptr;
  TutorialState::paintingOpened = nullptr;
  TutorialState::firstPictureClaimed = nullptr;
}

void MetaTutorialManager::OnDisable() { StopAll(); }

// Brings the component back to rest: no listeners, none of the four stored routines, no hand, no
// hint. Both entry points call it first, so a picture shown while another is still being taught
// does not leave two sets of routines running. The saved index is untouched.
void MetaTutorialManager::StopAll() {
  select_.Reset();
  clicked_.Reset();
  StopRoutine(first_);
  StopRoutine(wait_);
  StopRoutine(garland_);
  StopRoutine(outside_);
  if (auto* p = pointer.get()) p->Hide();
  ShowText(false);
}

// Counts all parts of the picture, painted or not. Without a picture it is 0, which makes the
// currentIndex() < Parts() checks fail, so nothing new starts.
int MetaTutorialManager::Parts() const {
  const PaintWithShapes* paint = paint_.get();
  return paint != nullptr ? static_cast<int>(paint->points.size()) : 0;
}

void MetaTutorialManager::ShowText(bool shown) {
  if (auto* t = text.get()) t->text = Localizer::GetText(HINT);
  if (auto* h = textHandler.get()) h->SetActive(shown);
}

void MetaTutorialManager::PointAt(engine::GameObject& target, bool pulse) {
  if (auto* p = pointer.get())
    p->PointTo(target.transform().position(), pulse ? &target.transform() : nullptr, false);
}

// Picks the stage from the saved index. A player who quit before the first paint begins again at
// the single part; one who quit at index 2 goes straight to the second stage.
void MetaTutorialManager::Init(PaintWithShapes& paint) {
  StopAll();
  if (!isActiveAndEnabled()) return;
  paint_ = engine::Handle<PaintWithShapes>(&paint);
  if (currentIndex() == 0) {
    StartDrawTutorial();
  } else {
    StartSecondStage();
  }
}

// While the lesson runs the bar offers the easel alone: leaving it half-way is left to
// quitting the game.
void MetaTutorialManager::KeepToCreate() {
  if (SectionLinks::BlockAllExcept) SectionLinks::BlockAllExcept({SectionLinks::CREATE});
}

// First stage: one part, then the paint button.

void MetaTutorialManager::StartDrawTutorial() {
  PaintWithShapes* paint = paint_.get();
  if (paint == nullptr || paint->points.empty()) return;
  KeepToCreate();
  Metric::t_paintscene1();
  Metric::t_paintscene2();
  // Blocks all parts first and then opens the front one, so that is the only part the player can
  // choose. StartSecondStage opens the rest.
  for (NewPointBlue* point : paint->points) point->Block();
  paint->points.front()->Unblock();
  first_ = StartRoutine(FirstPoint());
  // The listener is live at once while the hand waits half a second, so a quick player can select
  // the part before the hand appears.
  select_ = NewPointBlue::SelectEvent.Subscribe([this](NewPointBlue* p) { OnFirstSelect(p); });
}

engine::Task<> MetaTutorialManager::FirstPoint() {
  co_await engine::WaitForSeconds(STEP);
  // The picture is looked up again after the wait, since it may have gone in the meantime.
  PaintWithShapes* paint = paint_.get();
  if (paint == nullptr || paint->points.empty()) co_return;
  engine::GameObject& point = paint->points.front()->gameObject();
  point.transform().localScale = {1, 1};
  PointAt(point, true);
}

// Moves the hand from the part to the paint button. Selections of other parts are ignored and
// leave the listener in place.
void MetaTutorialManager::OnFirstSelect(NewPointBlue* point) {
  PaintWithShapes* paint = paint_.get();
  if (paint == nullptr || paint->points.empty() || point != paint->points.front()) return;
  select_.Reset();
  // If the part was selected within the first half second, FirstPoint is still waiting; left
  // running, it would draw the hand back from the button to the part.
  StopRoutine(first_);
  point->transform().localScale = {1, 1};
  Metric::t_paintscene3();
  if (auto* b = button.get()) PointAt(*b, true);
  clicked_ = PaintWithShapes::Clicked.Subscribe([this] { OnFirstPaint(); });
}

void MetaTutorialManager::OnFirstPaint() {
  if (auto* p = pointer.get()) p->Hide();
  clicked_.Reset();
  // The index is saved before it is compared. In a picture of five parts it becomes 1, and 1 < 5
  // opens the second stage; a picture with a single part ends the lesson steps here.
  platform_access::SetInt(INDEX_KEY, currentIndex() + 1);
  ShowText(false);
  if (currentIndex() < Parts()) StartSecondStage();
}

// Second stage: every part open, the hint for the first ones, the garland and, after a
// while without painting, the hand on the first part left.

void MetaTutorialManager::StartSecondStage() {
  PaintWithShapes* paint = paint_.get();
  if (paint == nullptr) return;
  // Right after the first paint the index is 1 and the hint shows until the next paint, when
  // IncIndex hides it. At index 2 it shows only if the picture is opened anew, and from 3 on it
  // stays hidden.
  ShowText(currentIndex() <= 2);
  // Repeated here because Init can enter this stage directly, without going through
  // StartDrawTutorial.
  KeepToCreate();
  clicked_ = PaintWithShapes::Clicked.Subscribe([this] { IncIndex(); });
  for (NewPointBlue* point : paint->points) point->Unblock();
  wait_ = StartRoutine(PointerWait());
  if (currentIndex() < Parts()) garland_ = StartRoutine(GarlandPoints(0));
}

// Runs on each paint click of the second stage. The idle wait and the garland are both stopped and
// started afresh, so the hand comes only after three full seconds without painting.
void MetaTutorialManager::IncIndex() {
  StopRoutine(garland_);
  platform_access::SetInt(INDEX_KEY, currentIndex() + 1);
  ShowText(false);
  StopRoutine(wait_);
  if (auto* p = pointer.get()) p->Hide();
  if (currentIndex() < Parts()) {
    wait_ = StartRoutine(PointerWait());
    garland_ = StartRoutine(GarlandPoints(0));
  }
}

// Points at the first part whose object is still active, and does nothing if none is left. The
// hand stays until the next paint or StopAll hides it.
engine::Task<> MetaTutorialManager::PointerWait() {
  co_await engine::WaitForSecondsRealtime(POINTER_WAIT);
  PaintWithShapes* paint = paint_.get();
  if (paint == nullptr) co_return;
  for (NewPointBlue* point : paint->points) {
    if (point->gameObject().activeSelf()) {
      PointAt(point->gameObject(), false);
      co_return;
    }
  }
}

// Pulses the active parts one by one, round after round. The delay is a pause after each part in
// the first round only: with 2 and four parts, that round holds 8 seconds of pauses, and later
// rounds have none.
engine::Task<> MetaTutorialManager::GarlandPoints(float delay) {
  for (;;) {
    PaintWithShapes* paint = paint_.get();
    if (paint == nullptr) co_return;
    // The list is built anew for each round, so painted parts drop out by the next one. It holds
    // handles because objects may go away while the loop is suspended.
    std::vector<engine::Handle<engine::GameObject>> shown;
    for (NewPointBlue* point : paint->points) {
      if (point->gameObject().activeSelf()) shown.push_back(point->gameObject().handle());
    }
    // Nothing is left to paint, so the click listener goes too; otherwise a further click would
    // start the garland again.
    if (shown.empty()) {
      clicked_.Reset();
      co_return;
    }
    for (const auto& point : shown) {
      engine::Task<> breath = PulseOnce(point, GARLAND_SCALE, STEP);
      co_await breath;
      if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
    }
    delay = 0;
  }
}

// After the lesson: the garland hints at what is left, 3 s after opening or painting.

void MetaTutorialManager::StartGarlandOutside(PaintWithShapes& paint) {
  StopAll();
  if (!isActiveAndEnabled()) return;
  paint_ = engine::Handle<PaintWithShapes>(&paint);
  clicked_ = PaintWithShapes::Clicked.Subscribe([this] { StopGarlandOutside(); });
  outside_ = StartRoutine(OutsideWait());
}

engine::Task<> MetaTutorialManager::OutsideWait() {
  co_await engine::WaitForSecondsRealtime(POINTER_WAIT);
  // The garland is a routine of its own, so stopping outside_ after this point does not stop it.
  // StopGarlandOutside therefore stops both.
  garland_ = StartRoutine(GarlandPoints(2));
}

void MetaTutorialManager::StopGarlandOutside() {
  // The first paint of the visit: the garland rests and comes back 3 s later for good.
  clicked_.Reset();
  StopRoutine(outside_);
  StopRoutine(garland_);
  StartRoutine(ResetScales());
  outside_ = StartRoutine(OutsideWait());
}

// Sets the parts back to normal size, so one interrupted in mid-pulse does not stay enlarged. It
// acts after 0.5 s, well before the garland returns at 3 s.
engine::Task<> MetaTutorialManager::ResetScales() {
  co_await engine::WaitForSecondsRealtime(STEP);
  if (PaintWithShapes* paint = paint_.get()) {
    for (NewPointBlue* point : paint->points) point->transform().localScale = {1, 1};
  }
}

}  // namespace triptych
