// Events: order, snapshot dispatch, changes made by listeners during a dispatch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "probe.h"

using engine::Connection;
using engine::Event;

namespace {

// Subscribes lambdas that log their calls, invokes the event and compares the log, so both the
// order and the absence of a call are checked. Listeners subscribe, unsubscribe, clear the event
// or destroy their own object while it is being dispatched, and a second dispatch often shows what
// the first left behind. Connections are declared ahead of the lambdas that capture them by
// reference, since a listener may use one that is assigned only after it was subscribed.
TEST(Events, ListenersRunInSubscriptionOrderAndNewOnesWaitForTheNextDispatch) {
  Event<int> ev;
  std::vector<std::string> calls;
  Connection late;
  ev.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  ev.Subscribe([&](int v) {
    calls.push_back("b" + std::to_string(v));
    // An unassigned Connection reads as not connected, so the first dispatch subscribes the late
    // listener and the second does not add another.
    if (!late.connected())
      late = ev.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2", "late2"}));
  EXPECT_EQ(ev.ListenerCount(), 3u);
}

TEST(Events, ListenerRemovedDuringDispatchIsSkipped) {
  Event<> ev;
  std::vector<std::string> calls;
  Connection second;
  Connection self;
  self = ev.Subscribe([&] {
    calls.push_back("first");
    // The second listener is still due in this dispatch, so the removal has to take effect on a
    // dispatch already under way.
    ev.Unsubscribe(second);
    self.Disconnect();  // removing itself while running is fine too
  });
  second = ev.Subscribe([&] { calls.push_back("second"); });
  ev.Subscribe([&] { calls.push_back("third"); });
  ev.Invoke();
  ev.Invoke();
  // The first dispatch gives "first" and "third"; the second finds only the third listener left.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
  EXPECT_FALSE(second.connected());
}

TEST(Events, ClearDuringDispatchStopsTheRest) {
  Event<> ev;
  int later = 0;
  // Clears the event from inside its own dispatch, with the counting listener still waiting for
  // its turn.
  ev.Subscribe([&] { ev.Clear(); });
  ev.Subscribe([&] { ++later; });
  ev.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(Events, ScopedConnectionUnsubscribesAndOutlivingTheEventIsSafe) {
  int calls = 0;
  // Declared outside the event's block so that it is still alive when the event is destroyed.
  engine::ScopedConnection keep;
  {
    Event<> ev;
    {
      engine::ScopedConnection scoped = ev.Subscribe([&] { ++calls; });
      ev.Invoke();
    }
    // The inner block has ended and taken its subscription along, so calls stays at 1.
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    keep = ev.Subscribe([&] { ++calls; });
  }
  keep.Reset();  // the event is gone; nothing to do, nothing to crash
  EXPECT_FALSE(keep.connected());
}

TEST(Events, ListenerMayDestroyItsOwnObjectDuringTheDispatch) {
  auto e = engine::Engine::Headless();
  static Event<int> pressed;  // events are usually static members of game classes
  struct Tile : engine::Component {
    void OnEnable() override {
      sub = pressed.Subscribe([this](int id) {
        hits.push_back(id);
        gameObject().Destroy();
      });
    }
    // The static event outlives the tile, and the listener holds this, so the subscription must be
    // given up before the component goes.
    void OnDisable() override { sub.Reset(); }
    engine::ScopedConnection sub;
    std::vector<int>& hits;
    // A local struct cannot use the test's automatic variables directly, so the vector is passed
    // in by reference.
    explicit Tile(std::vector<int>& h) : hits(h) {}
  };
  std::vector<int> hits;
  auto& scene = e->scenes().activeScene();
  // Kept as a handle because a plain reference would dangle once Step has destroyed the object.
  auto first = scene.CreateObject("t1").handle();
  first->AddComponent<Tile>(hits);
  auto second = scene.CreateObject("t2").handle();
  second->AddComponent<Tile>(hits);

  pressed.Invoke(7);  // both run: destruction waits for the end of the frame
  EXPECT_EQ(hits, (std::vector<int>{7, 7}));
  e->Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(pressed.ListenerCount(), 0u);  // unsubscribed on disable
  // With both tiles unsubscribed this reaches nobody, and hits keeps its two entries.
  pressed.Invoke(8);
  EXPECT_EQ(hits.size(), 2u);
}

}  // namespace

namespace {

using engine::EventSlot;

TEST(Events, SlotsOrderListenersWhateverTheSubscriptionOrder) {
  Event<> ev;
  std::vector<std::string> calls;
  ev.Subscribe(EventSlot::After, [&] { calls.push_back("after"); });
  // Without a slot a listener goes to Normal, sharing one subscription order with those that name
  // it, so "normal1" comes before "normal2".
  ev.Subscribe([&] { calls.push_back("normal1"); });
  ev.Subscribe(EventSlot::Before, [&] { calls.push_back("before"); });
  ev.Subscribe(EventSlot::Normal, [&] { calls.push_back("normal2"); });
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "normal1", "normal2", "after"}));
}

// What a listener changes during a dispatch: clearing a later slot stops it at once, a
// listener unsubscribed from a later slot is skipped, one added to an earlier slot waits
// for the next dispatch; clearing one slot leaves the others.
TEST(Events, ChangesToOtherSlotsDuringADispatch) {
  Event<int> ev;
  std::vector<std::string> calls;
  Connection normal;
  bool added = false;
  ev.Subscribe(EventSlot::Before, [&](int round) {
    calls.push_back("before" + std::to_string(round));
    // Limited to round 1, so the After listener added later for rounds 2 and 3 is not cleared as
    // well.
    if (round == 1) ev.Clear(EventSlot::After);
  });
  normal = ev.Subscribe([&](int round) { calls.push_back("normal" + std::to_string(round)); });
  ev.Subscribe(EventSlot::After,
               [&](int round) { calls.push_back("after" + std::to_string(round)); });
  ev.Invoke(0);
  ev.Invoke(1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"before0", "normal0", "after0", "before1", "normal1"}));

  calls.clear();
  ev.Subscribe(EventSlot::After, [&](int round) {
    calls.push_back("late" + std::to_string(round));
    // Normal has already run in round 2 by the time the After slot is reached, so "normal2" is
    // logged and round 3 is the first without it.
    normal.Disconnect();
    // The After listener runs in both remaining rounds; the flag keeps round 3 from subscribing
    // another one.
    if (!added) {
      added = true;
      ev.Subscribe(EventSlot::Before, [&](int r) { calls.push_back("new" + std::to_string(r)); });
    }
  });
  ev.Invoke(2);
  ev.Invoke(3);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"before2", "normal2", "late2", "before3", "new3", "late3"}));
  EXPECT_FALSE(normal.connected());
  // Takes away "before" and "new". Normal is already disconnected, so the one listener left is
  // "late" in the After slot.
  ev.Clear(EventSlot::Before);
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

TEST(Events, ScopedConnectionLeavesWithItsOwnerEvenAfterTheEventIsGone) {
  int calls = 0;
  auto ev = std::make_unique<Event<>>();
  {
    engine::ScopedConnection c = ev->Subscribe([&] { ++calls; });
    ev->Invoke();
  }
  ev->Invoke();
  EXPECT_EQ(calls, 1);
  engine::ScopedConnection outlives = ev->Subscribe([&] { ++calls; });
  // Destroys the event while a connection to it is still held, the reverse of the block above,
  // where the connection goes first.
  ev.reset();
  EXPECT_FALSE(outlives.connected());  // and its destructor has nothing left to do
}

}  // namespace
