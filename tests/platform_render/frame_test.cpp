// Whole frames on the headless engine: the screenshot, the camera's conversions, missing
// sprites, texts that are not rasterised again every frame.
#include <gtest/gtest.h>

#include <set>

#include "engine_helpers.h"
#include "platform/backend/frame_cost_overlay.h"
#include "platform/backend/frame_renderer.h"
#include "platform/backend/screenshot.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_rasterizer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "render_helpers.h"

namespace engine {
namespace {

using testing::HeadlessGame;
using testing::UiBox;
using testing::UiCanvas;

// Checks finished frames by reading back single pixels and counters instead of comparing them with
// stored pictures. This scene serves the first two tests, which save it as a PNG and load that
// file again, at 1080x1920 and at 600x800. The missing-sprite test goes without a file:
// FrameRenderer builds a draw list from the engine, and a separate software device renders it. The
// camera test draws nothing itself, and the overlay test needs no engine because it fills a
// DrawList directly.
void SmallScene(Scene& s) {
  auto& cam = s.CreateObject("Camera").AddComponent<Camera>();
  cam.backgroundColor = Color::Hex(0x6C4AB6);
  // The tile stays at the world origin, where the camera is too, so it lands in the middle of
  // whatever canvas is used: (540, 960) by default, (300, 400) on 600x800.
  GameObject& tile = s.CreateObject("tile");
  tile.AddComponent<SpriteRenderer>().color = Color::Hex(0xFFF8EC);
  Transform& canvas = UiCanvas(s);
  GameObject& label = s.CreateObject("title", &canvas);
  label.transform().localPosition = {540, 300};
  label.transform().size = {900, 200};
  auto& text = label.AddComponent<Text>();
  text.text = "Triptych";
  text.fontSize = 120;
  text.bold = true;
  text.color = Color::White();
  text.outlineWidth = 3;
  UiBox(s, canvas, "bar", {540, 1700}, {800, 60}).GetComponent<Image>()->color =
      Color::Hex(0x3CB371);
}

TEST(Frame, HeadlessScreenshotIsAFullSizeVariedPng) {
  HeadlessGame game(SmallScene);
  testing::ScratchDir dir("shot");
  // Nothing here creates "nested", so the save has to make the missing folder.
  std::string path = (dir.path() / "nested" / "shot.png").string();
  ASSERT_TRUE(SaveScreenshot(game.engine(), path));
  auto png = Texture::Load(path);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 1080);
  EXPECT_EQ(png->height(), 1920);
  // A grid of 68 by 120 samples. Background, tile, bar and the white of the title make four
  // colours, so passing takes at least one more, such as the outline or a smoothed letter edge.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 1920; y += 16) {
    for (int x = 0; x < 1080; x += 16) colours.insert(png->PixelAt(x, y));
  }
  EXPECT_GT(colours.size(), 4u) << "background, tile, title and bar at least";
  // PixelAt packs red in the top byte and alpha in the lowest, so an opaque 0x6C4AB6 reads as
  // 0x6C4AB6FF.
  EXPECT_EQ(png->PixelAt(10, 10), 0x6C4AB6FFu) << "the camera's background";
  EXPECT_EQ(png->PixelAt(540, 960), 0xFFF8ECFFu) << "the world tile at the centre";
  EXPECT_EQ(png->PixelAt(540, 1700), 0x3CB371FFu) << "the UI bar";
  EXPECT_FALSE(SaveScreenshot(game.engine(), "/proc/no/such/place.png"))
      << "a failed write is reported";
}

TEST(Frame, CameraCanvasesAndScreenshotsFollowTheCanvasTheGameGives) {
  HeadlessGame game(SmallScene, {}, CanvasSize{600, 800});
  Camera* camera = Camera::Main(game.engine().scenes());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->WorldToScreenPoint({0, 0}), (Vec2{300, 400})) << "the camera's centre";
  EXPECT_EQ(camera->ScreenWidth(), 600);
  Transform* canvas = &game.scene().Find("Canvas")->transform();
  EXPECT_EQ(canvas->size, (Vec2{600, 800})) << "a UI canvas covers the whole canvas";
  testing::ScratchDir dir("canvas");
  const std::string path = (dir.path() / "small.png").string();
  ASSERT_TRUE(SaveScreenshot(game.engine(), path));
  auto png = Texture::Load(path);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 600);
  EXPECT_EQ(png->height(), 800);
  EXPECT_EQ(png->PixelAt(300, 400), 0xFFF8ECFFu) << "the world tile at the centre";

  // Each pair has one usable side and one that is zero or negative; the whole size is refused and
  // the previous one stays.
  for (CanvasSize bad : {CanvasSize{0, 800}, CanvasSize{600, -1}}) {
    game.engine().SetCanvasSize(bad);
    EXPECT_EQ(game.engine().canvasSize(), (CanvasSize{600, 800})) << "a canvas without pixels";
  }
}

