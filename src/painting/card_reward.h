#pragma once
// The row of tile faces a finished picture unlocks, as its completion window shows them:
// one slot per face, the count beside them, and a shine behind a set of three.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class CardReward : public engine::Component {
 public:
  engine::Handle<engine::Text> text;
  engine::Handle<engine::GameObject> third_shine;
  std::vector<engine::Handle<engine::Image>> cards;  // each under a slot object of its own

  // Slot i shows face i, for as many faces as there are slots; the rest are hidden.
  void Init(const std::vector<std::string>& sprites);
  int shown() const { return shown_; }

 private:
  int shown_ = 0;
};

}  // namespace triptych
