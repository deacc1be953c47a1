#pragma once
// Test helpers: a component that writes every lifecycle callback it gets into a shared
// journal, so a test can compare the exact order of events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace probe {

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
 public:
  Probe(std::string tag, Journal* journal) : tag_(std::move(tag)), journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus+" : "Focus-"); }

  int updates = 0;
  int lateUpdates = 0;
  std::function<void()> onUpdate;

 private:
  void Note(const char* what) {
    if (journal_) journal_->push_back(tag_ + "." + what);
  }
  std::string tag_;
  Journal* journal_;
};

inline engine::GameObject& Make(engine::Engine& e, const std::string& name, Journal* j,
                                engine::Transform* parent = nullptr) {
  auto& g = e.scenes().activeScene().CreateObject(name, parent);
  g.AddComponent<Probe>(name, j);
  return g;
}

}  // namespace probe
