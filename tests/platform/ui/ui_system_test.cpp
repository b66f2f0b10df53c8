/*
 * Feeds pointer and back-key input to the UI system and checks which elements answer, how screen
 * pixels map to canvas units and in what order graphics are drawn. The pointer tests read either
 * the names that recorders append to `hits` or the system's own flags. A fixture press turns the
 * canvas point into a screen pixel, queues the event and runs one frame, so its result is ready
 * when the call returns. Comparing the whole of `hits` also proves that no other recorder was
 * called.
 */
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/pointer_area.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace {

using vt::Vec2;

class UiSystemTest : public test::UiFixture {
protected:
    // A pointer area that writes its name to `hits` when pressed and "<name> up" when released.
    vt::PointerArea& Recorder(vt::GameObject& go) {
        // The handlers hold a reference to the object and read its name when called, so the object
        // must outlive the area.
        auto& area = go.AddComponent<vt::PointerArea>();
        area.onDown = [this, &go](const vt::PointerEvent&) { hits.push_back(go.name); };
        area.onUp = [this, &go](const vt::PointerEvent&) { hits.push_back(go.name + " up"); };
        return area;
    }
    std::vector<std::string> hits;
};

TEST_F(UiSystemTest, OnlyTheFrontMostTargetUnderThePointerGetsThePress) {
    auto& canvas = MakeCanvas();
    auto& back = MakeImage("Back", canvas, {0, 0}, {400, 400});
    auto& front = MakeImage("Front", canvas, {100, 0}, {200, 200});
    Recorder(back.GetGameObject());
    Recorder(front.GetGameObject());

    Press({150, 0});   // both overlap here: the later sibling is in front
    Press({-150, 0});  // only the back one
    EXPECT_EQ(hits, (std::vector<std::string>{"Front", "Back"}));

    hits.clear();
    // Three ways to take the front image out of hit testing. Each is undone before the next, so
    // each press proves one of them alone.
    front.raycastTarget = false;
    Press({150, 0});
    front.raycastTarget = true;
    front.GetGameObject().SetActive(false);
    Press({150, 0});
    front.GetGameObject().SetActive(true);
    front.SetEnabled(false);
    Press({150, 0});
    EXPECT_EQ(hits, (std::vector<std::string>{"Back", "Back", "Back"}));
}

TEST_F(UiSystemTest, AHigherSortOrderCanvasIsInFrontWhateverItsAge) {
    // The higher canvas is created first, so going by creation order would give the opposite
    // result.
    auto& top = MakeCanvas(5, "Top");
    auto& bottom = MakeCanvas(0, "Bottom");
    Recorder(MakeImage("OnTop", top, {0, 0}, {100, 100}).GetGameObject());
    Recorder(MakeImage("OnBottom", bottom, {0, 0}, {100, 100}).GetGameObject());
    Press({0, 0});
    // Lowering the order from 5 to -1, below the other canvas's 0, swaps the two for the next
    // press; the order is not fixed at creation.
    top.GetComponent<vt::Canvas>()->sortOrder = -1;
    Press({0, 0});
    EXPECT_EQ(hits, (std::vector<std::string>{"OnTop", "OnBottom"}));
}

TEST_F(UiSystemTest, APressOnAChildWithoutAHandlerGoesToTheNearestParentWithOne) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeImage("Panel", canvas, {0, 0}, {600, 600});
    Recorder(panel.GetGameObject());
    // The label sticks out of the panel, so only the label itself is under the pointer.
    MakeRect("Label", panel.GetGameObject(), {400, 400}, {50, 50}).AddComponent<vt::Text>();
    // The panel reaches 300 units from the centre, while the label covers 375 to 425 on both axes.
    // The label has no recorder, so the press climbs to its parent.
    Press({400, 400});
    EXPECT_EQ(hits, (std::vector<std::string>{"Panel"}));
}

TEST_F(UiSystemTest, TheUpGoesToTheAreaThatGotTheDownWhereverItIsReleased) {
    auto& canvas = MakeCanvas();
    Recorder(MakeRect("Area", canvas, {0, 0}, {100, 100}));  // an area with no graphic still catches presses
    Recorder(MakeImage("Other", canvas, {500, 0}, {100, 100}).GetGameObject());
    Press({0, 0});
    // This point lies on "Other", which has its own up handler; the absence of "Other up" shows
    // that the release is not hit tested again.
    Release({500, 0});
    Release({500, 0});  // a second up without a down reaches nobody
    EXPECT_EQ(hits, (std::vector<std::string>{"Area", "Area up"}));
}

TEST_F(UiSystemTest, APressOnUiIsReportedForThisFrameOnly) {
    auto& canvas = MakeCanvas();
    // The image has no handler: being hit is enough to consume the press.
    MakeImage("Image", canvas, {0, 0}, {100, 100});
    Press({0, 0});
    EXPECT_TRUE(Ui().ConsumedPress());
    EXPECT_TRUE(Ui().PointerOverUi());
    w.Frames(1);  // still held over the image, but no new press
    EXPECT_FALSE(Ui().ConsumedPress());
    EXPECT_TRUE(Ui().PointerOverUi());
    // The hold has to end before the next press, which lands 300 units out, well past the image's
    // edge at 50.
    Release({0, 0});
    Press({300, 300});
    EXPECT_FALSE(Ui().ConsumedPress());
    EXPECT_FALSE(Ui().PointerOverUi());
}

TEST_F(UiSystemTest, ScaledParentsGrowTheAreaThatCatchesThePointer) {
    auto& canvas = MakeCanvas();
    auto& holder = w.Create("Holder", &canvas.GetTransform());
    holder.GetTransform().SetLocalScale({2, 2, 1});
    Recorder(MakeImage("Image", holder, {50, 0}, {100, 100}).GetGameObject());  // centre at 100, 200 wide
    // The doubled image covers x from 0 to 200, so 190 hits and 210 misses. If only the position
    // were scaled it would end at 150, and both would miss.
    Press({190, 0});
    Press({210, 0});
    EXPECT_EQ(hits, (std::vector<std::string>{"Image"}));
}

