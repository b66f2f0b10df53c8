/*
 * Loads screen layouts from JSON and checks the components and bindings that come out. Load writes
 * the text into the content folder and has the world read it as a scene, and SceneErrors then
 * tells how that went. With a good layout the tests press and release at screen points and read
 * the calls recorded by the target component. With a bad binding they check the reported message
 * instead, and no tap is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_system.h"

namespace {

using Calls = std::vector<std::string>;

// A binding names its target as object#component. All of them point at the one UiTestTarget on the
// root, and each "Choose" has its own argument, so the recorded calls show which control fired.
// Bar turns raycastTarget off and so takes no presses.
constexpr const char* kScreen = R"({ "objects": [
  { "name": "Screen",
    "components": [ { "type": "Canvas", "sortOrder": 2 }, { "type": "UiTestTarget" } ],
    "children": [
      { "name": "Title", "position": [0, 800, 0],
        "components": [ { "type": "RectTransform", "size": [600, 100], "pivot": [0, 1] },
                        { "type": "Text", "text": "Level 3", "fontSize": 64, "alignment": 2, "color": [1, 0.5, 0] } ] },
      { "name": "Bar",
        "components": [ { "type": "RectTransform" },
                        { "type": "Image", "fillMethod": 1, "fillAmount": 0.25, "raycastTarget": false } ] },
      { "name": "Play", "position": [0, -600, 0],
        "components": [ { "type": "RectTransform", "size": [400, 150] }, { "type": "Image" },
                        { "type": "Button", "onClick": [
                            { "target": "Screen#UiTestTarget", "method": "Choose", "argument": 4 },
                            { "target": "Screen#UiTestTarget", "method": "Ping" } ] } ] },
      { "name": "Reload", "position": [300, 0, 0],
        "components": [ { "type": "RectTransform" },
                        { "type": "PointerArea",
                          "onPointerDown": [ { "target": "Screen#UiTestTarget", "method": "Choose", "argument": 1 } ],
                          "onPointerUp": [ { "target": "Screen#UiTestTarget", "method": "Choose", "argument": 2 } ] } ] }
    ] } ] })";

class UiContentTest : public test::UiFixture {
protected:
    // Writes the same file every time, so a test can call it repeatedly and each load replaces the
    // previous layout's text.
    void Load(const std::string& scene) {
        content.Write("scenes/Screen.json", scene);
        w->LoadScene("Screen");
    }
};

TEST_F(UiContentTest, AScreenLayoutLoadsAndItsBindingsCallTheirMethods) {
    Load(kScreen);
    // Comes first because the lookups below dereference what they find, and a layout that failed
    // to load could leave them null.
    ASSERT_EQ(w->SceneErrors(), std::vector<std::string>{});
    auto* screen = w->Find("Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<vt::Canvas>()->sortOrder, 2);
    auto* title = w->Find("Screen/Title")->GetComponent<vt::Text>();
    EXPECT_EQ(title->text, "Level 3");
    EXPECT_EQ(title->fontSize, 64);
    // The file gives the alignment as the number 2, and likewise fillMethod as 1, so these checks
    // tie the numbers used in layouts to the enum values.
    EXPECT_EQ(title->alignment, vt::Text::TextAlign::Right);
    // The layout lists three components; the missing alpha becomes 1.
    EXPECT_EQ(title->color, (vt::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(title->Rect()->pivot, (vt::Vec2{0, 1}));
    auto* bar = w->Find("Screen/Bar")->GetComponent<vt::Image>();
    EXPECT_EQ(bar->fillMethod, vt::Image::FillMethod::Horizontal);
    EXPECT_EQ(bar->fillAmount, 0.25f);
    EXPECT_FALSE(bar->raycastTarget);

    auto* target = screen->GetComponent<test::UiTestTarget>();
    Press({0, -600});
    Release({0, -600});
    Press({300, 0});
    // Released 300 units away from where the press began, yet the area pressed still gets its
    // pointer-up call, "Choose 2". A button released elsewhere would not click.
    Release({0, 0});
    EXPECT_EQ(target->calls, (Calls{"Choose 4", "Ping", "Choose 1", "Choose 2"}));
}

TEST_F(UiContentTest, ACopiedScreenBindsToItsOwnComponents) {
    Load(kScreen);
    auto* screen = w->Find("Screen");
    auto& copy = w->Instantiate(*screen);
    // The copy lies exactly over the original, so the original is switched off to leave only the
    // copy's button for the tap.
    screen->SetActive(false);
    Press({0, -600});
    Release({0, -600});
    EXPECT_EQ(copy.GetComponent<test::UiTestTarget>()->calls, (Calls{"Choose 4", "Ping"}));
    // Had the copy kept the original's target references, the calls would have been recorded here,
    // even with the original inactive or not called at all, and the copy's list would be empty.
    EXPECT_TRUE(screen->GetComponent<test::UiTestTarget>()->calls.empty());
}

// A binding that could never call its method is caught when the layout loads, not when the player taps.
TEST_F(UiContentTest, ABadBindingIsALoadErrorNamingObjectAndField) {
    struct Case {
        const char* binding;
        const char* message;  // null for a binding that is fine
    };
    // The first three entries match only the field's name, the others also pin the path and
    // wording. The numbers mark the edges of what counts as an integer: 1.5 has a fraction and
    // 1e20 is too large, but 2.0 is whole and is accepted. Choose requires an argument and Ping
    // refuses one.
    const Case cases[] = {
        {R"({ "target": "Screen#UiTestTarget", "method": "Ping", "argument": [1] })", "argument"},
        {R"({ "target": "Screen#UiTestTarget", "methd": "Ping" })", "methd"},
        {R"({ "target": "Nowhere#UiTestTarget", "method": "Ping" })", "target"},
        {R"({ "target": "Screen#UiTestTarget", "method": "NoSuchMethod" })",
         "onClick[0].method: UiTestTarget has no method 'NoSuchMethod'; it has Ping, Choose"},
        {R"({ "target": "Screen#UiTestTarget" })", "onClick[0].method: a binding needs a method"},
        {R"({ "method": "Ping" })", "onClick[0].target: a binding needs a target component"},
        {R"({ "target": "Screen#UiTestTarget", "method": "Ping", "argument": 3 })",
         "onClick[0].argument: Ping takes no argument"},
        {R"({ "target": "Screen#UiTestTarget", "method": "Choose", "argument": "3" })",
         "onClick[0].argument: Choose takes an integer"},
        {R"({ "target": "Screen#UiTestTarget", "method": "Choose", "argument": 1.5 })",
         "onClick[0].argument: Choose takes an integer"},
        {R"({ "target": "Screen#UiTestTarget", "method": "Choose", "argument": 1e20 })",
         "onClick[0].argument: Choose takes an integer, not a number"},
        {R"({ "target": "Screen#UiTestTarget", "method": "Choose" })",
         "onClick[0].argument: Choose takes an integer"},
        {R"({ "target": "Screen#UiTestTarget", "method": "Choose", "argument": 2.0 })", nullptr},
    };
    for (const Case& c : cases) {
        // Wraps the binding in the smallest layout that has a canvas, a target and a button, all
        // on one object. Everything else in it is valid, so an error can come only from the
        // binding.
        Load(std::string(R"({ "objects": [ { "name": "Screen", "components": [ { "type": "Canvas" },
              { "type": "UiTestTarget" }, { "type": "RectTransform" }, { "type": "Image" },
              { "type": "Button", "onClick": [ )") +
             c.binding + " ] } ] } ] }");
        if (!c.message) {
            EXPECT_EQ(w->SceneErrors(), std::vector<std::string>{}) << c.binding;
            continue;
        }
        // Exactly one error: a bad binding must not set off others, and errors from the previous
        // case must not linger. It also guards the index below.
        ASSERT_EQ(w->SceneErrors().size(), 1u) << c.binding;
        const std::string& error = w->SceneErrors()[0];
        // The prefix gives the file and then the object, so the author of a layout can find the
        // faulty place.
        EXPECT_NE(error.find("scenes/Screen.json: Screen: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
