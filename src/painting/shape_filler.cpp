// Fill and completion animations.

#include "painting/shape_filler.h"

#include "painting/shape.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"

namespace triptych {
namespace {

void SetAlpha(engine::GameObject& g, float alpha) {
  if (auto* image = g.GetComponent<engine::Image>()) image->color.a = alpha;
}

}  // namespace

// One filler serves all parts. A call during an earlier fill moves the splash to the new part,
// while the earlier routine still runs on to hide its own cover.
void ShapeFiller::Fill(Shape& image, bool needInactive) {
  gameObject().SetActive(true);
  transform().SetPosition(image.startPosition());
  transform().SetAsLastSibling();
  transform().localScale = {0, 0};
  SetAlpha(gameObject(), 0.55f);
  auto& tweens = engine().tweens();
  tweens.Scale(transform(), float(image.volume), time);
  if (auto* filler = GetComponent<engine::Image>()) tweens.Fade(*filler, 0, time);
  if (auto* cover = image.GetComponent<engine::Image>()) tweens.Fade(*cover, 0, time);
  active = true;
  // Counts the fills still running. With two overlapping, the first to end brings it to 1 and
  // leaves active set; the second brings it to 0 and clears it.
  ++fills_;
  StartRoutine(FillRoutine(image.gameObject().handle(), needInactive));
}

engine::Task<> ShapeFiller::FillRoutine(engine::Handle<engine::GameObject> shape,
                                        bool needInactive) {
  co_await engine::WaitForSecondsRealtime(time);
  // The cover may be gone after the wait, in which case only the count below is settled.
  if (auto* g = shape.get()) {
    g->SetActive(false);
    // The fade left the cover at alpha 0; it is restored while hidden, so that the cover is
    // visible when switched on again.
    SetAlpha(*g, 1);
  }
  // A later fill still running keeps the filler.
  if (--fills_ > 0) co_return;
  active = false;
  // The completion sweep waiting for this fill keeps the filler.
  if (needInactive && !winPending_) gameObject().SetActive(false);
}

void ShapeFiller::FillNoRow(std::vector<Shape*> shapes, std::function<void()> a) {
  std::vector<engine::Handle<engine::GameObject>> handles;
  for (Shape* s : shapes) handles.push_back(s->gameObject().handle());
  gameObject().SetActive(true);
  // Set before the routine starts, so a fill that ends while the sweep is still waiting does not
  // switch the filler off, even when it was asked to.
  winPending_ = true;
  StartRoutine(WinRoutine(std::move(handles), std::move(a)));
}

engine::Task<> ShapeFiller::WinRoutine(std::vector<engine::Handle<engine::GameObject>> shapes,
                                       std::function<void()> a) {
  while (active) co_await engine::NextFrame();
  // Raised only after the running fills are over; during the wait for them the sweep does not yet
  // count as animating.
  isWinAnimating = true;
  auto& tweens = engine().tweens();
  for (auto& h : shapes)
    if (auto* g = h.get()) {
      // The fills hid these covers, so they are brought back at full alpha to melt away together
      // over the same 2 seconds as the splash.
      g->SetActive(true);
      SetAlpha(*g, 1);
      if (auto* image = g->GetComponent<engine::Image>()) tweens.Fade(*image, 0, 2);
    }
  if (engine::Transform* parent = transform().parent()) transform().SetPosition(parent->position());
  transform().SetAsLastSibling();
  transform().localScale = {0, 0};
  SetAlpha(gameObject(), 0.5f);
  tweens.Scale(transform(), 25, 2);
  if (auto* filler = GetComponent<engine::Image>()) tweens.Fade(*filler, 0, 2);
  co_await engine::WaitForSecondsRealtime(2);
  for (auto& h : shapes)
    if (auto* g = h.get()) {
      g->SetActive(false);
      SetAlpha(*g, 1);
    }
  isWinAnimating = false;
  winPending_ = false;
  // Both flags are lowered first, so the callback already sees the sweep as finished; an empty
  // callback is skipped.
  if (a) a();
  gameObject().SetActive(false);
}

}  // namespace triptych
