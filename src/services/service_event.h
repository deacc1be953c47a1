#pragma once
// The event type of the services' events (`SomethingChanged`, `ChoseLanguage`): the engine's
// ordered multicast event.

#if __has_include("platform/core/event.h")
#include "platform/core/event.h"
namespace triptych {
template <class... Args>
using ServiceEvent = engine::Event<Args...>;
}  // namespace triptych
#else
// Until the engine's event lands: the same interface, listeners in subscription order, a
// snapshot per dispatch so listeners may subscribe and unsubscribe while it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
namespace triptych {
template <class... Args>
class ServiceEvent {
 public:
  using Connection = std::uint64_t;
  Connection Subscribe(std::function<void(Args...)> f) {
    listeners_.push_back(std::make_shared<Entry>(Entry{++next_, std::move(f), true}));
    return next_;
  }
  void Unsubscribe(Connection c) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if ((*it)->id == c) {
        (*it)->alive = false;
        listeners_.erase(it);
        return;
      }
    }
  }
  void Clear() {
    for (auto& e : listeners_) e->alive = false;
    listeners_.clear();
  }
  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& e : snapshot) {
      if (e->alive) e->call(args...);
    }
  }
  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  struct Entry {
    Connection id;
    std::function<void(Args...)> call;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  Connection next_ = 0;
};
}  // namespace triptych
#endif
