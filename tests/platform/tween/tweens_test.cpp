/*
 * Drives tweens through a test world's simulated time and checks where a transform stands at
 * chosen moments. A tween is started on the fixture's box, Advance moves the clock, and the value,
 * the handle and the active count are read back. The box hangs under a moved and scaled parent, so
 * world and local values differ and a mix-up between them shows.
 */
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using vt::Ease;
using vt::Tweens;
using vt::Vec3;

class TweensTest : public ::testing::Test {
protected:
    // SetParent with false leaves the box's local values alone: its local position stays (0, 0, 0)
    // while its world position becomes (10, 0, 0). The expected numbers in the tests below start
    // from these.
    TweensTest() {
        parent.GetTransform().SetPosition({10, 0, 0});
        parent.GetTransform().SetLocalScale({2, 2, 2});
        box.GetTransform().SetParent(&parent.GetTransform(), false);
    }
    vt::Transform& Box() { return box.GetTransform(); }

    // Must stay the first member, because the references below are initialized from it in
    // declaration order.
    test::TestWorld w;
    Tweens& tweens = w->System<Tweens>();
    vt::GameObject& parent = w.Create("Parent");
    vt::GameObject& box = w.Create("Box");
};

struct Case {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture; tweens and transform
    // are passed in.
    vt::TweenHandle (*start)(Tweens&, vt::Transform&, Vec3, float);
    Vec3 (*read)(const vt::Transform&);
    bool worldSpace = false;
};

TEST_F(TweensTest, EachKindLandsExactlyOnItsTargetAfterItsTime) {
    const Case cases[] = {
        {"MoveTo", [](Tweens& t, vt::Transform& x, Vec3 v, float s) { return t.MoveTo(x, v, s); },
         [](const vt::Transform& x) { return x.Position(); }, true},
        {"LocalMoveTo", [](Tweens& t, vt::Transform& x, Vec3 v, float s) { return t.LocalMoveTo(x, v, s); },
         [](const vt::Transform& x) { return x.LocalPosition(); }},
        {"ScaleTo", [](Tweens& t, vt::Transform& x, Vec3 v, float s) { return t.ScaleTo(x, v, s); },
         [](const vt::Transform& x) { return x.LocalScale(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew in each case, since the box stays where the previous case left it.
        const Vec3 start = c.read(Box());
        const Vec3 target{3.3f, -1.7f, 0.1f};
        // Under a scaled parent a world position reads back as exactly as SetPosition allows.
        vt::Transform& twin = w.Create("Twin", &parent.GetTransform()).GetTransform();
        twin.SetPosition(target);
        // A world position is converted through the parent and back, which may round. The twin
        // takes the same route without a tween, so the landing can be compared exactly; local
        // values must equal the target itself.
        const Vec3 landed = c.worldSpace ? twin.Position() : target;
        vt::TweenHandle h = c.start(tweens, Box(), target, 0.5f);
        w.Advance(0.25);
        const Vec3 half = start + (target - start) * 0.5f;
        EXPECT_NEAR(c.read(Box()).x, half.x, 1e-4f);
        EXPECT_NEAR(c.read(Box()).y, half.y, 1e-4f);
        EXPECT_TRUE(tweens.IsActive(h));
        w.Advance(0.25);
        EXPECT_EQ(c.read(Box()), landed);
        EXPECT_FALSE(tweens.IsActive(h));
        // Further frames must not push the value past its target or write another one.
        w.Frames(3);
        EXPECT_EQ(c.read(Box()), landed);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, EasesShapeTheWayButNotTheEnds) {
    // By hand: 1 - (1 - 0.5)^2 = 0.75, then 0.5^2 = 0.25, then 2 * 0.25^2 = 0.125.
    EXPECT_FLOAT_EQ(vt::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(vt::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(vt::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_FLOAT_EQ(vt::Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(vt::Evaluate(e, 1), 1);
    }
    tweens.ScaleTo(Box(), 0.0f, 1.0f, {.ease = Ease::OutQuad});
    w.Advance(0.5);
    // Halfway in time OutQuad has covered 0.75 of the way, so a scale going from 1 to 0 stands at
    // 0.25.
    EXPECT_NEAR(Box().LocalScale().x, 0.25f, 1e-4f);
}

TEST_F(TweensTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItBegins) {
    int completed = 0;
    tweens.LocalMoveTo(Box(), {0, 4, 0}, 0.5f, {.delay = 1.0f, .onComplete = [&] { ++completed; }});
    w.Advance(0.5);
    EXPECT_EQ(Box().LocalPosition(), Vec3(0, 0, 0));
    Box().SetLocalPosition({0, 2, 0});  // moved by someone else before the tween begins
    w.Advance(0.75);
    // At 1.25 s the tween is 0.25 s into its 0.5 s. Halfway from 2 to 4 is 3; had the start been
    // read when the call was made, it would be 2.
    EXPECT_NEAR(Box().LocalPosition().y, 3.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    w.Advance(0.25);
    EXPECT_EQ(Box().LocalPosition(), Vec3(0, 4, 0));
    EXPECT_EQ(completed, 1);
    // Runs on past the end to show that the callback fires once and not on each later frame.
    w.Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, KilledTweenStopsWhereItIsWithoutItsCallback) {
    bool completed = false;
    vt::TweenHandle h = tweens.MoveTo(Box(), {20, 0, 0}, 1.0f, {.onComplete = [&] { completed = true; }});
    w.Advance(0.5);
    tweens.Kill(h);
    const Vec3 stopped = Box().Position();
    // Half of the way from world x 10 to 20.
    EXPECT_NEAR(stopped.x, 15.0f, 1e-3f);
    w.Advance(1);
    EXPECT_EQ(Box().Position(), stopped);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens.IsActive(h));

    // The slot is reused; the stale handle must not reach the new tween.
    vt::TweenHandle next = tweens.MoveTo(Box(), {0, 0, 0}, 1.0f);
    tweens.Kill(h);
    EXPECT_TRUE(tweens.IsActive(next));
}

TEST_F(TweensTest, TweenOfADestroyedObjectEndsQuietly) {
    bool completed = false;
    tweens.ScaleTo(Box(), 0.0f, 1.0f, {.onComplete = [&] { completed = true; }});
    w.Advance(0.3);
    w->Destroy(box);
    // 0.7 s were left, so this runs past the moment at which the callback would have fired.
    w.Advance(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, CompletionMayStartTheNextTween) {
    // Starts a tween from inside another one's completion, so the set of active tweens changes
    // while it is being updated.
    tweens.ScaleTo(Box(), 2.0f, 0.2f, {.onComplete = [&] { tweens.ScaleTo(Box(), 1.0f, 0.2f); }});
    w.Advance(0.2);
    EXPECT_EQ(Box().LocalScale(), Vec3(2, 2, 2));
    // The finished tween is gone and the new one counted. It has not moved the scale yet, and it
    // ends exactly 0.2 s later.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    w.Advance(0.2);
    EXPECT_EQ(Box().LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
