// The software device: what the draw list says ends up in the 1080x1920 image and its PNG.
#include <gtest/gtest.h>

#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"
#include "platform/render/texture.h"
#include "render_helpers.h"

namespace engine {
namespace {

TEST(RenderDevice, DrawsQuadsTintsAndClipsIntoThePng) {
  auto device = RenderDevice::CreateSoftware();
  ASSERT_NE(device, nullptr);
  auto white = Texture::Solid(8, 8, 255, 255, 255, 255);
  DrawList list;
  list.Clear({10, 20, 30, 255});
  list.AddQuad(white.get(), {0, 0, 8, 8}, {100, 100, 200, 200}, {255, 0, 0, 255});  // tinted red
  list.AddRect({400, 100, 100, 100}, {0, 255, 0, 128});                         // half green
  list.PushClip({700, 100, 50, 50});
  list.AddRect({700, 100, 200, 200}, {0, 0, 255, 255});  // only a 50x50 corner survives
  list.PopClip();
  device->Render(list);

  EXPECT_EQ(device->PixelAt(5, 5), 0x0A141EFFu) << "background";
  EXPECT_EQ(device->PixelAt(150, 150), 0xFF0000FFu) << "texture tinted by the colour";
  std::uint32_t half = device->PixelAt(450, 150);
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), (255 + 20) / 2, 3) << "alpha blended";
  EXPECT_EQ(device->PixelAt(720, 120), 0x0000FFFFu);
  EXPECT_EQ(device->PixelAt(800, 200), 0x0A141EFFu) << "clipped away";

  testing::ScratchDir dir("device");
  std::string png = (dir.path() / "frame.png").string();
  ASSERT_TRUE(device->SavePng(png));
  auto loaded = Texture::Load(png);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 1080);
  EXPECT_EQ(loaded->height(), 1920);
  EXPECT_EQ(loaded->PixelAt(150, 150), 0xFF0000FFu);
}

TEST(RenderDevice, TrianglesAndDroppedTexturesAreSafe) {
  auto device = RenderDevice::CreateSoftware(64, 64);
  DrawList list;
  {
    auto temp = Texture::Solid(4, 4, 255, 255, 255, 255);
    list.Clear({0, 0, 0, 255});
    list.AddTriangles(nullptr, {{0, 0, {255, 255, 0, 255}}, {64, 0, {255, 255, 0, 255}}, {0, 64, {255, 255, 0, 255}}},
                      {0, 1, 2});
    list.AddQuad(temp.get(), {0, 0, 4, 4}, {40, 40, 10, 10}, {255, 255, 255, 255});
    device->Render(list);
  }
  EXPECT_EQ(device->PixelAt(5, 5), 0xFFFF00FFu);
  EXPECT_EQ(device->PixelAt(45, 45), 0xFFFFFFFFu);
  // The texture is gone; frames without it keep rendering while its upload is swept.
  list.Clear({0, 0, 0, 255});
  for (int i = 0; i < 70; ++i) device->Render(list);
  EXPECT_EQ(device->PixelAt(45, 45), 0x000000FFu);
}

}  // namespace
}  // namespace engine
