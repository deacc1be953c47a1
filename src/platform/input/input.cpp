// Input: pointer routing with press, click, drag and hover.
#include "platform/input/input.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/pointer_handler.h"

namespace engine {
namespace {

// The nearest live component on the object or its parents that handles the pointer
// (and, with drag, wants drags).
Component* NearestHandler(GameObject* object, bool drag) {
  // Searches the object's own components in order before climbing to the parent, so a handler on a
  // child hides one further up. A null object skips the loop and gives null.
  for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr;
       t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      if (!c->isActiveAndEnabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h != nullptr && (!drag || h->WantsDrag())) return c.get();
    }
  }
  return nullptr;
}

// Resolved anew before each callback, so a component that was disabled or is gone since the press
// hears nothing more.
PointerHandler* AsHandler(const Handle<Component>& h) {
  Component* c = h.get();
  return c != nullptr && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

Handle<Component> HandleOf(Component* c) {
  return c != nullptr ? c->handle() : Handle<Component>();
}

}  // namespace

void Input::InjectPointerDown(Vec2 at) { queue_.push_back({Raw::Kind::Down, at}); }
void Input::InjectPointerMove(Vec2 at) { queue_.push_back({Raw::Kind::Move, at}); }
void Input::InjectPointerUp(Vec2 at) { queue_.push_back({Raw::Kind::Up, at}); }

void Input::Swipe(Vec2 from, Vec2 to, int steps) {
  InjectPointerDown(from);
  // Ends exactly on `to`: with 8 steps from x 0 to 80 the moves fall on 10, 20, up to 80. Zero
  // steps queue only the down and the up.
  for (int i = 1; i <= steps; ++i) InjectPointerMove(Vec2::Lerp(from, to, float(i) / float(steps)));
  InjectPointerUp(to);
}

GameObject* Input::ObjectAt(SceneManager& scenes, Vec2 at) {
  walker_.Build(scenes, nullptr, &hits_);
  return hits_.TopAt(at);
}

PointerEvent Input::Event(Vec2 at) const {
  PointerEvent e;
  e.x = at.x;
  e.y = at.y;
  e.pressX = pressAt_.x;
  e.pressY = pressAt_.y;
  e.deltaX = at.x - last_.x;
  e.deltaY = at.y - last_.y;
  e.dragging = dragging_;
  return e;
}

void Input::Process(SceneManager& scenes) {
  while (!queue_.empty()) {
    Raw raw = queue_.front();
    queue_.pop_front();
    // Events that arrive while routing is off are dropped, not kept for later, and leave the
    // pointer position as it was.
    if (!enabled_) continue;
    switch (raw.kind) {
      case Raw::Kind::Down:
        Down(scenes, raw.at);
        break;
      case Raw::Kind::Move:
        Move(scenes, raw.at);
        break;
      case Raw::Kind::Up:
        Up(scenes, raw.at);
        break;
    }
    // Updated only after routing, because Event() measures the delta from the previous event's
    // position.
    last_ = raw.at;
    position_ = raw.at;
  }
}

void Input::Hover(GameObject* top, const PointerEvent& e) {
  Component* now = NearestHandler(top, false);
  // Compares handlers, not objects: moving between two children of one button causes no exit and
  // enter.
  if (now == hover_.get()) return;
  if (PointerHandler* old = AsHandler(hover_)) old->OnPointerExit(e);
  hover_ = HandleOf(now);
  if (PointerHandler* h = AsHandler(hover_)) h->OnPointerEnter(e);
}

void Input::Down(SceneManager& scenes, Vec2 at) {
  if (held_) Up(scenes, last_);  // a lost release: finish the old press first
  held_ = true;
  pressAt_ = at;
  last_ = at;
  dragging_ = false;
  GameObject* top = ObjectAt(scenes, at);
  PointerEvent e = Event(at);
  Hover(top, e);
  // The two can differ: on a button inside a scroll view, press_ is the button and drag_ the
  // scroll view.
  press_ = HandleOf(NearestHandler(top, false));
  drag_ = HandleOf(NearestHandler(top, true));
  clickable_ = press_.get() != nullptr;
  if (PointerHandler* h = AsHandler(press_)) h->OnPointerDown(e);
}

void Input::Move(SceneManager& scenes, Vec2 at) {
  GameObject* top = ObjectAt(scenes, at);
  if (!held_) {
    Hover(top, Event(at));
    return;
  }
  Hover(top, Event(at));
  // Straight-line distance from the press point: from (100, 100) to (112, 116) is exactly 20 and
  // starts the drag.
  if (!dragging_ && drag_.get() != nullptr && Vec2::Distance(at, pressAt_) >= kDragThreshold) {
    dragging_ = true;
    PointerEvent e = Event(at);
    if (PointerHandler* d = AsHandler(drag_)) d->OnBeginDrag(e);
    // Dragging something else (a scroll view around a button) ends the press unclicked.
    if (press_.get() != drag_.get()) {
      if (PointerHandler* p = AsHandler(press_)) p->OnPointerUp(e);
      press_.Reset();
      clickable_ = false;
    }
  }
  // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
  if (dragging_) {
    if (PointerHandler* d = AsHandler(drag_)) d->OnDrag(Event(at));
  }
}

void Input::Up(SceneManager& scenes, Vec2 at) {
  if (!held_) return;
  held_ = false;
  GameObject* top = ObjectAt(scenes, at);
  // Built before dragging_ is cleared below, so the end-of-drag and release handlers still see
  // dragging as true.
  PointerEvent e = Event(at);
  if (dragging_) {
    if (PointerHandler* d = AsHandler(drag_)) d->OnEndDrag(e);
  }
  if (PointerHandler* p = AsHandler(press_)) {
    p->OnPointerUp(e);
    // A click needs the release over the same handler that took the press. One that was dragged
    // itself stays clickable.
    if (clickable_ && NearestHandler(top, false) == press_.get()) p->OnPointerClick(e);
  }
  press_.Reset();
  drag_.Reset();
  dragging_ = false;
  clickable_ = false;
}

}  // namespace engine
