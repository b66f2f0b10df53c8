// The soldier's animation driver on the game's own state machine: a player object with an animator and
// the driver, played forward by hand.

#include "game/player/player_animation_system.h"

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "platform/animation/animator.h"
#include "support/test_world.h"

namespace game {
namespace {

// Drives the animation system by hand in a small world and reads the outcome back from the
// animator: its flags, its speed and the current state of each layer. The fixture builds the
// player and runs one frame, so its tests begin after the driver's start-up. Calls set flags or
// play states at once, while Frames and Advance let transitions and timed endings happen. Layer 0
// shows the body's stance and layers 1 and 2 the arms. Shots and reloads share the animator's one
// speed, so whatever ends them has to put it back to 1.
constexpr const char* kController = "animations/player.json";

class PlayerAnimationTest : public ::testing::Test {
protected:
    // With a room controller of the given kind, or none.
    void Make(const GameState* state = nullptr) {
        // Added before the player's first frame, because the scene tests read the starting pose
        // right after that frame.
        if (state) w.Create("GameManager").AddComponent<GameManager>().State = *state;
        vt::GameObject& player = w.Create("Player");
        animator = &player.AddComponent<vt::Animator>();
        animator->controller = w->GetAssets().Load<vt::AnimatorController>(kController);
        system = &player.AddComponent<PlayerAnimationSystem>();
        // Assigned before the frame below, so the driver already has its animator when it starts.
        system->_animator = animator;
        w.Frames(1);
    }
    void SetUp() override { Make(); }

