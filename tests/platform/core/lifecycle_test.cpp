/*
 * Checks when components receive their callbacks, and that destroying things from inside a
 * callback neither skips nor repeats any. Probe appends its label and the callback's name to one
 * list, Calls(), and most tests compare that list with an exact sequence. Keeper switches off
 * later copies of itself, and Wrecker destroys or creates objects while the world is in the middle
 * of waking or destroying. The list and Keeper's instance are static and outlive a test's world,
 * so the fixture resets both before each test. Tests often clear the list after their setup, so
 * that it holds just the step under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

// A function-local static, built on first use and shared by every Probe in every world of the
// process.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public vt::Component {
    VT_TYPE(Probe, vt::Component)

public:
    // Read at the moment of each call. AddComponent on an active object runs Awake and OnEnable
    // before the caller can set a label, so those two are logged as "p".
    std::string label = "p";
    vt::Ref<vt::GameObject> spawnOnStart;  // a template to copy in Start
    int pings = 0;
    void Ping() {
        ++pings;
        Calls().push_back(label + ".Ping");
    }

protected:
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override {
        Calls().push_back(label + ".Start");
        if (spawnOnStart) {
            // Instantiate wakes the copy before it returns, so its Awake and OnEnable are logged
            // under the template's label; "spawned" shows from Start on.
            auto& copy = GetWorld().Instantiate(*spawnOnStart);
            copy.GetComponent<Probe>()->label = "spawned";
        }
    }
    void Update() override { Calls().push_back(label + ".Update"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

VT_REFLECT(Probe) {
    type.Field("label", &Probe::label)
        .Field("spawnOnStart", &Probe::spawnOnStart)
        .Method("Ping", &Probe::Ping);
}

// The long-lived object pattern: the first copy registers and survives scene loads, later copies switch off.
class Keeper : public vt::Component {
    VT_TYPE(Keeper, vt::Component)

public:
    // One reference for the whole process, not one per world, so a leftover from an earlier test
    // could make the first Keeper take itself for a copy.
    static inline vt::Ref<Keeper> instance;

protected:
    void Awake() override {
        // A copy returns before the lines below, so it neither replaces the instance nor is kept
        // across scene loads.
        if (instance) {
            GetGameObject().SetActive(false);
            return;
        }
        instance = vt::Ref<Keeper>(this);
        GetWorld().DontDestroyOnLoad(GetGameObject());
    }
};

VT_REFLECT(Keeper) {}

// Does damage from inside its own callbacks: destroys objects or components, or leaves something behind
// on an object that is going away.
class Wrecker : public vt::Component {
    VT_TYPE(Wrecker, vt::Component)

public:
    vt::Ref<vt::GameObject> destroyOnAwake;
    vt::Ref<vt::Component> destroyComponentOnAwake;
    vt::Ref<vt::GameObject> destroyOnDestroy;
    bool leaveChildOnDestroy = false;
    vt::Ref<vt::GameObject> leftChild;

protected:
    void Awake() override {
        if (destroyOnAwake) GetWorld().Destroy(*destroyOnAwake);
        if (destroyComponentOnAwake) GetWorld().Destroy(*destroyComponentOnAwake);
    }
    // Runs while its own object is going away. The child and the late Probe are added to that
    // dying object, so the same destruction has to pick them up as well.
    void OnDestroy() override {
        if (destroyOnDestroy) GetWorld().Destroy(*destroyOnDestroy);
        if (leaveChildOnDestroy) {
            auto& child = GetWorld().CreateObject("Left", &GetTransform());
            child.AddComponent<Probe>().label = "left";
            GetGameObject().AddComponent<Probe>().label = "late";
            leftChild = vt::Ref<vt::GameObject>(child);
        }
    }
};

VT_REFLECT(Wrecker) {}

class LifecycleTest : public ::testing::Test {
protected:
    // Runs after the fixture's world has been built, so anything logged during that is dropped
    // too.
    void SetUp() override {
        Calls().clear();
        Keeper::instance.Reset();
    }
    test::TestWorld w;
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    auto& go = w.Create("A");
    auto& p = go.AddComponent<Probe>();
    p.label = "a";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));  // at once, before the label
    Calls().clear();
    w.Frames(2);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsBeforeItsFirstUpdate) {
    // An ordinary active object used as a template, so it takes part in the frame itself; that is
    // where the t.Start, t.Update and t.LateUpdate entries come from.
    auto& tmpl = w.Create("Template");
    tmpl.AddComponent<Probe>().label = "t";
    auto& spawner = w.Create("Spawner").AddComponent<Probe>();
    spawner.label = "s";
    spawner.spawnOnStart = vt::Ref<vt::GameObject>(tmpl);
    Calls().clear();
    w.Frames(1);  // s copies the template during its Start: the copy wakes at once, starts, then updates
    // The frame runs phase by phase, not object by object: all starts, then all updates, then all
    // late updates. The copy made during s.Start still gets its own Start before the first Update
    // of the frame.
    std::vector<std::string> expected{"t.Start",       "s.Start",      "t.Awake",           "t.OnEnable",
                                      "spawned.Start", "t.Update",     "s.Update",          "spawned.Update",
                                      "t.LateUpdate",  "s.LateUpdate", "spawned.LateUpdate"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationEnablesWithoutSecondAwake) {
    auto& parent = w.Create("Parent");
    auto& child = w.Create("Child", &parent.GetTransform());
    child.AddComponent<Probe>().label = "c";
    w.Frames(1);
    Calls().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    // A frame while the parent is off: the child must get no Update even though its own active
    // flag is still true.
    w.Frames(1);
    parent.SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsAwakenedOnFirstActivation) {
    auto& parent = w.Create("Parent");
    // The child is built under an inactive parent, so nothing wakes in AddComponent and the label
    // is set in time: the log reads c.Awake, not p.Awake.
    parent.SetActive(false);
    auto& child = w.Create("Child", &parent.GetTransform());
    child.AddComponent<Probe>().label = "c";
    EXPECT_TRUE(Calls().empty());
    parent.SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyDeliversDisableThenDestroyAndEmptiesReferences) {
    auto& go = w.Create("A");
    auto& p = go.AddComponent<Probe>();
    vt::Ref<Probe> ref(p);
    vt::Ref<vt::GameObject> objRef(go);
    w.Frames(1);
    Calls().clear();
    w->Destroy(go);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    // The references are empty as soon as Destroy returns, without waiting for a frame; they are
    // checked again after one.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    w.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(w->FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ReusedSlotDoesNotRevive) {
    auto& a = w.Create("A");
    vt::Ref<vt::GameObject> old(a);
    w->Destroy(a);
    w.Frames(1);
    auto& b = w.Create("B");  // likely reuses the freed slot
    EXPECT_FALSE(old);
    EXPECT_NE(old.Get(), &b);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
    auto& p = w.Create("A").AddComponent<Probe>();
    w.Frames(1);
    p.SetEnabled(false);
    // Cleared after the switch-off, so OnDisable is not in the list and just the absence of
    // updates is measured.
    Calls().clear();
    w.Frames(2);
    EXPECT_TRUE(Calls().empty());
    p.SetEnabled(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnEnable"}));
}

TEST_F(LifecycleTest, CloneCopiesFieldsAndRemapsInternalReferences) {
    auto& root = w.Create("Root");
    auto& child = w.Create("Child", &root.GetTransform());
    child.GetTransform().SetLocalPosition({1, 2, 3});
    auto& p = root.AddComponent<Probe>();
    p.label = "orig";
    p.spawnOnStart = vt::Ref<vt::GameObject>(child);  // points inside the hierarchy
    auto& outside = w.Create("Outside");
    auto& q = child.AddComponent<Probe>();
    q.spawnOnStart = vt::Ref<vt::GameObject>(outside);  // points outside

    // The root goes to (10, 0, 0) and the child keeps its local (1, 2, 3), which gives the world
    // position (11, 2, 3) checked below.
    auto& copy = w->Instantiate(root, vt::Vec3{10, 0, 0}, vt::Quat::Identity());
    auto* cp = copy.GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->label, "orig");
    vt::GameObject* copiedChild = copy.Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(cp->spawnOnStart.Get(), copiedChild);
    EXPECT_EQ(copiedChild->GetComponent<Probe>()->spawnOnStart.Get(), &outside);
    EXPECT_EQ(copiedChild->GetTransform().Position(), (vt::Vec3{11, 2, 3}));
}

TEST_F(LifecycleTest, DuplicateLongLivedObjectDeactivatesItselfAndSurvivesSceneLoads) {
    auto& first = w.Create("Keeper");
    first.AddComponent<Keeper>();
    auto& second = w.Create("Keeper");
    second.AddComponent<Keeper>();
    // Keeper's Awake has already switched this object off inside the AddComponent above, so the
    // Probe arrives on an inactive object.
    second.AddComponent<Probe>().label = "second";
    EXPECT_EQ(Keeper::instance.Get(), first.GetComponent<Keeper>());
    EXPECT_FALSE(second.ActiveSelf());
    // The deactivated copy's later components are never woken.
    EXPECT_TRUE(Calls().empty());

    w->LoadScene("Boot");
    EXPECT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance->GetGameObject().Slot(), vt::SceneSlot::Persistent);
}

TEST_F(LifecycleTest, DestroyingFromDestroyCallbacksOutsideAFrameFinishesEveryCallback) {
    auto& a = w.Create("A");
    a.AddComponent<Probe>().label = "a";
    auto& b = w.Create("B");
    b.AddComponent<Probe>().label = "b";
    a.AddComponent<Wrecker>().destroyOnDestroy = vt::Ref<vt::GameObject>(b);  // runs before a's Probe
    Calls().clear();
    w->Destroy(a);
    // Components go one at a time, the later added first, each with its OnDisable and OnDestroy
    // together. The Wrecker on a goes first and destroys b completely from within its callback, so
    // b's pair comes before a's.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    // No frame has run, so a destruction outside a frame must also finish the removal itself.
    EXPECT_TRUE(w->Objects().empty());
}

TEST_F(LifecycleTest, ObjectThatDestroysItselfWhileWakingDoesNotSkipItsSibling) {
    auto& parent = w.Create("Parent");
    // Off during setup, so that the Wrecker's target is set before its Awake runs.
    parent.SetActive(false);
    auto& first = w.Create("First", &parent.GetTransform());
    first.AddComponent<Wrecker>().destroyOnAwake = vt::Ref<vt::GameObject>(first);
    w.Create("Second", &parent.GetTransform()).AddComponent<Probe>().label = "second";
    // Waking First removes it from the child list being walked. Second then moves from index 0 + 1
    // to 0, and a walk that simply stepped on to index 1 would miss it.
    parent.SetActive(true);  // outside a frame
    EXPECT_EQ(Calls(), (std::vector<std::string>{"second.Awake", "second.OnEnable"}));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);
}

TEST_F(LifecycleTest, ComponentDestroyedByAnEarlierSiblingWhileWakingDoesNotStopTheLaterOnes) {
    auto& go = w.Create("A");
    go.SetActive(false);
    auto& wrecker = go.AddComponent<Wrecker>();
    auto& doomed = go.AddComponent<Probe>();
    doomed.label = "doomed";
    go.AddComponent<Probe>().label = "later";
    wrecker.destroyComponentOnAwake = vt::Ref<vt::Component>(doomed);
    go.SetActive(true);
    w.Frames(1);
    // The doomed Probe leaves no entry at all: it is destroyed before it wakes, so it gets neither
    // OnDisable nor OnDestroy.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"later.Awake", "later.OnEnable", "later.Start",
                                                 "later.Update", "later.LateUpdate"}));
}

TEST_F(LifecycleTest, WhatADestroyCallbackLeavesOnItsObjectGoesWithIt) {
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "inside a frame" : "outside a frame");
        Calls().clear();
        auto& go = w.Create("Dying");
        auto& wrecker = go.AddComponent<Wrecker>();
        wrecker.leaveChildOnDestroy = true;
        if (inFrame) {
            w->Destroy(go, 0.01f);  // goes at the end of the next frame
            w.Frames(1);
        } else {
            w->Destroy(go);
        }
        EXPECT_TRUE(w->Objects().empty());
        EXPECT_EQ(w->FindObjectOfType<Probe>(), nullptr);
        for (const char* who : {"left", "late"}) {
            // Exactly one: 0 would mean the leftover was dropped without its callback, 2 that it
            // was destroyed twice.
            EXPECT_EQ(std::count(Calls().begin(), Calls().end(), std::string(who) + ".OnDestroy"), 1) << who;
        }
        w.Frames(1);  // nothing dangling is updated
    }
}

}  // namespace
