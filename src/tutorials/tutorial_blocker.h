#pragma once
// Four dark panels that frame one screen element and take every tap around it, while the
// scrolling lists under them stand still: the lesson's way of saying "this one". A fifth
// piece over the element darkens what lies outside its rounded outline, so the frame
// follows the panel's corners.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class ScrollView;
class Transform;
}  // namespace engine

namespace triptych {

class TutorialBlocker : public engine::Component {
 public:
  // Far enough past every screen edge, whatever the element's place.
  static constexpr float PANEL_SIZE = 4000;

  engine::Handle<engine::ScrollView> CellsScroll;     // the gallery's tile list
  engine::Handle<engine::ScrollView> PicturesScroll;  // a category's card list
  engine::Handle<engine::GameObject> topHandler, botHandler, leftHandler, rightHandler;
  engine::Handle<engine::GameObject> cornersHandler;  // the element's size, clear inside

  // Shows the blocker around `target` and stops both lists.
  void BlockGallery(engine::Transform& target);
  // Both lists scroll again.
  void Reset();
  void Hide();
  bool Blocking() const;
};

}  // namespace triptych
