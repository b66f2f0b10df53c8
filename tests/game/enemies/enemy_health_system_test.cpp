// An enemy in a room: set-up of health, armour and icons, damage through armour into health, pieces
// thrown off, bullet hits, bleeding and death.

#include "game/enemies/enemy_health_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "game/enemies/enemy_health_fixture.h"
#include "game/enemies/enemy_remains.h"
#include "game/player/player_movement.h"
#include "game/state/global_game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/physics/sphere_collider.h"

namespace game {
namespace {

using test_support::EnemyHealthTest;
using vt::Vec3;

// ---------------------------------------------------------------- set-up

TEST_F(EnemyHealthTest, SetUpMakesOneIconPerWholeArmourPointAndDrawsTheHelmet) {
    // The 0.7 is dropped at set-up: the total, the current count and the icon row must agree on 5
    // whole points.
    SetUpEnemy(40, 5.7f);
    EXPECT_FLOAT_EQ(health->_health, 40);
    EXPECT_FLOAT_EQ(health->HealthPercent(), 1);
    EXPECT_EQ(health->TotalArmor(), 5);
    EXPECT_EQ(health->CurrentArmor(), 5);
    EXPECT_EQ(health->ShieldIcons().size(), 5u);
    EXPECT_EQ(ActiveIcons(), 5);
    EXPECT_EQ(Active(armorParts), 3);
    // The helmet is drawn at random, so the expected number of pieces follows the draw instead of
    // being fixed.
    EXPECT_EQ(Active(helmetParts), health->IsHelmet() ? 2 : 0);
    EXPECT_TRUE(armorBase->ActiveSelf());
}

// Forty separate enemies make forty draws. The bounds are wide on purpose: they fail a helmet that
// is always or never worn, and leave the exact chance open.
TEST_F(EnemyHealthTest, HelmetIsWornByChance) {
    int worn = 0;
    for (int i = 0; i < 40; ++i) {
        health = &MakeEnemy();
        // The new enemy gets a frame to start up before the room's health and armour are handed to
        // it.
        w.Frames(1);
        health->SetHealth(10, 3);
        worn += health->IsHelmet();
    }
    EXPECT_GT(worn, 5);
    EXPECT_LT(worn, 35);
}

TEST_F(EnemyHealthTest, NoArmourHidesEveryPieceAndTheBase) {
    SetUpEnemy(40, 0);
    EXPECT_EQ(health->TotalArmor(), 0);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_EQ(Active(armorParts), 0);
    EXPECT_EQ(Active(helmetParts), 0);
    EXPECT_FALSE(armorBase->ActiveSelf());
}

// The armour given to the enemy, then the expected side of the square icon cell and the expected
// constraint count of the grid.
struct GridScene {
    float armor;
    float cell;
    int constraint;
};

class EnemyIconGrid : public EnemyHealthTest, public ::testing::WithParamInterface<GridScene> {};

TEST_P(EnemyIconGrid, ShrinksOnlyPastEighteenIcons) {
    SetUpEnemy(10, GetParam().armor);
    EXPECT_FLOAT_EQ(grid->cellSize.x, GetParam().cell);
    EXPECT_FLOAT_EQ(grid->cellSize.y, GetParam().cell);
    EXPECT_EQ(grid->constraintCount, GetParam().constraint);
}

// Thirty points give a cell of 60 * (1 - 30 / 180) = 50 and a constraint count of 6 + 30 / 10 = 9.
// 18.9 counts as 18 whole points, so it still keeps the authored 60 and 6.
INSTANTIATE_TEST_SUITE_P(Armor, EnemyIconGrid,
                         ::testing::Values(GridScene{18, 60, 6}, GridScene{18.9f, 60, 6},
                                           GridScene{30, 50, 9}));

TEST_F(EnemyHealthTest, OwnValuesIgnoreTheRoomsButNotTheArenas) {
    MakeEnemy();
    // The flag and both values must be in place before the first frame, because the set-up in that
    // frame reads them.
    health->_useThisValues = true;
    health->_health = 25;
    health->_armorHealth = 2;
    w.Frames(1);
    EXPECT_FLOAT_EQ(health->_health, 25);
    EXPECT_EQ(health->ShieldIcons().size(), 2u);

    // With the flag set, the room's 90 and 7 must change neither value. The arena's call below
    // passes the same numbers and does replace them.
    health->SetHealth(90, 7);
    EXPECT_FLOAT_EQ(health->_health, 25);
    EXPECT_FLOAT_EQ(health->_armorHealth, 2);

    health->SetArenaHealth(90, 7);
    EXPECT_FLOAT_EQ(health->_health, 90);
    EXPECT_EQ(health->TotalArmor(), 7);
    // The first set-up's icons go, so the row shows exactly the new count.
    w.Frames(1);
    // A count of 9 here would mean that the two icons of the first set-up were still in the row.
    EXPECT_EQ(ActiveIcons(), 7);
}

TEST_F(EnemyHealthTest, TutorialUsesTheAuthoredValuesWithoutGridOrHelmet) {
    // The state is set before the enemy exists, since its first frame already acts on it.
    manager->State = GameState::Tutorial;
    MakeEnemy();
    health->_health = 12;
    health->_armorHealth = 30;
    // The helmet pieces are switched on beforehand, so finding 2 active at the end shows that the
    // set-up left them alone: no draw was made and nothing was hidden.
    for (vt::GameObject* p : helmetParts) p->SetActive(true);
    w.Frames(1);
    EXPECT_FLOAT_EQ(health->_health, 12);
    EXPECT_EQ(health->ShieldIcons().size(), 30u);
    // Outside the tutorial 30 icons would shrink the cell to 50; here it keeps the authored 60.
    EXPECT_FLOAT_EQ(grid->cellSize.x, 60);
    EXPECT_FALSE(health->IsHelmet());
    EXPECT_EQ(Active(helmetParts), 2);
}

// In the arena even an enemy with its own values builds nothing in its first frame. The health
// share must read a plain 0, although _health already holds 12.
TEST_F(EnemyHealthTest, ArenaWaitsForItsSettings) {
    manager->State = GameState::Arena;
    MakeEnemy();
    health->_useThisValues = true;
    health->_health = 12;
    health->_armorHealth = 3;
    w.Frames(1);
    EXPECT_TRUE(health->ShieldIcons().empty());
    EXPECT_FLOAT_EQ(health->HealthPercent(), 0);
}

// Whether the enemy is a boss and the player's level, then the money and experience it is expected
// to be worth.
struct BossCase {
    bool boss;
    int32_t level;
    int32_t money;
    int32_t exp;
};

class EnemyBossPay : public EnemyHealthTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(EnemyBossPay, ABossPaysFiveTimesTheLevelOver) {
    GlobalGameManager& global = w.Create("Global").AddComponent<GlobalGameManager>();
    w.Frames(1);
    // The level is set after the manager's first frame, so that its start-up cannot overwrite it,
    // and before the enemy's first frame, which works out the pay.
    global.Level = GetParam().level;
    // The boss is the enemy that starts on a boss patrol.
    MakeEnemy({}, GetParam().boss ? EnemyState::BossPatrol : EnemyState::Rotate);
    w.Frames(1);
    EXPECT_EQ(health->MoneyCount(), GetParam().money);
    EXPECT_EQ(health->ExpCount(), GetParam().exp);
}

// An ordinary enemy is worth 3 money and 2 experience whatever the level. A boss multiplies both
// by 5 * level: at level 4 that is 3 * 20 = 60 and 2 * 20 = 40, at level 1 it is 15 and 10.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyBossPay,
                         ::testing::Values(BossCase{true, 4, 60, 40}, BossCase{false, 4, 3, 2},
                                           BossCase{true, 1, 15, 10}));

TEST_F(EnemyHealthTest, BloodIsGreenWhenEitherSettingSaysSo) {
    GlobalGameManager& global = w.Create("Global").AddComponent<GlobalGameManager>();
    w.Frames(1);
    // Both flags are cleared by hand so that the first result does not rest on their defaults.
    // Afterwards one of them alone has to turn the blood green.
    global.progressData.IsGreenBlood = false;
    global.IsGreenBlood = false;
    MakeEnemy();
    w.Frames(1);
    EXPECT_FALSE(health->IsGreenBlood());
    global.IsGreenBlood = true;
    SetUpEnemy(10, 0);
    EXPECT_TRUE(health->IsGreenBlood());
    // With no armour the point goes straight to health, which is what leaves blood; its tag tells
    // the colour.
    health->GetDamage(1, {});
    EXPECT_EQ(CountTagged("GreenBlood"), 1);
    EXPECT_EQ(CountTagged("Blood"), 0);
}

TEST_F(EnemyHealthTest, HandShieldIsShownAndDroppedAtDeath) {
    MakeEnemy();
    vt::GameObject& shield = Child("Shield", *enemy);
    // The shield starts hidden, kinematic and without gravity, the opposite of what is expected
    // later, so each check below proves a change.
    shield.SetActive(false);
    auto& body = shield.AddComponent<vt::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    health->UseShield = true;
    health->_shieldInHand = shield;
    w.Frames(1);
    EXPECT_TRUE(shield.ActiveSelf());

    // Armour of 0 lets the whole hit through, so 10 damage against 10 health kills at once.
    health->SetHealth(10, 0);
    health->GetDamage(10, {});
    EXPECT_EQ(shield.GetTransform().Parent(), nullptr);  // dropped, falling on its own
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(body.useGravity);
}

// ---------------------------------------------------------------- armour and health

struct ArmorCase {
    // The first two fields are the armour at set-up and the damage of one hit; the rest are the
    // values expected after it. Health starts at 10 in each case.
    float armor;
    float damage;
    float armorAfter;
    float healthAfter;
    // What CurrentArmor() reads after the hit. The hit that breaks the armour leaves it as it was,
    // so the first two cases expect 3 with no icon shown.
    int currentArmor;
    int iconsShown;
    // Whether the icon row itself is active. Breaking the armour hides it, but having had none
    // does not: the last case expects an empty row that is still active.
    bool rowShown;
};

class EnemyArmorDamage : public EnemyHealthTest, public ::testing::WithParamInterface<ArmorCase> {};

TEST_P(EnemyArmorDamage, ArmourTakesDamageFirstAndPassesTheOverflowOn) {
    const ArmorCase& c = GetParam();
    SetUpEnemy(10, c.armor);
    health->GetDamage(c.damage, {});
    EXPECT_FLOAT_EQ(health->_armorHealth, c.armorAfter);
    EXPECT_FLOAT_EQ(health->_health, c.healthAfter);
    // The bar shows the share of the full health of 10, so 8 points left fill it to 0.8.
    EXPECT_FLOAT_EQ(filler->fillAmount, c.healthAfter / 10);
    EXPECT_EQ(health->CurrentArmor(), c.currentArmor);
    EXPECT_EQ(ActiveIcons(), c.iconsShown);
    EXPECT_EQ(health->_shieldContainer->GetGameObject().ActiveSelf(), c.rowShown);
    // Icons go from the end of the row.
    const auto& icons = health->ShieldIcons();
    for (size_t i = 0; i < icons.size(); ++i)
        EXPECT_EQ(icons[i]->ActiveSelf(), static_cast<int>(i) < c.iconsShown) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyArmorDamage,
                         ::testing::Values(ArmorCase{3, 5, 0, 8, 3, 0, false},
                                           ArmorCase{3, 3, 0, 10, 3, 0, false},
                                           ArmorCase{5, 1.5f, 3.5f, 10, 4, 4, true},
                                           ArmorCase{5, 0.5f, 4.5f, 10, 5, 5, true},
                                           ArmorCase{0, 4, 0, 6, 0, 0, true}));

TEST_F(EnemyHealthTest, PiecesComeOffOneShareAtATimeAndAllGoWhenTheArmourBreaks) {
    SetUpEnemy(10, 6);  // a piece per 2 points
    health->GetDamage(1.5f, {});
    EXPECT_FALSE(Thrown(armorParts[0]));
    // 1.5 points lost was under one share of 2. This hit brings the loss to 2.5, past one share
    // but short of two, so the first piece goes and the second stays.
    health->GetDamage(1, {});
    EXPECT_TRUE(Thrown(armorParts[0]));
    EXPECT_FALSE(Thrown(armorParts[1]));
    const auto* body = armorParts[0]->GetComponent<vt::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    // The velocity is read before another frame runs, so gravity has not yet slowed the upward
    // throw.
    EXPECT_FLOAT_EQ(body->velocity.y, 6);
    EXPECT_TRUE(armorParts[0]->GetComponent<vt::Collider>()->Enabled());

    // 3.5 armour is left, so 16.5 of the 20 passes on to the 10 health: the same hit breaks the
    // armour and kills.
    health->GetDamage(20, {});
    for (vt::GameObject* p : armorParts) EXPECT_TRUE(Thrown(p)) << p->name;
    // Helmet pieces fly off only if the draw at set-up gave this enemy a helmet.
    for (vt::GameObject* p : helmetParts) EXPECT_EQ(Thrown(p), health->IsHelmet()) << p->name;
    EXPECT_FALSE(armorBase->ActiveSelf());
    EXPECT_FALSE(health->IsAlive());

    // Thrown pieces do not lie about for good; by now they have been switched off.
    w.Advance(3.1);
    EXPECT_EQ(Active(armorParts), 0);
}

struct NoShareCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits or underscores.
    const char* name;
    float armor;
    bool pieces;
};

