// Stand-in scenes until the real startup and main scenes exist: scene 0 shows the title
// on the game's colours and moves on to scene 1 after a moment; scene 1 shows a panel
// with a button over a few world tiles.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/audio/audio_service.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/app_context.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

constexpr Color kHeader = Color::Hex(0x6C4AB6);
constexpr Color kInset = Color::Hex(0xF3EEF9);
constexpr Color kCream = Color::Hex(0xFFF8EC);
constexpr Color kRim = Color::Hex(0xE8D9BF);
constexpr Color kInk = Color::Hex(0x2D2A3E);
constexpr Color kOutline = Color::Hex(0x3A2A5A);
// BuildTitle takes entries 0 to 2 in order and BuildMain takes (row + col) % 3, so both loops need
// at least three colours here.
constexpr Color kFaces[] = {Color::Hex(0x43B581), Color::Hex(0x8E5BD6), Color::Hex(0x2F80ED)};

// Loads the next scene once the given time has passed.
class MoveOnAfter : public engine::Component {
 public:
  MoveOnAfter(float seconds, int scene) : seconds_(seconds), scene_(scene) {}
  void Update() override {
    // Frame times are summed, so the load comes on the first frame at or past the limit, not
    // exactly on it.
    waited_ += time().deltaTime();
    if (waited_ >= seconds_ && !done_) {
      // Set before the load is requested, so a further Update of this component cannot request the
      // same scene twice.
      done_ = true;
      engine().scenes().LoadScene(scene_);
    }
  }

 private:
  float seconds_;
  int scene_;
  float waited_ = 0;
  bool done_ = false;
};

// `at` is the centre, relative to the parent: the panel of BuildMain is centred at y = 1100 and
// 900 high, so its ribbon at -450 lies on the panel's top edge, y = 650. Tap catching is switched
// off because most boxes are decoration; a caller that wants a tap target has to switch it on
// again, as the play button does.
GameObject& Box(Scene& scene, const char* name, engine::Transform* parent, Vec2 at, Vec2 size, Color color,
                float radius = 0) {
  GameObject& g = scene.CreateObject(name, parent);
  g.transform().localPosition = at;
  g.transform().size = size;
  auto& image = g.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = radius;
  image.raycastTarget = false;
  return g;
}

engine::Text& Label(Scene& scene, engine::Transform* parent, const std::string& text, Vec2 at, Vec2 size,
                    float fontSize, Color color, bool bold, float outline = 0) {
  GameObject& g = scene.CreateObject("Label", parent);
  g.transform().localPosition = at;
  g.transform().size = size;
  auto& label = g.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.outlineWidth = outline;
  label.outlineColor = kOutline;
  return label;
}

// One tile: cream body on its rim, a coloured face in the middle.
void Tile(Scene& scene, engine::Transform* parent, Vec2 at, float size, Color face) {
  // The rim sits 10 px below `at` and its two children move back up by 10, so the body is centred
  // on `at` and a 10 px strip of rim shows under it. A title tile at y = 760 has its rim at 770
  // and its body at 760. Moving the rim moves the whole tile.
  GameObject& rim = Box(scene, "Tile", parent, at + Vec2{0, 10}, {size, size}, kRim, size * 0.16f);
  Box(scene, "Body", &rim.transform(), {0, -10}, {size, size}, kCream, size * 0.16f);
  // The radius is half the side, which makes the face a circle: at size 200 it is 112 px wide with
  // a radius of 56.
  Box(scene, "Face", &rim.transform(), {0, -10}, {size * 0.56f, size * 0.56f}, face, size * 0.28f);
}

engine::Transform& MakeCanvas(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  return canvas.transform();
}

void BuildTitle(Scene& scene) {
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().backgroundColor = kHeader;
  engine::Transform& canvas = MakeCanvas(scene);
  Box(scene, "Glow", &canvas, {540, 900}, {900, 900}, Color::Hex(0x7B61FF, 0.35f), 450);
  // The centres fall at x = 300, 540 and 780, so 200 px tiles stand 40 px apart around the middle
  // at 540.
  for (int i = 0; i < 3; ++i) Tile(scene, &canvas, {300.f + 240.f * i, 760}, 200, kFaces[i]);
  Label(scene, &canvas, "Triptych", {540, 1010}, {960, 200}, 150, Color::White(), true, 5);
  Label(scene, &canvas, "Loading...", {540, 1700}, {900, 80}, 42, kInset, false);
  // The timer has an object of its own. After one second it loads scene 1, the index under which
  // RegisterScenes enters BuildMain.
  scene.CreateObject("Start").AddComponent<MoveOnAfter>(1.0f, 1);
}

