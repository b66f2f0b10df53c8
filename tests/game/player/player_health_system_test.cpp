// The player's health and armour shield in a small room: how each kind of room starts, how bullets drain
// the shield and then health, the piece thrown off, the camera shakes, death and revive.

#include "game/player/player_health_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_health_system_scene.h"

namespace game {
namespace {

using test_support::PlayerHealthScene;

using PlayerHealthTest = PlayerHealthScene;

TEST_F(PlayerHealthTest, FirstRoomOfALevelStartsFullAndStoresTheLevelsHealth) {
    MakeRoom();
    PlayerHealthSystem& h = Begin();
    // The default armour: pieces 1, 2 and 3 at level 1.
    EXPECT_EQ(h.ShieldParts(), (std::vector<float>{3, 3, 3}));
    EXPECT_EQ(h.ShieldFullParts(), (std::vector<float>{3, 3, 3}));
    // The active number is the index of the last part that still holds anything: {3, 3, 3} gives
    // 2, {3, 3, 0} gives 1, and a shield with nothing left gives -1.
    EXPECT_EQ(h.ActiveShieldArmorNum(), 2);
    EXPECT_EQ(h.Health(), 5);
    EXPECT_EQ(h.TotalHealth(), 5);
    EXPECT_TRUE(h.IsAlive());
    for (size_t piece : {1, 2, 3}) EXPECT_TRUE(Model(piece).ActiveSelf()) << piece;
    EXPECT_FALSE(Model(0).ActiveSelf());
    EXPECT_FALSE(Model(4).ActiveSelf());
    // Worn piece i colours filler i with the colour of its level.
    EXPECT_EQ(health->_shieldFillers[1]->color, health->_shieldFillerColors[1]);
    // SaveCurrentHealth has not been called yet, so what is read here was written by the start
    // itself. The first-level flag is still up; it drops with the first SaveCurrentHealth.
    const ProgressDataClass saved = Saved<ProgressDataClass>("ProgressData");
    EXPECT_EQ(saved.CurrentShieldParts, (std::vector<float>{3, 3, 3}));
    EXPECT_EQ(saved.CurrentHealth, 5);
    EXPECT_TRUE(saved.IsFirstLevel);
    // The bar panel is scaled at creation and keeps its offset as the player moves.
    EXPECT_FLOAT_EQ(health->_healthCanvas->LocalScale().x, 0.06f);
    h.GetTransform().SetPosition({4, 0, 7});
    w.Frames(1);
    // Expecting the player's own x and z means the offset works in height alone.
    const vt::Vec3 canvas = health->_healthCanvas->Position();
    EXPECT_FLOAT_EQ(canvas.x, 4);
    EXPECT_FLOAT_EQ(canvas.y, CANVAS_OFFSET.y);
    EXPECT_FLOAT_EQ(canvas.z, 7);
    // Paused, the panel stays where it was.
    h.StopOnPause();
    // If the panel still followed while paused, its x would drop back to 0 here instead of staying
    // at 4.
    h.GetTransform().SetPosition({0, 0, 0});
    w.Frames(1);
    EXPECT_FLOAT_EQ(health->_healthCanvas->Position().x, 4);
}

TEST_F(PlayerHealthTest, ShieldBarsAreCentredForThePartsAndTheRestSwitchedOff) {
    MakeRoom();
    Begin();
    for (size_t i = 0; i < 3; ++i) {
        const vt::Transform& bar = *health->_shieldBars[i];
        EXPECT_TRUE(bar.GetGameObject().ActiveSelf()) << i;
        // Three bars centre on index 1, so they stand at -1, 0 and 1 spacings. The cast comes
        // before the subtraction because i is unsigned, and 0 - 1 would wrap to a huge number.
        EXPECT_FLOAT_EQ(bar.LocalPosition().x, BAR_SPACING * (static_cast<float>(i) - 1)) << i;
        EXPECT_FLOAT_EQ(bar.LocalPosition().y, BAR_Y) << i;
    }
    EXPECT_FALSE(health->_shieldBars[3]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(health->_shieldBars[4]->GetGameObject().ActiveSelf());
}

TEST_F(PlayerHealthTest, NextRoomStartsWithTheStoredShieldAndTheLevelsHealth) {
    MakeRoom();
    PlayerHealthSystem& first = Begin();
    Shoot(2);
    // Saving lowers the first-level flag, which sends the second player down the path that reads
    // the stored parts. Without this call the next start would fill the shield again.
    first.SaveCurrentHealth();
    const ProgressDataClass saved = Saved<ProgressDataClass>("ProgressData");
    EXPECT_EQ(saved.CurrentShieldParts, (std::vector<float>{3, 3, 1}));
    EXPECT_FALSE(saved.IsFirstLevel);

    // Room 2: the same game state, a new scene.
    w->Destroy(first.GetGameObject());
    // The capture has to exist before Begin, because the message is logged during the start.
    // Finding it exactly once shows that the stored armour was read, and read a single time.
    test::LogCapture log;
    PlayerHealthSystem& second = Begin();
    EXPECT_EQ(PlayerHealthSystem::Instance(*w), &second);
    EXPECT_EQ(log.Count("Это не первый уровень, считываем броню"), 1u);
    EXPECT_EQ(second.ShieldParts(), (std::vector<float>{3, 3, 1}));
    EXPECT_EQ(second.ActiveShieldArmorNum(), 2);
    EXPECT_EQ(second.Health(), 5);
    EXPECT_EQ(second.TotalHealth(), 5);
    // Part 2 shows on bar 0.
    EXPECT_NEAR(BarFill(0), 1.0f / 3, 1e-6f);
    // Bars run opposite to parts, so with three parts bar 2 shows part 0, which is still 3 of 3.
    EXPECT_FLOAT_EQ(BarFill(2), 1);
}

TEST_F(PlayerHealthTest, AStoredEmptyShieldHidesTheShieldBars) {
    MakeRoom();
    // Storing comes before Begin, since the start is what reads the saved parts.
    StoreShield({0, 0, 0}, 5);
    PlayerHealthSystem& h = Begin();
    EXPECT_EQ(h.ActiveShieldArmorNum(), -1);
    EXPECT_EQ(ShieldPanelScale(), 0);
}

TEST_F(PlayerHealthTest, TheHealthCanvasPrefabCarriesTheBarsThePlayerDrives) {
    MakeRoom();
    std::string error;
    const vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/player/health_canvas.json", &error);
    ASSERT_NE(prefab, nullptr) << error;
    vt::GameObject& canvas = w->Instantiate(*prefab);
    vt::GameObject& player = w.Create("Player");
    // The player stays inactive while its references are wired by hand, so the component does not
    // start with empty fields. SetActive(true) further down lets it begin.
    player.SetActive(false);
    auto& h = player.AddComponent<PlayerHealthSystem>();
    auto find = [&](const std::string& path) -> vt::GameObject& {
        vt::GameObject* found = canvas.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    };
    h._healthCanvas = canvas.GetTransform();
    h._healthBarPanel = find("HealthBarPanel").GetTransform();
    h._healthBarFiller = find("HealthBarPanel/HealthBar/HealthFiller").GetComponent<vt::Image>();
    h._shieldBarPanel = find("ShieldBarPanel").GetTransform();
    h._shieldBase = find("ShieldBase");
    // Bars and fillers are pushed in the same pass so that one index means the same bar in both
    // lists; BarFill and the position checks depend on that pairing.
    for (int i = 0; i < 5; ++i) {
        const std::string bar = "ShieldBarPanel/ShieldBar" + std::to_string(i);
        h._shieldBars.push_back(find(bar).GetTransform());
        h._shieldFillers.push_back(find(bar + "/Filler").GetComponent<vt::Image>());
    }
    player.SetActive(true);
    // This player is built without Begin, so the fixture's pointer is set by hand before Shoot and
    // BarFill are used.
    health = &h;
    w.Frames(1);
    // Here i is signed, so i - 1 may go below zero: the bars of the three worn parts stand at -32,
    // 0 and 32 in the prefab's own spacing.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(h._shieldBars[i]->LocalPosition().x, 32.0f * static_cast<float>(i - 1)) << i;
    EXPECT_FALSE(h._shieldBars[3]->GetGameObject().ActiveSelf());
    Shoot(2);
    EXPECT_NEAR(BarFill(0), 1.0f / 3, 1e-6f);
    EXPECT_FLOAT_EQ(h._healthBarFiller->fillAmount, 1);
}

// What a room gives at its start, before any bullet. parts is how many shield parts there are, not
// what they hold, and active is an index, with -1 for no active part.
struct RoomStartCase {
    const char* name;
    GameState state;
    float health, total;
    size_t parts;
    int32_t active;
};

class PlayerRoomStartTest : public PlayerHealthScene, public ::testing::WithParamInterface<RoomStartCase> {};

TEST_P(PlayerRoomStartTest, EachKindOfRoomGivesItsHealthAndShield) {
    const RoomStartCase& c = GetParam();
    MakeRoom(c.state);
    PlayerHealthSystem& h = Begin();
    EXPECT_EQ(h.Health(), c.health);
    EXPECT_EQ(h.TotalHealth(), c.total);
    EXPECT_EQ(h.ShieldParts().size(), c.parts);
    EXPECT_EQ(h.ActiveShieldArmorNum(), c.active);
    // Without health the panels are hidden.
    EXPECT_EQ(HealthPanelScale(), c.health > 0 ? 1 : 0);
}

// The tutorial row has one part and index 0 even though that part starts empty, unlike a stored
// empty shield in a regular room, which gives -1. The arena row has neither health nor parts, so
// it also covers the hidden panel.
INSTANTIATE_TEST_SUITE_P(Rooms, PlayerRoomStartTest,
                         ::testing::Values(RoomStartCase{"Default", GameState::Default, 5, 5, 3, 2},
                                           RoomStartCase{"Tutorial", GameState::Tutorial, 4, 5, 1, 0},
                                           RoomStartCase{"Arena", GameState::Arena, 0, 0, 0, -1}),
                         [](const ::testing::TestParamInfo<RoomStartCase>& info) {
                             // GoogleTest builds the test's name from this string, so the names
                             // must be unique in the suite and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(PlayerHealthTest, TheTutorialShowsAShieldPartJustShotAway) {
    MakeRoom(GameState::Tutorial);
    PlayerHealthSystem& h = Begin();
    EXPECT_EQ(h.ShieldParts(), (std::vector<float>{0}));
    // The full value is 1 while the current one is 0, so the bar shows 0 / 1. The part exists and
    // is already spent, without a shot from the test.
    EXPECT_EQ(h.ShieldFullParts(), (std::vector<float>{1}));
    EXPECT_EQ(BarFill(0), 0);
    EXPECT_EQ(health->_shieldFillers[0]->color, health->_shieldFillerColors[0]);
    vt::GameObject& head = Model(0);
    EXPECT_TRUE(head.ActiveSelf());
    EXPECT_EQ(head.GetTransform().Parent(), nullptr);
    // The height is read straight after the start and the fall is measured from it, so the check
    // does not depend on where the body stands. The piece drops 6 units in 0.2 seconds.
    const float y = head.GetTransform().Position().y;
    w.Advance(0.2);
    EXPECT_NEAR(head.GetTransform().Position().y, y - 6, 1e-4f);
    // Nothing of the tutorial is handed on.
    ggm->progressData.IsFirstLevel = true;
    h.SaveCurrentHealth();
    // In a regular room the same call lowers this flag. Raising it first and finding it still up
    // shows that saving in the tutorial leaves the progress alone.
    EXPECT_TRUE(ggm->progressData.IsFirstLevel);
}

struct BulletCase {
    const char* name;
    std::vector<float> stored;  // empty: the first room of a level
    std::vector<float> bullets;
    std::vector<float> parts;
    int32_t active;
    float health;
};

// WithParamInterface adds the case values to a fixture that is an ordinary test class, so these
// tests share the room helpers with the TEST_F ones.
class PlayerBulletTest : public PlayerHealthScene, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(PlayerBulletTest, BulletsDrainTheOutermostPartThenHealth) {
    const BulletCase& c = GetParam();
    MakeRoom();
    // An empty list stores nothing, which leaves the game state as for the first room, so the
    // shield starts at {3, 3, 3}. To start with a spent shield a case must list the zeros.
    if (!c.stored.empty()) StoreShield(c.stored);
    PlayerHealthSystem& h = Begin();
    for (float damage : c.bullets) Shoot(damage);
    EXPECT_EQ(h.ShieldParts(), c.parts);
    EXPECT_EQ(h.ActiveShieldArmorNum(), c.active);
    EXPECT_FLOAT_EQ(h.Health(), c.health);
    // Part 0 of three is on bar 2 and part 2 on bar 0. The fill is measured against the full part
    // of 3, not against what was stored: a part stored as 2 and hit for 1 shows 1/3, not 1/2.
    for (size_t part = 0; part < c.parts.size(); ++part)
        EXPECT_FLOAT_EQ(BarFill(c.parts.size() - 1 - part), c.parts[part] / 3) << part;
}

// In the skipping case {2, 0, 3} the first bullet of 3 empties part 2, the next passes over part 1
// and takes 1 from part 0, leaving {1, 0, 0}. In the case that stops at zero health goes 5, 2, 0,
// and the third bullet changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Bullets, PlayerBulletTest,
    ::testing::Values(
        // The part takes the whole bullet: what it cannot hold is lost, the next part is untouched.
        BulletCase{"FiveDamageEmptiesTheOutermostPartOnly", {}, {5}, {3, 3, 0}, 1, 5},
        BulletCase{"PartialHitLeavesTheRest", {}, {1, 1}, {3, 3, 1}, 2, 5},
        BulletCase{"EmptyShieldTakesHealth", {0, 0, 0}, {2}, {0, 0, 0}, -1, 3},
        // An empty part between full ones is skipped.
        BulletCase{"EmptyPartsAreSkipped", {2, 0, 3}, {3, 1}, {1, 0, 0}, 0, 5},
        BulletCase{"HealthStopsAtZero", {0, 0, 0}, {3, 3, 3}, {0, 0, 0}, -1, 0},
        BulletCase{"ANonNumberBulletDoesNothing", {0, 0, 0}, {NAN}, {0, 0, 0}, -1, 5},
        BulletCase{"AnInfiniteBulletKillsWithoutInfinity", {0, 0, 0}, {INFINITY}, {0, 0, 0}, -1, 0}),
    [](const ::testing::TestParamInfo<BulletCase>& info) { return std::string(info.param.name); });

struct EvadeCase {
    const char* name;
    float evadeChance;
    float lowHealthBonus;  // DoubleEvadeChanceWithLowHealth
    float startHealth;     // of the maximum 5
    float health;          // after 100 bullets of 0.01
};

class PlayerEvadeTest : public PlayerHealthScene, public ::testing::WithParamInterface<EvadeCase> {};

TEST_P(PlayerEvadeTest, EvadeChanceDecidesEveryBullet) {
    MakeRoom();
    StoreShield({0, 0, 0});
    PlayerHealthSystem& h = Begin();
    // The abilities are set once the room is running, because a room starts from default ones.
    room->AbilityData.EvadeChance = GetParam().evadeChance;
    room->AbilityData.DoubleEvadeChanceWithLowHealth = GetParam().lowHealthBonus;
    h.SetHealth(GetParam().startHealth);
    // If every bullet hits, the hundred take 1 health in total, so 5 becomes 4; if every one is
    // evaded, health stays put. Chances of exactly 0 and 1 keep the outcome independent of the
    // random numbers drawn.
    for (int i = 0; i < 100; ++i) Shoot(0.01f);
    // The tolerance is far below one bullet's 0.01, so a single bullet wrongly evaded or let
    // through fails the case.
    EXPECT_NEAR(h.Health(), GetParam().health, 1e-4f);
}

// Thirty percent of 5 is 1.5. Starting from 2, fifty bullets bring health to 1.5, which is not yet
// below the limit, so the fifty-first still hits and leaves 1.49; the rest are evaded.
INSTANTIATE_TEST_SUITE_P(Chances, PlayerEvadeTest,
                         ::testing::Values(EvadeCase{"NeverWithChanceZero", 0, 0, 5, 4},
                                           EvadeCase{"AlwaysWithChanceOne", 1, 0, 5, 5},
                                           // Below 30 % of the maximum the low-health evade adds in.
                                           EvadeCase{"LowHealthBonusBelowThirtyPercent", 0, 1, 1.4f, 1.4f},
                                           EvadeCase{"TheBonusWaitsForHealthToFallBelow", 0, 1, 2, 1.49f}),
                         [](const ::testing::TestParamInfo<EvadeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayerHealthTest, AnEmptiedPartBreaksOffFallsAndSinks) {
    MakeRoom();
    Begin();
    vt::GameObject& piece = Model(3);  // the outermost worn piece holds part 2
    // The world position is taken before the shot because leaving the body must not make the piece
    // jump: the parent goes, the place stays.
    const vt::Vec3 before = piece.GetTransform().Position();
    Shoot(5);
    EXPECT_EQ(piece.GetTransform().Parent(), nullptr);
    EXPECT_EQ(piece.GetTransform().Position(), before);
    auto& rb = *piece.GetComponent<vt::Rigidbody>();
    EXPECT_FALSE(rb.isKinematic);
    EXPECT_TRUE(rb.useGravity);
    EXPECT_FLOAT_EQ(rb.velocity.y, 3);
    // The upward speed is a fixed 3, but the sideways speeds are only known to lie within 5 either
    // way, so they are checked as limits.
    EXPECT_LE(std::abs(rb.velocity.x), 5);
    EXPECT_LE(std::abs(rb.velocity.z), 5);
    EXPECT_TRUE(piece.GetComponent<vt::Collider>()->Enabled());
    // The other pieces stay on the body.
    EXPECT_EQ(Model(2).GetTransform().Parent(), body);
    w.Advance(1.9);
    EXPECT_FALSE(rb.isKinematic);
    // After two seconds it stops falling and sinks two units out of sight in one second.
    w.Advance(0.2);
    EXPECT_TRUE(rb.isKinematic);
    // With the collider off and the body kinematic, neither the floor nor gravity interferes with
    // the sinking.
    EXPECT_FALSE(piece.GetComponent<vt::Collider>()->Enabled());
    // The height is read about 2.1 seconds after the break, when the sinking has already begun, so
    // less than the full two units remains. That is why the check asks for a drop of more than
    // 1.5.
    const float y = piece.GetTransform().Position().y;
    w.Advance(1.0);
    EXPECT_LT(piece.GetTransform().Position().y, y - 1.5f);
}

TEST_F(PlayerHealthTest, TheLastPartGoneHidesTheShieldBars) {
    MakeRoom();
    StoreShield({3, 0, 0});
    Begin();
    // Checked before the shot, so that the zero afterwards comes from losing the last part and not
    // from the two parts that were stored empty.
    EXPECT_EQ(ShieldPanelScale(), 1);
    Shoot(3);
    EXPECT_EQ(ShieldPanelScale(), 0);
}

struct ShakeCase {
    const char* name;
    std::vector<float> stored;
    float peak;
    float time;
};

class PlayerShakeTest : public PlayerHealthScene, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(PlayerShakeTest, AHitShakesTheCamera) {
    const ShakeCase& c = GetParam();
    MakeRoom();
    StoreShield(c.stored);
    CameraControl& rig = MakeCamera();
    Begin();
    const vt::CameraNoise& noise = *rig._playCamera->Noise();
    Shoot(1);
    float peak = 0;
    double lastShaking = 0;
    // The loop runs well past the longest expected shake, recording the highest gain and the last
    // moment it was above zero. The shake must therefore both reach its strength and die out on
    // time.
    for (int frame = 1; frame <= 90; ++frame) {
        w.Frames(1);
        peak = std::max(peak, noise.amplitudeGain);
        if (noise.amplitudeGain > 0) lastShaking = frame * test::TestWorld::kFrame;
    }
    EXPECT_NEAR(peak, c.peak, 0.05f);
    // Within a few frames: the routine steps after the frame's callbacks.
    EXPECT_NEAR(lastShaking, c.time, 2.5 * test::TestWorld::kFrame);
}

// A hit of 1 stays in the shield in the first case and takes 1 of 5 health in the second, so
// neither kills. A health hit shakes harder and longer.
INSTANTIATE_TEST_SUITE_P(Hits, PlayerShakeTest,
                         ::testing::Values(ShakeCase{"Shield", {3, 3, 3}, 1, 0.5f},
                                           ShakeCase{"Health", {0, 0, 0}, 1.5f, 0.7f}),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayerHealthTest, DeathGoesLimpAndStartsTheRoomsGameOverAndReviveRestores) {
    MakeRoom();
    StoreShield({0, 0, 0});
    PlayerHealthSystem& h = Begin();
    // The damage of 6 exceeds the 5 health, so one bullet kills. The bullet comes from negative z,
    // straight behind the origin, which is why the body is thrown towards positive z with no
    // sideways speed.
    h.GetDamageFromBullet({0, 0, -3}, 6);
    EXPECT_EQ(h.Health(), 0);
    EXPECT_FALSE(h.IsAlive());
    EXPECT_TRUE(room->_gameOverScreen->ActiveSelf());
    EXPECT_FALSE(health->_colliderForEnemySearch->Enabled());
    EXPECT_FALSE(health->_colliderForSolidWalls->Enabled());
    EXPECT_FALSE(health->_shieldBase->ActiveSelf());
    // The colliders swap roles at death: those used for the living player go off and the body's
    // own parts come on, so the limp body can collide. Reviving has to undo both halves.
    EXPECT_TRUE(health->_colliderParts[0]->Enabled());
    const vt::Rigidbody& hips = *health->_bodyPart;
    EXPECT_FALSE(hips.isKinematic);
    EXPECT_TRUE(hips.useGravity);
    // Away from the bullet and up.
    EXPECT_FLOAT_EQ(hips.velocity.x, 0);
    EXPECT_FLOAT_EQ(hips.velocity.y, 25);
    EXPECT_FLOAT_EQ(hips.velocity.z, 25);
    EXPECT_EQ(HealthPanelScale(), 0);
    // A dead player takes no more bullets.
    room->_gameOverScreen->SetActive(false);
    Shoot(1);
    // The screen was hidden just before the shot, so a second death would show it again; it stays
    // hidden.
    EXPECT_FALSE(room->_gameOverScreen->ActiveSelf());

    h.RestoreHealth();
    EXPECT_EQ(h.Health(), 5);
    EXPECT_EQ(health->_healthBarFiller->fillAmount, 1);
    EXPECT_EQ(HealthPanelScale(), 1);
    EXPECT_TRUE(health->_colliderForEnemySearch->Enabled());
    EXPECT_TRUE(health->_colliderForSolidWalls->Enabled());
    EXPECT_TRUE(health->_shieldBase->ActiveSelf());
    EXPECT_FALSE(health->_colliderParts[0]->Enabled());
    EXPECT_TRUE(hips.isKinematic);
    EXPECT_FALSE(hips.useGravity);
}

TEST_F(PlayerHealthTest, BulletsWhilePausedDoNothing) {
    MakeRoom();
    PlayerHealthSystem& h = Begin();
    h.StopOnPause();
    Shoot(2);
    EXPECT_EQ(h.ShieldParts(), (std::vector<float>{3, 3, 3}));
    h.ContinueAfterPause();
    // The bullet from the pause is dropped, not held back: only this one counts, so part 2 goes
    // from 3 to 1 and not to 0.
    Shoot(2);
    EXPECT_EQ(h.ShieldParts(), (std::vector<float>{3, 3, 1}));
}

}  // namespace
}  // namespace game