TEST(Frame, CameraConversionsRoundTrip) {
  HeadlessGame game([](Scene& s) {
    GameObject& cam = s.CreateObject("Camera");
    cam.transform().localPosition = {2, -3};
    cam.AddComponent<Camera>().orthographicSize = 8;
  });
  Camera* camera = Camera::Main(game.engine().scenes());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->WorldToScreenPoint({2, -3}), (Vec2{540, 960}))
      << "the camera's position is the centre";
  // Size 8 shows 16 units over 1920 px, which is 120 px per unit. The point is 8 units above the
  // camera, so its y is 960 - 8 * 120 = 0.
  EXPECT_EQ(camera->WorldToScreenPoint({2, 5}), (Vec2{540, 0}))
      << "orthographic size: half the height";
  EXPECT_EQ(camera->ViewportToScreenPoint({0, 1}), (Vec2{0, 0})) << "viewport y grows upwards";
  EXPECT_EQ(camera->ViewportToWorldPoint({0.5f, 0.5f}), (Vec2{2, -3}));
  // The last two points are off screen, which shows that the conversions do not clamp: (-7.5,
  // 12.25) maps to about (-600, -870) and must still come back. The tolerance leaves room for
  // float rounding.
  for (Vec2 w : {Vec2{0, 0}, Vec2{-7.5f, 12.25f}, Vec2{100, -40}}) {
    Vec2 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-3f);
    EXPECT_NEAR(back.y, w.y, 1e-3f);
    Vec2 v = camera->WorldToViewportPoint(w);
    Vec2 again = camera->ViewportToWorldPoint(v);
    EXPECT_NEAR(again.x, w.x, 1e-3f);
    EXPECT_NEAR(again.y, w.y, 1e-3f);
  }
  Vec2 above = camera->ViewportToScreenPoint({0.5f, 1.5f});
  EXPECT_LT(above.y, 0) << "(0.5, 1.5) lies above the screen";
}

TEST(Frame, MissingSpriteDrawsMagentaAndStaticTextIsRasterisedOnce) {
  // Filled in by the builder, which has run by the time the constructor returns; the scene owns
  // the component, so the pointer is good while game lives.
  Text* text = nullptr;
  HeadlessGame game([&](Scene& s) {
    s.CreateObject("Camera").AddComponent<Camera>();
    GameObject& ghost = s.CreateObject("ghost");
    auto& r = ghost.AddComponent<SpriteRenderer>();
    r.sprite = s.engine().service<SpriteLibrary>()->Get("faces_default/NOPE");
    r.size = {2, 2};
    Transform& canvas = UiCanvas(s);
    GameObject& label = s.CreateObject("counter", &canvas);
    label.transform().localPosition = {540, 200};
    label.transform().size = {400, 100};
    text = &label.AddComponent<Text>();
    text->text = "1234";
  });
  auto device = RenderDevice::CreateSoftware();
  FrameRenderer& frames = *game.engine().service<FrameRenderer>();
  device->Render(frames.Build(game.engine()));
  EXPECT_EQ(device->PixelAt(540, 960), 0xFF00FFFFu) << "placeholder is magenta";

  // The rasterizer is shared, so other tests may have raised its count; the test compares with a
  // baseline. It is taken after the first Build, which has already rasterised "1234".
  int rasterised = TextRasterizer::Shared().rasterizedCount();
  for (int i = 0; i < 5; ++i) {
    game.Steps(1);
    frames.Build(game.engine());
  }
  EXPECT_EQ(TextRasterizer::Shared().rasterizedCount(), rasterised) << "unchanged text is cached";
  text->color.a = 0.5f;  // a fade only changes the alpha it is drawn with
  frames.Build(game.engine());
  EXPECT_EQ(TextRasterizer::Shared().rasterizedCount(), rasterised);
  // New characters need a new picture, and exactly one: the count goes up by 1 even though the
  // colour changed earlier too.
  text->text = "1235";
  frames.Build(game.engine());
  EXPECT_EQ(TextRasterizer::Shared().rasterizedCount(), rasterised + 1);
}

// The --dev label: nothing until the first figures, then a dark box with the figures in
// the bottom-left corner, drawn over whatever the frame holds.
TEST(Frame, CostOverlayShowsTheFiguresInTheBottomLeftCorner) {
  FrameStats stats;
  stats.drawCalls = 8;
  stats.textureSwitches = 7;
  EXPECT_EQ(FrameCostOverlay::Text(16.04, stats),
            "16.0 ms a frame  8 draw calls  7 texture switches");
  FrameStats one;
  one.drawCalls = one.textureSwitches = 1;
  EXPECT_EQ(FrameCostOverlay::Text(2, one), "2.0 ms a frame  1 draw call  1 texture switch");
  FrameCostOverlay overlay;
  DrawList list;
  // Clear sets the background without adding a command, so the two commands counted later are both
  // the overlay's. White makes the darkening by the box measurable.
  list.Clear({255, 255, 255, 255});
  overlay.AddTo(list);
  EXPECT_TRUE(list.commands().empty());
  overlay.Update(16.04, stats);
  overlay.AddTo(list);
  ASSERT_EQ(list.commands().size(), 2u);
  // The box has to be the first command, since later ones are drawn over it and the figures must
  // stay readable.
  const RectF box = list.commands()[0].dest;
  EXPECT_LT(box.x, 40);
  EXPECT_GT(box.y + box.h, kCanvasHeight - 40);
  EXPECT_LT(box.x + box.w, kCanvasWidth) << "the whole label is on the canvas";
  auto device = RenderDevice::CreateSoftware();
  device->Render(list);
  // Three pixels in from the box's top-left corner. The shift by 24 leaves the red channel, which
  // is 255 on the bare white frame and must fall below 128 under the box.
  const std::uint32_t inside =
      device->PixelAt(static_cast<int>(box.x) + 3, static_cast<int>(box.y) + 3);
  EXPECT_LT(inside >> 24, 0x80u) << "dark over the white frame";
}

}  // namespace
}  // namespace engine