class EnemyArmorWithoutShare : public EnemyHealthTest, public ::testing::WithParamInterface<NoShareCase> {};

// Armour below one point has no icon to share out, and an enemy without pieces has nothing to throw:
// either way the damage is taken and nothing is thrown off before the armour breaks.
TEST_P(EnemyArmorWithoutShare, DamageEndsAndThrowsNothingOff) {
    MakeEnemy();
    // The list is emptied before the first frame, so the set-up already finds no pieces.
    if (!GetParam().pieces) health->_armorParts.clear();
    w.Frames(1);
    health->SetHealth(10, GetParam().armor);
    health->GetDamage(0.2f, {});
    EXPECT_FLOAT_EQ(health->_armorHealth, GetParam().armor - 0.2f);
    for (vt::GameObject* p : armorParts) EXPECT_FALSE(Thrown(p)) << p->name;
    // This hit is as large as the starting armour, but 0.2 of that is already gone, so 0.2 passes
    // on to health. With 0.5 armour, 0.3 is left and 0.5 - 0.3 = 0.2; with 3 it is 3 - 2.8 = 0.2.
    // Both end at 9.8 health.
    health->GetDamage(GetParam().armor, {});
    EXPECT_FLOAT_EQ(health->_armorHealth, 0);
    EXPECT_FLOAT_EQ(health->_health, 9.8f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyArmorWithoutShare,
                         ::testing::Values(NoShareCase{"BelowOnePoint", 0.5f, true},
                                           NoShareCase{"NoPieces", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WildCase {
    const char* name;
    float armor;
    float damage;
    // The armour and, below it, the health expected after one hit on an enemy that started with 10
    // health.
    float armorAfter;
    float healthAfter;
};

class EnemyWildDamage : public EnemyHealthTest, public ::testing::WithParamInterface<WildCase> {};

// Damage that is no number does nothing; endless damage is the most there is.
TEST_P(EnemyWildDamage, HealthAndArmourStayNumbersInRange) {
    SetUpEnemy(10, GetParam().armor);
    // Plain subtraction would give 3 - infinity and an endless negative value, and a NaN would
    // spread to everything computed from it. The float checks below fail on a NaN, so they catch
    // both.
    health->GetDamage(GetParam().damage, {});
    EXPECT_FLOAT_EQ(health->_armorHealth, GetParam().armorAfter);
    EXPECT_FLOAT_EQ(health->_health, GetParam().healthAfter);
    EXPECT_FLOAT_EQ(filler->fillAmount, GetParam().healthAfter / 10);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Endless and largest damage empty both armour and health down to exactly 0. NaN leaves both as
// they were, whether it meets armour first or goes straight to health.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyWildDamage,
                         ::testing::Values(WildCase{"Infinite", 3, kInf, 0, 0},
                                           WildCase{"Largest", 3, std::numeric_limits<float>::max(), 0, 0},
                                           WildCase{"NaNOnArmor", 3, kNaN, 3, 10},
                                           WildCase{"NaNOnHealth", 0, kNaN, 0, 10},
                                           WildCase{"InfiniteOnHealth", 0, kInf, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class EnemyWildArmor : public EnemyHealthTest, public ::testing::WithParamInterface<float> {};

// Converting NaN or infinity to an integer is undefined in C++, so such armour cannot simply be
// turned into an icon count. It is treated as 0, and the 4 damage comes straight off health: 10 -
// 4 = 6.
TEST_P(EnemyWildArmor, CountsAsNone) {
    SetUpEnemy(10, GetParam());
    EXPECT_EQ(health->TotalArmor(), 0);
    health->GetDamage(4, {});
    EXPECT_FLOAT_EQ(health->_health, 6);
}

INSTANTIATE_TEST_SUITE_P(Armor, EnemyWildArmor, ::testing::Values(kNaN, kInf));

TEST_F(EnemyHealthTest, HitsLeaveAPooledEffectThatGoesBackLater) {
    SetUpEnemy(10, 2);
    health->GetDamage(1, {1, 2, 3});
    ASSERT_EQ(CountTagged("ArmorSpark"), 1);
    // One armour point is left, so this hit of 3 strikes both layers: it adds a second spark and,
    // with the 2 that pass on, one blood effect.
    health->GetDamage(3, {1, 2, 3});
    EXPECT_EQ(CountTagged("ArmorSpark"), 2);
    // The blood colour depends on settings this test does not touch, so both tags are added up.
    EXPECT_EQ(CountTagged("Blood") + CountTagged("GreenBlood"), 1);
    w.Advance(3.1);
    EXPECT_EQ(CountTagged("ArmorSpark"), 0);
    // Blood outlasts the sparks: it is still there when they have gone back.
    EXPECT_EQ(CountTagged("Blood") + CountTagged("GreenBlood"), 1);
}

// ---------------------------------------------------------------- bullet hits

TEST_F(EnemyHealthTest, KillByShotSkipsTheArmourAndMultipliesTheDamage) {
    // A chance of 1 makes the shot a kill by shot without depending on the random draw.
    manager->AbilityData.ChanceToKillByShot = 1;
    SetUpEnemy(200, 5);
    health->TakeBulletHit(SpawnBullet(), ShotFrom({0, 0, 5}, 10));
    EXPECT_FLOAT_EQ(health->_armorHealth, 0);
    // The damage of 10 counts tenfold, so 200 - 100 = 100. An ordinary hit would have lost 5 to
    // the armour and left 195.
    EXPECT_FLOAT_EQ(health->_health, 100);
    EXPECT_TRUE(health->ShieldIcons().empty());
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_FALSE(health->_shieldContainer->GetGameObject().ActiveSelf());
    // The armour is taken away, not broken, so its pieces are not flung off.
    for (vt::GameObject* p : armorParts) EXPECT_FALSE(Thrown(p)) << p->name;
}

struct RangeCase {
    // How far from the enemy the player stands when the shot lands.
    float distance;
    // The chance given to the bullet to pass through: 0 and 1 take the luck out of the result.
    float flyThrough;
    float healthAfter;
    bool bulletStops;
};

class EnemyBulletHit : public EnemyHealthTest, public ::testing::WithParamInterface<RangeCase> {};

// Search distance 20: hits count from less than 30 away; the bullet stops unless it may fly through.
TEST_P(EnemyBulletHit, RangeDecidesTheDamageAndChanceTheBullet) {
    const RangeCase& c = GetParam();
    manager->AbilityData.ChanceToFlyThrowEnemy = c.flyThrough;
    SetUpEnemy(50, 0);
    vt::GameObject& bullet = SpawnBullet();
    health->TakeBulletHit(bullet, ShotFrom({0, 0, c.distance}, 10, 20));
    EXPECT_FLOAT_EQ(health->_health, c.healthAfter);
    EXPECT_EQ(bullet.ActiveSelf(), !c.bulletStops);
}

// The limit itself is outside: 29.9 costs 10 of the 50 health, 30 costs nothing. The bullet's fate
// is decided apart from the damage, so at 30 it still stops when the chance is 0.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyBulletHit,
                         ::testing::Values(RangeCase{29.9f, 0, 40, true}, RangeCase{29.9f, 1, 40, false},
                                           RangeCase{30, 0, 50, true}, RangeCase{30, 1, 50, false}));

TEST_F(EnemyHealthTest, InactiveEnemyTakesNoHitButMayStillStopTheBullet) {
    SetUpEnemy(50, 0);
    health->StopTakeDamage();
    vt::GameObject& bullet = SpawnBullet();
    health->TakeBulletHit(bullet, ShotFrom({0, 0, 1}));
    EXPECT_FLOAT_EQ(health->_health, 50);
    EXPECT_FALSE(bullet.ActiveSelf());
    // The switch can be undone: once damage is allowed again, 5 points bring 50 down to 45.
    health->StartTakeDamage();
    health->GetDamage(5, {});
    EXPECT_FLOAT_EQ(health->_health, 45);
}

TEST_F(EnemyHealthTest, WithoutThePlayerABulletDoesNoHarm) {
    SetUpEnemy(50, 0);
    vt::GameObject& bullet = SpawnBullet();
    // The empty shot stands for a hit with no player data. It must cost no health, yet the bullet
    // is still used up.
    health->TakeBulletHit(bullet, std::nullopt);
    EXPECT_FLOAT_EQ(health->_health, 50);
    EXPECT_FALSE(bullet.ActiveSelf());
}

// A real bullet: a kinematic sphere tagged "Bullet" moved into the enemy's trigger by the physics step.
TEST_F(EnemyHealthTest, PhysicsDeliversOnlyPlayerBulletsToTheEnemy) {
    // The collider and body go on the prefab before the bullet is spawned, so the spawned copy
    // carries them.
    bulletPrefab.AddComponent<vt::SphereCollider>().radius = 0.1f;
    bulletPrefab.AddComponent<vt::Rigidbody>().isKinematic = true;
    // This one has the same shape and body as the player's bullet and differs in its tag, so the
    // tag has to account for the different outcome.
    vt::GameObject& enemyBullet = w.Create("EnemyBullet");
    enemyBullet.tag = "EnemyBullet";
    enemyBullet.AddComponent<vt::SphereCollider>().radius = 0.1f;
    enemyBullet.AddComponent<vt::Rigidbody>().isKinematic = true;
    enemyBullet.GetTransform().SetPosition({0, 0, -8});
    SetUpEnemy(50, 0);
    vt::GameObject& bullet = SpawnBullet({0, 0, 8});
    w.Frames(3);
    // Both bullets are still 8 units away. This makes sure that the stop seen below comes from the
    // contact and not from the spawn.
    ASSERT_TRUE(bullet.ActiveSelf());

    bullet.GetTransform().SetPosition({0, 0, 0.2f});
    enemyBullet.GetTransform().SetPosition({0, 0, -0.2f});
    w.Frames(3);
    EXPECT_FALSE(bullet.ActiveSelf());
    // A stopped bullet is handed back to its pool for reuse, not just hidden.
    EXPECT_EQ(w->System<vt::ObjectPool>().FreeCount(bulletPrefab), 1u);
    EXPECT_TRUE(enemyBullet.ActiveSelf());
}

TEST_F(EnemyHealthTest, BleedingCostsArmourThenHealthEverySecondUntilDeath) {
    manager->AbilityData.EnemyBleedChance = 1;
    SetUpEnemy(1, 0.3f);
    // A bullet of 0 damage starts the bleeding without costing anything itself, so the losses
    // below come from the ticks alone.
    health->TakeBulletHit(SpawnBullet(), ShotFrom({0, 0, 1}, 0));
    EXPECT_FLOAT_EQ(health->_armorHealth, 0.3f);
    w.Advance(1.05);
    // A tick costs 0.2. The first leaves 0.3 - 0.2 = 0.1 armour; the second uses that up and
    // passes 0.1 on, so health becomes 0.9. Five more ticks take it through 0.7, 0.5, 0.3 and 0.1
    // to 0.
    EXPECT_NEAR(health->_armorHealth, 0.1f, 1e-5f);
    w.Advance(1);
    EXPECT_FLOAT_EQ(health->_armorHealth, 0);
    EXPECT_NEAR(health->_health, 0.9f, 1e-5f);
    w.Advance(6);  // dead after five more ticks; the tick after death ends the chain
    EXPECT_FALSE(health->IsAlive());
    EXPECT_FLOAT_EQ(health->_health, 0);
    EXPECT_FALSE(health->IsInvoking("GetBleedDamage"));
}

// ---------------------------------------------------------------- death

TEST_F(EnemyHealthTest, DeathUntagsFallsDropsAndReportsTheKillASecondLater) {
    manager->SetEnemyCount(3);
    SetUpEnemy(10, 0);
    health->GetDamage(10, {});

    EXPECT_FALSE(health->IsAlive());
    EXPECT_EQ(enemy->tag, "Untagged");
    EXPECT_FALSE(trigger->Enabled());
    EXPECT_FALSE(health->_healthbarCanvas->GetGameObject().ActiveSelf());
    // The ragdoll takes over at once: the part colliders are on and the bodies are free to move,
    // while the hit trigger is off.
    for (const auto& c : health->_colliderParts) EXPECT_TRUE(c->Enabled());
    for (const auto& b : health->_rigidbodyParts) EXPECT_FALSE(b->isKinematic);

    w.Frames(1);
    EXPECT_EQ(CountTagged("Money"), 3);
    EXPECT_EQ(CountTagged("Exp"), 2);
    // The report is due one second after death. The count must still be 3 just before that and 2
    // just after.
    w.Advance(0.9);
    EXPECT_EQ(manager->EnemyCount(), 3);
    w.Advance(0.2);
    EXPECT_EQ(manager->EnemyCount(), 2);

    // If a dead enemy could die again, the count would fall to 1 and three more coins would
    // appear.
    health->GetDamage(10, {});  // death is final
    w.Advance(1.2);
    EXPECT_EQ(manager->EnemyCount(), 2);
    EXPECT_EQ(CountTagged("Money"), 3);
}

// The content has no death sounds of its own yet: a copy of its settings and two stand-in clips.
struct DeathSoundContent {
    DeathSoundContent() {
        std::filesystem::copy(std::filesystem::path(VANTORRA_CONTENT_DIR) / "settings", content / "settings",
                              std::filesystem::copy_options::recursive);
        // The clips hold just four letters. The test needs them to load and to be told apart by
        // path, not to sound.
        for (const char* clip : {"sounds/death_1.wav", "sounds/death_2.wav"}) content.Write(clip, "RIFF");
    }
    test::TempDir content;
};

// Bases are built in the order listed, so the folder is filled before EnemyHealthTest receives its
// path. Swapping the two would hand over the path of a folder not yet created.
class EnemyDeathSound : private DeathSoundContent, public EnemyHealthTest {
protected:
    EnemyDeathSound() : EnemyHealthTest(content.Path()) {}
};

TEST_F(EnemyDeathSound, PlaysOneOfTheRoomsKillSoundsShortlyAfterTheKill) {
    // The audio system owns the backend; rec is a reference used to read what was played.
    auto& rec = w->System<vt::AudioSystem>().SetBackend(std::make_unique<vt::RecordingAudioBackend>(*w));
    w.Create("Global").AddComponent<GlobalGameManager>();
    for (const char* path : {"sounds/death_1.wav", "sounds/death_2.wav"}) {
        vt::AudioClip* clip = w->GetAssets().Load<vt::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        manager->killEnemySounds.emplace_back(clip);
    }
    SetUpEnemy(10, 0);
    health->_audiosource = enemy->AddComponent<vt::AudioSource>();
    w.Advance(1.5);  // no sound plays in the first second of a game
    health->GetDamage(10, {});
    // The sound is delayed: nothing may have played after 0.1 s, and exactly one clip after 0.2 s.
    w.Advance(0.1);
    EXPECT_TRUE(rec.Plays().empty());
    w.Advance(0.1);
    ASSERT_EQ(rec.Plays().size(), 1u);
    // Searching at position 0 only makes this a test of the start of the path, since either clip
    // may be drawn.
    EXPECT_EQ(rec.Plays()[0].clip.rfind("sounds/death_", 0), 0u) << rec.Plays()[0].clip;
}

TEST_F(EnemyHealthTest, PickupsScatterAroundTheBodyAtDropHeight) {
    SetUpEnemy(10, 0);
    // The body stands at 1.7, so pickups that took its height would fail the check against the
    // fixed drop height.
    enemy->GetTransform().SetPosition({4, 1.7f, -3});
    health->GetDamage(10, {});
    w.Advance(0.5);
    std::vector<vt::GameObject*> money;
    w->FindAllWithTag("Money", money);
    ASSERT_EQ(money.size(), 3u);
    for (vt::GameObject* m : money) {
        const Vec3 p = m->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.y, PICKUP_DROP_HEIGHT);
        // Up to 2 units from the body on x and z, with a little room for float rounding. The body
        // is at z = -3, hence the + 3 below.
        EXPECT_LE(std::abs(p.x - 4), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z + 3), 2.0f + 1e-4f);
    }
}

struct DropScene {
    float moneyKoef;
    float expKoef;
    int money;
    int exp;
};

class EnemyDrops : public EnemyHealthTest, public ::testing::WithParamInterface<DropScene> {};

TEST_P(EnemyDrops, TheAbilityFactorsRoundTheDropsUp) {
    manager->AbilityData.MoneyFromEnemyKoef = GetParam().moneyKoef;
    manager->AbilityData.ExpFromEnemyKoef = GetParam().expKoef;
    SetUpEnemy(10, 0);
    health->GetDamage(10, {});
    w.Frames(1);
    EXPECT_EQ(CountTagged("Money"), GetParam().money);
    EXPECT_EQ(CountTagged("Exp"), GetParam().exp);
}

// With factor 1.5, three coins become 4.5 and round up to 5, while two experience pickups become
// exactly 3. A factor of 0 drops none.
INSTANTIATE_TEST_SUITE_P(Factors, EnemyDrops,
                         ::testing::Values(DropScene{1, 1, 3, 2}, DropScene{1.5f, 1.5f, 5, 3},
                                           DropScene{0, 2, 0, 4}));

TEST_F(EnemyHealthTest, RagdollFreezesOnceSettled) {
    vt::GameObject& floor = w.Create("Floor");
    floor.GetTransform().SetPosition({0, -1, 0});
    // The box is 1 thick and centred at -1, so its top lies at -0.5 and gives the falling parts
    // something to rest on.
    floor.AddComponent<vt::BoxCollider>().size = {20, 1, 20};
    SetUpEnemy(10, 0);
    health->GetDamage(10, {});
    w.Advance(2.9);
    EXPECT_FALSE(health->_rigidbodyParts[0]->isKinematic);
    w.Advance(3);
    // Colliders and motion must be switched off together: a body still under gravity without its
    // collider would sink through the floor.
    for (const auto& c : health->_colliderParts) EXPECT_FALSE(c->Enabled());
    for (const auto& b : health->_rigidbodyParts) {
        EXPECT_TRUE(b->isKinematic);
        EXPECT_FALSE(b->useGravity);
    }
}

struct PushCase {
    bool player;
    Vec3 velocity;
};

class EnemyDeathPush : public EnemyHealthTest, public ::testing::WithParamInterface<PushCase> {};

// Force 2 from a player 5 units south: three times the force away from the player and half as much up.
TEST_P(EnemyDeathPush, ThrowsTheBodyAwayFromThePlayer) {
    if (GetParam().player) {
        vt::GameObject& player = w.Create("Player");
        player.GetTransform().SetPosition({0, 0, -5});
        player.AddComponent<PlayerMovement>();
    }
    SetUpEnemy(10, 0);
    // The ragdoll is started directly, without a death, and the velocity is read before a frame
    // can add gravity.
    health->EnableRagdoll({}, 2, 0);
    const Vec3 v = health->_bodyPart->velocity;
    EXPECT_NEAR(v.x, GetParam().velocity.x, 1e-5f);
    EXPECT_NEAR(v.y, GetParam().velocity.y, 1e-5f);
    EXPECT_NEAR(v.z, GetParam().velocity.z, 1e-5f);
}

// The way from the player at z = -5 to the enemy at the origin is +z: 2 * 3 = 6 along it and 6 / 2
// = 3 up. With no player there is no direction to push in, so only the upward part remains.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyDeathPush,
                         ::testing::Values(PushCase{true, {0, 3, 6}}, PushCase{false, {0, 3, 0}}));

// ---------------------------------------------------------------- the bar

TEST_F(EnemyHealthTest, HealthCanvasHidesToNothingAndComesBackToItsOwnScale) {
    MakeEnemy();
    // The scale is set before the first frame so that the set-up can take it as the canvas's own.
    // Showing must return to 0.02, not to 1.
    health->_healthbarCanvas->SetLocalScale({0.02f, 0.02f, 0.02f});
    w.Frames(1);
    health->HideHealthCanvas();
    w.Advance(0.6);
    EXPECT_FLOAT_EQ(health->_healthbarCanvas->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(health->_shieldContainer->LocalScale().x, 0);
    health->ShowHealthCanvas();
    w.Advance(0.6);
    EXPECT_FLOAT_EQ(health->_healthbarCanvas->LocalScale().x, 0.02f);
    EXPECT_FLOAT_EQ(health->_shieldContainer->LocalScale().x, 1);
}

TEST_F(EnemyHealthTest, HealthBarKeepsItsTiltWhileTheEnemyTurns) {
    SetUpEnemy(10, 0);
    enemy->GetTransform().SetEulerAngles({0, 90, 0});
    // The angles are read a frame after the turn, which gives the bar time to be set back to a
    // tilt of 65 and a yaw of 0.
    w.Frames(1);
    const Vec3 e = health->_healthbarCanvas->EulerAngles();
    EXPECT_NEAR(e.x, 65, 1e-3f);
    EXPECT_NEAR(e.y, 0, 1e-3f);
}

}  // namespace
}  // namespace game
