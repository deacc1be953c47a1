#pragma once
// A multicast event whose listeners run in fixed slots: every listener of an earlier slot
// runs before any of a later one, and within a slot in subscription order. The rules
// subscribe in the Rules slot; helpers that must see a tap before the rules act (lessons)
// use Before, observers of a finished effect (booster lessons, late lesson steps) use After.
// So the order never depends on who happened to subscribe first.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace triptych {

enum class ListenerSlot { Before = 0, Rules = 1, After = 2 };

namespace detail {
// Listener ids are unique across every event, so an id handed to the wrong event (one of
// another level screen) removes nothing.
inline std::atomic<std::uint64_t> lastListenerId{0};
}  // namespace detail

template <typename... Args>
class PhasedEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Subscribe(ListenerSlot slot, Handler handler) {
    const Id id = ++detail::lastListenerId;
    auto entry = std::make_shared<Entry>(Entry{id, slot, std::move(handler), true});
    // Keep the list sorted by slot; a new listener goes after every one of its own slot.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [slot](const auto& e) { return e->slot > slot; });
    entries_.insert(at, std::move(entry));
    return id;
  }

  void Unsubscribe(Id id) {
    for (auto& e : entries_) {
      if (e->id == id) e->alive = false;
    }
    std::erase_if(entries_, [id](const auto& e) { return e->id == id; });
  }

  // Removes every listener of one slot, or of all slots.
  void Clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }
  void Clear(ListenerSlot slot) {
    for (auto& e : entries_) {
      if (e->slot == slot) e->alive = false;
    }
    std::erase_if(entries_, [slot](const auto& e) { return e->slot == slot; });
  }

  std::size_t Count() const { return entries_.size(); }

  // Listeners added during a dispatch wait for the next one; removed ones are skipped.
  void Invoke(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->alive) e->handler(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    ListenerSlot slot;
    Handler handler;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace triptych
