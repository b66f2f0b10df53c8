// The knife attack played by hand: a soldier with its animation driver, a hidden knife and a sound
// source, and enemies offered to it at chosen moments.

#include "game/player/player_melee_system.h"

#include <gtest/gtest.h>

#include "game/player/player_animation_system.h"
#include "game/state/global_game_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace game {
namespace {

// The moments checked below scale from this value: the blow falls at 0.45 of it, 0.36 seconds, and
// the attack ends 0.1 seconds after it, at 0.9.
constexpr float ATTACK_TIME = 0.8f;

class PlayerMeleeTest : public ::testing::Test {
protected:
    void SetUp() override {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        vt::GameObject& player = w.Create("Player");
        animator = &player.AddComponent<vt::Animator>();
        animator->controller = w->GetAssets().Load<vt::AnimatorController>("animations/player.json");
        player.AddComponent<PlayerAnimationSystem>()._animator = animator;
        knife = &w.Create("Knife", &player.GetTransform());
        knife->SetActive(false);
        melee = &player.AddComponent<PlayerMeleeSystem>();
        melee->_currentWeapon = knife;
        melee->_audiosource = &player.AddComponent<vt::AudioSource>();
        melee->_meleeHit = w->GetAssets().Load<vt::AudioClip>("sounds/melee_hit.wav");
        melee->_attackTime = ATTACK_TIME;
        w.Advance(1.5);  // past the first second, in which no sound plays
    }

    // Counting by clip name keeps other sounds out of the result; each comparison adds 0 or 1.
    size_t HitSounds() const {
        size_t n = 0;
        for (const auto& play : audio.Plays()) n += play.clip == "sounds/melee_hit.wav";
        return n;
    }

    // The world is declared first because the audio backend and both enemies below are created
    // from it while the fixture is constructed, before SetUp runs. For the same reason it is
    // destroyed last.
    test::TestWorld w;
    vt::RecordingAudioBackend& audio =
        w->System<vt::AudioSystem>().SetBackend(std::make_unique<vt::RecordingAudioBackend>(*w));
    vt::Animator* animator = nullptr;
    vt::GameObject* knife = nullptr;
    PlayerMeleeSystem* melee = nullptr;
    vt::GameObject& first = w.Create("First");
    vt::GameObject& second = w.Create("Second");
};

TEST_F(PlayerMeleeTest, AnAttackShowsTheKnifeHitsAtItsMomentAndEndsAfterItsTime) {
    EXPECT_EQ(PlayerMeleeSystem::Instance(*w), melee);
    EXPECT_FALSE(melee->HasTarget());
    const double start = w->Time();
    melee->TryToAttackEnemy(first);
    EXPECT_TRUE(melee->HasTarget());
    EXPECT_EQ(melee->CurrentEnemy(), &first);
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_EQ(animator->CurrentState(1), "MeleeAttack");
    EXPECT_TRUE(animator->GetBool("NoWeapon"));

    // Moments are given from the start of the attack and turned into the time still to go, so
    // small overshoots of earlier steps do not add up. They must be asked for in rising order.
    const auto advanceTo = [&](double sinceStart) { w.Advance(start + sinceStart - w->Time()); };
    advanceTo(0.45 * ATTACK_TIME - 0.03);
    EXPECT_EQ(HitSounds(), 0u);
    advanceTo(0.45 * ATTACK_TIME + 0.03);
    ASSERT_EQ(HitSounds(), 1u);
    EXPECT_NEAR(audio.Plays().back().time - start, 0.45 * ATTACK_TIME, 0.02);

    // This is 0.87 seconds, after the attack time but before the end, so the knife is still out.
    // The next step, to 0.93, crosses the end.
    advanceTo(ATTACK_TIME + 0.1 - 0.03);
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_TRUE(melee->HasTarget());
    advanceTo(ATTACK_TIME + 0.1 + 0.03);
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_FALSE(melee->HasTarget());
    // The count is taken again after the end to show that an attack strikes once.
    EXPECT_EQ(HitSounds(), 1u);
}

struct SecondEnemyCase {
    float after;  // seconds after the first attack started
    bool attacked;
};

class SecondEnemyTest : public PlayerMeleeTest, public ::testing::WithParamInterface<SecondEnemyCase> {};

// A second enemy is refused until the attack time has passed; once accepted, the first attack's end
// leaves the new attack running.
TEST_P(SecondEnemyTest, ASecondEnemyWaitsForTheAttackTime) {
    const SecondEnemyCase c = GetParam();
    melee->TryToAttackEnemy(first);
    w.Advance(c.after);
    melee->TryToAttackEnemy(second);
    EXPECT_EQ(melee->CurrentEnemy(), c.attacked ? &second : &first);
    // The wait is shortened by the time already spent, so both kinds of case are looked at 0.95
    // seconds after the first attack began. An accepted second attack began at 0.85, so the first
    // one's end at 0.9 falls inside it and must not hide the knife.
    w.Advance(ATTACK_TIME + 0.15 - c.after);  // past the first attack's end
    EXPECT_EQ(melee->HasTarget(), c.attacked);
    EXPECT_EQ(knife->ActiveSelf(), c.attacked);
    w.Advance(ATTACK_TIME);
    EXPECT_FALSE(melee->HasTarget());
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_EQ(HitSounds(), c.attacked ? 2u : 1u);
}

// At 0.5 the blow at 0.36 has already landed and the enemy is still refused, so the wait is for
// the attack time and not for the blow. At 0.85 it is accepted although the first attack's end at
// 0.9 is yet to come.
INSTANTIATE_TEST_SUITE_P(Moments, SecondEnemyTest,
                         ::testing::Values(SecondEnemyCase{0.1f, false}, SecondEnemyCase{0.5f, false},
                                           SecondEnemyCase{ATTACK_TIME - 0.05f, false},
                                           SecondEnemyCase{ATTACK_TIME + 0.05f, true}));

TEST_F(PlayerMeleeTest, AnEnemyGoneBeforeTheBlowStillEndsTheAttack) {
    melee->TryToAttackEnemy(first);
    // The enemy goes before the blow at 0.36 seconds, so both the blow and the end run without it.
    // The knife must still be put away and the target cleared.
    w->Destroy(first);
    w.Advance(ATTACK_TIME + 0.15);
    EXPECT_EQ(melee->CurrentEnemy(), nullptr);
    EXPECT_FALSE(melee->HasTarget());
    EXPECT_FALSE(knife->ActiveSelf());
}

}  // namespace
}  // namespace game
