#pragma once
// Connection: names one listener of an Event, so it can be unsubscribed later.
// ScopedConnection unsubscribes it when it goes out of scope (or is reset).

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
class EventCoreBase {
 public:
  virtual ~EventCoreBase() = default;
  virtual bool Remove(uint64_t id) = 0;
  virtual bool Contains(uint64_t id) const = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventCoreBase> core, uint64_t id)
      : core_(std::move(core)), id_(id) {}

  // Safe to call more than once, and after the event itself is gone.
  void Disconnect() {
    if (auto c = core_.lock()) c->Remove(id_);
    core_.reset();
  }
  bool connected() const {
    auto c = core_.lock();
    return c && c->Contains(id_);
  }
  uint64_t id() const { return id_; }
  bool operator==(const Connection& o) const {
    return id_ == o.id_ && !core_.owner_before(o.core_) && !o.core_.owner_before(core_);
  }

 private:
  template <class... Args>
  friend class Event;
  std::weak_ptr<detail::EventCoreBase> core_;
  uint64_t id_ = 0;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::exchange(o.c_, {});
    }
    return *this;
  }
  ScopedConnection& operator=(Connection c) {
    c_.Disconnect();
    c_ = std::move(c);
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.Disconnect(); }

  void Reset() { c_.Disconnect(); }
  bool connected() const { return c_.connected(); }
  // Gives up ownership: the listener stays subscribed.
  Connection Release() { return std::exchange(c_, {}); }

 private:
  Connection c_;
};

}  // namespace engine
