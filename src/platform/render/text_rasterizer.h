#pragma once
// Turns a text with its style into one texture: rich-text runs, word wrapping inside a
// width, per-line alignment, an optional outline. Fonts are DejaVu Sans and Sans Bold, whose
// digits all share one advance, so counters do not jitter. Results are shared: asking twice
// for the same text and style gives the same texture while someone still holds it.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/render_types.h"
#include "platform/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextRequest {
  std::string text;
  float fontSize = 42;
  Rgba8 color{45, 42, 62, 255};
  bool bold = false;
  bool richText = true;
  Rgba8 outlineColor{58, 42, 90, 255};
  float outlineWidth = 0;  // pixels; 0: none
  HorizontalAlign align = HorizontalAlign::Left;
  float wrapWidth = 0;  // pixels; 0: no wrapping
  std::string Key() const;
};

class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // The process-wide rasterizer (fonts are loaded once).
  static TextRasterizer& Shared();

  // Null for empty text or when no font could be loaded (logged once).
  std::shared_ptr<Texture> Rasterize(const TextRequest& request);
  // Width and height the text would take, without rasterising.
  std::pair<float, float> Measure(const TextRequest& request);
  int rasterizedCount() const { return rasterized_; }

  TTF_Font* Font(int size, bool bold, int outline);

 private:
  struct Laid;
  bool Ready();
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::map<std::string, std::weak_ptr<Texture>> cache_;
  bool initialised_ = false;
  bool failed_ = false;
  int rasterized_ = 0;
};

}  // namespace engine
