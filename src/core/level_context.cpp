// The per-screen state of the level rules and the current context of each thread.

#include "core/level_context.h"

#include <algorithm>

#include "core/board_camera.h"
#include "core/boosters/booster_policy.h"
#include "core/cell.h"
#include "core/lesson_hooks.h"
#include "core/level_ui.h"

namespace triptych {

namespace {

std::uint64_t SeedOrEntropy(std::uint64_t seed) {
  return seed != 0 ? seed : std::random_device{}();
}

// The scopes open on this thread, oldest first.
std::vector<LevelContext*>& OpenScopes() {
  thread_local std::vector<LevelContext*> scopes;
  return scopes;
}

LevelContext& BaseContext() {
  // The base needs its own random source: the default constructor asks for Current(), which with
  // no scope open would come back here while the base is still being built.
  thread_local LevelContext base{LevelContext::OwnRandom{}};
  return base;
}

}  // namespace

LevelContext::LevelContext() : random_(Current().random_) {}

LevelContext::LevelContext(OwnRandom random)
    : random_(std::make_shared<std::mt19937_64>(SeedOrEntropy(random.seed))) {}

LevelContext::~LevelContext() = default;

LevelContext& LevelContext::Current() {
  auto& scopes = OpenScopes();
  return scopes.empty() ? BaseContext() : *scopes.back();
}

LevelContext::Scope::Scope(LevelContext& context) : context_(&context) {
  OpenScopes().push_back(context_);
}

LevelContext::Scope::~Scope() {
  auto& scopes = OpenScopes();
  // Searched from the newest end, so a context opened twice loses its latest entry, and scopes
  // closed out of order leave the others in place.
  auto it = std::find(scopes.rbegin(), scopes.rend(), context_);
  if (it != scopes.rend()) scopes.erase(std::next(it).base());
}

std::vector<Cell*> LevelContext::SideBuffer() {
  if (sideBuffer_.empty()) {
    // For a = 4 the cell lies at x = 4 * 0.4898 + 0.2449 = 2.204 and y = -0.980. The returned
    // pointers are borrowed and stay valid until DropSideBuffer or the end of the context.
    const float d = kDefaultCellScale;
    for (int a : {4, 6, 8}) {
      sideBuffer_.push_back(std::make_unique<Cell>(
          Vec2i{a, -2}, Vec3{static_cast<float>(a) * d + d / 2, -2 * d, d / 2}));
    }
  }
  std::vector<Cell*> cells;
  cells.reserve(sideBuffer_.size());
  for (auto& c : sideBuffer_) cells.push_back(c.get());
  return cells;
}

void LevelContext::DropSideBuffer() { sideBuffer_.clear(); }

LevelUI& LevelContext::UI() const {
  static NoLevelUI none;
  return ui_ != nullptr ? *ui_ : none;
}

BoardCamera& LevelContext::Camera() const {
  static NoCamera none;
  return camera_ != nullptr ? *camera_ : none;
}

LessonHooks& LevelContext::Lessons() const {
  static NoLessons none;
  return lessons_ != nullptr ? *lessons_ : none;
}

BoosterPolicy& LevelContext::Policy() const {
  static FreeBoosters free;
  return policy_ != nullptr ? *policy_ : free;
}

void LevelContext::Seed(std::uint64_t seed) { random_->seed(SeedOrEntropy(seed)); }

}  // namespace triptych
