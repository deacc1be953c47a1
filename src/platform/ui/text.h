#pragma once
// A UI text in its transform's rect: font size in pixels, colour, optional outline, nine
// alignments, bold, wrapping inside the rect's width and the small rich-text markup
// (<b>, <color=#hex>, <size=N>). It rasterises only when what it shows changes; fading it
// only changes the alpha it is drawn with.

#include <memory>
#include <string>

#include "platform/render/graphic.h"
#include "platform/render/text_rasterizer.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 42;
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  Color outlineColor = Color::Hex(0x3A2A5A);
  float outlineWidth = 0;

  Text() {
    color = Color::Hex(0x2D2A3E);
    raycastTarget = false;
  }

  void Draw(DrawList& list, const RenderSpace& space) override;
  // The size the current text takes in pixels (wrapped to the rect's width when wrapping).
  Vec2 PreferredSize();
  // The texture of the last draw (tests, layout).
  const std::shared_ptr<Texture>& rasterized() const { return texture_; }

 private:
  TextRequest Request(float pixelScale) const;
  void Refresh(float pixelScale);
  std::shared_ptr<Texture> texture_;
  std::string key_;
};

}  // namespace engine
