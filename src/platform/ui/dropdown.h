#pragma once
// A drop-down: shows the chosen option in its caption; a click opens the list of options
// below it (one row each), a click on a row chooses it and closes the list.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/input/pointer_handler.h"

namespace engine {

class Text;

class Dropdown : public Component, public PointerHandler {
 public:
  std::vector<std::string> options;
  bool interactable = true;
  Handle<Component> caption;  // a Text showing the chosen option
  float rowHeight = 110;
  float fontSize = 42;
  Event<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int index, bool notify = true);
  bool expanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The list's row for an option while it is open (tests tap it).
  GameObject* Row(int index) const;
  void RefreshShownValue();

  void Start() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }
  void OnPointerClick(const PointerEvent&) override;

 private:
  int value_ = 0;
  Handle<GameObject> list_;
  std::vector<Handle<GameObject>> rows_;
};

}  // namespace engine
