#pragma once
// The level screen's board side in the running game: builds the rules (LevelBoard) with the
// services it is given, draws the tiles, the tray with its slots, the side buffer and the
// background, fits the camera (it is the board's camera), and moves the rules' clock on
// every frame. The main scene puts one on an object and plugs the widgets, lessons and
// booster policy into the board's context; whoever runs the level start calls BeginLevel.

#include <memory>

#include "core/backgrounder.h"
#include "core/board_camera.h"
#include "core/level_board.h"
#include "core/map_scaler.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace triptych {

class LevelScreen : public engine::Component, public BoardCamera {
 public:
  struct Options {
    bool dev = false;       // development keys and the probe (--dev)
    float mapScale = 7.5f;  // horizontal scale of the board's root
    Vec3 trayPosition{3.43f, -1.73f, 0};
    float startOrthographicSize = 10;
    float sideBufferScreenY = 1390;  // canvas pixels: the side buffer row's middle
    float boardTopScreenY = 270;  // canvas pixels: the board stays under the header (ends at 235)
  };

  LevelScreen() : LevelScreen(Options{}) {}
  // Without services the rules keep their settings in memory and read levels from ".".
  explicit LevelScreen(Options options, std::unique_ptr<LevelServices> services = nullptr);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The level starts (after the start window, or at once on the direct path): the extra
  // slot of the first pre-level booster, press feedback, the falling-in, and the face
  // removal of the third pre-level booster.
  void BeginLevel();

  LevelBoard& Board() { return *board_; }
  const LevelBoard& Board() const { return *board_; }
  LevelServices& Services() { return *services_; }
  Vec3 ScreenCentre() override;
  void SetCameraX(float x) override;
  bool Loaded() const { return board_ && board_->loader.Loaded(); }
  const Backgrounder& Background() const { return backgrounder_; }
  engine::Camera* MainCamera() const;

 private:
  void BuildTray();
  void BuildSideBuffer();
  void FitCamera();
  void FollowCamera();

  Options options_;
  std::unique_ptr<LevelServices> services_;
  std::unique_ptr<LevelBoard> board_;
  Backgrounder backgrounder_;
  std::unique_ptr<MapScaler> scaler_;
  engine::Handle<engine::GameObject> boardRoot_;
  engine::Handle<engine::GameObject> trayRoot_;
  engine::Handle<engine::GameObject> background_;
  engine::Handle<engine::Camera> camera_;
  int trayCapacity_ = -1;
};

}  // namespace triptych