void BuildMain(Scene& scene) {
  GameObject& camera = scene.CreateObject("Main Camera");
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.backgroundColor = Color::Hex(0xE9E2F5);
  cam.orthographicSize = 10;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      GameObject& tile = scene.CreateObject("World Tile");
      // World units, not canvas pixels: columns run from x = -4 to 4 and rows from y = 8 to 2 in
      // steps of 2, so tiles 1.8 wide leave gaps of 0.2.
      tile.transform().localPosition = Vec2{-4.f + 2.f * col, 8.f - 2.f * row};
      auto& body = tile.AddComponent<engine::SpriteRenderer>();
      body.size = Vec2{1.8f, 1.8f};
      body.color = kCream;
      GameObject& face = scene.CreateObject("Face", &tile.transform());
      auto& f = face.AddComponent<engine::SpriteRenderer>();
      f.size = Vec2{1.0f, 1.0f};
      // Adding row and column shifts the colours by one on each row, so tiles side by side or one
      // above the other differ: row 1, column 2 gives 3 % 3 = 0, and its right neighbour gives 1.
      f.color = kFaces[(row + col) % 3];
      f.sortingOrder = 1;
      GameObject& number = scene.CreateObject("Number", &tile.transform());
      // The text box is as large as the tile's body, so the upper-right alignment below puts the
      // number in the tile's corner and not over the middle of the face.
      number.transform().size = Vec2{1.8f, 1.8f};
      auto& n = number.AddComponent<engine::Text>();
      // Counts from 1 to 20 row by row: row 2, column 3 gives 2 * 5 + 3 + 1 = 14.
      n.text = std::to_string(row * 5 + col + 1);
      n.fontSize = 0.6f;  // world units
      n.bold = true;
      n.color = Color::White();
      n.sortingOrder = 2;
      n.alignment = engine::TextAlignment::UpperRight;
    }
  }
  engine::Transform& canvas = MakeCanvas(scene);
  Box(scene, "Dim", &canvas, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
  GameObject& panel = Box(scene, "Panel", &canvas, {540, 1100}, {900, 900}, Color::White(), 48);
  Box(scene, "Ribbon", &panel.transform(), {0, -450}, {760, 150}, kHeader, 40);
  Label(scene, &panel.transform(), "Triptych", {0, -450}, {740, 140}, 72, Color::White(), true, 3);
  Box(scene, "Inset", &panel.transform(), {0, -40}, {780, 420}, kInset, 32);
  Label(scene, &panel.transform(),
        "Tap open tiles to move them to the tray.\nThree <b>equal</b> tiles vanish.",
        {0, -40}, {720, 400}, 42, kInk, false);
  GameObject& play = Box(scene, "Play Button", &panel.transform(), {0, 320}, {520, 150}, Color::Hex(0x3CB371), 44);
  // Box left the image without tap catching, and the button needs it to be hit. The pointer is not
  // checked because Box has just added the Image.
  play.GetComponent<engine::Image>()->raycastTarget = true;
  auto& button = play.AddComponent<engine::Button>();
  Label(scene, &play.transform(), "Play", {0, 0}, {500, 140}, 52, Color::White(), true, 3);
  // The handler outlives this function, so it takes a copy of this pointer and no reference to a
  // local. The audio service is looked up at the tap, and without one the tap stays silent.
  engine::Engine* e = &scene.engine();
  button.onClick.Subscribe([e] {
    if (auto* audio = e->service<engine::AudioService>()) audio->PlayEffect("main_tap (2)");
  });
}

}  // namespace

// The index 1 is also written in BuildTitle's timer, so renumbering the scenes means changing both
// places.
void RegisterScenes(engine::Engine& engine, const AppContext&) {
  engine.scenes().RegisterScene(0, BuildTitle);
  engine.scenes().RegisterScene(1, BuildMain);
}

}  // namespace triptych
