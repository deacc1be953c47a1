#pragma once
// The rate window's five stars: a press on star i fills stars 1 ... i one after another,
// asks the platform for its review prompt and closes the window, once.

#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class Image;
}

namespace triptych {

class UIManager;

class StarFiler : public engine::Component {
 public:
  std::array<engine::Handle<engine::Image>, 5> Stars;
  engine::Handle<UIManager> _uiManager;
  bool filled = false;

  void FillStars(int i);

 private:
  engine::Task<> Fill(int i);
};

}  // namespace triptych
