// FrameCostOverlay: the --dev label of frame time, draw calls and texture switches.
#include "platform/backend/frame_cost_overlay.h"

#include <cstdio>

#include "platform/render/text_rasterizer.h"

namespace engine {
namespace {

constexpr float kMargin = 12;   // canvas pixels from the corner
constexpr float kPadding = 10;  // around the text inside the label

}  // namespace

std::string FrameCostOverlay::Text(double msPerFrame, const FrameStats& stats) {
  char text[120];
  // One decimal, with a plural for every count but 1: 4.26, 1 and 3 give "4.3 ms a frame  1 draw
  // call  3 texture switches". snprintf cuts text that is too long instead of overrunning the
  // buffer.
  std::snprintf(text, sizeof text, "%.1f ms a frame  %d draw call%s  %d texture switch%s",
                msPerFrame, stats.drawCalls, stats.drawCalls == 1 ? "" : "s", stats.textureSwitches,
                stats.textureSwitches == 1 ? "" : "es");
  return text;
}

void FrameCostOverlay::Update(double msPerFrame, const FrameStats& stats) {
  const std::string text = Text(msPerFrame, stats);
  // Equal text keeps its texture, so rasterizing is paid for only on a change. If the last attempt
  // gave no label, it is tried again.
  if (text == text_ && label_) return;
  text_ = text;
  TextRequest request;
  request.text = text_;
  request.fontSize = 28;
  request.color = Rgba8{255, 255, 255, 255};
  request.bold = true;
  request.richText = false;
  label_ = TextRasterizer::Shared().Rasterize(request);
}

void FrameCostOverlay::AddTo(DrawList& list) const {
  if (!label_) return;
  const float w = static_cast<float>(label_->width());
  const float h = static_cast<float>(label_->height());
  // Measured up from the canvas bottom: text 34 high makes a box of 54, whose top lies 66 above
  // the bottom edge.
  const float top = static_cast<float>(kCanvasHeight) - kMargin - h - 2 * kPadding;
  list.AddRect({kMargin, top, w + 2 * kPadding, h + 2 * kPadding}, Rgba8{20, 16, 32, 190});
  // Source and target have the same size, so the text is not scaled.
  list.AddQuad(label_.get(), {0, 0, w, h}, {kMargin + kPadding, top + kPadding, w, h},
               Rgba8{255, 255, 255, 255});
}

}  // namespace engine
