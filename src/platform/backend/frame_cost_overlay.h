#pragma once
// What drawing costs, on the screen: a small dark label in the bottom-left corner of the
// canvas with the ms a drawn frame took, the draw calls and the texture switches of the
// last frame. Shown in a window with --dev; it changes once a second, so a still screen
// stays still between two updates.

#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"

namespace engine {

class FrameCostOverlay {
 public:
  // The label's text for these figures.
  static std::string Text(double msPerFrame, const FrameStats& stats);
  void Update(double msPerFrame, const FrameStats& stats);
  // Appends the label (nothing before the first update, or without a font).
  void AddTo(DrawList& list) const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::shared_ptr<Texture> label_;
};

}  // namespace engine
