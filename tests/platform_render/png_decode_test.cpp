// Decoding PNGs on our own reader: whole, or only the frames drawn, every colour type gives
// the pixels SDL_image gives; a damaged file gives blank pixels of the promised size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/texture.h"
#include "render_helpers.h"

namespace engine {
namespace {

std::uint32_t At(const Texture::Pixels& px, int x, int y) {
  const std::uint8_t* p = px.first + static_cast<std::ptrdiff_t>(y) * px.pitch + x * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

TEST(PngDecode, EveryColourTypeDecodesWholeAndByFrameAsSdlImageDoes) {
  const std::vector<Texture::Region> frames = {{2, 1, 5, 4}, {9, 3, 4, 4}};
  for (const char* name : {"rgba", "rgb", "palette", "gray_4bit", "rgba16_interlaced"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(TRIPTYCH_FIXTURES) + "/images/" + name + ".png";
    auto reference = Texture::Load(path);  // decoded by SDL_image
    auto whole = Texture::Open(path);
    auto byFrame = Texture::Open(path);
    ASSERT_TRUE(reference && whole && byFrame);
    ASSERT_EQ(whole->width(), 13);
    int differing = 0;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) differing += whole->PixelAt(x, y) != reference->PixelAt(x, y);
    EXPECT_EQ(differing, 0);

    byFrame->SetRegions(frames);
    byFrame->PrefetchRegions({0});  // one on a worker, the other decoded when asked for
    for (int i = 0; i < 2; ++i) {
      const Texture::Pixels px = byFrame->RegionPixels(i);
      const Texture::Region& r = frames[static_cast<std::size_t>(i)];
      ASSERT_EQ(px.pitch, r.w * 4);
      differing = 0;
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
          differing += At(px, x, y) != reference->PixelAt(r.x + x, r.y + y);
      EXPECT_EQ(differing, 0) << "frame " << i;
    }
    EXPECT_FALSE(byFrame->decoded()) << "only the frames were decoded";
    EXPECT_TRUE(byFrame->holdsPixels());
    byFrame->ReleasePixels();
    EXPECT_FALSE(byFrame->holdsPixels());
  }
}

TEST(PngDecode, AFileDamagedAfterItsHeaderGivesBlankFramesOfTheirSize) {
  testing::ScratchDir dir("damaged_png");
  const auto path = dir.path() / "atlas.png";
  std::filesystem::copy_file(std::string(TRIPTYCH_FIXTURES) + "/images/rgba.png", path);
  auto atlas = Texture::Open(path.string());
  ASSERT_NE(atlas, nullptr);
  atlas->SetRegions({{9, 3, 4, 4}});
  std::filesystem::resize_file(path, 60);  // the header survives, the pixels do not
  const Texture::Pixels px = atlas->RegionPixels(0);
  ASSERT_NE(px.first, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(px, x, y), 0u);
  std::filesystem::remove(path);  // gone altogether: still blank, never a crash
  atlas->ReleasePixels();
  EXPECT_EQ(At(atlas->RegionPixels(0), 3, 3), 0u);
  EXPECT_EQ(atlas->PixelAt(12, 6), 0u);
}

}  // namespace
}  // namespace engine
