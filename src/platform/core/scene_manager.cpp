// SceneManager: object ownership, the per-frame component passes, deferred destruction
// and scene swaps.

#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/log.h"

namespace engine {

namespace {
// Callbacks may keep creating or destroying objects while others are torn down; these
// bounds turn a runaway loop into a warning instead of a hang.
constexpr int kMaxDestroyRounds = 64;
constexpr int kMaxUnloadRounds = 16;
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      persistent_(std::make_unique<Scene>(*this, kPersistentScene)),
      active_(std::make_unique<Scene>(*this, kNoScene)) {
  persistent_->live_ = true;
  active_->live_ = true;
}

SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::RegisterScene(int index, Builder builder) {
  builders_[index] = std::move(builder);
}

GameObject& SceneManager::NewObject(std::string name, Scene& scene, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name), scene));
  GameObject& g = *objects_.back();
  if (parent) {
    g.transform_.parent_ = parent;
    parent->children_.push_back(&g.transform_);
    g.RefreshHierarchyActive();
  } else {
    scene.roots_.push_back(&g.transform_);
  }
  return g;
}

// ---- per-frame passes ----

template <class F>
void SceneManager::ForEachLiveComponent(F&& fn) {
  size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* g = objects_[i].get();
    if (g->destroying_ || !g->activeInHierarchy_ || !g->scene_->live_) continue;
    for (size_t j = 0; j < g->components_.size(); ++j) {
      if (g->destroying_) break;  // destroyed by an earlier component this frame
      Component& c = *g->components_[j];
      if (c.live_) fn(c);
    }
  }
}

void SceneManager::StartPending() {
  if (!startDirty_) return;
  startDirty_ = false;
  ForEachLiveComponent([](Component& c) {
    if (!c.started_) c.CallStart();
  });
}

void SceneManager::UpdateAll() {
  ForEachLiveComponent([](Component& c) {
    if (c.started_) c.Update();
  });
}

void SceneManager::LateUpdateAll() {
  ForEachLiveComponent([](Component& c) {
    if (c.started_) c.LateUpdate();
  });
}

void SceneManager::BroadcastFocus(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// ---- destruction ----

void SceneManager::CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
  if (g.freed_) return;
  if (!g.processed_) out.push_back(&g);
  for (Transform* child : g.transform_.children_) CollectSubtree(*child->owner_, out);
}

void SceneManager::DestroyTrees(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    std::vector<GameObject*> fresh;
    for (GameObject* r : roots) CollectSubtree(*r, fresh);
    if (fresh.empty()) break;
    for (GameObject* g : fresh) {
      g->destroying_ = true;
      g->processed_ = true;
    }
    // Every OnDisable first, then every OnDestroy, in hierarchy order.
    for (GameObject* g : fresh)
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component& c = *g->components_[i];
        c.destroyed_ = true;
        c.RefreshActivation();
      }
    for (GameObject* g : fresh)
      for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->CallDestroy();
    all.insert(all.end(), fresh.begin(), fresh.end());
  }
  FreeObjects(all);
}

void SceneManager::FreeObjects(const std::vector<GameObject*>& all) {
  for (GameObject* g : all) g->freed_ = true;
  for (GameObject* g : all) {
    Transform& t = g->transform_;
    if (!t.parent_) {
      g->scene_->RemoveRoot(&t);
    } else if (!t.parent_->owner_->freed_) {
      std::erase(t.parent_->children_, &t);
    }
    // A child that survives (moved under a doomed parent at the last moment) becomes a root.
    for (Transform* child : t.children_) {
      if (child->owner_->freed_) continue;
      child->parent_ = nullptr;
      child->owner_->scene_->roots_.push_back(child);
      child->owner_->RefreshHierarchyActive();
    }
    g->MarkDead();
    for (auto& c : g->components_) c->MarkDead();
  }
  std::erase_if(destroyQueue_, [](GameObject* g) { return g->freed_; });

  std::vector<std::unique_ptr<GameObject>> dead;
  size_t keep = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]->freed_) {
      dead.push_back(std::move(objects_[i]));
    } else {
      objects_[keep++] = std::move(objects_[i]);
    }
  }
  objects_.resize(keep);
  dead.clear();  // destructors run once the lists are consistent again
}

void SceneManager::FlushDestroyed() {
  for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    DestroyTrees(batch);
  }
  if (!destroyQueue_.empty())
    log::Warning("objects kept destroying others; the rest goes next frame");
}

