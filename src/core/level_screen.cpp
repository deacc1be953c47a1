// The board side of the level screen on the engine.

#include "core/level_screen.h"

#include <algorithm>

#include "core/level_ui.h"
#include "core/raycast_test.h"
#include "core/sprite_source.h"
#include "core/tile_culler.h"
#include "core/tile_view.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace triptych {

namespace {

// Puts a level board on the engine: it creates the board, supplies tile views and a camera, draws
// the background, side cells and tray, and drives the clock each frame. Awake must come first,
// since the later steps use the board without checking for it. Start loads the level before it
// fits the camera, because the fit measures the cards and the tray. Update then moves both
// timelines on, redraws the tray when its capacity changes and keeps the background on the camera.
engine::SpriteRenderer& Sprite(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const std::string& sprite, engine::Vec2 at, engine::Vec2 size,
                               int order) {
  engine::GameObject& object = scene.CreateObject(name, parent);
  object.transform().SetPosition(at);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = SpriteSource::Get(scene, sprite);
  renderer.size = size;
  renderer.sortingOrder = order;
  return renderer;
}

}  // namespace

// Null services are replaced by a plain LevelServices, so Awake can always dereference the
// pointer.
LevelScreen::LevelScreen(Options options, std::unique_ptr<LevelServices> services)
    : options_(options),
      services_(services ? std::move(services) : std::make_unique<LevelServices>()) {}

void LevelScreen::Awake() {
  engine::Scene& scene = gameObject().scene();
  boardRoot_ = scene.CreateObject("Map", &transform()).handle();
  boardRoot_->AddComponent<TileCuller>();
  LevelBoard::Layout layout;
  layout.mapScale = options_.mapScale;
  layout.trayPosition = options_.trayPosition;
  board_ = std::make_unique<LevelBoard>(*services_, layout);
  // The rules' camera calls come to this screen from here on. While there is no camera, SetCameraX
  // does nothing and ScreenCentre returns a default position.
  board_->context.UseCamera(this);
  board_->mapCreator.devKeysEnabled = options_.dev;
  board_->creator.CardPrefab = [this, &scene] {
    return std::make_unique<TileView>(scene, &boardRoot_->transform());
  };
  if (options_.dev) gameObject().AddComponent<RaycastTest>();
}

// Only x changes: the height comes from FitCamera, which uses it to place the side buffer row on
// the screen.
void LevelScreen::SetCameraX(float x) {
  if (auto* camera = MainCamera()) {
    const engine::Vec2 p = camera->transform().position();
    camera->transform().SetPosition({x, p.y});
  }
}

Vec3 LevelScreen::ScreenCentre() {
  auto* camera = MainCamera();
  if (camera == nullptr) return Vec3{};
  const engine::Vec2 c = camera->ViewportToWorldPoint({0.5f, 0.5f});
  return Vec3{c.x, c.y, 1};
}

engine::Camera* LevelScreen::MainCamera() const {
  if (auto* camera = camera_.get()) return camera;
  return nullptr;
}

void LevelScreen::Start() {
  engine::Scene& scene = gameObject().scene();
  engine::Camera* camera = engine::Camera::Main(engine().scenes());
  if (camera == nullptr) camera = &scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  // Stored before the loader runs, so camera calls made during loading already reach it.
  camera_ = engine::Handle<engine::Camera>(camera);
  camera->orthographicSize = options_.startOrthographicSize;

  backgrounder_.Choose(board_->gameManager.LevelNumber());
  // The 1 by 1 size is provisional; FollowCamera stretches it over the view at the end of Start.
  auto& bg =
      Sprite(scene, &transform(), "Background", backgrounder_.background(), {}, {1, 1}, -100);
  if (bg.sprite == nullptr) bg.color = engine::Color::Hex(0xF3EEF9);
  background_ = bg.gameObject().handle();

  board_->context.UI().ScreenStarted();
  board_->initer.Prepare();
  board_->loader.StartGame();
  // Without a level there is no tray to show: only the background stays behind the window
  // that says so.
  if (Loaded()) {
    BuildSideBuffer();
    BuildTray();
    FitCamera();
  }
  FollowCamera();
}

