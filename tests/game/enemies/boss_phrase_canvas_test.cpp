/*
 * Builds a boss phrase panel in a test world and checks how it scales, which entry it shows, where
 * it stays and what it faces. The fixture wires the panel under a boss and runs one frame; the
 * tests then show a phrase and step time or read the result at once. Entries are three parallel
 * lists, so one boss number picks a name, a line and a portrait together. The last test repeats
 * the entry check on the panel prefab loaded from the assets.
 */
#include "game/enemies/boss_phrase_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "game/player/camera_control.h"
#include "platform/core/assets.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_mesh.h"
#include "support/test_world.h"

namespace game {
namespace {

using vt::Vec3;

// A panel hanging over a boss, the way the prefab builds it: two panels with a text each and a portrait,
// three bosses' names, lines and portraits.
class BossPhraseCanvasTest : public ::testing::Test {
protected:
    BossPhraseCanvasTest() {
        boss = &w.Create("Boss");
        boss->GetTransform().SetPosition({4, 0, 2});
        vt::GameObject& go = w.Create("Panel", &boss->GetTransform());
        go.GetTransform().SetLocalPosition({0, 3, 0});
        panel = &go.AddComponent<BossPhraseCanvas>();
        vt::GameObject& namePanel = w.Create("NamePanel", &go.GetTransform());
        vt::GameObject& textPanel = w.Create("TextPanel", &go.GetTransform());
        panel->_bossNamePanel = namePanel.GetTransform();
        panel->_bossTextPanel = textPanel.GetTransform();
        panel->_bossNameText = &w.Create("Name", &namePanel.GetTransform()).AddComponent<vt::TextMesh>();
        panel->_bossText = &w.Create("Phrase", &textPanel.GetTransform()).AddComponent<vt::TextMesh>();
        panel->_bossAvatar = &w.Create("Avatar", &go.GetTransform()).AddComponent<vt::SpriteRenderer>();
        // These texts differ from the entries below, so a number without an entry can be seen to
        // leave them alone.
        panel->_bossNameText->text = "authored name";
        panel->_bossText->text = "authored line";
        for (int i = 0; i < 3; ++i) {
            portraits[i] =
                w->GetAssets().Load<vt::Sprite>("sprites/bosses/boss_" + std::to_string(i + 1) + ".png");
            // A constructor cannot use the fatal ASSERT macros, so a failed load is only recorded
            // here and the set-up goes on.
            EXPECT_NE(portraits[i], nullptr);
            panel->_bossAvatarsCollection.emplace_back(portraits[i]);
        }
        panel->_bossNames = {"First", "Second", "Third"};
        panel->_bossPhrases = {"Line one", "Line two", "Line three"};
        // The fields must be wired before this frame: the first test expects scale 0 right after
        // it, with no further call.
        w.Frames(1);
    }

    // The three elements that grow and shrink.
    std::vector<vt::Transform*> Elements() const {
        // The name panel has to stay first, because the hiding check reads index 0 alone.
        return {panel->_bossNamePanel.Get(), panel->_bossTextPanel.Get(),
                &panel->_bossAvatar->GetTransform()};
    }
    // Measures the distance to (scale, scale, scale), so one wrong axis is enough to fail; the
    // trace names the element.
    void ExpectScale(float scale) const {
        for (vt::Transform* t : Elements()) {
            SCOPED_TRACE(t->GetGameObject().name);
            EXPECT_NEAR(vt::Distance(t->LocalScale(), Vec3::One() * scale), 0, 1e-4f);
        }
    }

