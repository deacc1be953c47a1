// Gallery screen.

#include "gallery/gallery.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "gallery/category_rewards.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "gallery/gallery_lesson.h"
#include "gallery/gallery_popup.h"
#include "painting/tutorial_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/counter_flash.h"
#include "services/metric.h"
#include "services/music.h"

namespace triptych {

// Switches the screen between the list of tiles and one category's view, and keeps the stars
// counter in step with ResourcesManager. Open and CloseCategory both show the list and run Init,
// so the tiles pick up what changed in the view; OpenCategory hides the list and hands the tile to
// the view. openTime is restarted on opening and on regained focus, and feeds the duration metric
// sent on lost focus and on closing.
void Gallery::Awake() {
  instance = this;
  resourcesChanged_ =
      ResourcesManager::Instance().SomethingChanged.Subscribe([this] { UpdateStars(); });
}

void Gallery::OnDestroy() {
  // The callback holds this object's pointer, so it must not outlive the component.
  ResourcesManager::Instance().SomethingChanged.Unsubscribe(resourcesChanged_);
  // Another gallery may have taken the slot in its own Awake; it keeps it.
  if (instance == this) instance = nullptr;
}

// Time away is left out: 10 s open, a switch to another app and 5 s after the return are reported
// as 10 and then 5.
void Gallery::OnApplicationFocus(bool focused) {
  if (!isOpened) return;
  if (focused)
    openTime = time().realtimeSinceStartup();
  else
    Metric::gallery_open(GameManager::Level(), time().realtimeSinceStartup() - openTime);
}

void Gallery::Open() {
  gameObject().SetActive(true);
  isOpened = true;
  if (auto* l = list.get()) l->SetActive(true);
  if (category != nullptr) category->gameObject().SetActive(false);
  UpdateStars();
  Init();
  openTime = time().realtimeSinceStartup();
}

// Runs on each return to the list too, so the lesson is offered again until GalleryPassed holds.
void Gallery::Init() {
  for (GalleryCell* cell : cells) cell->Init(this);
  if (galleryTutorial != nullptr && !TutorialState::GalleryPassed())
    galleryTutorial->ShowOnCells(cells, LESSON_WAIT);
}

void Gallery::Close() {
  // A second Close stops here, so one visit does not send its closing metric twice.
  if (!isOpened) return;
  isOpened = false;
  gameObject().SetActive(false);
  Metric::gallery_open(GameManager::Level(), time().realtimeSinceStartup() - openTime);
}

void Gallery::UpdateStars() {
  if (auto* t = starsText.get())
    t->text = std::to_string(ResourcesManager::Instance().StarsAmount());
}

void Gallery::FlashStars() {
  engine::Text* counters[] = {starsText.get(),
                              category != nullptr ? category->StarsAmount.get() : nullptr};
  for (engine::Text* t : counters) {
    // The list's counter and the view's are both candidates; the hidden one is skipped.
    if (t == nullptr || !t->gameObject().activeInHierarchy()) continue;
    FlashShortCounter(*t);
    // A shake still running from an earlier tap is dropped, so two never pull at the same
    // transform.
    engine().tweens().KillTweens(t->transform());
    engine().tweens().Shake(t->transform(), 0.3f, 6, 14).SetUpdate(true);
  }
}

void Gallery::OpenCategory(GalleryCell* cell, bool preview) {
  if (cell == nullptr || category == nullptr) return;
  if (auto* l = list.get()) l->SetActive(false);
  category->gameObject().SetActive(true);
  category->Init(cell, preview);
}

void Gallery::CloseCategory() {
  Music::Play("main_tap (2)");
  if (auto* l = list.get()) l->SetActive(true);
  if (category != nullptr) category->gameObject().SetActive(false);
  Init();
}

// The first tile of that category opens through its own OpenCategory; without such a tile nothing
// happens.
void Gallery::OpenCertain(PictureCategory c) {
  for (GalleryCell* cell : cells)
    if (cell->category == c) return cell->OpenCategory(false);
}

void Gallery::ShowPopup(GalleryCell* cell) {
  if (popup != nullptr) popup->Init(cell);
}

// Falls back from the icon to the counter's text and then to the gallery itself, so a flight has a
// starting point even when neither is set.
engine::Vec2 Gallery::StarsAt() const {
  if (const engine::GameObject* icon = starsIcon.get()) return icon->transform().position();
  if (const engine::Text* text = starsText.get()) return text->transform().position();
  return transform().position();
}

engine::Task<> Gallery::LerpStarsTo(engine::Handle<engine::GameObject> target, int amount) {
  const engine::GameObject* to = target.get();
  if (to == nullptr || amount <= 0) co_return;
  // Both ends are read once, before the stars are made; a target that moves later is not followed.
  const engine::Vec2 end = to->transform().position();
  const engine::Vec2 start = StarsAt();
  auto& tweens = engine().tweens();
  auto& random = engine().random();
  for (int i = 0; i < amount; ++i) {
    engine::GameObject& star = gameObject().scene().CreateObject("FlyingStar", &transform());
    const float angle = random.Range(0.0f, 6.2831853f);
    // The square root spreads the stars evenly over a disc of radius 100 instead of crowding its
    // centre: a draw of 0.25 gives radius 50, so a quarter of them fall in the inner half, which
    // is a quarter of the area.
    const float radius = 100 * std::sqrt(random.Range(0.0f, 1.0f));
    star.transform().SetPosition(
        {start.x + radius * std::cos(angle), start.y + radius * std::sin(angle)});
    star.transform().size = {110, 110};
    auto& image = star.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.sprite = SpriteSource::Get(gameObject().scene(), "ui/star");
    const float delay = 0.15f * float(i);
    tweens.Move(star.transform(), end, STAR_LERP_TIME)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutExpo)
        .SetUpdate(true);
    // The callbacks run later, when the star may already be gone; a handle then gives null where a
    // plain pointer would dangle.
    engine::Handle<engine::GameObject> h = star.handle();
    // Runs beside the move and cleans up after it: the third star (i = 2) leaves at 0.3 s, is
    // hidden on arrival at 1.8 s and destroyed at 1.9 s.
    tweens.NewSequence()
        .AppendInterval(delay + STAR_LERP_TIME)
        .AppendCallback([h] {
          if (auto* g = h.get()) g->SetActive(false);
        })
        .AppendInterval(0.1f)
        .AppendCallback([h] {
          if (auto* g = h.get()) g->Destroy();
        })
        .SetUpdate(true);
  }
  // The caller resumes after the last star is gone: three stars wait about 2.05 s, while the last
  // is destroyed at 1.9 s.
  co_await engine::Delay(int((float(amount) * 0.15f + 1.6f) * 1000));
}

bool Gallery::HasUnclaimed() const {
  for (const GalleryCell* cell : cells)
    if (cell->HasUnclaimed()) return true;
  return false;
}

}  // namespace triptych
