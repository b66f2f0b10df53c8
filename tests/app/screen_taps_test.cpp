// The bot taps a screen's button only as a finger could: on screen, in front and pressable, found by
// the method its layout binds; the tap clicks it once, through the pointer path.

#include "app/screen_taps.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/ui_fixture.h"

namespace {

// Sets up one canvas with one button whose click calls Ping on a target that records the calls, so
// a test can tell both whether a tap was accepted and whether it clicked.
class ScreenTapsTest : public test::UiFixture {
protected:
    void SetUp() override {
        canvas = &MakeCanvas();
        target = &canvas->AddComponent<test::UiTestTarget>();
        buttonImage = &MakeImage("Restart", *canvas, {0, -400}, {300, 120});
        button = &buttonImage->GetGameObject().AddComponent<vt::Button>();
        vt::MethodBinding binding;
        binding.target = target;
        // This name serves twice: the taps look the button up by it, and the click calls it.
        binding.method = "Ping";
        button->onClick.push_back(binding);
    }

    vt::GameObject* canvas = nullptr;
    test::UiTestTarget* target = nullptr;
    vt::Image* buttonImage = nullptr;
    vt::Button* button = nullptr;
};

TEST_F(ScreenTapsTest, ATapClicksTheReachableButtonOnce) {
    app::ScreenTaps taps(*w);
    ASSERT_TRUE(taps.Tap("Ping"));
    EXPECT_FALSE(taps.Tap("Ping"));  // one finger: the first tap is still pressed
    w.Frames(1);
    // The press has had its frame; now the finger can lift, and the next frame delivers the click.
    taps.BeforeFrame();
    w.Frames(1);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_FALSE(taps.Tapping());
}

struct Unreachable {
    const char* name;
    // Takes the base fixture because the derived one is declared after this struct, which is its
    // parameter. The casts in the table hold since these tests run on ScreenTapsUnreachable
    // objects.
    std::function<void(ScreenTapsTest&)> change;
};

// The changes are public methods because the table's lambdas are not members and cannot reach the
// protected fields.
class ScreenTapsUnreachable : public ScreenTapsTest, public ::testing::WithParamInterface<Unreachable> {
public:
    // Fills the whole canvas and comes after the button, so it lies in front of it.
    void Cover() { MakeImage("Blackout", *canvas, {0, 0}, {1080, 1920}); }
    // The canvas ends at y = -960, far above the button's new place.
    void Park() { button->GetTransform().SetLocalPosition({0, -2400, 0}); }
    void Lock() { button->interactable = false; }
    void Hide() { button->GetGameObject().SetActive(false); }
};

TEST_P(ScreenTapsUnreachable, IsNotTapped) {
    // Shows that the button can be reached before the change, so a null afterwards is the change's
    // doing.
    ASSERT_NE(app::ScreenTaps(*w).Reachable("Ping"), nullptr);
    GetParam().change(*this);
    app::ScreenTaps taps(*w);
    EXPECT_EQ(taps.Reachable("Ping"), nullptr);
    EXPECT_FALSE(taps.Tap("Ping"));
    // As many frames as a full tap takes, so a late click would show up.
    w.Frames(2);
    EXPECT_TRUE(target->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ScreenTapsUnreachable,
    ::testing::Values(Unreachable{"CoveredByALaterImage",
                                  [](ScreenTapsTest& t) { static_cast<ScreenTapsUnreachable&>(t).Cover(); }},
                      Unreachable{"ParkedOffScreen",
                                  [](ScreenTapsTest& t) { static_cast<ScreenTapsUnreachable&>(t).Park(); }},
                      Unreachable{"NotInteractable",
                                  [](ScreenTapsTest& t) { static_cast<ScreenTapsUnreachable&>(t).Lock(); }},
                      Unreachable{"Inactive",
                                  [](ScreenTapsTest& t) { static_cast<ScreenTapsUnreachable&>(t).Hide(); }}),
    [](const ::testing::TestParamInfo<Unreachable>& info) { return info.param.name; });

TEST_F(ScreenTapsTest, AButtonBoundToAnotherMethodIsNotFound) {
    // The button is there and reachable, but its only binding is Ping.
    EXPECT_EQ(app::ScreenTaps(*w).Reachable("GoToHubClick"), nullptr);
}

}  // namespace
