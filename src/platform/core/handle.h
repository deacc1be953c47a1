#pragma once
// Handle<T>: a weak reference to a GameObject or Component. get() returns nullptr once
// the object has been freed (destroyed objects are freed at the end of the frame).

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/trackable.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(T* object) : ptr_(object) {
    if (object) anchor_ = static_cast<const Trackable*>(object)->lifeAnchor();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
      : ptr_(other.ptr_), anchor_(other.anchor_) {}

  T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // Downcast; empty when the object is gone or of another type.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  void Reset() {
    ptr_ = nullptr;
    anchor_.reset();
  }

  // Two handles are equal when they name the same object; all dead handles equal null.
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Handle;
  T* ptr_ = nullptr;
  std::shared_ptr<LifeAnchor> anchor_;
};

template <class T>
Handle(T*) -> Handle<T>;

template <class T>
Handle<T> MakeHandle(T& object) {
  return Handle<T>(&object);
}

}  // namespace engine