    test::TestWorld w;
    vt::Sprite* portraits[3] = {};
    vt::GameObject* boss = nullptr;
    BossPhraseCanvas* panel = nullptr;
};

TEST_F(BossPhraseCanvasTest, StartsHiddenGrowsInOverASecondAndShrinksAwayInAThirdOfOne) {
    ExpectScale(0);
    panel->ShowBossPhrase(4.5f, 1);
    w.Advance(0.5);
    for (vt::Transform* t : Elements()) {
        EXPECT_GT(t->LocalScale().x, 0.05f);
        EXPECT_LT(t->LocalScale().x, 0.95f);
    }
    // 0.5 + 0.55 = 1.05 s, just past the full second of growth.
    w.Advance(0.55);
    ExpectScale(1);
    panel->HideBossPhrase();
    // 0.2 s is short of a third of a second, so the panel still shows; 0.15 s more makes 0.35 s.
    w.Advance(0.2);
    EXPECT_GT(Elements()[0]->LocalScale().x, 0.05f);
    w.Advance(0.15);
    ExpectScale(0);
}

// The number counts from 1 but the portrait indexes the fixture's array from 0, so boss 2 goes
// with portrait 1.
struct EntryCase {
    int number;
    const char* name;
    const char* line;
    int portrait;  // -1: the authored (none)
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture.
class BossPhraseEntryTest : public BossPhraseCanvasTest, public ::testing::WithParamInterface<EntryCase> {};

// Bosses count from 1; a number with no entry leaves the authored texts and picture.
TEST_P(BossPhraseEntryTest, ShowsTheEntryOfTheBossNumber) {
    const EntryCase c = GetParam();
    panel->ShowBossPhrase(4.5f, c.number);
    EXPECT_EQ(panel->_bossNameText->text, c.name);
    EXPECT_EQ(panel->_bossText->text, c.line);
    EXPECT_EQ(panel->_bossAvatar->sprite.Get(), c.portrait < 0 ? nullptr : portraits[c.portrait]);
}

// 0 and 4 lie just outside the entries 1 to 3. The last case is the smallest int, where number - 1
// would overflow.
INSTANTIATE_TEST_SUITE_P(Numbers, BossPhraseEntryTest,
                         ::testing::Values(EntryCase{1, "First", "Line one", 0},
                                           EntryCase{2, "Second", "Line two", 1},
                                           EntryCase{3, "Third", "Line three", 2},
                                           EntryCase{0, "authored name", "authored line", -1},
                                           EntryCase{4, "authored name", "authored line", -1},
                                           EntryCase{-2147483647 - 1, "authored name", "authored line", -1}));

TEST_F(BossPhraseCanvasTest, StaysWhereShownAndFacesTheBossCameraForTheTimer) {
    auto& rig = w.Create("CameraRig").AddComponent<CameraControl>();
    vt::GameObject& bossCamera = w.Create("BossCamera");
    bossCamera.GetTransform().SetPosition({-6, 4, -8});
    rig._bossCamera = bossCamera.GetTransform();
    w.Frames(1);

    // Taken while the panel still hangs on the boss, so the check below proves that detaching
    // keeps the world position.
    const Vec3 shownAt = panel->GetTransform().Position();
    panel->ShowBossPhrase(2, 2);
    EXPECT_EQ(panel->GetTransform().Parent(), nullptr);
    EXPECT_LT(vt::Distance(panel->GetTransform().Position(), shownAt), 1e-4f);

    // Reads both positions anew on each call. A dot product above 0.999 allows about 2.5 degrees
    // of error.
    const auto facesCamera = [&] {
        const Vec3 toCamera =
            (bossCamera.GetTransform().Position() - panel->GetTransform().Position()).Normalized();
        return vt::Dot(panel->GetTransform().Forward(), toCamera) > 0.999f;
    };
    // Moving the boss would drag a panel that was still its child. Moving the camera shows that
    // the facing is renewed: the old direction from the panel has a dot product of only about 0.56
    // with the new one.
    boss->GetTransform().SetPosition({-3, 0, 9});
    bossCamera.GetTransform().SetPosition({6, 4, -8});
    w.Advance(1);
    EXPECT_LT(vt::Distance(panel->GetTransform().Position(), shownAt), 1e-4f);
    EXPECT_TRUE(facesCamera());

    // The camera goes on moving after the timer; the panel no longer follows it.
    w.Advance(1.5);
    // 2.5 s have passed, beyond the 2 s timer. The camera jumps to the panel's other side, so a
    // panel that kept its last direction clearly fails the check.
    bossCamera.GetTransform().SetPosition({0, 4, 12});
    w.Advance(0.5);
    EXPECT_FALSE(facesCamera());
}

// The authored panel has a name, a line and a portrait for every boss, and starts hidden.
TEST(BossPhraseCanvasContentTest, ThePrefabSpeaksForEveryBossAndStartsHidden) {
    test::TestWorld w;
    const vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/enemies/boss_phrase_canvas.json");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(w->GetAssets().Errors().empty());
    auto* panel = w->Instantiate(*prefab).GetComponent<BossPhraseCanvas>();
    ASSERT_NE(panel, nullptr);
    w.Frames(1);
    EXPECT_GE(panel->_bossNames.size(), 3u);
    // One index serves all three lists, so their lengths must agree.
    EXPECT_EQ(panel->_bossPhrases.size(), panel->_bossNames.size());
    EXPECT_EQ(panel->_bossAvatarsCollection.size(), panel->_bossNames.size());
    for (const auto& portrait : panel->_bossAvatarsCollection) EXPECT_TRUE(portrait);
    ASSERT_TRUE(panel->_bossAvatar && panel->_bossNameText && panel->_bossText);
    EXPECT_EQ(panel->_bossAvatar->GetTransform().LocalScale(), Vec3::Zero());

    panel->ShowBossPhrase(4.5f, 3);
    EXPECT_EQ(panel->_bossNameText->text, panel->_bossNames[2]);
    EXPECT_EQ(panel->_bossText->text, panel->_bossPhrases[2]);
}

}  // namespace
}  // namespace game
