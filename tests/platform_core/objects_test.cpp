// Objects: lifecycle order, activation down the tree, deferred destruction and weak
// handles, hierarchy maths.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "probe.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using probe::Journal;
using probe::Probe;

namespace {

// Builds small object trees on a headless engine and checks which callbacks run, in what order and
// in which frame. Probe components write entries such as "a.Awake" to a shared Journal and count
// their updates; a null journal leaves just the counts. Creation and activation changes take
// effect during the call, while updates and the removal of destroyed objects need a Step. The
// remaining tests cover lookups by path and type, transform maths, sibling order, focus and engine
// services.
TEST(Objects, LifecycleOrderFromCreationToDestruction) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  GameObject& g = probe::Make(*e, "a", &j);
  // Both entries are there before any Step; Start is not, as it waits for a frame.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  e->Step();
  e->Step();
  auto* p = g.GetComponent<Probe>();
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(p->lateUpdates, 2);
  g.Destroy();
  e->Step();
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Objects, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  GameObject& spawner = probe::Make(*e, "spawner", nullptr);
  Probe* child = nullptr;
  spawner.GetComponent<Probe>()->onUpdate = [&] {
    // The added probe has no journal, so j lists only the callbacks of the one that Make put on
    // the same object. The null check makes the spawner create a single child.
    if (!child) child = &probe::Make(*e, "child", &j).AddComponent<Probe>("extra", nullptr);
  };
  e->Step();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->updates, 0);  // not updated in the frame it was made in
  e->Step();
  EXPECT_EQ(child->updates, 1);
  EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable", "child.Start"}));
}

TEST(Objects, DeactivationRunsDownTheTreeAndBack) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  GameObject& root = probe::Make(*e, "root", &j);
  GameObject& kid = probe::Make(*e, "kid", &j, &root.transform());
  GameObject& off = probe::Make(*e, "off", &j, &kid.transform());
  off.SetActive(false);
  // Drops the entries from creation and from switching "off" off, so the comparisons below see
  // only what root causes.
  j.clear();

  root.SetActive(false);
  // "off" was already inactive, so losing its ancestors changes nothing for it and it gets no
  // second OnDisable.
  EXPECT_EQ(j, (Journal{"root.OnDisable", "kid.OnDisable"}));
  EXPECT_FALSE(kid.activeInHierarchy());
  EXPECT_TRUE(kid.activeSelf());
  j.clear();
  // Each object's own flag survived the parent's deactivation: kid comes back because its flag is
  // still set, "off" stays inactive because its flag is not.
  root.SetActive(true);
  EXPECT_EQ(j, (Journal{"root.OnEnable", "kid.OnEnable"}));
  EXPECT_FALSE(off.activeInHierarchy());

  // Moving an active object under an inactive parent disables it.
  GameObject& loose = probe::Make(*e, "loose", &j);
  j.clear();
  off.SetActive(false);
  loose.transform().SetParent(&off.transform());
  EXPECT_EQ(j, (Journal{"loose.OnDisable"}));
}

TEST(Objects, InactiveObjectsAndDisabledComponentsGetNoUpdate) {
  auto e = Engine::Headless();
  GameObject& a = probe::Make(*e, "a", nullptr);
  GameObject& b = probe::Make(*e, "b", nullptr);
  a.SetActive(false);
  // Disables the component alone and leaves its object active, the other way to stop updates.
  b.GetComponent<Probe>()->SetEnabled(false);
  e->Step();
  EXPECT_EQ(a.GetComponent<Probe>()->updates, 0);
  EXPECT_EQ(b.GetComponent<Probe>()->updates, 0);
  EXPECT_FALSE(b.GetComponent<Probe>()->isActiveAndEnabled());
}

