// Engine: the frame loop and the services around it.

#include "platform/core/engine.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace engine {

namespace {
// Runs frames in a fixed order: time, input, starts and updates, routines, tweens, late updates,
// animation, destruction and loads, then drawing. Step and StepBy move a virtual clock before
// calling RunFrame; on a real clock they only run the frame. Hooks and animators may come and go
// while their lists are being walked. g_current follows the engine most recently made or run,
// which is what Current returns.
Engine* g_current = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<WallClock>()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      tweens_(std::make_unique<TweenRunner>(random_)),
      scenes_(std::make_unique<SceneManager>(*this)) {
  time_.Start(clock_->Seconds());  // origin; frame 1 measures its delta from here
  g_current = this;
}

Engine::~Engine() {
  Engine* previous = g_current;
  g_current = this;  // objects torn down below may still reach the engine
  // Scene objects go first, while the tweens, routines and services their teardown may call still
  // exist. Services are then removed from the back of their list.
  scenes_->DestroyAll();
  tweens_->KillAll();
  routines_->StopAll();
  animators_.clear();
  while (!services_.empty()) services_.pop_back();
  scenes_.reset();
  tweens_.reset();
  routines_.reset();
  // Destroying an engine that was not current puts the current one back; destroying the current
  // one leaves null until another engine is made or runs a frame.
  g_current = previous == this ? nullptr : previous;
}

std::unique_ptr<Engine> Engine::Headless(double frameSeconds) {
  auto e = std::make_unique<Engine>(std::make_unique<VirtualClock>());
  e->autoAdvance_ = frameSeconds > 0 ? frameSeconds : 1.0 / 60.0;
  // A headless run with long frames means those frames, so the clamp never cuts them.
  if (e->autoAdvance_ > Time::kDefaultMaxDelta) e->time_.SetMaxDeltaTime(float(e->autoAdvance_));
  return e;
}

Engine* Engine::Current() { return g_current; }

void Engine::SetCanvasSize(CanvasSize size) {
  if (size.width < 1 || size.height < 1) {
    log::Warning("a canvas of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 " pixels cannot be drawn on; the canvas stays as it was");
    return;
  }
  canvasSize_ = size;
}

VirtualClock* Engine::virtualClock() { return dynamic_cast<VirtualClock*>(clock_.get()); }

void Engine::Step() {
  if (autoAdvance_ > 0)
    if (auto* v = virtualClock()) v->Advance(autoAdvance_);
  RunFrame();
}

void Engine::StepBy(double seconds) {
  if (auto* v = virtualClock()) v->Advance(seconds);
  RunFrame();
}

bool Engine::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Asked before each step and once after the last: a condition already true runs no frame, and
    // a maxFrames of 3 means up to 3 frames and 4 checks.
    if (done()) return true;
    Step();
  }
  return done();
}

void Engine::RunFrame() {
  // A nested frame would update and free objects that the outer one is still walking.
  if (inFrame_) {
    log::Warning("a frame was started from inside a frame; ignored");
    return;
  }
  g_current = this;
  inFrame_ = true;
  time_.BeginFrame(clock_->Seconds());
  if (inputHook_) inputHook_();
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::EarlyUpdate);
  // Before UpdateAll, so that Start precedes a component's first Update.
  scenes_->StartPending();
  scenes_->UpdateAll();
  routines_->ResumeAll();
  tweens_->Update(time_.deltaTime(), time_.unscaledDeltaTime());
  scenes_->LateUpdateAll();
  AnimateAll();
  RunHooks(FramePhase::LateUpdate);
  scenes_->FlushDestroyed();
  scenes_->ProcessLoads();
  // Flushed again so that objects marked for destruction during ProcessLoads are gone before the
  // render hook draws.
  scenes_->FlushDestroyed();
  if (renderHook_) renderHook_();
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);
  inFrame_ = false;
}

void Engine::Focus(bool focused) {
  focused_ = focused;
  scenes_->BroadcastFocus(focused);
}

Routine Engine::StartDetached(Task<> task) { return routines_->Start(std::move(task), nullptr); }

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int id = ++nextHookId_;
  // The shared pointer keeps a hook's function alive in the snapshot even when the hook removes
  // itself while running.
  hooks_.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(hook))});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  if (hooks_.empty()) return;
  auto snapshot = hooks_;  // a hook may add or remove hooks
  for (auto& h : snapshot) {
    if (h.phase != phase || !*h.fn) continue;
    // A hook removed earlier in this pass is not called any more; one added during it waits for
    // the next run of its phase.
    bool stillThere =
        std::any_of(hooks_.begin(), hooks_.end(), [&](const Hook& x) { return x.id == h.id; });
    if (stillThere) (*h.fn)();
  }
}

void Engine::RegisterAnimator(AnimationPlayer* player) {
  if (std::find(animators_.begin(), animators_.end(), player) == animators_.end())
    animators_.push_back(player);
}

void Engine::UnregisterAnimator(AnimationPlayer* player) {
  // Nulled rather than erased: the list may be being walked right now.
  for (auto& p : animators_)
    if (p == player) p = nullptr;
}

void Engine::AnimateAll() {
  // The count is fixed first, so a player registered during the walk begins next frame. Indexing
  // stays valid if that registration makes the vector reallocate.
  size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    AnimationPlayer* p = animators_[i];
    if (!p || p->gameObject().isDestroying()) continue;
    p->Advance(p->unscaled() ? time_.unscaledDeltaTime() : time_.deltaTime());
  }
  // The walk is over, so entries nulled by UnregisterAnimator can now be removed without shifting
  // others under it.
  std::erase(animators_, nullptr);
}

}  // namespace engine
