#pragma once
// The customization screen: the default style and the four picture styles, each with its
// faces and progress; choosing one changes the board's tiles from the next deal on.

#include <functional>
#include <vector>

#include "painting/window_parent.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace triptych {

class CustomCell;
class CustomInside;

class CustomizationWindow : public engine::Component, public WindowParent {
 public:
  static inline CustomizationWindow* instance = nullptr;
  std::vector<CustomCell*> cells;
  engine::Handle<engine::GameObject> main;  // the list
  CustomInside* inside = nullptr;           // the detail view
  // Redraws the faces of the board in play in the chosen style (GameManager.Reinit).
  static inline std::function<void()> ReinitBoard;
  bool isOpened = false;
  double openTime = 0;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnApplicationFocus(bool focused) override;

  void Open() override;
  void Close() override;
  void Init();
  void CheckCellsButton();
  void OpenMain();
  void OpenInside(CustomCell* cell, int current, int max);
};

}  // namespace triptych
