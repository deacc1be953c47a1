// SceneRenderer: scene walk for drawing and hit testing.
#include "platform/render/scene_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/box_collider.h"
#include "platform/render/ambient_motion.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/ui/input_blocker.h"
#include "platform/ui/mask.h"

namespace engine {
namespace {

// Turns the live object trees into draw calls and a hit list in one walk, so what is drawn last is
// also what the pointer meets first. Build gathers world graphics and colliders from both scenes,
// sorts them, emits them through the camera, and then descends into the canvases found on the way.
// Inactive or dying objects cut off their whole subtree. The world, canvas and clip vectors are
// scratch storage that Build resets at its start.
bool Visible(const GameObject& g) { return g.activeInHierarchy() && !g.isDestroying(); }

bool Ambient(const GameObject& g, bool underAmbient) {
  if (underAmbient) return true;
  const AmbientMotion* mark = g.GetComponent<AmbientMotion>();
  return mark != nullptr && mark->enabled();
}

}  // namespace

// The component is fetched through its handle again on each test, so an entry whose component has
// gone or been disabled since Build simply misses. The clip is compared in screen coordinates
// before the kinds are told apart.
bool HitEntry::Test(Vec2 screen) const {
  Component* c = component.get();
  if (c == nullptr || !c->isActiveAndEnabled()) return false;
  if (clip && !clip->Contains(screen.x, screen.y)) return false;
  switch (kind) {
    case Kind::Blocker:
      return true;
    case Kind::Collider: {
      // A collider's shape is tested in world space, so it needs the camera view stored with the
      // entry.
      if (!camera) return false;
      Vec2 w;
      camera->ScreenToWorld(screen.x, screen.y, w.x, w.y);
      return static_cast<BoxCollider*>(c)->ContainsWorldPoint(w);
    }
    case Kind::Graphic: {
      RenderSpace space;
      if (camera) space.camera = &*camera;
      return static_cast<Graphic*>(c)->HitTest(screen, space);
    }
  }
  return false;
}

GameObject* HitList::TopAt(Vec2 screen) const {
  // Entries lie in draw order, so walking backwards finds the topmost one first.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->Test(screen)) return &it->component->gameObject();
  }
  return nullptr;
}

void SceneRenderer::CollectWorld(Transform& t, bool ambient) {
  GameObject& g = t.gameObject();
  if (!Visible(g)) return;
  ambient = Ambient(g, ambient);
  // An enabled canvas ends the world walk here: its subtree, and graphics on the canvas object
  // itself, are left to DrawCanvasTree.
  if (Canvas* canvas = g.GetComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
    canvases_.push_back(canvas);
    return;
  }
  // Colliders take the order of the last active graphic on the same object, or 0 without one. With
  // graphics at 3 and then 5, the colliders get 5.
  int order = 0;
  for (Graphic* graphic : g.GetComponents<Graphic>()) {
    if (!graphic->isActiveAndEnabled()) continue;
    order = graphic->sortingOrder;
    world_.push_back({graphic->sortingOrder, int(world_.size()), graphic, ambient});
  }
  for (BoxCollider* collider : g.GetComponents<BoxCollider>()) {
    if (collider->isActiveAndEnabled())
      world_.push_back({order, int(world_.size()), collider, ambient});
  }
  for (Transform* child : t.children()) CollectWorld(*child, ambient);
}

void SceneRenderer::CollectScene(const Scene& scene) {
  for (Transform* root : scene.rootTransforms()) CollectWorld(*root, false);
}

void SceneRenderer::DrawCanvasTree(Transform& t, DrawList* list, HitList* hits, bool ambient) {
  GameObject& g = t.gameObject();
  if (!Visible(g)) return;
  ambient = Ambient(g, ambient);
  RenderSpace ui;
  std::optional<RectF> clip;
  // The innermost clip is enough, as a pushed rectangle is already intersected with those around
  // it.
  if (!clips_.empty()) clip = clips_.back();
  for (Graphic* graphic : g.GetComponents<Graphic>()) {
    if (!graphic->isActiveAndEnabled()) continue;
    if (list != nullptr) {
      list->SetAmbient(ambient);
      graphic->Draw(*list, ui);
    }
    if (hits != nullptr && graphic->raycastTarget) {
      hits->Add(HitEntry{HitEntry::Kind::Graphic, graphic->handle(), std::nullopt, clip});
    }
  }
  // The blocker goes in after this object's graphics but before its children, so the children can
  // still be hit while everything beneath is covered.
  if (InputBlocker* blocker = g.GetComponent<InputBlocker>();
      hits != nullptr && blocker != nullptr && blocker->isActiveAndEnabled()) {
    hits->Add(HitEntry{HitEntry::Kind::Blocker, blocker->handle(), std::nullopt, clip});
  }
  Mask* mask = g.GetComponent<Mask>();
  bool clipping = mask != nullptr && mask->isActiveAndEnabled();
  if (clipping) {
    // The mask clips the children but not the graphics on its own object, which were emitted
    // above. A mask spanning x 0 to 100 inside one spanning 50 to 200 leaves 50 to 100.
    RectF r = ui.Place(t).Bounds();
    if (!clips_.empty()) r = r.Intersect(clips_.back());
    clips_.push_back(r);
    if (list != nullptr) list->PushClip(r);
  }
  for (Transform* child : t.children()) DrawCanvasTree(*child, list, hits, ambient);
  // Pops mirror the pushes; otherwise siblings visited afterwards would inherit this clip.
  if (clipping) {
    clips_.pop_back();
    if (list != nullptr) list->PopClip();
  }
}

void SceneRenderer::Build(SceneManager& scenes, DrawList* list, HitList* hits) {
  world_.clear();
  canvases_.clear();
  clips_.clear();
  if (hits != nullptr) hits->Clear();
  CollectScene(scenes.activeScene());
  CollectScene(scenes.persistentScene());

  Camera* camera = Camera::Main(scenes);
  if (list != nullptr) {
    Color bg = camera != nullptr ? camera->backgroundColor : Color::Hex(0x2D2A3E);
    list->Clear(ToRgba8(bg.WithAlpha(1)));
  }
  // Without a main camera the world is neither drawn nor hit, while the canvases below still are.
  if (camera != nullptr) {
    CameraView view = camera->View();
    RenderSpace space{&view};
    // Stability matters: items of equal order keep the order they were collected in, which puts
    // the active scene before the persistent one.
    std::stable_sort(world_.begin(), world_.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : world_) {
      if (auto* graphic = dynamic_cast<Graphic*>(item.component)) {
        if (list != nullptr) {
          list->SetAmbient(item.ambient);
          graphic->Draw(*list, space);
        }
        if (hits != nullptr && graphic->raycastTarget) {
          hits->Add(HitEntry{HitEntry::Kind::Graphic, graphic->handle(), view, std::nullopt});
        }
      } else if (hits != nullptr) {
        hits->Add(HitEntry{HitEntry::Kind::Collider, item.component->handle(), view, std::nullopt});
      }
    }
  }
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* canvas : canvases_) DrawCanvasTree(canvas->transform(), list, hits, false);
  if (list != nullptr) list->SetAmbient(false);
}

}  // namespace engine
