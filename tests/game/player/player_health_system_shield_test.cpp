// Refilling the armour shield (pickups and recovery), the health factor, and the small formulas of the
// player's health: bar layout, recovery countdown, low health and lost armour points.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/player/player_health_system.h"
#include "game/player/player_health_system_scene.h"

namespace game {
namespace {

using test_support::PlayerHealthScene;

// A stored shield, the points picked up, and the shield and active index expected afterwards. The
// default armour has three parts of 3 points each.
struct PickupCase {
    const char* name;
    std::vector<float> stored;
    float points;
    std::vector<float> parts;
    int32_t active;
};

class PlayerPickupTest : public PlayerHealthScene, public ::testing::WithParamInterface<PickupCase> {};

// Traced for the first case: part 1 holds 1 of 3, so it takes 2 of the 4 points. The other 2 go to
// part 2, which becomes the active one, giving {3, 3, 2}.
TEST_P(PlayerPickupTest, ArmourPointsFillFromTheActivePartOutwards) {
    const PickupCase& c = GetParam();
    MakeRoom();
    StoreShield(c.stored);
    PlayerHealthSystem& h = Begin();
    // Capturing starts after the first frame, so only what the pickup itself logs is counted.
    test::LogCapture log;
    h.UpdateAndRecoveryShield(c.points);
    EXPECT_EQ(h.ShieldParts(), c.parts);
    EXPECT_EQ(h.ActiveShieldArmorNum(), c.active);
    EXPECT_EQ(ShieldPanelScale(), 1);
    // Bars run opposite to parts. For {3, 3, 2}, bars 2 and 1 are full and bar 0 stands at 2/3.
    for (size_t part = 0; part < c.parts.size(); ++part)
        EXPECT_FLOAT_EQ(BarFill(c.parts.size() - 1 - part), c.parts[part] / 3) << part;
    char points[16];
    // The %g format drops trailing zeros, giving "4" and "0.5" as in the message; std::to_string
    // would give "4.000000".
    std::snprintf(points, sizeof points, "%g", static_cast<double>(c.points));
    EXPECT_EQ(log.Count(std::string("Подобрали ") + points + " очков брони"), 1u);
}

// The overflow case offers 20 points to a shield that holds 9, so 11 vanish. In the half-point
// case part 1 ends at 1.5, and the index stays on it because it is not yet full.
INSTANTIATE_TEST_SUITE_P(
    Pickups, PlayerPickupTest,
    ::testing::Values(PickupCase{"FourPointsOverTwoParts", {3, 1, 0}, 4, {3, 3, 2}, 2},
                      PickupCase{"AnEmptyShieldStartsAtTheFirstPart", {0, 0, 0}, 2, {2, 0, 0}, 0},
                      // Points left when every part is full are lost; the index stays on the last part.
                      PickupCase{"OverflowIsLost", {0, 0, 0}, 20, {3, 3, 3}, 2},
                      PickupCase{"ExactFill", {3, 3, 1}, 2, {3, 3, 3}, 2},
                      PickupCase{"HalfPoint", {3, 1, 0}, 0.5f, {3, 1.5f, 0}, 1}),
    [](const ::testing::TestParamInfo<PickupCase>& info) { return std::string(info.param.name); });

// Shield part p wears piece p + 1. The two shots leave {3, 0, 0}; the 4 points then fill part 1
// and put 1 point into part 2, so piece 2 returns while piece 3 stays off.
TEST_F(PlayerHealthScene, APickupPutsTheBrokenPiecesBackOnTheBody) {
    MakeRoom();
    Begin();
    Shoot(3);  // part 2 (piece 3) breaks off
    Shoot(3);  // part 1 (piece 2) breaks off
    vt::GameObject& piece = Model(2);
    ASSERT_EQ(piece.GetTransform().Parent(), nullptr);
    // Lets the broken pieces move away before the pickup, but is short enough that their delayed
    // sinking is still to come.
    w.Advance(0.5);
    health->UpdateAndRecoveryShield(4);
    EXPECT_EQ(health->ShieldParts(), (std::vector<float>{3, 3, 1}));
    EXPECT_EQ(health->ActiveShieldArmorNum(), 2);
    // Parts 0 and 1 are full: their pieces are back where they were recorded.
    for (size_t p : {1, 2}) {
        const vt::GameObject& model = Model(p);
        EXPECT_TRUE(model.ActiveSelf()) << p;
        EXPECT_EQ(model.GetTransform().Parent(), body) << p;
        EXPECT_EQ(model.GetTransform().LocalPosition(), (vt::Vec3{0, static_cast<float>(p), 0.1f})) << p;
        EXPECT_TRUE(model.GetComponent<vt::Rigidbody>()->isKinematic) << p;
        EXPECT_FALSE(model.GetComponent<vt::Rigidbody>()->useGravity) << p;
        EXPECT_FALSE(model.GetComponent<vt::Collider>()->Enabled()) << p;
    }
    // The part being refilled keeps its piece off the body.
    EXPECT_EQ(Model(3).GetTransform().Parent(), nullptr);
    // The sinking that was due for the piece no longer moves it once it is back.
    w.Advance(3);
    EXPECT_EQ(piece.GetTransform().LocalPosition(), (vt::Vec3{0, 2, 0.1f}));
    EXPECT_EQ(piece.GetTransform().Parent(), body);
}

// A part's full points are 3 times its armour level, so level 9 gives 27. Five parts are worn
// against two bars, one filler, two colours and no models, so lookups by part or level run past
// the end of those lists.
TEST_F(PlayerHealthScene, AuthoredListsShorterThanTheShieldAreHarmless) {
    MakeRoom();
    ggm->armorData.havingArmor = {true, true, true, true, true};
    ggm->armorData.armorLevels = {1, 2, 9, 1, 1};  // level 9 has no colour
    PlayerHealthSystem& h = Begin({.bars = 2, .fillers = 1, .colours = 2, .modelsPerPiece = 0});
    EXPECT_EQ(h.ShieldParts(), (std::vector<float>{3, 6, 27, 3, 3}));
    // The shield holds 42 points, which 14 shots use up; the other 6 find no shield left. The 100
    // points that follow are enough to fill every part again.
    for (int i = 0; i < 20; ++i) Shoot(3);
    h.UpdateAndRecoveryShield(100);
    // Neither 7 nor -1 names one of the five parts, and such calls must leave the shield as it is.
    h.UpdateShieldBar(7, 1);
    h.UpdateShieldBar(-1, 1);
    h.SaveCurrentHealth();
    EXPECT_EQ(h.ShieldParts(), (std::vector<float>{3, 6, 27, 3, 3}));
    EXPECT_EQ(ggm->progressData.CurrentShieldParts, h.ShieldParts());
}

// The third part has no stored value and starts full, yet the active index stays at 1, the last
// part with stored points. Saving writes back only the two entries the record already had, so the
// list does not grow.
TEST_F(PlayerHealthScene, AStoredShieldLongerOrShorterThanTheWornArmourReadsWhatBothHold) {
    MakeRoom();
    StoreShield({1, 2});  // one piece more is worn now
    PlayerHealthSystem& h = Begin();
    EXPECT_EQ(h.ShieldParts(), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(h.ActiveShieldArmorNum(), 1);
    h.SaveCurrentHealth();
    EXPECT_EQ(ggm->progressData.CurrentShieldParts, (std::vector<float>{1, 2}));
}

TEST_F(PlayerHealthScene, UpdateHealthScalesHealthWithTheRoomsFactor) {
    MakeRoom();
    // With every part empty the shot goes straight to health, leaving 4 of 5. The factor of 2 then
    // makes that 8 of 10, which fills the bar to 0.8.
    StoreShield({0, 0, 0});
    PlayerHealthSystem& h = Begin();
    Shoot(1);
    room->AbilityData.HealthKoef = 2;
    h.UpdateHealth();
    EXPECT_FLOAT_EQ(h.TotalHealth(), 10);
    EXPECT_FLOAT_EQ(h.Health(), 8);
    EXPECT_FLOAT_EQ(health->_healthBarFiller->fillAmount, 0.8f);
}

TEST_F(PlayerHealthScene, EnableShieldShowsTheAbilityShieldAndHideHealthTheBars) {
    MakeRoom();
    vt::GameObject& shield = w.Create("AbilityShield");
    shield.SetActive(false);
    PlayerHealthSystem& h = Begin();
    // Assigned after the first frame, which works because the shield is only needed once
    // EnableShield is called.
    h._abilityShield = vt::Ref<vt::GameObject>(&shield);
    h.EnableShield();
    EXPECT_TRUE(shield.ActiveSelf());
    h.HideHealth();
    EXPECT_EQ(HealthPanelScale(), 0);
    EXPECT_EQ(ShieldPanelScale(), 0);
}

struct ScaleCase {
    const char* name;
    float health, maximum, koef;
    float newHealth, newMaximum;
};

class PlayerScaledHealthTest : public ::testing::TestWithParam<ScaleCase> {};

// Health keeps its share of the maximum: 2.5 of 5 with factor 2 becomes 5 of 10.
TEST_P(PlayerScaledHealthTest, HealthFollowsTheMaximum) {
    const ScaleCase& c = GetParam();
    const auto scaled = PlayerHealthSystem::ScaledHealth(c.health, c.maximum, c.koef);
    EXPECT_FLOAT_EQ(scaled.health, c.newHealth);
    EXPECT_FLOAT_EQ(scaled.maximum, c.newMaximum);
}

// The largest finite float, expected wherever the scaled value would overflow, since 5 times this
// is already infinite.
constexpr float FMAX = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    Factors, PlayerScaledHealthTest,
    ::testing::Values(ScaleCase{"Full", 5, 5, 1.3f, 6.5f, 6.5f}, ScaleCase{"Half", 2.5f, 5, 2, 5, 10},
                      // The arena has no maximum: nothing to scale, and no NaN.
                      ScaleCase{"NoMaximum", 0, 0, 1.3f, 0, 0},
                      ScaleCase{"HealthWithoutMaximumIsKept", 3, 0, 1.3f, 3, 0},
                      ScaleCase{"HugeFactorStaysFinite", 5, 5, FMAX, FMAX, FMAX},
                      ScaleCase{"InfiniteFactorStaysFinite", 5, 5, INFINITY, FMAX, FMAX}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// The offset is (index - (count - 1) / 2) * spacing. Index 0 of 5 gives -2 * 30 = -60, and index 1
// of 2 gives 0.5 * 30 = 15. The height is passed through unchanged.
TEST(PlayerShieldBarPosition, BarsAreCentredOnTheMiddle) {
    struct Case {
        int32_t index, count;
        float x;
    };
    for (const Case& c : {Case{0, 3, -30}, Case{1, 3, 0}, Case{2, 3, 30}, Case{0, 5, -60}, Case{4, 5, 60},
                          Case{0, 1, 0}, Case{1, 2, 15}}) {
        const vt::Vec3 p = PlayerHealthSystem::ShieldBarPosition(c.index, c.count, 30, -7);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.index << " of " << c.count;
        EXPECT_FLOAT_EQ(p.y, -7);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
}

// On firing, the countdown restarts at a full 1 and the overshoot is dropped: 0.25 less 0.5 gives
// 1 again, not 0.75. Landing exactly on zero also fires.
TEST(PlayerRecoveryTick, FiresOnceTheCountdownReachesZero) {
    struct Case {
        float timer, dt;
        bool fires;
        float after;
    };
    for (const Case& c :
         {Case{1, 0.4f, false, 0.6f}, Case{0.5f, 0.5f, true, 1}, Case{0.25f, 0.5f, true, 1}}) {
        // The tick changes its argument in place, so it works on a copy of the constant case.
        float timer = c.timer;
        EXPECT_EQ(PlayerHealthSystem::RecoveryTick(timer, c.dt), c.fires) << c.timer;
        EXPECT_FLOAT_EQ(timer, c.after) << c.timer;
    }
}

TEST_F(PlayerHealthScene, LowHealthAndLostArmourAsTheRoomReadsThem) {
    MakeRoom();
    // The three parts hold 9 when full and 3 + 1 + 0 now, so 5 are lost; counting the -1 would
    // give 6.
    StoreShield({3, 1, -1});
    PlayerHealthSystem& h = Begin();
    // Full minus what the parts still hold; a part below zero holds nothing.
    EXPECT_FLOAT_EQ(h.GetLostArmorPoints(), 5);
    // True unless health is at least 1 / 0.3 times the maximum.
    EXPECT_TRUE(h.IsLowHealth());
    // With a maximum of 5 the limit is 5 / 0.3, about 16.67, so 16.6 and 16.7 lie on either side
    // of it. SetHealth does not cap the value at the maximum, which lets the test get there.
    h.SetHealth(16.6f);
    EXPECT_TRUE(h.IsLowHealth());
    h.SetHealth(16.7f);
    EXPECT_FALSE(h.IsLowHealth());
    // A value that is not a number is ignored, and the last valid health stays.
    h.SetHealth(NAN);
    EXPECT_FLOAT_EQ(h.Health(), 16.7f);
}

}  // namespace
}  // namespace game
