#pragma once
// Event<Args...>: an ordered multicast event. Listeners run in slots: every listener of an
// earlier slot before any of a later one (Before, Normal, After), and within a slot in
// subscription order, so an order that matters never depends on who subscribed first. A
// dispatch works on a snapshot of the listeners: one removed during the dispatch is
// skipped, one added during it first runs in the next dispatch. A listener may destroy
// anything (destruction is deferred) or unsubscribe itself while it runs. Subscribe
// returns a Connection; hold it in a ScopedConnection to unsubscribe with its owner.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/connection.h"

namespace engine {

enum class EventSlot { Before = 0, Normal = 1, After = 2 };

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }

  Connection Subscribe(Listener fn) { return Subscribe(EventSlot::Normal, std::move(fn)); }
  Connection Subscribe(EventSlot order, Listener fn) {
    if (!fn) return {};
    auto slot = std::make_shared<Slot>();
    slot->id = ++core_->nextId;
    slot->order = order;
    slot->fn = std::move(fn);
    // The list stays sorted by slot; a new listener goes after every one of its own slot.
    auto& slots = core_->slots;
    auto at = std::find_if(slots.begin(), slots.end(),
                           [order](const auto& s) { return s->order > order; });
    slots.insert(at, std::move(slot));
    return Connection(std::weak_ptr<detail::EventCoreBase>(core_), core_->nextId);
  }
  bool Unsubscribe(const Connection& c) {
    if (c.core_.lock() != core_) return false;
    return core_->Remove(c.id_);
  }
  void Clear() {
    for (auto& s : core_->slots) s->alive = false;
    core_->slots.clear();
  }
  // Removes the listeners of one slot only.
  void Clear(EventSlot order) {
    for (auto& s : core_->slots) {
      if (s->order == order) s->alive = false;
    }
    std::erase_if(core_->slots, [order](const auto& s) { return s->order == order; });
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
    EventSlot order = EventSlot::Normal;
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