// A window popped down to zero size stays active; it must not swallow a tap on its centre point.
TEST_F(UiSystemTest, AnElementShrunkToNothingCatchesNoPressEvenAtItsCentre) {
    auto& canvas = MakeCanvas();
    Recorder(MakeImage("Back", canvas, {0, 0}, {400, 400}).GetGameObject());
    auto& window = MakeImage("Window", canvas, {0, 0}, {300, 300}).GetGameObject();
    Recorder(window);
    Recorder(MakeImage("Button", window, {0, -100}, {100, 50}).GetGameObject());
    // The zero scale also collapses the button's offset of -100, so the window and its button both
    // shrink onto the very point pressed next.
    window.GetTransform().SetLocalScale({0, 0, 0});
    Press({0, 0});
    EXPECT_EQ(hits, (std::vector<std::string>{"Back"}));
}

// One conversion: a screen size, a pixel on it, and the canvas point expected there.
struct ScreenCase {
    Vec2 screenSize;
    Vec2 pixel;
    Vec2 canvas;
};

TEST_F(UiSystemTest, ScreenPixelsMapToCanvasUnitsWithTheReferenceFittedInside) {
    // The scale is the smaller of width / 1080 and height / 1920, and canvas zero is the screen
    // centre. For 1920 x 1080 that is min(1.78, 0.5625), so pixel x 0 becomes (0 - 960) / 0.5625 =
    // -1706.667, beyond the reference's own edge at -540.
    const ScreenCase cases[] = {
        {{540, 960}, {270, 480}, {0, 0}},  // half the reference: 0.5 pixel per unit
        {{540, 960}, {0, 0}, {-540, -960}},    {{540, 960}, {540, 960}, {540, 960}},
        {{1920, 1080}, {960, 540}, {0, 0}},  // landscape: the height decides (0.5625)
        {{1920, 1080}, {960, 1080}, {0, 960}}, {{1920, 1080}, {0, 0}, {-1706.667f, -960}},
    };
    for (const ScreenCase& c : cases) {
        // No frame runs after the size changes, so both conversions must use the new size at once.
        w->GetInput().SetScreenSize(c.screenSize);
        const Vec2 canvas = Ui().ScreenToCanvas(c.pixel);
        EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f) << c.screenSize.x << "x" << c.screenSize.y;
        EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f) << c.screenSize.x << "x" << c.screenSize.y;
        const Vec2 back = Ui().CanvasToScreen(canvas);
        EXPECT_NEAR(back.x, c.pixel.x, 0.01f);
        EXPECT_NEAR(back.y, c.pixel.y, 0.01f);
    }
}

TEST_F(UiSystemTest, ALandscapeScreenStillHitsTheElementAtTheReferenceEdge) {
    w->GetInput().SetScreenSize({1920, 1080});
    auto& canvas = MakeCanvas();
    Recorder(MakeImage("TopBar", canvas, {0, 900}, {1080, 120}).GetGameObject());
    // 900 canvas units above the centre is 506.25 pixels above it.
    w->GetInput().PushPointer({vt::PointerEvent::Kind::Down, {960, 540 + 506}});
    w.Frames(1);
    // 400 pixels is about 711 canvas units, below the bar's lower edge at 840, so this press must
    // miss.
    w->GetInput().PushPointer({vt::PointerEvent::Kind::Down, {960, 540 + 400}});
    w.Frames(1);
    EXPECT_EQ(hits, (std::vector<std::string>{"TopBar"}));
}

TEST_F(UiSystemTest, TheBackKeyIsReportedInTheFrameAfterItIsPushed) {
    w.Frames(1);
    EXPECT_FALSE(Ui().BackPressed());
    w->GetInput().PushBack();
    w.Frames(1);
    EXPECT_TRUE(Ui().BackPressed());
    w.Frames(1);
    EXPECT_FALSE(Ui().BackPressed());
}

TEST_F(UiSystemTest, TheDrawListGoesBackToFrontAndLeavesOutWhatIsNotShown) {
    // The front canvas is created before the back one, so the sort order has to decide, not age.
    auto& front = MakeCanvas(1, "Front");
    auto& back = MakeCanvas(0, "Back");
    auto& a = MakeImage("A", back, {0, 0}, {10, 10});
    // B is a child of A and is expected right after it, before A's sibling C: a parent comes
    // first, then its children, then the next sibling.
    auto& b = MakeRect("B", a.GetGameObject(), {0, 0}, {10, 10}).AddComponent<vt::Text>();
    auto& c = MakeImage("C", back, {0, 0}, {10, 10});
    auto& hidden = MakeImage("Hidden", back, {0, 0}, {10, 10});
    hidden.SetEnabled(false);
    auto& d = MakeImage("D", front, {0, 0}, {10, 10});
    // Its order of -1 puts E before everything else, although its parent canvas has order 1.
    auto& nested = MakeCanvas(-1, "Nested");  // a canvas inside another is a layer of its own
    nested.GetTransform().SetParent(&front.GetTransform());
    auto& e = MakeImage("E", nested, {0, 0}, {10, 10});
    auto& inactive = MakeImage("Inactive", front, {0, 0}, {10, 10});
    inactive.GetGameObject().SetActive(false);

    std::vector<const vt::Graphic*> list;
    Ui().CollectDrawList(list);
    EXPECT_EQ(list, (std::vector<const vt::Graphic*>{&e, &a, &b, &c, &d}));
}

}  // namespace