void SceneManager::UnloadScene(Scene& scene) {
  for (int round = 0; round < kMaxUnloadRounds && !scene.roots_.empty(); ++round) {
    DestroyTrees(scene.rootObjects());
    FlushDestroyed();
  }
  if (!scene.roots_.empty()) {
    log::Warning(
        "objects kept appearing while a scene was unloaded; freeing them without callbacks");
    std::vector<GameObject*> all;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
      if (g.freed_) return;
      all.push_back(&g);
      for (Transform* child : g.transform_.children_) collect(*child->owner_);
    };
    for (GameObject* r : scene.rootObjects()) collect(*r);
    FreeObjects(all);
  }
}

// ---- loading ----

void SceneManager::DiscardLoading() {
  if (!loading_) return;
  if (engine_.inFrame()) {
    discarded_.push_back(std::move(loading_));
    return;
  }
  UnloadScene(*loading_);
  loading_.reset();
}

void SceneManager::FreeDiscarded() {
  // Objects of a scene that was never activated are not awake: no callbacks run here.
  while (!discarded_.empty()) {
    auto batch = std::move(discarded_);
    discarded_.clear();
    for (auto& scene : batch) UnloadScene(*scene);
  }
}

void SceneManager::LoadScene(int index) {
  if (!HasScene(index)) {
    log::Warning("scene " + std::to_string(index) + " is not registered; load ignored");
    return;
  }
  hasPendingLoad_ = true;
  pendingLoad_ = index;
  if (pendingAsync_) {
    pendingAsync_->failed = true;
    pendingAsync_->done = true;
    pendingAsync_.reset();
  }
  DiscardLoading();
}

AsyncLoad SceneManager::LoadSceneAsync(int index) {
  auto state = std::make_shared<detail::AsyncLoadState>();
  state->index = index;
  if (!HasScene(index)) {
    log::Warning("scene " + std::to_string(index) + " is not registered; load ignored");
    state->failed = true;
    state->done = true;
    return AsyncLoad(state);
  }
  if (pendingAsync_) {
    pendingAsync_->failed = true;
    pendingAsync_->done = true;
  }
  DiscardLoading();
  hasPendingLoad_ = false;
  pendingAsync_ = state;
  return AsyncLoad(state);
}

void SceneManager::LoadSceneImmediate(int index) {
  if (engine_.inFrame()) {
    LoadScene(index);
    return;
  }
  if (!HasScene(index)) {
    log::Warning("scene " + std::to_string(index) + " is not registered; load ignored");
    return;
  }
  LoadScene(index);
  ProcessLoads();
}

std::unique_ptr<Scene> SceneManager::BuildHidden(int index) {
  auto scene = std::make_unique<Scene>(*this, index);
  builders_[index](*scene);
  return scene;
}

void SceneManager::SwapTo(std::unique_ptr<Scene> scene) {
  active_ = std::move(scene);
  active_->live_ = true;
  // Wake everything that is not awake yet, object by object in creation order: for each
  // component Awake, then OnEnable when it is active. Objects moved out of the scene while
  // it was being built (DontDestroyOnLoad) are included.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* g = objects_[i].get();
    if (!g->scene_->live_ || g->freed_) continue;
    for (size_t j = 0; j < g->components_.size(); ++j) {
      Component& c = *g->components_[j];
      if (c.awake_) continue;
      c.CallAwake();
      c.RefreshActivation();
    }
  }
}

void SceneManager::ProcessLoads() {
  FreeDiscarded();
  if (hasPendingLoad_) {
    hasPendingLoad_ = false;
    int index = pendingLoad_;
    UnloadScene(*active_);
    auto next = BuildHidden(index);
    // A builder may still have made objects in the outgoing scene; they go with it.
    UnloadScene(*active_);
    SwapTo(std::move(next));
    return;
  }
  if (!pendingAsync_) return;
  auto state = pendingAsync_;
  if (!state->built) {
    DiscardLoading();  // built for a load that its own builder replaced
    loading_ = BuildHidden(state->index);
    state->built = true;
    state->progress = 0.9f;
    return;
  }
  if (!state->allowActivation) return;
  pendingAsync_.reset();
  // Taken out first: the old scene's teardown may already ask for the next load.
  auto next = std::move(loading_);
  UnloadScene(*active_);
  SwapTo(std::move(next));
  state->progress = 1.0f;
  state->done = true;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform().root();
  GameObject& g = root.gameObject();
  if (g.scene_ == persistent_.get()) return;
  g.scene_->RemoveRoot(&root);
  g.SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(&root);
}

void SceneManager::DestroyAll() {
  for (int round = 0; round < kMaxUnloadRounds && !objects_.empty(); ++round) {
    FreeDiscarded();
    if (loading_) UnloadScene(*loading_);
    UnloadScene(*active_);
    UnloadScene(*persistent_);
  }
  loading_.reset();
}

}  // namespace engine
