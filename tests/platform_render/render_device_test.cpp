// The software device: what the draw list says ends up in the 1080x1920 image and its PNG.
#include "platform/render/render_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/draw_list.h"
#include "platform/render/frame_record.h"
#include "platform/render/texture.h"
#include "platform/render/texture_pages.h"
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
  list.AddRect({400, 100, 100, 100}, {0, 255, 0, 128});                             // half green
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
    list.AddTriangles(
        nullptr,
        {{0, 0, {255, 255, 0, 255}}, {64, 0, {255, 255, 0, 255}}, {0, 64, {255, 255, 0, 255}}},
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

// A busy frame: tiles from two atlases, solid rectangles, a rotated and a flipped image, a
// clipped run, a rounded shape and a text-sized texture, in an order that interleaves them.
struct MixedFrame {
  std::shared_ptr<Texture> faces = Texture::Solid(64, 64, 200, 60, 60, 255);
  std::shared_ptr<Texture> tiles = Texture::Solid(32, 32, 240, 230, 210, 255);
  std::shared_ptr<Texture> text;
  MixedFrame() {
    std::vector<std::uint8_t> px(40 * 20 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
      px[i] = static_cast<std::uint8_t>(i % 251);
      px[i + 1] = 90;
      px[i + 2] = static_cast<std::uint8_t>(255 - i % 199);
      px[i + 3] = (i / 4) % 7 == 0 ? 0 : 255;
    }
    text = Texture::FromPixels(40, 20, px);
  }
  void Record(DrawList& list, int tiles_count) const {
    list.Clear({30, 20, 50, 255});
    for (int i = 0; i < tiles_count; ++i) {
      float x = 20.f + float(i % 8) * 120.f, y = 20.f + float(i / 8) * 130.f;
      list.AddQuad(tiles.get(), {0, 0, 32, 32}, {x, y, 110, 120}, {255, 255, 255, 255});
      list.AddQuad(faces.get(), {8, 8, 48, 48}, {x + 15, y + 15, 80, 80}, {255, 255, 255, 255});
      list.AddQuad(tiles.get(), {0, 0, 32, 32}, {x, y, 110, 120},
                   {0, 0, 0, std::uint8_t(i % 3 == 0 ? 100 : 0)});
    }
    list.AddRect({0, 1500, 1080, 200}, {80, 40, 160, 200});
    list.AddQuad(faces.get(), {0, 0, 64, 64}, {300, 1550, 100, 100}, {255, 255, 255, 255}, 30.f);
    list.AddQuad(text.get(), {0, 0, 40, 20}, {500, 1550, 160, 80}, {255, 255, 255, 255}, 0, true,
                 false);
    list.PushClip({600, 1520, 100, 100});
    list.AddQuad(faces.get(), {0, 0, 64, 64}, {560, 1500, 200, 200}, {255, 255, 0, 180});
    list.PopClip();
    list.AddTriangles(nullptr,
                      {{800, 1550, {0, 255, 0, 255}},
                       {900, 1550, {0, 255, 0, 255}},
                       {850, 1650, {0, 255, 0, 255}}},
                      {0, 1, 2});
  }
};

// How many pixels differ by more than a rounding step in any channel.
int DifferingPixels(const RenderDevice& a, const RenderDevice& b) {
  int n = 0;
  for (int y = 0; y < kCanvasHeight; y += 2) {
    for (int x = 0; x < kCanvasWidth; x += 2) {
      std::uint32_t p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      for (int s = 0; s < 32; s += 8) {
        if (std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF)) > 8) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

TEST(RenderDevice, BatchedFrameLooksLikeTheCommandByCommandOneInAFewCalls) {
  MixedFrame scene;
  DrawList list;
  scene.Record(list, 64);
  auto plain = RenderDevice::CreateSoftware();
  auto batched = RenderDevice::CreateSoftware();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->batching()) << "the software renderer draws command by command";
  batched->SetBatching(true);
  plain->Render(list);
  batched->Render(list);

  EXPECT_EQ(plain->stats().drawCalls, static_cast<int>(list.commands().size()));
  // One page holds every texture: only the clipped run cuts the frame into more calls.
  EXPECT_LE(batched->stats().drawCalls, 3);
  EXPECT_LE(batched->stats().textureSwitches, 1);
  EXPECT_EQ(batched->pages()->pageCount(), 1);
  // Edges of scaled images may round a little differently; nothing else may differ.
  EXPECT_LT(DifferingPixels(*plain, *batched), kCanvasWidth * kCanvasHeight / 4 / 200);
  EXPECT_EQ(batched->PixelAt(650, 1570), plain->PixelAt(650, 1570)) << "inside the clip";
  EXPECT_EQ(batched->PixelAt(580, 1510), plain->PixelAt(580, 1510)) << "clipped away";

  // Many more tiles: still the same few calls.
  scene.Record(list, 120);
  batched->Render(list);
  EXPECT_LE(batched->stats().drawCalls, 3);
}

TEST(RenderDevice, PagesGrowAndReuseTheSpaceOfTexturesThatAreGone) {
  auto device = RenderDevice::CreateSoftware(256, 256);
  device->SetBatching(true);
  DrawList list;
  auto keep = Texture::Solid(1500, 700, 0, 0, 255, 255);
  // Texts come and go: each frame draws a new one next to the lasting image.
  for (int frame = 0; frame < 40; ++frame) {
    auto text = Texture::Solid(900, 300, static_cast<std::uint8_t>(frame * 6), 255, 0, 255);
    list.Clear({0, 0, 0, 255});
    list.AddQuad(keep.get(), {0, 0, 1500, 700}, {0, 0, 128, 256}, {255, 255, 255, 255});
    list.AddQuad(text.get(), {0, 0, 900, 300}, {128, 0, 128, 256}, {255, 255, 255, 255});
    device->Render(list);
    ASSERT_EQ(device->PixelAt(200, 100), (std::uint32_t(frame * 6) << 24) | 0x00FF00FFu) << frame;
    ASSERT_EQ(device->PixelAt(60, 100), 0x0000FFFFu) << frame;
  }
  EXPECT_EQ(device->pages()->pageCount(), 1) << "the space of gone texts is reused";
  EXPECT_GE(device->pages()->repackCount(), 1);
  EXPECT_LE(device->stats().drawCalls, 1);
}

// An atlas far too big for a page: its frames go in one by one, as they are drawn, only
// those frames are decoded, and their pixels go as soon as the page holds the copies.
TEST(RenderDevice, OnlyTheDrawnFramesOfAnAtlasGoIntoThePage) {
  testing::ScratchDir dir("frames");
  const std::string png = (dir.path() / "atlas.png").string();
  {
    std::vector<std::uint8_t> px(std::size_t{2040} * 3000 * 4, 0);
    auto paint = [&](int x0, int y0, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
      for (int y = y0; y < y0 + 100; ++y)
        for (int x = x0; x < x0 + 100; ++x) {
          std::uint8_t* p = &px[(std::size_t(y) * 2040 + std::size_t(x)) * 4];
          p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    };
    paint(0, 0, 255, 0, 0);
    paint(1900, 2800, 0, 0, 255);
    paint(1000, 1500, 0, 255, 0);
    ASSERT_TRUE(Texture::FromPixels(2040, 3000, px)->SavePng(png));
  }
  auto atlas = Texture::Open(png);
  atlas->SetRegions(
      {{0, 0, 100, 100}, {1900, 2800, 100, 100}, {1000, 1500, 100, 100}, {1000, 1400, 100, 100}});
  auto device = RenderDevice::CreateSoftware(400, 200);
  device->SetBatching(true);
  DrawList list;
  auto frame = [&](int frames) {
    list.Clear({0, 0, 0, 255});
    list.AddQuad(atlas.get(), {0, 0, 100, 100}, {0, 0, 100, 100}, {255, 255, 255, 255});
    list.AddQuad(atlas.get(), {1910, 2810, 80, 80}, {100, 0, 100, 100}, {255, 255, 255, 255});
    if (frames < 0) {
      list.AddQuad(atlas.get(), {1000, 1500, 100, 100}, {200, 0, 100, 100}, {255, 255, 255, 255});
    }
    for (int i = 0; i < std::abs(frames); ++i) device->Render(list);
  };
  frame(1);
  EXPECT_EQ(device->stats().uploads, 2) << "two frames copied, not the atlas";
  EXPECT_EQ(device->stats().drawCalls, 1);
  EXPECT_EQ(device->pages()->pageCount(), 1);
  EXPECT_EQ(device->PixelAt(50, 50), 0xFF0000FFu);
  EXPECT_EQ(device->PixelAt(150, 50), 0x0000FFFFu) << "part of a frame, from its page copy";
  EXPECT_FALSE(atlas->holdsPixels()) << "the pages hold what is drawn; the file has the rest";
  EXPECT_FALSE(atlas->decoded()) << "never decoded whole";
  frame(-1);  // a frame never drawn before: decoded again, alone
  EXPECT_EQ(device->stats().uploads, 1);
  EXPECT_EQ(device->stats().drawCalls, 1);
  EXPECT_EQ(device->PixelAt(250, 50), 0x00FF00FFu);
  EXPECT_EQ(device->PixelAt(50, 50), 0xFF0000FFu);
  EXPECT_FALSE(atlas->holdsPixels());
  // The page is big enough for what is drawn, not for the atlas.
  EXPECT_LT(device->pages()->bytes(), std::size_t{2048} * 512 * 4);

  // Decoded whole (as the first screens' atlas is, while the window opens), the atlas
  // serves the frames of the next screen without another decode, then lets go too.
  EXPECT_EQ(atlas->PixelAt(1050, 1550), 0x00FF00FFu);
  list.AddQuad(atlas.get(), {1000, 1400, 100, 100}, {300, 0, 100, 100}, {255, 255, 255, 255});
  device->Render(list);
  EXPECT_EQ(device->stats().uploads, 1);
  EXPECT_EQ(device->PixelAt(350, 50), 0x000000FFu) << "the atlas is transparent there";
  EXPECT_TRUE(atlas->decoded()) << "kept a few frames for the next screen";
  for (int i = 0; i < 40; ++i) device->Render(list);
  EXPECT_FALSE(atlas->holdsPixels());
}

// A full page is repacked by copying from the old page: the images already in it are not
// decoded again, the copies of images no longer drawn are left out, and every image still
// draws its own pixels.
TEST(RenderDevice, ARepackedPageKeepsWhatIsDrawnWithoutDecodingItAgain) {
  testing::ScratchDir dir("repack");
  const std::string png = (dir.path() / "face.png").string();
  {
    std::vector<std::uint8_t> px(std::size_t{64} * 64 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
      px[i] = static_cast<std::uint8_t>(i / 4 % 64 * 4);  // a ramp from left to right
      px[i + 1] = 30;
      px[i + 2] = static_cast<std::uint8_t>(i / 4 / 64 * 4);  // and from top to bottom
      px[i + 3] = 255;
    }
    ASSERT_TRUE(Texture::FromPixels(64, 64, px)->SavePng(png));
  }
  auto face = Texture::Open(png);
  auto device = RenderDevice::CreateSoftware(300, 100);
  device->SetBatching(true);
  DrawList list;
  auto draw = [&](const Texture* big, const Texture* other) {
    list.Clear({0, 0, 0, 255});
    list.AddQuad(face.get(), {0, 0, 64, 64}, {0, 0, 64, 64}, {255, 255, 255, 255});
    if (big != nullptr)
      list.AddQuad(big, {0, 0, 2000, 500}, {100, 0, 64, 64}, {255, 255, 255, 255});
    if (other != nullptr)
      list.AddQuad(other, {0, 0, 2000, 500}, {200, 0, 64, 64}, {255, 255, 255, 255});
    device->Render(list);
  };
  auto first = Texture::Solid(2000, 500, 0, 200, 0, 255);
  draw(first.get(), nullptr);
  const std::uint32_t corner = device->PixelAt(63, 63);
  EXPECT_EQ(corner, 0xFC1EFCFFu);
  EXPECT_FALSE(face->holdsPixels());
  // Wide images, one after another, each a frame of its own: the page fills and is
  // repacked, and those no longer drawn make room for the new ones.
  std::shared_ptr<Texture> previous = first;
  for (int i = 0; i < 12; ++i) {
    auto next = Texture::Solid(2000, 500, static_cast<std::uint8_t>(20 * i), 0, 200, 255);
    draw(previous.get(), next.get());
    ASSERT_EQ(device->PixelAt(63, 63), corner) << i;
    ASSERT_EQ(device->PixelAt(0, 0), 0x001E00FFu) << i;
    ASSERT_EQ(device->PixelAt(230, 30), (std::uint32_t(20 * i) << 24) | 0x0000C8FFu) << i;
    ASSERT_FALSE(face->holdsPixels()) << "moved from page to page, not decoded again";
    previous = next;
  }
  EXPECT_GE(device->pages()->repackCount(), 2);
  EXPECT_EQ(device->pages()->pageCount(), 1);
  EXPECT_LE(device->pages()->bytes(), std::size_t{2048} * 2048 * 4)
      << "only what is drawn now stays in the page";
  EXPECT_EQ(device->stats().drawCalls, 1);
}

// The frame benchmark replays a recorded frame: an atlas comes back with its frames, so the
// replay fills the pages as the game does.
TEST(FrameRecord, ARecordedFrameKeepsItsCommandsAndTheFramesOfItsAtlas) {
  testing::ScratchDir dir("record");
  auto atlas = Texture::Solid(64, 32, 255, 0, 0, 255);
  atlas->SetRegions({{0, 0, 32, 32}, {32, 0, 32, 32}});
  DrawList list;
  list.Clear({1, 2, 3, 255});
  list.AddQuad(atlas.get(), {32, 0, 32, 32}, {10, 10, 64, 64}, {255, 255, 255, 200});
  list.AddRect({0, 0, 5, 5}, {0, 255, 0, 255});
  ASSERT_TRUE(SaveFrameRecord(list, dir.path().string()));
  auto frame = LoadFrameRecord(dir.path().string());
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->list.commands().size(), 2u);
  const Texture* loaded = frame->list.commands()[0].texture;
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->regionCount(), 2);
  EXPECT_EQ(loaded->region(1).x, 32);
  EXPECT_EQ(loaded->RegionOf(32, 0, 32, 32), 1);
}

TEST(DrawList, SameAsSeesEveryChangeOfTheFrame) {
  auto a = Texture::Solid(8, 8, 255, 255, 255, 255);
  auto b = Texture::Solid(8, 8, 255, 255, 255, 255);
  auto record = [&](DrawList& l, int change) {
    l.Clear({1, 2, 3, change == 1 ? std::uint8_t{4} : std::uint8_t{255}});
    l.AddQuad(change == 2 ? b.get() : a.get(), {0, 0, 8, 8},
              {10, change == 3 ? 21.f : 20.f, 30, 30},
              {255, 255, 255, change == 4 ? std::uint8_t{254} : std::uint8_t{255}},
              change == 5 ? 1.f : 0.f, change == 6);
    if (change == 7) l.PushClip({0, 0, 5, 5});
    const Rgba8 white;
    l.AddTriangles(
        nullptr,
        {{0, 0, white, 0, 0}, {change == 8 ? 9.f : 8.f, 0, white, 0, 0}, {0, 8, white, 0, 0}},
        {0, 1, 2});
    if (change == 7) l.PopClip();
    if (change == 9) l.AddRect({0, 0, 1, 1}, {0, 0, 0, 255});
  };
  DrawList base, other;
  record(base, 0);
  record(other, 0);
  EXPECT_TRUE(base.SameAs(other));
  const char* what[] = {"",      "background", "texture", "place",  "colour",
                        "angle", "flip",       "clip",    "vertex", "extra command"};
  for (int change = 1; change <= 9; ++change) {
    record(other, change);
    EXPECT_FALSE(base.SameAs(other)) << what[change];
  }
}

}  // namespace
}  // namespace engine
