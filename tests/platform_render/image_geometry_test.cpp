// Image shapes on the software device: fills, nine slices, rounded corners, kept aspect.
#include "platform/render/image_geometry.h"

#include <gtest/gtest.h>

#include "platform/render/render_device.h"
#include "platform/render/sprite_library.h"
#include "render_helpers.h"

namespace engine {
namespace {

// Turns image shapes into draw commands with EmitImage, renders them and checks chosen pixels on
// both sides of an expected edge. Shape gives a plain shape that covers its rect, and the tests
// copy the fixture's full-size box and change the fields under test. A shape without a sprite
// comes out white, so lit and unlit spots are told apart against black.
ImageShape Shape(RectF rect) {
  ImageShape s;
  s.rect = rect;
  return s;
}

constexpr std::uint32_t kBlack = 0x000000FF, kWhite = 0xFFFFFFFF;

class ImageGeometry : public ::testing::Test {
 protected:
  // Clearing first keeps the previous shape out of the picture, so one test can call this
  // repeatedly.
  std::uint32_t Draw(const ImageShape& shape, int x, int y) {
    list.Clear({0, 0, 0, 255});
    EmitImage(list, shape);
    device->Render(list);
    return device->PixelAt(x, y);
  }
  // The device is as large as box, so shape coordinates are pixel coordinates.
  std::unique_ptr<RenderDevice> device = RenderDevice::CreateSoftware(200, 200);
  DrawList list;
  ImageShape box = Shape(RectF{0, 0, 200, 200});
};

struct FillCase {
  FillMethod method;
  FillOrigin origin;
  float amount;
  int x, y;
  bool lit;
};

// A quarter of 200 px is 50, so from the left x = 40 is lit and x = 60 is not. Radial fills run
// clockwise from the top, which leaves the top left for last.
TEST_F(ImageGeometry, FillsShowOnlyTheirShare) {
  const FillCase cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 40, 100, true},
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 60, 100, false},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 190, 100, true},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 100, 150, true},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 100, 50, false},
      {FillMethod::Radial360, FillOrigin::Top, 0.25f, 150, 50, true},  // first quarter: top right
      {FillMethod::Radial360, FillOrigin::Top, 0.25f, 50, 50, false},  // top left comes last
      {FillMethod::Radial360, FillOrigin::Top, 0.75f, 50, 150, true},  // bottom left
      {FillMethod::Radial360, FillOrigin::Top, 0.0f, 150, 50, false},
      {FillMethod::Horizontal, FillOrigin::Left, 1.5f, 199, 100, true},  // clamped
  };
  for (const FillCase& c : cases) {
    ImageShape s = box;
    s.fillMethod = c.method;
    s.fillOrigin = c.origin;
    s.fillAmount = c.amount;
    EXPECT_EQ(Draw(s, c.x, c.y), c.lit ? kWhite : kBlack)
        << "method " << static_cast<int>(c.method) << " amount " << c.amount << " at " << c.x << ","
        << c.y;
  }
}

TEST_F(ImageGeometry, RoundedCornersAndKeptAspect) {
  ImageShape s = box;
  s.cornerRadius = 48;
  // The corner's arc is centred at (48, 48); (2, 2) is about 65 px from it, beyond the radius of
  // 48.
  EXPECT_EQ(Draw(s, 2, 2), kBlack) << "corner cut away";
  EXPECT_EQ(Draw(s, 100, 2), kWhite) << "edge kept";

  testing::ScratchDir dir("geometry");
  testing::WriteTestAtlas(dir.path(), "ui");
  SpriteLibrary library(dir.path().string());
  // Keeping its aspect, the square shrinks to 100x100 in the middle, x from 50 to 150, so x = 20
  // stays black.
  ImageShape wide = Shape(RectF{0, 50, 200, 100});
  wide.sprite = library.Get("ui/red");  // square sprite into a 2:1 rect
  wide.preserveAspect = true;
  EXPECT_EQ(Draw(wide, 100, 100), 0xFF0000FFu);
  EXPECT_EQ(Draw(wide, 20, 100), kBlack) << "letterboxed at the sides";
}

TEST_F(ImageGeometry, NineSliceKeepsBordersAtTheirSize) {
  // A sliced sprite: 4 px red frame around a white centre, drawn at 200x200.
  std::vector<std::uint8_t> px(16 * 16 * 4, 255);
  // The pixels start out white; zeroing green and blue leaves the frame red.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (x < 4 || y < 4 || x >= 12 || y >= 12)
        px[(y * 16 + x) * 4 + 1] = px[(y * 16 + x) * 4 + 2] = 0;
    }
  }
  Sprite sliced;
  sliced.texture = Texture::FromPixels(16, 16, px);
  sliced.rect = {0, 0, 16, 16};
  sliced.borderLeft = sliced.borderTop = sliced.borderRight = sliced.borderBottom = 4;
  ImageShape s = box;
  s.sprite = &sliced;
  EXPECT_EQ(Draw(s, 2, 100), 0xFF0000FFu) << "left border";
  // Plain stretching would scale by 12.5 and make the border 50 px wide, so x = 8 would be red.
  EXPECT_EQ(Draw(s, 8, 100), kWhite) << "just inside the border is centre";
  EXPECT_EQ(Draw(s, 197, 197), 0xFF0000FFu) << "corner";
}

}  // namespace
}  // namespace engine
