#pragma once
// Event<Args...>: an ordered multicast event. Listeners run in subscription order. A
// dispatch works on a snapshot of the listeners: one removed during the dispatch is
// skipped, one added during it first runs in the next dispatch. A listener may destroy
// anything (destruction is deferred) or unsubscribe itself while it runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/connection.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }

  Connection Subscribe(Listener fn) {
    if (!fn) return {};
    auto slot = std::make_shared<Slot>();
    slot->id = ++core_->nextId;
    slot->fn = std::move(fn);
    core_->slots.push_back(slot);
    return Connection(std::weak_ptr<detail::EventCoreBase>(core_), slot->id);
  }
  bool Unsubscribe(const Connection& c) {
    if (c.core_.lock() != core_) return false;
    return core_->Remove(c.id_);
  }
  void Clear() {
    for (auto& s : core_->slots) s->alive = false;
    core_->slots.clear();
  }
  size_t ListenerCount() const { return core_->slots.size(); }

  void Invoke(Args... args) const {
    auto core = core_;  // the event may be cleared or even destroyed by a listener
    auto snapshot = core->slots;
    for (auto& slot : snapshot) {
      if (slot->alive) slot->fn(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Slot {
    uint64_t id = 0;
    Listener fn;
    bool alive = true;
  };
  struct Core : detail::EventCoreBase {
    std::vector<std::shared_ptr<Slot>> slots;
    uint64_t nextId = 0;
    bool Remove(uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->alive = false;
          slots.erase(it);
          return true;
        }
      }
      return false;
    }
    bool Contains(uint64_t id) const override {
      for (auto& s : slots)
        if (s->id == id) return true;
      return false;
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace engine