    test::TestWorld w;
    vt::Animator* animator = nullptr;
    PlayerAnimationSystem* system = nullptr;
};

TEST(PlayerAnimationContentTest, TheControllerHoldsTheWholeVocabulary) {
    test::TestWorld w;
    vt::AnimatorController* c = w->GetAssets().Load<vt::AnimatorController>(kController);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(w->GetAssets().Errors().empty()) << w->GetAssets().Errors().front();
    c->Prepare();
    using Kind = vt::AnimatorParameterKind;
    const std::pair<const char*, Kind> parameters[] = {
        {"Idle", Kind::Bool},     {"IdleGun", Kind::Bool},   {"Equip", Kind::Bool},
        {"Walk", Kind::Bool},     {"Shooting", Kind::Bool},  {"Reloading", Kind::Bool},
        {"NoWeapon", Kind::Bool}, {"WeaponType", Kind::Int}, {"ShootSpeeder", Kind::Float},
        {"Speeder", Kind::Float}};
    for (const auto& [name, kind] : parameters) {
        const int i = c->FindParameter(name);
        // A missing name gives a negative index, so stopping here also keeps the vector access
        // below in range.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c->parameters[static_cast<size_t>(i)].kind, kind) << name;
    }
    // The driver plays these on both arms layers together, so each layer needs its own copy. The
    // shot states further down are looked up on layer 1 alone.
    for (int layer : {1, 2}) {
        for (const char* state : {"Default", "NoWeaponIdle", "MeleeAttack"})
            EXPECT_GE(c->FindState(layer, state), 0) << state << " on layer " << layer;
    }
    // A shot state is named after the animated weapon category plus "Shot". Renaming a category or
    // a state on one side only would break the lookup.
    for (const char* state : {"PistolShot", "ShotgunShot", "AutoShot", "RifleShot", "MachineShot"})
        EXPECT_GE(c->FindState(1, state), 0) << state;
}

// A weapon type with a model number, and the category it should animate as. The two types differ
// only in the Semi rows.
struct TypeCase {
    WeaponType type;
    int modelNum;
    WeaponType animated;
};

class AnimationTypeTest : public PlayerAnimationTest, public ::testing::WithParamInterface<TypeCase> {};

// Sub-machine guns hold like pistols or assault rifles by model; every other category is itself. The
// shot state played is the animated category's.
TEST_P(AnimationTypeTest, TheWeaponAnimatesAsItsModelsCategory) {
    const TypeCase c = GetParam();
    EXPECT_EQ(PlayerAnimationSystem::AnimationType(c.type, c.modelNum), c.animated);
    system->SetWeaponType(c.type, c.modelNum);
    EXPECT_EQ(system->CurrentType(), c.animated);
    EXPECT_EQ(animator->GetInteger("WeaponType"), static_cast<int>(c.animated));
    system->PlayShootAnimation(0.8f);
    // The expected name comes from the enum's own name table: Semi with model 5 animates as Auto,
    // so the state must be AutoShot.
    const std::string shot =
        std::string(VtEnumNames(c.animated).Find(static_cast<int64_t>(c.animated))->name);
    // Read with no frame in between, so the shot has to be played directly and not reached through
    // a transition.
    EXPECT_EQ(animator->CurrentState(1), shot + "Shot");
    EXPECT_TRUE(animator->GetBool("Shooting"));
}

// Among the Semi rows, models 3, 7 and 9 give Pistol and 4, 5 and 8 give Auto. Rows such as Pistol
// 5 and Rifle 9 reuse those numbers to show that the model has no say for the other types.
INSTANTIATE_TEST_SUITE_P(Models, AnimationTypeTest,
                         ::testing::Values(TypeCase{WeaponType::Semi, 5, WeaponType::Auto},
                                           TypeCase{WeaponType::Semi, 7, WeaponType::Pistol},
                                           TypeCase{WeaponType::Semi, 9, WeaponType::Pistol},
                                           TypeCase{WeaponType::Semi, 3, WeaponType::Pistol},
                                           TypeCase{WeaponType::Semi, 4, WeaponType::Auto},
                                           TypeCase{WeaponType::Semi, 8, WeaponType::Auto},
                                           TypeCase{WeaponType::Pistol, 5, WeaponType::Pistol},
                                           TypeCase{WeaponType::Shotgun, 2, WeaponType::Shotgun},
                                           TypeCase{WeaponType::Rifle, 9, WeaponType::Rifle},
                                           TypeCase{WeaponType::Machine, 4, WeaponType::Machine}));

// Both arms layers are first moved away from Default, layer 1 by a shot and layer 2 by a melee
// attack, so a layer that is not restarted shows up. Choosing the rifle settles which shot comes
// next but does not play it.
TEST_F(PlayerAnimationTest, ChoosingAWeaponRestartsTheArmsAtTheirDefault) {
    system->PlayShootAnimation(0.5f);
    animator->Play("MeleeAttack", 2, 0.5f);
    system->SetWeaponType(WeaponType::Rifle, 1);
    EXPECT_EQ(animator->CurrentState(1), "Default");
    EXPECT_EQ(animator->CurrentState(2), "Default");
    EXPECT_EQ(system->ShotAnimationName(), "RifleShot");
}

struct ShotCase {
    WeaponType type;
    float shootDelay;
    float speed;
};

class ShotSpeedTest : public PlayerAnimationTest, public ::testing::WithParamInterface<ShotCase> {};

// The shot clip lasts one shot interval; "ShootSpeeder" undoes the speed for the rest of the body. A
// shot interval that is not a positive number leaves the clip at its own speed.
TEST_P(ShotSpeedTest, TheShotClipLastsOneShotInterval) {
    const ShotCase c = GetParam();
    system->SetWeaponType(c.type, 1);
    system->PlayShootAnimation(c.shootDelay);
    EXPECT_FLOAT_EQ(animator->speed, c.speed);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeeder"), 1 / c.speed);
    // Stopping has to restore the speed and the parameter together. Resetting only the speed would
    // leave the parameter still compensating for a shot that is over.
    system->StopShooting();
    EXPECT_FALSE(animator->GetBool("Shooting"));
    EXPECT_FLOAT_EQ(animator->speed, 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeeder"), 1);
}

INSTANTIATE_TEST_SUITE_P(Intervals, ShotSpeedTest,
                         ::testing::Values(ShotCase{WeaponType::Pistol, 0.2f, 4},
                                           ShotCase{WeaponType::Rifle, 1.6f, 0.5f},
                                           ShotCase{WeaponType::Machine, 0.293f, 10},
                                           ShotCase{WeaponType::Pistol, 0, 1},
                                           ShotCase{WeaponType::Pistol, -1, 1}));

TEST_F(PlayerAnimationTest, TheTimingTablesAreFilledBeforeTheFirstFrame) {
    EXPECT_EQ(system->ShotWeaponTiming(), PlayerAnimationSystem::SHOT_WEAPON_TIMING);
    EXPECT_EQ(system->ReloadWeaponTiming(), PlayerAnimationSystem::RELOAD_WEAPON_TIMING);
    // The tables are indexed by the weapon type's integer value, so a change to the enum's order
    // must be matched in both. Machine has 2.9 here and 2.93 for the shot, which tells the two
    // tables apart.
    EXPECT_FLOAT_EQ(system->ReloadWeaponTiming()[static_cast<size_t>(WeaponType::Machine)], 2.9f);
    EXPECT_FLOAT_EQ(system->ShotWeaponTiming()[static_cast<size_t>(WeaponType::Machine)], 2.93f);
}

TEST_F(PlayerAnimationTest, AReloadIsStretchedToItsTimeAndEndsAfterIt) {
    system->SetWeaponType(WeaponType::Rifle, 2);
    system->PlayShootAnimation(0.4f);
    system->PlayReloading(1.271f);  // half the rifle's reload clip
    EXPECT_FALSE(animator->GetBool("Shooting"));
    EXPECT_TRUE(animator->GetBool("Reloading"));
    EXPECT_FLOAT_EQ(animator->speed, 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speeder"), 1);
    // The flag only asks for the reload; the arms reach the reload state through a transition on
    // the next frame.
    w.Frames(1);
    EXPECT_EQ(animator->CurrentState(1), "RifleReload");
    // One frame plus 1.2 s is still short of the 1.271 s asked for, and the further 0.1 s goes
    // past it.
    w.Advance(1.2);
    EXPECT_TRUE(animator->GetBool("Reloading"));
    w.Advance(0.1);
    EXPECT_FALSE(animator->GetBool("Reloading"));
    EXPECT_FLOAT_EQ(animator->speed, 1);
    EXPECT_EQ(animator->CurrentState(1), "Default");
}

// The first reload would end at 1.0 s; the second starts at 0.5 s and ends at 1.5 s. The flag must
// still be up at 1.2 s, so the first one's ending may not act on the second, and it must be down
// by 1.6 s.
TEST_F(PlayerAnimationTest, AReloadStartedDuringAnotherKeepsItsFullTime) {
    system->PlayReloading(1);
    w.Advance(0.5);
    system->PlayReloading(1);
    w.Advance(0.7);  // past the first reload's end
    EXPECT_TRUE(animator->GetBool("Reloading"));
    w.Advance(0.4);
    EXPECT_FALSE(animator->GetBool("Reloading"));
}

TEST_F(PlayerAnimationTest, ChangingStateRaisesOnlyThatStateAndPosesForStanding) {
    animator->SetBool("Idle", true);
    animator->SetBool("Equip", true);
    // A leftover value from shooting, there to show that a change of state puts it back to 1.
    animator->SetFloat("ShootSpeeder", 0.25f);
    system->ChangeState(PlayerAnimationStates::IdleGun);
    EXPECT_FALSE(animator->GetBool("Idle"));
    EXPECT_TRUE(animator->GetBool("IdleGun"));
    // Equip survives the change to IdleGun but is lowered by the change to Idle, so the flags are
    // not a plain one-of-many set.
    EXPECT_TRUE(animator->GetBool("Equip"));
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeeder"), 1);
    system->ChangeState(PlayerAnimationStates::Idle);
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_FALSE(animator->GetBool("IdleGun"));
    EXPECT_FALSE(animator->GetBool("Equip"));
    system->ChangeState(PlayerAnimationStates::Equip);
    EXPECT_TRUE(animator->GetBool("Equip"));
    w.Advance(0.7);  // the equip clip plays once, then the armed idle
    EXPECT_EQ(animator->CurrentState(0), "IdleGun");
}

TEST_F(PlayerAnimationTest, WalkingStartsOnceAndEnds) {
    system->ChangeState(PlayerAnimationStates::IdleGun);
    system->StartWalking();
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("IdleGun"));
    w.Frames(1);
    EXPECT_EQ(animator->CurrentState(0), "Walk");
    // Already walking: a second start changes nothing.
    animator->SetBool("IdleGun", true);
    // IdleGun, raised by hand above, is a marker: a start that ran again would lower it, as the
    // first one did.
    system->StartWalking();
    EXPECT_TRUE(animator->GetBool("IdleGun"));
    system->FinishWalking();
    EXPECT_FALSE(animator->GetBool("Walk"));
    w.Frames(1);
    EXPECT_EQ(animator->CurrentState(0), "IdleGun");
}

TEST_F(PlayerAnimationTest, AMeleeAttackFreesTheArmsForOneSecond) {
    system->StartMeleeAttack();
    EXPECT_TRUE(animator->GetBool("NoWeapon"));
    EXPECT_EQ(animator->CurrentState(1), "MeleeAttack");
    EXPECT_EQ(animator->CurrentState(2), "MeleeAttack");
    w.Advance(0.6);
    system->StartMeleeAttack();  // a second attack keeps its own full second
    w.Advance(0.9);
    EXPECT_TRUE(animator->GetBool("NoWeapon"));
    w.Advance(0.15);
    EXPECT_FALSE(animator->GetBool("NoWeapon"));
    // Lowering the flag does not move the arms by itself; they are back at Default after the next
    // frame.
    w.Frames(1);
    EXPECT_EQ(animator->CurrentState(1), "Default");
    EXPECT_EQ(animator->CurrentState(2), "Default");
}

TEST_F(PlayerAnimationTest, TheNoWeaponStatePlaysItsIdleAtNormalSpeed) {
    system->PlayShootAnimation(0.2f);
    system->NoWeaponState();
    EXPECT_TRUE(animator->GetBool("NoWeapon"));
    EXPECT_FLOAT_EQ(animator->speed, 1);
    EXPECT_EQ(animator->CurrentState(1), "NoWeaponIdle");
    EXPECT_EQ(animator->CurrentState(2), "NoWeaponIdle");
    // Twice as long as a melee attack holds the arms: this idle has no timed end and stays until
    // another call changes it.
    w.Advance(2);
    EXPECT_EQ(animator->CurrentState(1), "NoWeaponIdle");
}

TEST_F(PlayerAnimationTest, APauseFreezesTheAnimatorAndTheResumeStandsArmed) {
    system->StartWalking();
    system->PlayShootAnimation(0.2f);
    system->PlayReloading(0.5f);
    system->StopOnPause();
    EXPECT_FALSE(animator->Enabled());
    const float frozen = animator->NormalizedTime(1);
    w.Advance(0.2);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(1), frozen);
    // The resume drops what the pause interrupted instead of carrying on with it. The 0.5 s reload
    // has not run its time, yet its flag is down and the soldier stands armed.
    system->ContinueAfterPause();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(animator->GetBool("IdleGun"));
    for (const char* flag : {"Walk", "Shooting", "Reloading"}) EXPECT_FALSE(animator->GetBool(flag)) << flag;
    EXPECT_FLOAT_EQ(animator->speed, 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeeder"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speeder"), 1);
    system->DisableAnimator();
    EXPECT_FALSE(animator->Enabled());
}

// Replaces the fixture's SetUp instead of adding to it, so the world holds one player, made after
// a room controller in the state under test.
class SceneStartTest : public PlayerAnimationTest, public ::testing::WithParamInterface<GameState> {
protected:
    void SetUp() override {
        const GameState state = GetParam();
        Make(&state);
    }
};

// Only the guided tutorial scene starts the soldier without a weapon.
TEST_P(SceneStartTest, TheTutorialSceneStartsWithoutAWeapon) {
    const bool tutorial = GetParam() == GameState::Tutorial;
    EXPECT_EQ(animator->GetBool("NoWeapon"), tutorial);
    EXPECT_EQ(animator->CurrentState(1), tutorial ? "NoWeaponIdle" : "Default");
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneStartTest,
                         ::testing::Values(GameState::Default, GameState::Arena, GameState::Tutorial));

}  // namespace
}  // namespace game
