// The frame of panels around one element.

#include "tutorials/tutorial_blocker.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/scroll_view.h"

namespace triptych {

void TutorialBlocker::BlockGallery(engine::Transform& target) {
  Reset();
  gameObject().SetActive(true);
  for (engine::ScrollView* scroll : {CellsScroll.get(), PicturesScroll.get()}) {
    if (scroll == nullptr) continue;
    scroll->StopMovement();
    scroll->SetEnabled(false);
  }
  // Top and bottom span the whole width; left and right only the element's height, so
  // no two panels overlap and the dark is even.
  const engine::Vec2 at = target.position();
  const engine::Vec2 size = target.size;
  const float half = PANEL_SIZE / 2;
  struct Place {
    engine::GameObject* panel;
    engine::Vec2 centre;
    engine::Vec2 size;
  };
  const Place places[] = {
      {topHandler.get(), {at.x, at.y - size.y / 2 - half}, {PANEL_SIZE * 2, PANEL_SIZE}},
      {botHandler.get(), {at.x, at.y + size.y / 2 + half}, {PANEL_SIZE * 2, PANEL_SIZE}},
      {leftHandler.get(), {at.x - size.x / 2 - half, at.y}, {PANEL_SIZE, size.y}},
      {rightHandler.get(), {at.x + size.x / 2 + half, at.y}, {PANEL_SIZE, size.y}},
      {cornersHandler.get(), at, size},
  };
  for (const Place& p : places) {
    if (p.panel == nullptr) continue;
    p.panel->SetActive(true);
    p.panel->transform().size = p.size;
    p.panel->transform().SetPosition(p.centre);
  }
}

void TutorialBlocker::Reset() {
  for (engine::ScrollView* scroll : {CellsScroll.get(), PicturesScroll.get()}) {
    if (scroll != nullptr) scroll->SetEnabled(true);
  }
}

void TutorialBlocker::Hide() {
  Reset();
  gameObject().SetActive(false);
}

bool TutorialBlocker::Blocking() const { return gameObject().activeSelf(); }

}  // namespace triptych