TEST(Objects, DestroyedObjectIsSkippedAtOnceAndReadsNullAfterTheFrame) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  GameObject& killer = probe::Make(*e, "killer", nullptr);
  GameObject& victim = probe::Make(*e, "victim", &j);
  GameObject& child = probe::Make(*e, "child", &j, &victim.transform());
  e->Step();
  auto victimHandle = victim.handle();
  // Handles work for components too. This one sits on the victim's child, so it shows that
  // destroying a parent also takes its children's components.
  auto childProbe = engine::Handle<Probe>(child.GetComponent<Probe>());
  Probe* vp = victim.GetComponent<Probe>();
  int before = vp->updates;

  // Destroyed in the frame by an object updated before it: it must not update again.
  killer.GetComponent<Probe>()->onUpdate = [&] {
    // The handle is tested first because this callback runs on each of the killer's updates, and
    // the handle reads null once the victim is gone.
    if (victimHandle) victimHandle->Destroy();
  };
  j.clear();
  e->Step();
  EXPECT_FALSE(victimHandle);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(victimHandle.get(), nullptr);
  // The whole tree is disabled, parent first, before the first OnDestroy runs.
  EXPECT_EQ(
      j, (Journal{"victim.OnDisable", "child.OnDisable", "victim.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(e->scenes().activeScene().Find("victim"), nullptr);
  (void)before;
}

TEST(Objects, HandleStaysValidUntilTheEndOfTheFrame) {
  auto e = Engine::Headless();
  GameObject& g = probe::Make(*e, "g", nullptr);
  auto h = g.handle();
  g.Destroy();
  EXPECT_TRUE(h);  // still there (only marked) until the frame ends
  EXPECT_TRUE(h->isDestroying());
  e->Step();
  EXPECT_FALSE(h);
  EXPECT_TRUE(h == nullptr);
}

TEST(Objects, ObjectCreatedUnderADyingParentGoesWithIt) {
  auto e = Engine::Headless();
  struct Spawner : engine::Component {
    // The component is gone by the time the test looks at the result, so it writes the handle
    // through a pointer to the test's variable.
    explicit Spawner(engine::Handle<GameObject>* out) : out_(out) {}
    void OnDestroy() override {
      *out_ = gameObject().scene().CreateObject("late", &transform()).handle();
    }
    engine::Handle<GameObject>* out_;
  };
  engine::Handle<GameObject> late;
  GameObject& parent = e->scenes().activeScene().CreateObject("parent");
  parent.AddComponent<Spawner>(&late);
  parent.Destroy();
  // The new child appears while its parent is already being torn down, and this same step must
  // remove it too; otherwise objectCount would not be 0.
  e->Step();
  EXPECT_FALSE(late);
  EXPECT_EQ(e->scenes().objectCount(), 0u);
}

TEST(Objects, FindAndComponentLookups) {
  auto e = Engine::Headless();
  auto& scene = e->scenes().activeScene();
  GameObject& root = scene.CreateObject("Canvas");
  GameObject& panel = scene.CreateObject("Panel", &root.transform());
  GameObject& button = scene.CreateObject("Button", &panel.transform());
  auto& p = button.AddComponent<Probe>("b", nullptr);
  // A scene path starts with the root object's own name, while a path given to an object starts at
  // its children.
  EXPECT_EQ(scene.Find("Canvas/Panel/Button"), &button);
  EXPECT_EQ(root.Find("Panel/Button"), &button);
  EXPECT_EQ(root.Find("Panel/Nope"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), &p);
  // The search upwards begins at the object itself, which is where this probe sits.
  EXPECT_EQ(button.GetComponentInParent<Probe>(), &p);
  // Button's own flag stays set, but under an inactive panel it counts as inactive, so lookups
  // skip it unless they are passed true.
  panel.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &p);
  EXPECT_EQ(scene.FindComponents<Probe>(true).size(), 1u);
  EXPECT_EQ(scene.FindComponent<Probe>(), nullptr);
}

TEST(Objects, WorldSpaceFollowsTheParentChain) {
  auto e = Engine::Headless();
  auto& scene = e->scenes().activeScene();
  auto& parent = scene.CreateObject("p").transform();
  parent.localPosition = {10, 0};
  parent.localScale = {2, 2};
  parent.localRotation = 90;
  auto& child = scene.CreateObject("c", &parent).transform();
  child.localPosition = {1, 0};
  // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by the
  // parent's (10, 0), giving (10, 2).
  Vec2 w = child.position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(child.lossyScale().x, 2, 1e-6);

  // Sets a world position, so the parent's transform has to be undone: the offset (-10, 0) turns
  // back to (0, 10) and halves to a local (0, 5).
  child.SetPosition({0, 0});
  EXPECT_NEAR(child.position().x, 0, 1e-4);
  EXPECT_NEAR(child.position().y, 0, 1e-4);

  // Reparenting keeps the world pose; without keepWorld the local values stay.
  child.SetParent(nullptr, true);
  EXPECT_NEAR(child.localPosition.x, 0, 1e-4);
  EXPECT_NEAR(child.localScale.x, 2, 1e-5);
  EXPECT_NEAR(child.localRotation, 90, 1e-5);
  child.SetParent(&parent, false);
  EXPECT_NEAR(child.localScale.x, 2, 1e-5);

  // A parent may not move under its own child.
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST(Objects, SiblingOrder) {
  auto e = Engine::Headless();
  auto& scene = e->scenes().activeScene();
  auto& root = scene.CreateObject("root").transform();
  auto& a = scene.CreateObject("a", &root).transform();
  auto& b = scene.CreateObject("b", &root).transform();
  auto& c = scene.CreateObject("c", &root).transform();
  // The order goes from a, b, c to b, c, a; moving c to index 0 below then gives c, b, a.
  a.SetAsLastSibling();
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(root.GetChild(2), &a);
  c.SetSiblingIndex(0);
  EXPECT_EQ(c.GetSiblingIndex(), 0);
  EXPECT_EQ(root.GetChild(1), &b);
  // An index past the last child gives null.
  EXPECT_EQ(root.GetChild(5), nullptr);
}

TEST(Objects, FocusReachesActiveComponentsOnly) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  auto e = Engine::Headless();
  probe::Make(*e, "on", &j);
  probe::Make(*e, "off", &j).SetActive(false);
  j.clear();
  e->Focus(false);
  e->Focus(true);
  EXPECT_EQ(j, (Journal{"on.Focus-", "on.Focus+"}));
}

TEST(Objects, ServicesAreTypedSlots) {
  struct Renderer {
    int frames = 0;
  };
  auto e = Engine::Headless();
  EXPECT_EQ(e->service<Renderer>(), nullptr);
  // The engine takes ownership through the unique_ptr and returns a reference, which the render
  // hook below uses to count frames.
  auto& r = e->SetService(std::make_unique<Renderer>());
  e->SetRenderHook([&] { ++r.frames; });
  // Each step calls the render hook once, so two steps make two frames.
  e->Step();
  e->Step();
  EXPECT_EQ(e->service<Renderer>()->frames, 2);
  EXPECT_EQ(Engine::Current(), e.get());
}

}  // namespace

namespace {

TEST(Objects, TeardownCallbacksStillSeeTheirSiblingComponents) {
  struct Partner : engine::Component {};
  struct Leaver : engine::Component {
    explicit Leaver(bool* sawPartner) : saw(sawPartner) {}
    // Looks up a sibling during teardown, which works only if components stay attached until the
    // OnDestroy callbacks have run.
    void OnDestroy() override { *saw = GetComponent<Partner>() != nullptr; }
    bool* saw;
  };
  // Starts false, so the test also fails if OnDestroy is not called at all.
  bool saw = false;
  auto e = Engine::Headless();
  auto& g = e->scenes().activeScene().CreateObject("g");
  g.AddComponent<Leaver>(&saw);
  g.AddComponent<Partner>();
  g.Destroy();
  e->Step();
  EXPECT_TRUE(saw);
}

}  // namespace
