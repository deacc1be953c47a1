#pragma once
// Turns the live scenes into one frame: the world through the main camera (sprites and
// world texts by sortingOrder, then hierarchy order), then every UI canvas above it (by
// sortingOrder, then hierarchy order) with masks clipping their children. What an
// AmbientMotion object and its children draw is flagged ambient. The same walk yields the
// hit list the pointer is routed by.

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/hit_list.h"

namespace engine {

class SceneManager;
class Scene;
class Transform;
class Canvas;

class SceneRenderer {
 public:
  // Either output may be null.
  void Build(SceneManager& scenes, DrawList* list, HitList* hits);

 private:
  struct WorldItem {
    int order;
    int sequence;
    Component* component;
    bool ambient;  // under an AmbientMotion
  };
  void CollectScene(const Scene& scene);
  void CollectWorld(Transform& t, bool ambient);
  void DrawCanvasTree(Transform& t, DrawList* list, HitList* hits, bool ambient);

  std::vector<WorldItem> world_;
  std::vector<Canvas*> canvases_;
  std::vector<RectF> clips_;
};

}  // namespace engine
