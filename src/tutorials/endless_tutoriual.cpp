// The endless lesson.

#include "tutorials/endless_tutoriual.h"

#include <array>
#include <vector>

#include "core/sprite_source.h"
#include "endless/endless_card.h"
#include "endless/endless_initer.h"
#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/platform_access.h"

namespace triptych {

// Leads the player through a prepared bottom row, one tile at a time. InitFirstRow rewrites the
// row's faces, locks the board and starts GuidedSteps, which for each tile unlocks it, points at
// it, freezes game time and waits. The tile's Chosen event calls Waited, which clears needWait and
// lets the routine go on. The pointers_ map is keyed by the target's transform, so a pointer can
// be handed from one tile to the next. After the last step the lesson is stored as passed, and the
// board and the clock are released.
void EndlessTutoriual::SetPassed(bool value) { platform_access::SetInt(kPassedKey, value ? 1 : 0); }

void EndlessTutoriual::Awake() {
  TimeStopped = false;
  mainCamera_ = engine::Camera::Main(engine().scenes());
  languageChanged_ = Localizer::ChoseLanguage.Subscribe([this] {
    if (text != nullptr && !hintCode_.empty()) text->text = Localizer::GetText(hintCode_);
  });
}

void EndlessTutoriual::OnDestroy() { TimeStopped = false; }

void EndlessTutoriual::InitFirstRow() {
  if (passed() || controller == nullptr) return;
  const auto row = controller->GetLastRow();
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == nullptr) continue;
    // FIRST_ROW is read with the row's own index, so the row may hold at most seven tiles.
    const EndlessFace face =
        initer != nullptr ? initer->GetСertain(FIRST_ROW[i]) : EndlessFace{FIRST_ROW[i], {}};
    row[i]->TransformCardInto(face.index, face.sprite);
  }
  controller->BlockAll();
  ShowText("Match 3 tiles to remove them");
  if (isActiveAndEnabled()) StartRoutine(GuidedSteps());
}

engine::Task<> EndlessTutoriual::GuidedSteps() {
  running_ = true;
  const auto row = controller->GetLastRow();
  // Handles, because tiles can disappear while the routine waits between taps.
  std::vector<engine::Handle<EndlessCard>> tiles;
  for (EndlessCard* c : row) tiles.emplace_back(c);
  engine::Handle<EndlessCard> last;
  // The last tile gets no step: a row of seven is led through indices 0 to 5, ending on the 1.
  // Writing i + 1 also keeps an empty row from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
    if (i == 3) ShowText("If you click on another chip, the combination will reset");
    EndlessCard* card = tiles[i].get();
    if (card == nullptr) continue;
    card->Unlock();
    ShowPointer(card->transform(), pointerOffset, false, false);
    StopTime();
    // Set before subscribing, so a tap that has already been reported cannot be overwritten.
    needWait = true;
    // Lives for one pass of the loop, so only the tile now pointed at can end the wait.
    engine::ScopedConnection listening(card->Chosen.Subscribe([this] { Waited(); }));
    while (needWait) co_await engine::NextFrame();
    last = tiles[i];
  }
  SetPassed(true);
  HideText();
  controller->UnlockAll();
  if (EndlessCard* card = last.get()) HidePointer(card->transform());
  // A tile gone meanwhile leaves its pointer keyed to nothing: clear them all.
  for (auto& [target, pointer] : pointers_) {
    if (auto* g = pointer.get()) g->Destroy();
  }
  pointers_.clear();
  ReleaseTime();
  running_ = false;
}

engine::GameObject& EndlessTutoriual::MakePointer(engine::Vec2 at) {
  engine::GameObject& g = gameObject().scene().CreateObject("Pointer", tutorialUI);
  g.transform().size = {150, 178};
  g.transform().pivot = {0.08f, 0.06f};  // the fingertip
  g.transform().localPosition = at;
  auto& image = g.AddComponent<engine::Image>();
  image.sprite = SpriteSource::Get(engine(), "endless/pointer");
  if (image.sprite == nullptr) image.color = engine::Color::White();
  // Otherwise the pointer could catch the tap meant for the tile beneath it.
  image.raycastTarget = false;
  return g;
}

void EndlessTutoriual::ShowPointer(engine::Transform& target, engine::Vec2 offset, bool isOnScreen,
                                   bool fromCenter) {
  engine::Vec2 at = target.position() + offset;
  // World targets are converted to screen coordinates; targets already on the screen keep theirs.
  if (!isOnScreen && mainCamera_ != nullptr) at = mainCamera_->WorldToScreenPoint(at);
  auto& tweens = engine().tweens();
  if (pointers_.empty()) {
    engine::Vec2 start = fromCenter ? engine::Vec2{540, 960} : at;
    engine::GameObject& pointer = MakePointer(start);
    pointers_[&target] = pointer.handle();
    if (fromCenter) tweens.Move(pointer.transform(), at, 1.0f).SetUpdate(true);
    return;
  }
  // One pointer glides from tile to tile.
  auto first = pointers_.begin();
  // Copied out first, since erasing the entry invalidates the iterator.
  engine::Handle<engine::GameObject> pointer = first->second;
  pointers_.erase(first);
  pointers_[&target] = pointer;
  if (engine::GameObject* g = pointer.get()) {
    // A tap within the 0.4 s glide would otherwise leave two moves pulling at the same pointer.
    tweens.KillTweens(g->transform());
    // SetUpdate(true) runs the glide on real time; on game time it would stand still after
    // StopTime.
    tweens.Move(g->transform(), at, POINTER_GLIDE).SetEase(engine::Ease::InOutQuad).SetUpdate(true);
  }
}

void EndlessTutoriual::HidePointer(engine::Transform& target) {
  auto it = pointers_.find(&target);
  if (it == pointers_.end()) return;
  if (auto* g = it->second.get()) g->Destroy();
  pointers_.erase(it);
}

void EndlessTutoriual::ShowText(const std::string& code) {
  if (text == nullptr) return;
  hintCode_ = code;
  text->text = Localizer::GetText(code);
  if (auto* panel = text->transform().parent()) panel->gameObject().SetActive(true);
}

void EndlessTutoriual::HideText() {
  if (text == nullptr) return;
  if (auto* panel = text->transform().parent()) panel->gameObject().SetActive(false);
}

void EndlessTutoriual::StopTime() {
  time().SetTimeScale(0);
  TimeStopped = true;
}

void EndlessTutoriual::ReleaseTime() {
  // The scale becomes 1 whatever it was before StopTime; the earlier value is not kept.
  time().SetTimeScale(1);
  TimeStopped = false;
}

}  // namespace triptych
