#pragma once
// What every section window of the main screen's bar offers it (the painting screen, the
// gallery, the tile styles): Open() right after the window was made visible, to build its
// content and play its entry; Close() to play its exit and hide itself.

namespace triptych {

class WindowParent {
 public:
  virtual ~WindowParent() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

}  // namespace triptych
