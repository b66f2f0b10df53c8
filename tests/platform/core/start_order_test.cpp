// When Start is called: once, before the first Update, in the order components were added, whatever order
// they were woken in, and never for a component destroyed first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Starter : public vt::Component {
    VT_TYPE(Starter, vt::Component)

public:
    std::string label = "s";
    std::vector<vt::Ref<vt::GameObject>> activateOnStart;
    std::vector<vt::Ref<vt::GameObject>> destroyOnStart;

protected:
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void Start() override {
        Calls().push_back(label + ".Start");
        for (auto& g : activateOnStart) g->SetActive(true);
        for (auto& g : destroyOnStart) GetWorld().Destroy(*g);
    }
    void Update() override { Calls().push_back(label + ".Update"); }
};

VT_REFLECT(Starter) {}

using Seq = std::vector<std::string>;

class StartOrderTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    // Labelled before it wakes.
    Starter& Make(const std::string& label, bool active = true) {
        auto& go = w.Create(label);
        go.SetActive(false);
        auto& s = go.AddComponent<Starter>();
        s.label = label;
        go.SetActive(active);
        return s;
    }
    test::TestWorld w;
};

TEST_F(StartOrderTest, ComponentsWokenOutOfOrderStartInTheOrderTheyWereAdded) {
    auto& early = Make("early", false);
    Make("late");
    early.GetGameObject().SetActive(true);  // woken after "late"
    Calls().clear();
    w.Frames(1);
    EXPECT_EQ(Calls(), (Seq{"early.Start", "late.Start", "early.Update", "late.Update"}));
}

// Switched off after waking but before its first frame: it starts when switched back on, and only then.
TEST_F(StartOrderTest, ComponentSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedOn) {
    for (bool byObject : {false, true}) {
        SCOPED_TRACE(byObject ? "object deactivated" : "component disabled");
        Calls().clear();
        auto& s = Make("s");
        auto& other = Make("other");
        auto switchOn = [&](bool on) { byObject ? s.GetGameObject().SetActive(on) : s.SetEnabled(on); };
        switchOn(false);
        w.Frames(2);
        switchOn(true);
        w.Frames(1);
        EXPECT_EQ(Calls(),
                  (Seq{"s.Awake", "s.OnEnable", "other.Awake", "other.OnEnable", "s.OnDisable", "other.Start",
                       "other.Update", "other.Update", "s.OnEnable", "s.Start", "s.Update", "other.Update"}));
        w->Destroy(s.GetGameObject());
        w->Destroy(other.GetGameObject());
    }
}

TEST_F(StartOrderTest, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    auto& doomed = Make("doomed");
    Make("kept");
    w->Destroy(doomed);
    Calls().clear();
    w.Frames(2);
    EXPECT_EQ(Calls(), (Seq{"kept.Start", "kept.Update", "kept.Update"}));
}

// A Start that destroys later components or wakes objects added earlier and later: the destroyed never
// start, the rest still do, and every woken one starts before its first Update.
TEST_F(StartOrderTest, StartThatDestroysOrWakesOthersKeepsTheRestInOrder) {
    auto& earlier = Make("earlier", false);
    auto& first = Make("first");
    auto& doomed = Make("doomed");
    auto& alsoDoomed = Make("alsoDoomed");
    Make("after");
    auto& later = Make("later", false);
    first.activateOnStart = {vt::Ref<vt::GameObject>(earlier.GetGameObject()),
                             vt::Ref<vt::GameObject>(later.GetGameObject())};
    first.destroyOnStart = {vt::Ref<vt::GameObject>(doomed.GetGameObject()),
                            vt::Ref<vt::GameObject>(alsoDoomed.GetGameObject())};
    Calls().clear();
    w.Frames(1);
    EXPECT_EQ(Calls(),
              (Seq{"first.Start", "earlier.Awake", "earlier.OnEnable", "later.Awake", "later.OnEnable",
                   "doomed.OnDisable", "alsoDoomed.OnDisable", "after.Start", "later.Start", "earlier.Start",
                   "earlier.Update", "first.Update", "after.Update", "later.Update"}));
}

}  // namespace
