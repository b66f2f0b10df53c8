// The player's inaccuracy: distance to the target and the player's speed widen it; the weapon's bullets
// are armed with it.

#include "game/player/player_accuracy_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_shot_system.h"
#include "game/player/player_test_world.h"
#include "game/weapons/weapon.h"

namespace game {
namespace {

// Checks the player's inaccuracy twice: first as a pure formula on plain numbers, then through the
// component in a small scene. The formula rows fix (sqrDistance / distanceKoef + 1) ×
// weaponAccuracy + sqrSpeed / speedKoef. The scene supplies the same inputs from the enemy's
// position, the body's velocity and the gun's setting. A value is worked out only with a weapon in
// hand, so a test that expects one calls Hold() before it sets the target.
struct AccuracyCase {
    const char* name;
    float sqrDistance, sqrSpeed, weaponAccuracy, distanceKoef, speedKoef;
    float expected;
};

class AccuracyFormulaTest : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(AccuracyFormulaTest, DistanceScalesTheWeaponsAccuracyAndSpeedAddsToIt) {
    const AccuracyCase& c = GetParam();
    const float got = PlayerAccuracySystem::Accuracy(c.sqrDistance, c.sqrSpeed, c.weaponAccuracy,
                                                     c.distanceKoef, c.speedKoef);
    EXPECT_TRUE(std::isfinite(got));
    EXPECT_NEAR(got, c.expected, 1e-5f);
}

// The walking row works out as (100 / 250 + 1) × 0.5 + 35 / 70 = 1.2. A factor of 0 would be a
// divisor, so its whole term is left out and the weapon's own 0.5 remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccuracyFormulaTest,
    ::testing::Values(AccuracyCase{"StandingAtDistance10", 100, 0, 0.5f, 250, 70, 0.7f},
                      AccuracyCase{"WalkingAtSquaredSpeed35", 100, 35, 0.5f, 250, 70, 1.2f},
                      AccuracyCase{"PointBlankStanding", 0, 0, 0.5f, 250, 70, 0.5f},
                      AccuracyCase{"ZeroFactorsDropTheirTerms", 100, 35, 0.5f, 0, 0, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A soldier with a weapon in hand at 10 units from its target.
class AccuracySceneTest : public ::testing::Test {
protected:
    AccuracySceneTest() {
        setting.Accuracy = 0.5f;
        setting.MagazineSize = 8;
        w->Register(setting);
        gun.CurrentWeaponSetting = &setting;
        vt::GameObject& player = soldier.movement->GetGameObject();
        shot = &player.AddComponent<PlayerShotSystem>();
        accuracy = &player.AddComponent<PlayerAccuracySystem>();
        w.Frames(1);
    }
    void Hold() { shot->MyWeapon = &gun; }

    // Must stay the first member: the initialisers below build their objects in this world.
    test::TestWorld w;
    WeaponSetting setting;
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    vt::GameObject& enemy = test_player::AddBox(w, "Enemy", {0, 0, 10}, true);
    Weapon& gun = w.Create("Gun").AddComponent<Weapon>();
    PlayerShotSystem* shot = nullptr;
    PlayerAccuracySystem* accuracy = nullptr;
};

TEST_F(AccuracySceneTest, FacingATargetAtDistance10WhileStandingGives07AndDistanceAndWalkingWidenIt) {
    Hold();
    soldier.movement->SetEnemyTarget(enemy.GetTransform());
    // No frame has run since the target was set, so setting it has to compute the value at once.
    EXPECT_NEAR(accuracy->CurrentAccuracy(), 0.7f, 1e-4f);
    enemy.GetTransform().SetPosition({0, 0, 20});
    w.Frames(1);  // recomputed every frame the target is faced: (400 / 250 + 1) × 0.5
    EXPECT_NEAR(accuracy->CurrentAccuracy(), 1.3f, 1e-4f);
    soldier.body->velocity = {std::sqrt(35.0f), 0, 0};
    // No frame runs here, so the distance stays at 20 and only the speed term is new.
    accuracy->UpdateAccuracy();
    EXPECT_NEAR(accuracy->CurrentAccuracy(), 1.8f, 1e-3f);  // 1.3 + 35 / 70
}

TEST_F(AccuracySceneTest, WithoutAWeaponInHandTheAccuracyStaysAsItWas) {
    soldier.movement->SetEnemyTarget(enemy.GetTransform());
    w.Frames(2);
    EXPECT_EQ(accuracy->CurrentAccuracy(), 0);
}

}  // namespace
}  // namespace game
