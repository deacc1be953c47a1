#pragma once
// A hint plate opened by a question-mark button: a tap shows its plate (or hides it when it
// is already shown) and hides every other plate.

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class CustomQuestion : public engine::Component {
 public:
  engine::Handle<engine::GameObject> plate;
  bool shown = false;
  static inline engine::Event<CustomQuestion*> clicked;

  void Click();
  void Interact(CustomQuestion* icon);
  void Show();
  void Hide();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Connection listening_;
};

}  // namespace triptych
