// The painting screen: opening, closing, building the easel, the button and the counter.

#include "painting/draw.h"

#include "core/game_manager.h"
#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "painting/current_paint.h"
#include "painting/draw_saver.h"
#include "painting/end_of_paints.h"
#include "painting/next_draw.h"
#include "painting/paint_animation.h"
#include "painting/paint_complete.h"
#include "painting/paint_with_shapes.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "painting/section_links.h"
#include "painting/tutorial_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

// Runs the painting screen from the shared CurrentPaint state. Open shows the screen and Init
// rebuilds the easel; the created picture then reports to this screen through UpdateButton and
// UpdateFill. UpdateFill starts WhenWin once the fill passes 95 %, and completing_ limits that to
// one start per Init. Whether the next or the gallery button is offered depends on how many
// pictures of the current row are finished. A new choice in CurrentPaint reaches the easel only
// with the next Init.
void Draw::Awake() {
  instance = this;
  resourcesChanged_ =
      ResourcesManager::Instance().SomethingChanged.Subscribe([this] { UpdateTexts(); });
  languageChanged_ = Localizer::ChoseLanguage.Subscribe([this] { UpdateTexts(); });
}

void Draw::OnDestroy() {
  // Both handlers capture this, so they have to go before the object does.
  ResourcesManager::Instance().SomethingChanged.Unsubscribe(resourcesChanged_);
  Localizer::ChoseLanguage.Unsubscribe(languageChanged_);
  if (auto* b = MainButton.get()) b->onClick.Clear();
  // Another screen may have put itself into instance since; only its present owner clears it.
  if (instance == this) instance = nullptr;
}

// A completion window still open goes away with the screen at once, without its closing motion.
void Draw::OnDisable() {
  if (paintComplete != nullptr && paintComplete->gameObject().activeSelf())
    paintComplete->CloseInstantly();
}

// Time spent in the background is not counted: opened at 100 s and left at 130 s reports 30; back
// at 200 s and closed at 210 s reports 10.
void Draw::OnApplicationFocus(bool focused) {
  if (!isOpened) return;
  if (focused)
    openTime = time().realtimeSinceStartup();
  else
    ReportOpenTime();
}

void Draw::ReportOpenTime() {
  Metric::create_open(GameManager::Level(), time().realtimeSinceStartup() - openTime);
}

// The object is activated before Init because UpdateFill, which Init can reach, starts the
// completion routine only on an active component.
void Draw::Open() {
  gameObject().SetActive(true);
  if (auto* bg = mainBG.get()) bg->SetActive(true);
  isOpened = true;
  openTime = time().realtimeSinceStartup();
  Init();
  TutorialState::PaintingOpened();
}

void Draw::Close() {
  // A second Close stops here, so the open time is not reported twice.
  if (!isOpened) return;
  isOpened = false;
  ReportOpenTime();
  if (auto* bg = mainBG.get()) bg->SetActive(false);
  gameObject().SetActive(false);
}

void Draw::Init() {
  if (paint != nullptr) {
    paint->gameObject().Destroy();  // its progress is saved as it goes
    paint = nullptr;
  }
  completing_ = false;
  // With -1 the first UpdateFill counts as loading and not as a painted part, so it makes no
  // splash.
  lastFilled_ = -1;
  UpdateTexts();
  if (auto* b = NextButton.get()) b->SetActive(false);
  if (auto* b = GalleryButton.get()) b->SetActive(false);
  UpdateButton(false, 1);
  PictureTemplate* prefab = CurrentPaint::currentPaint;
  engine::GameObject* holder = easel.get();
  // Without a picture or an easel the counter reads 0/0 and paint stays null, which PressPaint and
  // CheatClick check for.
  if (prefab == nullptr || holder == nullptr) {
    UpdateFill(0, 0);
    return;
  }
  PaintWithShapes& created =
      PaintWithShapes::Create(gameObject().scene(), &holder->transform(), *prefab, pictureSize);
  created.transform().SetAsFirstSibling();
  referencePaint = prefab;
  created.Init(this);  // loads the progress and sets the counter (may start the completion)
  paint = &created;
  TutorialState::PictureShown(created);
  // A picture already finished when opened gets its button here. While a completion is running the
  // buttons stay hidden, and the window's claim shows one instead.
  if (PictureScriptable* current = CurrentPaint::pictureScriptable;
      current != nullptr && current->MaxPoints == current->FilledPoints() && !completing_) {
    int finished = 0;
    const auto* row = CurrentPaint::currentRow;
    if (row != nullptr)
      for (const PictureScriptable* p : *row) finished += p->Complited() ? 1 : 0;
    // In a row of 8, 7 finished pictures lead to the next button and 8 to the gallery button.
    if (row != nullptr && finished < int(row->size()))
      ShowNextButton();
    else
      ShowGalleryButton();
  }
}

void Draw::UpdateTexts() {
  if (auto* t = PaintsText.get())
    t->text = std::to_string(ResourcesManager::Instance().PaintsAmount());
  if (auto* t = TitleText.get()) {
    const PictureScriptable* p = CurrentPaint::pictureScriptable;
    t->text = p != nullptr ? Localizer::GetText(CategoryName(p->category))
                           : Localizer::GetText("Painting");
  }
}

// The cost is used only when flag is true, so the 1 that Init passes with false is not displayed.
void Draw::UpdateButton(bool flag, int cost) {
  if (auto* t = ButtonText.get()) {
    t->text = flag ? Localizer::GetText("Paint {0}", {std::to_string(cost)})
                   : Localizer::GetText("Pick a point");
    t->outlineColor =
        flag ? engine::Color(0.35f, 0.61f, 0.08f, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1);
  }
  if (auto* icon = ButtonPaletteImage.get()) icon->SetActive(flag);
  if (auto* image = MainButtonImage.get())
    image->sprite = SpriteSource::Get(image->engine(), flag ? MainButtonGreen : MainButtonGray);
}

