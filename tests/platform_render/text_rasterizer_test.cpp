// Text rasterising: wrapping, outline, rich colours, and sharing of identical texts.
#include "platform/render/text_rasterizer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the textures and measurements that TextRasterizer produces from a TextRequest: wrapping,
// reuse, outline, run colours and digit widths. The tests share the one instance from Shared(), so
// textures and counts may carry over between them. A count is therefore compared with an earlier
// reading, never with a fixed number.
TEST(TextRasterizer, WrapsInsideTheWidthAndSharesIdenticalTexts) {
  TextRasterizer& text = TextRasterizer::Shared();
  TextRequest one;
  one.text = "Tap three equal tiles to clear them from the tray";
  one.fontSize = 42;
  auto wide = text.Rasterize(one);
  ASSERT_NE(wide, nullptr);
  TextRequest wrapped = one;
  wrapped.wrapWidth = 300;
  auto narrow = text.Rasterize(wrapped);
  ASSERT_NE(narrow, nullptr);
  // Guards the next check: if the unwrapped line already fitted in 300, the narrow result would
  // prove nothing about wrapping.
  EXPECT_GT(wide->width(), 300);
  EXPECT_LE(narrow->width(), 300);
  EXPECT_GE(narrow->height(), 3 * wide->height()) << "several lines";

  int before = text.rasterizedCount();
  EXPECT_EQ(text.Rasterize(one), wide) << "same text and style: same texture";
  EXPECT_EQ(text.rasterizedCount(), before);
  EXPECT_EQ(text.Rasterize(TextRequest{}), nullptr) << "empty text draws nothing";
}

TEST(TextRasterizer, OutlineAndRichColoursReachThePixels) {
  TextRasterizer& text = TextRasterizer::Shared();
  TextRequest r;
  r.text = "<color=#FF0000>I</color>";
  r.fontSize = 80;
  r.bold = true;
  auto plain = text.Rasterize(r);
  r.outlineWidth = 3;
  auto outlined = text.Rasterize(r);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(outlined, nullptr);
  // The outline of 3 is added on the left and on the right, so the width grows by 2 * 3 = 6.
  EXPECT_EQ(outlined->width(), plain->width() + 6);
  bool red = false;
  for (int y = 0; y < plain->height() && !red; ++y) {
    for (int x = 0; x < plain->width(); ++x) {
      // Only a pixel fully covered by the glyph has exactly this value, as smoothed edges are
      // blended. Large bold text gives a stem thick enough to contain one.
      if (plain->PixelAt(x, y) == 0xFF0000FFu) red = true;
    }
  }
  EXPECT_TRUE(red) << "the run's colour is used";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextRasterizer, CounterDigitsShareOneWidth) {
  TextRasterizer& text = TextRasterizer::Shared();
  TextRequest r;
  r.fontSize = 38;
  r.bold = true;
  // Negative means no width yet; the first counter sets the reference that the others must equal,
  // from the usually narrow 1 to the wide 8.
  float width = -1;
  for (const char* counter : {"00:00", "11:11", "48:59", "88:88"}) {
    r.text = counter;
    float w = text.Measure(r).first;
    if (width < 0) width = w;
    EXPECT_EQ(w, width) << counter << ": a ticking timer must not jitter";
  }
}

}  // namespace
}  // namespace engine
