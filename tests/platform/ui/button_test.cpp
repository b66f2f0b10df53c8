/*
 * Sends presses and releases at screen points to a button and checks which bound methods ran. The
 * bindings name their method as a string, and the target component records each call with its
 * argument, so the tests compare a list of texts. The fixture binds two methods to one target;
 * tests then alter the button or the bindings before tapping.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class ButtonTest : public test::UiFixture {
protected:
    void SetUp() override {
        auto& canvas = MakeCanvas();
        target = &w.Create("Target").AddComponent<test::UiTestTarget>();
        button = &MakeImage("Button", canvas, {0, 0}, {200, 100}).GetGameObject().AddComponent<vt::Button>();
        // Bound with the argument 3, recorded as "Choose 3"; the empty braces on the next binding
        // mean no argument, recorded as plain "Ping".
        button->onClick.push_back({vt::Ref<vt::Component>(target), "Choose", 3});
        button->onClick.push_back({vt::Ref<vt::Component>(target), "Ping", {}});
    }
    void Tap(vt::Vec2 down, vt::Vec2 up) {
        Press(down);
        Release(up);
    }
    test::UiTestTarget* target = nullptr;
    vt::Button* button = nullptr;
};

TEST_F(ButtonTest, AReleaseOverTheButtonCallsTheBoundMethodsByNameInOrder) {
    int listened = 0;
    button->onClicked = [&] { ++listened; };
    Press({0, 0});
    EXPECT_TRUE(target->calls.empty());  // nothing until the release
    Release({90, 40});
    EXPECT_EQ(target->calls, (Calls{"Choose 3", "Ping"}));
    EXPECT_EQ(listened, 1);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereOrPressedElsewhere) {
    // The point (300, 0) lies outside the 200 wide button, so each tap has just one end on it.
    Tap({0, 0}, {300, 0});
    Tap({300, 0}, {0, 0});
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(ButtonTest, NoClickWhenNotInteractableAtThePressOrAtTheRelease) {
    // Three ways to be blocked: disabled at the press only, disabled at the release only, and
    // Click() called directly while disabled.
    button->interactable = false;
    Press({0, 0});
    EXPECT_TRUE(Ui().ConsumedPress());  // a button that cannot be pressed still shields the scene behind it
    button->interactable = true;
    Release({0, 0});
    Press({0, 0});
    button->interactable = false;
    Release({0, 0});
    button->Click();
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(ButtonTest, ABindingToAMissingMethodOrAGoneTargetIsSkipped) {
    test::LogCapture log;
    button->onClick.insert(button->onClick.begin(), {vt::Ref<vt::Component>(target), "Missing", {}});
    // Leaves three bindings to a gone target ahead of the two to a living one, so the tap must
    // pass over them and carry on.
    w->Destroy(target->GetGameObject());
    auto& other = w.Create("Other").AddComponent<test::UiTestTarget>();
    button->onClick.push_back({vt::Ref<vt::Component>(other), "Choose", 7});
    button->onClick.push_back({vt::Ref<vt::Component>(other), "Missing", {}});
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(other.calls, (Calls{"Choose 7"}));
    // Only the living target's missing method is logged; the same name bound to the gone target is
    // skipped in silence.
    EXPECT_EQ(log.Count("has no method 'Missing'"), 1u);
}

}  // namespace