// Looks for the pixels per world unit at which the left side, the tray's right end and the board's
// height all fit; the smallest of the three limits wins. It then passes that scale to the map
// scaler and sets the camera's size and height from the result.
void LevelScreen::FitCamera() {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  scaler_ = std::make_unique<MapScaler>(static_cast<int>(camera->ScreenWidth()),
                                        static_cast<int>(camera->ScreenHeight()));
  engine::CameraView view = camera->View();
  // Pixels from the middle of the screen to the side margin, the room each side has.
  const float half = camera->ScreenWidth() / 2 - MapScaler::LEFT_MARGIN;
  // Where the board's left constraint lies: the board's or the tray's left side, pulled
  // further out for a tall board so that it also fits under the header.
  const float trayLeft =
      options_.trayPosition.x - board_->lower.TrayScale().x / 2 - Lower::SLOT * 0.1f;
  const float left = std::min(0.0f, trayLeft);
  // World height of the side buffer row's centre, with the same corner offset that BuildSideBuffer
  // adds.
  const float bufferY = -2 * MapCreator::defaultScale + 0.2483934f;
  float top = 0;
  for (const Card* card : board_->gameManager.Cards)
    top = std::max(top, card->Position().y + card->Scale().y / 2);
  // With 500 pixels of room and the left edge 2.5 units from the centre, this gives 200 pixels per
  // unit; a tray end 3.125 units to the right would lower it to 160. The floor of 0.1 keeps the
  // divisor positive when an edge lies at or beyond the centre.
  float ppu = half / std::max(0.1f, view.x - left);
  // A narrow board leaves the tray right of the camera's centre: its right end must fit too.
  const float trayRight =
      options_.trayPosition.x + board_->lower.TrayScale().x / 2 + Lower::SLOT * 0.1f;
  ppu = std::min(ppu, half / std::max(0.1f, trayRight - view.x));
  // The pixels between the buffer row and the highest allowed board top are shared among the world
  // units between them: 750 pixels for 5 units allow 150. With no card above 0 there is no height
  // limit.
  if (top > 0)
    ppu = std::min(ppu, (options_.sideBufferScreenY - options_.boardTopScreenY) / (top - bufferY));
  // The scale is handed over as a left edge: at 160 pixels per unit and 500 pixels of room, that
  // edge lies 3.125 units left of the centre.
  scaler_->ScaleMap(view, {view.x - half / ppu, 0, 0}, options_.trayPosition);
  camera->orthographicSize = view.orthographicSize;
  // Height: the side buffer row sits where the screen layout wants it, the board above.
  const engine::Vec2 p = camera->transform().position();
  // Screen y counts downwards here, so a row below the middle puts the camera above it. On a
  // screen 2000 high, a row at 1400 and 100 pixels per unit put the camera 4 units above the row.
  // It needs the view as ScaleMap left it.
  camera->transform().SetPosition(
      {p.x,
       bufferY + (options_.sideBufferScreenY - camera->ScreenHeight() / 2) / view.PixelsPerUnit()});
}

void LevelScreen::FollowCamera() {
  auto* camera = MainCamera();
  auto* bg = background_.get();
  if (camera == nullptr || bg == nullptr) return;
  bg->transform().SetPosition(camera->transform().position());
  auto* renderer = bg->GetComponent<engine::SpriteRenderer>();
  // The orthographic size is half the visible height: 5 gives a height of 10 and, on a 1080 by
  // 1920 screen, a width of 5.625.
  const float h = 2 * camera->orthographicSize;
  renderer->size = {h * camera->ScreenWidth() / camera->ScreenHeight(), h};
}

void LevelScreen::BuildSideBuffer() {
  engine::Scene& scene = gameObject().scene();
  const float corner = 0.2483934f;
  // The context makes these cells on first use and keeps them, so the slots drawn here sit at the
  // very cells the rules use.
  for (Cell* cell : board_->context.SideBuffer()) {
    const Vec3 p = cell->transformPosition;
    Sprite(scene, &transform(), "side_slot", "tiles/side_slot", {p.x + corner, p.y + corner},
           {Lower::SLOT, Lower::SLOT}, -4);
  }
}

// The bar and the slots hang under one root, so a rebuild removes the previous tray by destroying
// that root.
void LevelScreen::BuildTray() {
  if (auto* old = trayRoot_.get()) old->Destroy();
  engine::Scene& scene = gameObject().scene();
  const Lower& tray = board_->lower;
  // Remembered for Update, which rebuilds the tray when the capacity no longer matches.
  trayCapacity_ = tray.Capacity();
  engine::GameObject& root = scene.CreateObject("Lower", &transform());
  trayRoot_ = root.handle();
  const Vec3 p = options_.trayPosition;
  // Adds 0.09 of a slot on each side of the bar, just inside the 0.1 that FitCamera reserves.
  const float pad = Lower::SLOT * 0.18f;
  auto& bar = Sprite(scene, &root.transform(), "tray", "tiles/tray", {p.x, p.y},
                     {tray.TrayScale().x + pad, Lower::SLOT + pad}, -5);
  if (bar.sprite == nullptr) bar.color = engine::Color::Hex(0x6C4AB6);
  for (int k = 0; k < trayCapacity_; ++k) {
    const Vec3 s = tray.SlotPosition(k);
    auto& slot = Sprite(scene, &root.transform(), "slot", "tiles/slot", {s.x, s.y},
                        {Lower::SLOT * 0.94f, Lower::SLOT * 0.94f}, -4);
    if (slot.sprite == nullptr) slot.color = engine::Color::Hex(0x8E5BD6);
  }
}

void LevelScreen::Update() {
  // Real-time steps use the unscaled delta, so they go on while the time scale is 0. The capacity
  // is compared after this because a step fired here may change it.
  board_->clock.Advance(time().deltaTime(), time().unscaledDeltaTime());
  if (board_->lower.Capacity() != trayCapacity_) BuildTray();
  FollowCamera();
  if (!options_.dev) return;
  if (auto* input = engine().service<engine::Input>()) {
    const engine::Keyboard* keys = &input->keyboard();
    const std::pair<engine::Key, char> devKeys[] = {
        {engine::Key::Q, 'Q'}, {engine::Key::E, 'E'}, {engine::Key::W, 'W'}, {engine::Key::S, 'S'}};
    for (auto [key, name] : devKeys) {
      if (keys->WasPressed(key)) board_->mapCreator.HandleDevKey(name);
    }
  }
}

void LevelScreen::BeginLevel() {
  board_->gameManager.ReinitLower();
  board_->gameManager.SetCardsStart();
  board_->gameManager.AnimTilesStart();
  board_->gameManager.ReinitOneType();
}

// Ends the board while the services it refers to still exist. Its clock drops the pending steps
// and waiting routines, and its scope closes, leaving the newest context still open as the current
// one.
void LevelScreen::OnDestroy() { board_.reset(); }

}  // namespace triptych
