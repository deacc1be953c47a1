// Sprite lookup: atlas frames, loose files, and a visible placeholder for what is missing.
#include "platform/render/sprite_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render_helpers.h"

namespace engine {
namespace {

// Checks how SpriteLibrary turns a "group/name" key into a sprite, using real files in a scratch
// folder. SetUp writes the "ui" atlas before each test body, and the test then builds its own
// library over that folder. The folder goes away with the fixture, so files that one test adds or
// damages do not reach the next.
class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteTestAtlas(dir.path(), "ui"); }
  testing::ScratchDir dir{"sprites"};
};

TEST_F(SpriteLibraryTest, FindsAtlasFramesByGroupAndName) {
  SpriteLibrary library(dir.path().string());
  const Sprite* red = library.Get("ui/red");
  const Sprite* blue = library.Get("ui/blue");
  EXPECT_FALSE(red->placeholder);
  EXPECT_EQ(red->texture, blue->texture) << "frames of one atlas share its texture";
  EXPECT_EQ(blue->rect.x, 32);
  EXPECT_TRUE(blue->Sliced());
  // Pixels read as 0xRRGGBBAA. The blue frame starts at x 32, so this samples x 33 through the
  // texture obtained from the red sprite.
  EXPECT_EQ(red->texture->PixelAt(static_cast<int>(blue->rect.x) + 1, 1), 0x0000FFFFu);
}

TEST_F(SpriteLibraryTest, AtlasesDecodeOnlyWhenTheirPixelsAreNeeded) {
  SpriteLibrary library(dir.path().string());
  const Sprite* red = library.Get("ui/red");
  ASSERT_FALSE(red->placeholder);
  EXPECT_FALSE(red->texture->decoded()) << "handing out sprites reads only the header";
  EXPECT_EQ(red->texture->width(), 64);
  // PixelAt triggers the decoding, so the check that nothing is decoded yet has to come before it.
  EXPECT_EQ(red->texture->PixelAt(1, 1), 0xFF0000FFu);
  EXPECT_TRUE(red->texture->decoded());
  // Releasing drops only the pixels; the texture stays usable, and the next PixelAt needs the file
  // to be still there.
  red->texture->ReleasePixels();
  EXPECT_FALSE(red->texture->decoded());
  EXPECT_EQ(red->texture->PixelAt(33, 1), 0x0000FFFFu) << "decoded again from the file";

  SpriteLibrary::Warm(dir.path().string(), "none");  // no such atlas: nothing happens
  testing::WriteTestAtlas(dir.path(), "early");
  // Warm is static and takes the folder, so it can run before the library that will use the atlas
  // is built. The atlas must be on disk by then, or this is the "none" case again.
  SpriteLibrary::Warm(dir.path().string(), "early");
  SpriteLibrary warmed(dir.path().string());
  EXPECT_EQ(warmed.Get("early/blue")->texture->PixelAt(33, 1), 0x0000FFFFu)
      << "the atlas decoded before the library existed serves it";

  SpriteLibrary prefetching(dir.path().string());
  // Set before the first Get so that it covers this lookup; the pixels must match those decoded on
  // demand.
  prefetching.SetPrefetch(true);
  const Sprite* blue = prefetching.Get("ui/blue");
  EXPECT_EQ(blue->texture->PixelAt(33, 1), 0x0000FFFFu);
}

TEST_F(SpriteLibraryTest, AnAtlasDamagedAfterItsHeaderDrawsBlankAtItsSize) {
  const auto png = dir.path() / "sprites" / "ui.png";
  SpriteLibrary library(dir.path().string());
  const Sprite* red = library.Get("ui/red");
  // The sprite must be fetched first, while the file is whole. A PNG signature and header chunk
  // take 33 bytes, so 40 bytes keep the size and cut off the image data.
  std::filesystem::resize_file(png, 40);  // the header survives, the pixels do not
  EXPECT_EQ(red->texture->PixelAt(1, 1), 0u);
  EXPECT_EQ(red->texture->PixelAt(63, 31), 0u);
  // A failed decode still counts as decoded, with transparent pixels in place of the image.
  EXPECT_TRUE(red->texture->decoded());
  EXPECT_EQ(red->texture->width(), 64);
}

TEST_F(SpriteLibraryTest, MissingOrBrokenSpritesBecomeOnePlaceholderEach) {
  SpriteLibrary library(dir.path().string());
  // Four ways to miss: a frame absent from the manifest, a group with no files, a frame reaching
  // past the image edge, and a path that climbs out of the sprite folder.
  for (const char* name : {"ui/nothing", "nogroup/x", "ui/outside", "../../etc/passwd"}) {
    const Sprite* s = library.Get(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_TRUE(s->placeholder) << name;
    EXPECT_EQ(s->texture->PixelAt(0, 0), 0xFF00FFFFu) << "placeholder is magenta";
    EXPECT_EQ(library.Get(name), s) << "asking again gives the same placeholder";
  }
  // Get ran eight times, twice per name, yet the count is 4 because a repeated miss returns the
  // stored placeholder.
  EXPECT_EQ(library.missingCount(), 4) << "each missing sprite is reported once";
}

TEST_F(SpriteLibraryTest, FallsBackToLooseImagesAndSurvivesBadManifests) {
  std::filesystem::create_directories(dir.path() / "sprites" / "faces");
  // The helper writes an image and a manifest together, so it works in a side folder and only the
  // image is moved. Without a manifest, cat.png is served whole, 64 wide instead of a 32 wide
  // frame.
  testing::WriteTestAtlas(dir.path() / "tmp", "x");
  std::filesystem::rename(dir.path() / "tmp" / "sprites" / "x.png",
                          dir.path() / "sprites" / "faces" / "cat.png");
  std::ofstream(dir.path() / "sprites" / "broken.json") << "{ not json";
  // The image beside the bad manifest is valid, so the placeholder below can only come from the
  // JSON.
  std::filesystem::copy_file(dir.path() / "sprites" / "ui.png",
                             dir.path() / "sprites" / "broken.png");

  SpriteLibrary library(dir.path().string());
  const Sprite* cat = library.Get("faces/cat");
  EXPECT_FALSE(cat->placeholder);
  EXPECT_EQ(cat->rect.w, 64);
  EXPECT_TRUE(library.Get("broken/red")->placeholder);
}

}  // namespace
}  // namespace engine