void Draw::UpdateFill(int current, int max) {
  if (auto* t = FillAmount.get()) t->text = std::to_string(current) + "/" + std::to_string(max);
  // A max of zero gives an empty bar instead of a division by zero, and so cannot start the
  // completion.
  const float fill = max > 0 ? float(current) / float(max) : 0.0f;
  if (auto* image = FillImage.get()) image->SetFill(fill);
  // Only a rise above the last known count splashes: after loading at 5, a 6 does and another 6
  // does not.
  if (splashes != nullptr && lastFilled_ >= 0 && current > lastFilled_) splashes->Invoke(0.3f);
  lastFilled_ = current;
  const PictureScriptable* current_ = CurrentPaint::pictureScriptable;
  // The limit is strict: 19 of 20 parts is not enough, 39 of 40 is. A claimed picture completes
  // again only while the painting lesson is not passed; WhenWin then skips the rewards but still
  // opens the window.
  if (fill > 0.95f && current_ != nullptr && !completing_ &&
      (!current_->Claimed() || !TutorialState::PaintingPassed())) {
    completing_ = true;
    if (isActiveAndEnabled()) StartRoutine(WhenWin());
  }
}

void Draw::ShowNoPaint(bool withClose) {
  Music::Play("pop_up_open");
  if (auto* close = noPaintsClose.get()) close->SetActive(withClose);
  if (auto* w = noPaints.get()) w->SetActive(true);
}

void Draw::CloseNoPaint() {
  Music::Play("main_tap (2)");
  if (auto* w = noPaints.get()) w->SetActive(false);
}

void Draw::PressPaint() {
  if (paint != nullptr) paint->Paint();
}

// The search starts at the current picture and wraps round once. In a row of 5 with index 3
// current and only 1 unfinished it looks at 3, 4, 0 and 1 and returns 1; an unfinished current
// picture returns itself.
int Draw::FindNextIndex() const {
  const auto* row = CurrentPaint::currentRow;
  if (row == nullptr || row->empty()) return 0;
  const int n = int(row->size());
  int i = CurrentPaint::currentIndex;
  if (i < 0 || i >= n) i = 0;
  // A row with no unfinished picture gives the current one back instead of looping.
  for (int step = 0; step < n; ++step, i = (i + 1) % n)
    if (!(*row)[size_t(i)]->Complited()) return i;
  return CurrentPaint::currentIndex >= 0 && CurrentPaint::currentIndex < n
             ? CurrentPaint::currentIndex
             : 0;
}

void Draw::ChoseNext() {
  const auto* row = CurrentPaint::currentRow;
  if (row == nullptr || row->empty()) return;
  CurrentPaint::currentIndex = FindNextIndex();
  CurrentPaint::pictureScriptable = (*row)[size_t(CurrentPaint::currentIndex)];
  CurrentPaint::currentPaint = CurrentPaint::pictureScriptable->PaintPrefab;
  // The stored number is the position in the row, while DrawSaver::getInfo compares it with each
  // picture's index field, so the two must agree for the picture to be found again.
  if (CurrentPaint::currentPaint != nullptr)
    DrawSaver::Save(CurrentPaint::currentPaint->Category, CurrentPaint::currentIndex);
}

// This only previews: CurrentPaint stays as it is, and NextDraw comes back to this screen through
// ShowNextButton and ToNext.
void Draw::OpenNextArt() {
  Music::Play("main_tap (2)");
  const auto* row = CurrentPaint::currentRow;
  if (row == nullptr || row->empty() || nextDraw == nullptr) return;
  const PictureScriptable* next = (*row)[size_t(FindNextIndex())];
  nextDraw->Open(this,
                 next->PaintPrefab != nullptr ? next->PaintPrefab->monosprite() : std::string());
}

void Draw::OpenToGallery() {
  Music::Play("main_tap (2)");
  // Until the gallery lesson is passed the summary is skipped and the gallery opens directly.
  if (TutorialState::GalleryPassed() && endPaints != nullptr)
    endPaints->Open(this);
  else
    SectionLinks::Call(SectionLinks::OpenGallery);
}

// The current picture's category is enough here, because the next picture is searched for in the
// same row. Without a plugged-in OpenCertain or a current picture the gallery opens as a whole.
void Draw::ToNext() {
  const PictureScriptable* p = CurrentPaint::pictureScriptable;
  if (SectionLinks::OpenCertain && p != nullptr)
    SectionLinks::OpenCertain(p->category);
  else
    SectionLinks::Call(SectionLinks::OpenGallery);
}

void Draw::ToGallery() { SectionLinks::Call(SectionLinks::OpenGallery); }

// This and ShowGalleryButton each hide the other's button, so the two are not offered together.
void Draw::ShowNextButton() {
  if (auto* b = GalleryButton.get()) b->SetActive(false);
  if (auto* b = NextButton.get()) b->SetActive(true);
}

void Draw::ShowGalleryButton() {
  if (auto* b = NextButton.get()) b->SetActive(false);
  if (auto* b = GalleryButton.get()) b->SetActive(true);
}

void Draw::Addpaints() { ResourcesManager::Instance().AddPaints(60, true); }

void Draw::CheatClick() {
  if (paint != nullptr) paint->CheatClick();
}

}  // namespace triptych
