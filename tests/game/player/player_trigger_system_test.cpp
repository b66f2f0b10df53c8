// The player's trigger reactions through the physics scene: a kinematic soldier with a solid body and a
// pickup volume, a room controller and the game state, and tagged objects moved into and out of reach.

#include "game/player/player_trigger_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/level/game_manager.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_melee_system.h"
#include "game/player/player_movement.h"
#include "game/props/reccuring_object.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/bullet.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/pool/object_pool.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace game {
namespace {

const vt::Vec3 FAR_AWAY{0, 0, 30};

class PlayerTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        room = &w.Create("GameManager").AddComponent<GameManager>();
        player = &w.Create("Player");
        player->tag = "Player";
        player->AddComponent<vt::Rigidbody>().isKinematic = true;
        player->AddComponent<vt::CapsuleCollider>();
        vt::GameObject& reach = w.Create("PickupVolume", &player->GetTransform());
        auto& volume = reach.AddComponent<vt::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 1.5f;
        animator = &player->AddComponent<vt::Animator>();
        animator->controller = w->GetAssets().Load<vt::AnimatorController>("animations/player.json");
        player->AddComponent<PlayerAnimationSystem>()._animator = animator;
        triggers = &player->AddComponent<PlayerTriggerSystem>();
        w.Frames(2);
    }

    // A solid object with the tag, out of reach until a test moves it.
    vt::GameObject& Solid(const char* tag) {
        vt::GameObject& object = w.Create(tag);
        object.tag = tag;
        object.GetTransform().SetPosition(FAR_AWAY);
        object.AddComponent<vt::SphereCollider>().radius = 0.3f;
        return object;
    }
    // A trigger line across the room with the tag, out of reach until a test moves it.
    vt::GameObject& Line(const char* tag) {
        vt::GameObject& object = w.Create(tag);
        object.tag = tag;
        object.GetTransform().SetPosition(FAR_AWAY);
        auto& box = object.AddComponent<vt::BoxCollider>();
        box.isTrigger = true;
        box.size = {10, 2, 0.5f};
        return object;
    }
    void MoveTo(vt::GameObject& object, vt::Vec3 position) {
        object.GetTransform().SetPosition(position);
        w.Frames(2);
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    vt::GameObject* player = nullptr;
    vt::Animator* animator = nullptr;
    PlayerTriggerSystem* triggers = nullptr;
    vt::GameObject* knife = nullptr;
};

struct PickupCase {
    const char* tag;
    float flightTime;
    int32_t money, exp;
};

class PickupTest : public PlayerTriggerTest, public ::testing::WithParamInterface<PickupCase> {};

