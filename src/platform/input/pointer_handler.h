#pragma once
// What a component implements to hear the pointer. Events go to the nearest handler on the
// object under the pointer or its parents. A press that turns into a drag of some other
// handler (a scroll view around a button) ends for the pressed one without a click.

#include "platform/input/pointer_event.h"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // Drag events go to the nearest handler that wants them.
  virtual bool WantsDrag() const { return false; }
};

}  // namespace engine
