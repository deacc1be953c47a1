// Headless engine helpers for the render and input tests.
#include "engine_helpers.h"

#include "platform/backend/platform_services.h"
#include "platform/render/canvas.h"
#include "platform/ui/image.h"

namespace engine::testing {

// Brings up an engine without a window and has its first frame done before the constructor
// returns, so a test can tap or draw at once. Canvas size and services are set before the scene
// loads, because a builder may already ask for a service such as SpriteLibrary.
HeadlessGame::HeadlessGame(std::function<void(Scene&)> build, std::string assetsDir,
                           CanvasSize canvas) {
  engine_ = Engine::Headless();
  engine_->SetCanvasSize(canvas);
  AttachPlatformServices(*engine_, PlatformOptions{std::move(assetsDir), true});
  engine_->scenes().RegisterScene(0, std::move(build));
  engine_->scenes().LoadSceneImmediate(0);
  engine_->Step();
}

GameObject& UiBox(Scene& scene, Transform& parent, const std::string& name, Vec2 centre,
                  Vec2 size) {
  GameObject& g = scene.CreateObject(name, &parent);
  // Under another box {0, 0} is that box's middle; directly under a canvas it is the top-left
  // corner.
  g.transform().localPosition = centre;
  g.transform().size = size;
  g.AddComponent<Image>();
  return g;
}

Transform& UiCanvas(Scene& scene, int sortingOrder) {
  GameObject& g = scene.CreateObject("Canvas");
  g.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return g.transform();
}

}  // namespace engine::testing