// A pickup that touches the volume stops touching, flies into the player for its flight time, goes out
// and is counted by the room; anything else that touches it is left alone.
TEST_P(PickupTest, APickupFliesToThePlayerAndIsCounted) {
    const PickupCase c = GetParam();
    const bool collected = c.money + c.exp > 0;
    vt::GameObject& pickup = Solid(c.tag);
    MoveTo(pickup, {0, 0, 1.2f});
    EXPECT_EQ(pickup.GetComponent<vt::SphereCollider>()->Enabled(), !collected);
    EXPECT_EQ(room->MoneyCount, c.money);
    EXPECT_EQ(room->ExpCount, c.exp);
    w.Advance(c.flightTime - 0.06);
    EXPECT_TRUE(pickup.ActiveSelf());
    w.Advance(0.1);
    EXPECT_EQ(pickup.ActiveSelf(), !collected);
    const float distance = vt::Distance(pickup.GetTransform().Position(), player->GetTransform().Position());
    if (collected) {
        EXPECT_LT(distance, 0.01f);
    } else {
        EXPECT_FLOAT_EQ(distance, 1.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, PickupTest,
                         ::testing::Values(PickupCase{"Money", PlayerTriggerSystem::MONEY_FLIGHT_TIME, 1, 0},
                                           PickupCase{"Exp", PlayerTriggerSystem::EXP_FLIGHT_TIME, 0, 1},
                                           PickupCase{"Untagged", 0.4f, 0, 0}));

TEST_F(PlayerTriggerTest, MoneyAfterTheRoomIsClearedIsCountedButNotBanked) {
    ggm->progressData.CollectedMoney = 50;
    w.Advance(0.6);  // the room has chosen its enemies
    room->MoneyCount = 4;
    room->SetEnemyCount(0);
    EXPECT_EQ(ggm->progressData.CollectedMoney, 54);
    MoveTo(Solid("Money"), {0.5f, 0, 0});
    MoveTo(Solid("Money"), {-0.5f, 0, 0});
    EXPECT_EQ(room->MoneyCount, 6);
    EXPECT_EQ(ggm->progressData.CollectedMoney, 54);
}

TEST_F(PlayerTriggerTest, TheCounterStopsAtTheTop) {
    room->ExpCount = std::numeric_limits<int32_t>::max();
    MoveTo(Solid("Exp"), {0, 0, 1});
    EXPECT_EQ(room->ExpCount, std::numeric_limits<int32_t>::max());
}

TEST_F(PlayerTriggerTest, AnEnemyBulletHitsTheShieldAndGoesBackToItsPool) {
    auto& health = w.Create("PlayerHealth").AddComponent<PlayerHealthSystem>();
    w.Frames(1);  // the default armour: three parts of 3 points
    // As authored: a small kinematic trigger, which the soldier's solid body stops.
    vt::GameObject& tmpl = Solid("EnemyBullet");
    tmpl.GetComponent<vt::SphereCollider>()->isTrigger = true;
    tmpl.AddComponent<vt::Rigidbody>().isKinematic = true;
    tmpl.AddComponent<Bullet>();
    tmpl.SetActive(false);
    vt::ObjectPool& pool = w->System<vt::ObjectPool>();
    vt::GameObject& bullet = pool.Spawn(tmpl, FAR_AWAY, vt::Quat::Identity());
    bullet.GetComponent<Bullet>()->Damage = 12;
    MoveTo(bullet, {0, 0, 0.6f});  // inside the body, which the pickup volume encloses
    EXPECT_FALSE(bullet.ActiveSelf());
    EXPECT_EQ(pool.FreeCount(tmpl), 1u);
    // The outermost part takes the whole bullet; health is untouched.
    EXPECT_EQ(health.GetLostArmorPoints(), 3);
    EXPECT_EQ(health.Health(), PlayerHealthSystem::DEFAULT_HEALTH);
}

TEST_F(PlayerTriggerTest, TheFinishTriggerGoesOutAndFinishesTheRoom) {
    const int32_t played = ggm->playerData.PlayedLevelCount;
    vt::GameObject& finish = Line("Finish");
    MoveTo(finish, {0, 0, 0.5f});
    EXPECT_FALSE(finish.ActiveSelf());
    EXPECT_EQ(ggm->playerData.PlayedLevelCount, played + 1);
}

TEST_F(PlayerTriggerTest, LeavingTheBossLineStopsTheWalkAndStartsTheBossIntroduction) {
    vt::GameObject& line = Line("BossScene");
    PlayerAnimationSystem::Instance(*w)->StartWalking();
    MoveTo(line, {0, 0, 0.5f});
    EXPECT_TRUE(line.ActiveSelf());  // entering does nothing
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FALSE(room->IsInvoking("HideBossPhrase"));
    MoveTo(line, {0, 0, -5});
    EXPECT_FALSE(line.ActiveSelf());
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_TRUE(room->IsInvoking("HideBossPhrase"));
}

struct DamageCase {
    float damage, koef, expected;
};

class BulletDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BulletDamageTest, TheRoomsFactorScalesTheDamageAndItStaysFinite) {
    const DamageCase c = GetParam();
    EXPECT_EQ(PlayerTriggerSystem::BulletDamage(c.damage, c.koef), c.expected);
}

constexpr float MAX = std::numeric_limits<float>::max();
INSTANTIATE_TEST_SUITE_P(Values, BulletDamageTest,
                         ::testing::Values(DamageCase{10, 1, 10}, DamageCase{10, 1.5f, 15},
                                           DamageCase{8, 0.5f, 4}, DamageCase{3e38f, 10, MAX},
                                           DamageCase{-3e38f, 10, -MAX},
                                           DamageCase{std::numeric_limits<float>::quiet_NaN(), 1, 0},
                                           DamageCase{std::numeric_limits<float>::infinity(), 0, 0}));

// An enemy that stays in knife reach: stabbed on entering, and again each attack time while the fight
// is on; not again while the search is off (start area, pause, cleared room, death) or once it is dead.
struct StayCase {
    const char* name;
    bool fightOn;
    bool dies;
    size_t stabs;  // blows landed in 1.5 s with an attack time of 0.5
};

class EnemyInReachTest : public PlayerTriggerTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(EnemyInReachTest, IsStabbedAgainWhileTheFightIsOn) {
    const StayCase& c = GetParam();
    player->AddComponent<PlayerMovement>();
    knife = &w.Create("Knife", &player->GetTransform());
    knife->SetActive(false);
    auto& melee = player->AddComponent<PlayerMeleeSystem>();
    melee._currentWeapon = knife;
    melee._attackTime = 0.5f;
    melee._audiosource = &player->AddComponent<vt::AudioSource>();
    melee._meleeHit = w->GetAssets().Load<vt::AudioClip>("sounds/melee_hit.wav");
    auto& audio = w->System<vt::AudioSystem>().SetBackend(std::make_unique<vt::RecordingAudioBackend>(*w));
    player->AddComponent<PlayerEnemiesSearcher>();
    w.Advance(1.5);  // past the first second, in which no sound plays
    PlayerEnemiesSearcher::Instance(*w)->SetSearchMode(c.fightOn);
    vt::GameObject& enemy = Solid("Enemy");
    MoveTo(enemy, {0, 0, 1});
    // Each blow lands with the knife's sound.
    const auto blows = [&] { return audio.Plays().size(); };
    for (int frame = 0; frame < 90; ++frame) {
        if (c.dies && blows() == 1) enemy.tag = "Untagged";
        w.Frames(1);
    }
    EXPECT_EQ(blows(), c.stabs);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyInReachTest,
                         ::testing::Values(StayCase{"FightOn", true, false, 3},
                                           StayCase{"SearchOff", false, false, 1},
                                           StayCase{"Dead", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AidCase {
    const char* name;
    float health;  // before the pickup; the maximum is the default 5
    float koef;    // the room's AidRecoveryKoef
    float expected;
};

class AidTest : public PlayerTriggerTest, public ::testing::WithParamInterface<AidCase> {
protected:
    // A pickup of 2 health, as the rooms' pickups are authored: a trigger sphere.
    vt::GameObject& Aid() {
        vt::GameObject& aid = Line("Health");
        aid.GetComponent<vt::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        aid.AddComponent<ReccuringObject>()._health = 2;
        return aid;
    }
};

// Health rises by the pickup's health times the room's factor, never past the maximum; a factor that is
// not a number leaves health alone. Two of the player's volumes touching it at once take it only once.
TEST_P(AidTest, AHealthPickupRestoresHealthOnce) {
    const AidCase c = GetParam();
    auto& health = w.Create("PlayerHealth").AddComponent<PlayerHealthSystem>();
    w.Frames(1);
    health.SetHealth(c.health);
    room->AbilityData.AidRecoveryKoef = c.koef;
    vt::GameObject& aid = Aid();
    MoveTo(aid, {0, 0, 1});
    triggers->OnTriggerEnter(*aid.GetComponent<vt::Collider>());  // the second volume, same step
    EXPECT_FLOAT_EQ(health.Health(), c.expected);
    EXPECT_TRUE(aid.GetComponent<ReccuringObject>()->Collected());
    w.Advance(ReccuringObject::FLIGHT_TIME + 0.05);
    EXPECT_FALSE(aid.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AidTest,
    ::testing::Values(AidCase{"Restores", 2, 1, 4}, AidCase{"StopsAtTheMaximum", 4.5f, 1, 5},
                      AidCase{"ByTheRoomsFactor", 2, 0.5f, 3},
                      AidCase{"NotANumber", 2, std::numeric_limits<float>::quiet_NaN(), 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The armour goes into the shield at once times the room's factor; the shield is handed on to the next
// room a second later.
TEST_F(PlayerTriggerTest, AnArmourPickupRefillsTheShieldAndSavesItASecondLater) {
    auto& health = w.Create("PlayerHealth").AddComponent<PlayerHealthSystem>();
    w.Frames(1);  // the default armour: three parts of 3 points
    health.GetDamageFromBullet({0, 0, 5}, 3);
    health.GetDamageFromBullet({0, 0, 5}, 2);
    ASSERT_EQ(health.GetLostArmorPoints(), 5);
    room->AbilityData.ArmorRecoveryKoef = 2;
    vt::GameObject& armor = Line("Armor");
    armor.GetComponent<vt::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    armor.AddComponent<ReccuringObject>()._armor = 1.5f;
    MoveTo(armor, {0, 0, 1});
    triggers->OnTriggerEnter(*armor.GetComponent<vt::Collider>());  // taken once
    EXPECT_EQ(health.GetLostArmorPoints(), 2);
    const std::vector<float> saved = ggm->progressData.CurrentShieldParts;
    w.Advance(0.9);
    EXPECT_EQ(ggm->progressData.CurrentShieldParts, saved);
    w.Advance(0.2);
    // The inner part refilled, the outer one (drained first) holds the point left over.
    EXPECT_EQ(ggm->progressData.CurrentShieldParts[1], 3);
    EXPECT_EQ(ggm->progressData.CurrentShieldParts[2], 1);
    EXPECT_FALSE(armor.ActiveSelf());
}

}  // namespace
}  // namespace game
