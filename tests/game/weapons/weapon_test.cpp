// The weapon component: shot gating by fire rate and the room's factors, delayed pooled bullets, sounds,
// reload and take effects, upgrade attachments and skins.

#include "game/weapons/weapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/game_manager.h"
#include "game/player/camera_control.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/bullet.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/virtual_camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/particle_effect.h"
#include "support/test_world.h"

namespace game {
namespace {

// Runs one weapon in a test world and checks when it may fire, when its bullets, sounds and
// effects come, and how levels and skins change its look. The fixture wires the weapon to a
// hand-made stat record, four sound clips and a bullet template shared by both sides. Tests adjust
// the record, the room or the weapon, call Shoot, then advance the clock, because bullets and
// particle effects follow an accepted shot with a delay. Sounds are read back from a recording
// audio backend.
class WeaponTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the world, the room and the weapon already exist and
    // only need wiring together.
    WeaponTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        w.Create("Game").AddComponent<GlobalGameManager>();
        for (auto [clip, path] : {std::pair{&playerShot, "sounds/shot.wav"},
                                  {&enemyShot, "sounds/enemy_shot.wav"},
                                  {&reload, "sounds/reload.wav"},
                                  {&take, "sounds/take.wav"}}) {
            // The recorded plays name a clip by this path, and the tests tell sounds apart by it.
            clip->path = path;
            w->Register(*clip);
        }
        setting.path = "weapons/test.json";
        setting.FireRate = 0.3f;
        setting.BulletSpeed = 20;
        setting.BulletPerShot = 1;
        setting.Damage = 6;
        w->Register(setting);

        bulletTemplate.AddComponent<Bullet>();
        bulletTemplate.SetActive(false);  // a scene object kept as the pool's template

        // The gun and its muzzle are not children of the weapon's own object; the weapon reaches
        // them only through the references set below.
        vt::GameObject& gun = w.Create("Gun");
        weapon.CurrentWeaponSetting = &setting;
        weapon._audiosource = &gun.AddComponent<vt::AudioSource>();
        weapon._playerShotsSound = &playerShot;
        weapon._enemyShotSound = &enemyShot;
        weapon._reloadSound = &reload;
        weapon._takeSound = &take;
        weapon._bulletPrefab = bulletTemplate.GetComponent<Bullet>();
        weapon._enemyBulletPrefab = bulletTemplate.GetComponent<Bullet>();
        vt::GameObject& muzzle = w.Create("Muzzle", &gun.GetTransform());
        muzzle.GetTransform().SetLocalPosition({0, 1, 0.5f});
        weapon._bulletSpawnPoint = &muzzle.GetTransform();
        // Off to the side on purpose: an aimed bullet gets a clearly different heading from one
        // that flies straight out of the muzzle.
        target.GetTransform().SetPosition({4, 1, 10});
        w.Advance(1.5);  // past the quiet first second of sound
    }
    // Bullets out of the pool and flying.
    std::vector<Bullet*> FlyingBullets() {
        std::vector<Bullet*> out;
        // The template carries a Bullet as well, but it is inactive and so is left out of the
        // count.
        for (const auto& g : w->Objects())
            if (g->Slot() == vt::SceneSlot::Active && g->ActiveInHierarchy())
                if (auto* b = g->GetComponent<Bullet>(); b && b->IsActive()) out.push_back(b);
        return out;
    }
    // Returns the effect stopped, so that a later IsPlaying can only come from the weapon starting
    // it.
    vt::ParticleEffect& Effect(const char* name) {
        auto& e = w.Create(name, &weapon.GetTransform()).AddComponent<vt::ParticleEffect>();
        e.playOnAwake = false;
        e.Stop();  // it played as it was added
        return e;
    }
    // Returns whether the weapon accepted the shot. No bullet is out yet at that point; the caller
    // has to advance the world first.
    bool Shoot(bool enemy, float accuracy = 0) {
        return weapon.TryToShoot(&target.GetTransform(), 10, enemy, accuracy, 1);
    }

    // The order of these members matters. The clips and the record come before the world they are
    // registered with, so they are destroyed after it, and the references further down are created
    // from the world and need it to exist.
    vt::AudioClip playerShot, enemyShot, reload, take;
    WeaponSetting setting;
    test::TestWorld w;
    // The audio system takes ownership of the backend; the reference kept here is for reading the
    // recorded plays.
    vt::RecordingAudioBackend& sounds =
        w->System<vt::AudioSystem>().SetBackend(std::make_unique<vt::RecordingAudioBackend>(*w));
    GameManager& room = w.Create("Room").AddComponent<GameManager>();
    vt::GameObject& bulletTemplate = w.Create("BulletTemplate");
    vt::GameObject& target = w.Create("Target");
    Weapon& weapon = w.Create("Holder").AddComponent<Weapon>();
};

// ---------------------------------------------------------------- shot gating

struct IntervalCase {
    const char* name;
    bool enemy;
    // Each factor multiplies the fire interval of one side only: the first for enemies, the second
    // for the player.
    float enemySlowerKoef, shotSpeedKoef;
    // Seconds between the first shot and the second attempt.
    double gap;
    bool secondFires;
};

class WeaponIntervalTest : public WeaponTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(WeaponIntervalTest, ASecondShotWaitsForTheIntervalTimesTheSidesFactor) {
    const IntervalCase& c = GetParam();
    room.AbilityData.EnemySlowerKoef = c.enemySlowerKoef;
    room.AbilityData.ShotSpeedKoef = c.shotSpeedKoef;
    ASSERT_TRUE(Shoot(c.enemy));
    // The sound belongs to the accepted shot itself and is recorded before the clock moves.
    ASSERT_EQ(sounds.Plays().size(), 1u);
    EXPECT_EQ(sounds.Plays()[0].clip, c.enemy ? "sounds/enemy_shot.wav" : "sounds/shot.wav");
    EXPECT_GE(sounds.Plays()[0].pitch, 0.9f);
    EXPECT_LE(sounds.Plays()[0].pitch, 1.1f);
    w.Advance(c.gap);
    EXPECT_EQ(Shoot(c.enemy), c.secondFires);
    EXPECT_EQ(sounds.Plays().size(), c.secondFires ? 2u : 1u);
    // Longer than the bullet delay of either side, so the bullets of all accepted shots are out
    // when they are counted.
    w.Advance(0.1);
    EXPECT_EQ(FlyingBullets().size(), c.secondFires ? 2u : 1u);
}

// The "Ignores" rows would turn out the other way if the factors were mixed up: an enemy factor of
// 3 applied to the player would ask for 0.9 s and refuse the shot at 0.32 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponIntervalTest,
    ::testing::Values(IntervalCase{"PlayerTooSoon", false, 1, 1, 0.1, false},
                      IntervalCase{"PlayerAfterTheInterval", false, 1, 1, 0.32, true},
                      IntervalCase{"PlayerFasterByAbility", false, 1, 0.5f, 0.17, true},
                      IntervalCase{"PlayerIgnoresTheEnemyFactor", false, 3, 1, 0.32, true},
                      IntervalCase{"EnemyTooSoon", true, 1, 1, 0.1, false},
                      IntervalCase{"EnemySlowedByAbility", true, 2, 1, 0.5, false},
                      IntervalCase{"EnemyIgnoresThePlayerFactor", true, 1, 0.1f, 0.2, false},
                      IntervalCase{"EnemyAfterTheInterval", true, 1, 1, 0.32, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A player's shot shakes the play camera and kicks it by the room's amounts; an enemy's shot does neither.
TEST_F(WeaponTest, OnlyAPlayersShotShakesAndKicksThePlayCamera) {
    vt::GameObject& rig = w.Create("CameraRig");
    // The rig stays inactive while it is put together, so the control has its play camera set
    // before it becomes active.
    rig.SetActive(false);
    auto& control = rig.AddComponent<CameraControl>();
    vt::GameObject& play = w.Create("PlayCamera", &rig.GetTransform());
    play.AddComponent<vt::VirtualCamera>();
    auto& noise = play.AddComponent<vt::CameraNoise>();
    control._playCamera = play.GetComponent<vt::VirtualCamera>();
    rig.SetActive(true);
    room.CameraShakeX = 3;
    room.CameraShakeY = 3;
    room.CameraShakeTimer = 0.5f;
    setting.ShakeAmplitude = 2;
    // One frame passes before the resting rotation is taken, so that nothing the camera does on
    // starting is mistaken for a kick.
    w.Frames(1);
    const vt::Quat rest = play.GetTransform().Rotation();

    // The enemy fires first, while the camera is still untouched. After a player's shot, leftover
    // shake could not be told from a new one.
    ASSERT_TRUE(Shoot(true));
    w.Frames(6);
    EXPECT_EQ(noise.amplitudeGain, 0);
    EXPECT_EQ(play.GetTransform().Rotation(), rest);

    // Both sides fire the same weapon here, so the 0.3 s interval must pass before the next shot
    // is accepted.
    w.Advance(0.5);
    ASSERT_TRUE(Shoot(false));
    w.Frames(6);
    EXPECT_GT(noise.amplitudeGain, 0);
    EXPECT_NE(play.GetTransform().Rotation(), rest);
}

TEST_F(WeaponTest, AWeaponWithoutAStatRecordNeverFires) {
    // Empties only the weapon's reference; the shot must then be refused without a sound or a late
    // bullet.
    weapon.CurrentWeaponSetting.Reset();
    EXPECT_FALSE(Shoot(false));
    w.Advance(0.2);
    EXPECT_TRUE(FlyingBullets().empty());
    EXPECT_TRUE(sounds.Plays().empty());
}

// ---------------------------------------------------------------- bullets

struct SideCase {
    const char* name;
    bool enemy;
    // Seconds from the accepted shot until the bullets leave the muzzle.
    double delay;
};

class WeaponBulletDelayTest : public WeaponTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(WeaponBulletDelayTest, BulletsLeaveTheMuzzleAfterTheSidesDelayWithTheActiveStats) {
    const SideCase& c = GetParam();
    setting.BulletPerShot = 3;
    setting.SpreadAngle = 10;
    // The record is filled in first because the level's stats are worked out from it. Level 41
    // turns damage 6 into 12 and leaves the bullet speed at 20.
    weapon.UpdateWeaponSettings(41);  // double damage
    vt::ParticleEffect& flash = Effect("Flash");
    vt::ParticleEffect& ejection = Effect("Ejection");
    weapon._shotParticle = &flash;
    weapon._ejectionParticle = &ejection;
    ASSERT_TRUE(Shoot(c.enemy));
    // Stops 0.02 s short of the delay, at 0.01 s for the player and 0.03 s for the enemy, to show
    // that neither bullets nor effects come early.
    w.Advance(c.delay - 0.02);
    EXPECT_TRUE(FlyingBullets().empty());
    EXPECT_FALSE(flash.IsPlaying() || ejection.IsPlaying());
    w.Frames(2);
    const std::vector<Bullet*> bullets = FlyingBullets();
    // All bullets of one shot leave together.
    ASSERT_EQ(bullets.size(), 3u);
    for (Bullet* b : bullets) {
        EXPECT_EQ(b->Damage, 12);
        EXPECT_EQ(b->Speed(), 20);
        // Fresh from the muzzle: at most two frames of flight away.
        EXPECT_LT(vt::Distance(b->GetTransform().Position(), weapon._bulletSpawnPoint->Position()), 1.0f);
    }
    EXPECT_TRUE(flash.IsPlaying());
    EXPECT_TRUE(ejection.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sides, WeaponBulletDelayTest,
                         ::testing::Values(SideCase{"Player", false, 0.03}, SideCase{"Enemy", true, 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponTest, EnemyBulletsAimWhereTheTargetIsWhenTheyLeaveWithTheStoredAccuracy) {
    ASSERT_TRUE(Shoot(true, 0));
    // The aim must be taken when the bullet leaves, not when the trigger is pulled, so the target
    // moves to the other side in between.
    target.GetTransform().SetPosition({-6, 1, 8});  // moved during the 0.05 s
    w.Advance(0.06);
    ASSERT_EQ(FlyingBullets().size(), 1u);
    const vt::Vec3 from = weapon._bulletSpawnPoint->Position();
    // Heading is measured from the z axis, hence atan2(x, z). For a muzzle at x 0 and z 0.5 that
    // is atan2(-6, 7.5), about -38.7 degrees, which WrapAngle brings into the form used by
    // EulerAngles.
    EXPECT_NEAR(FlyingBullets()[0]->GetTransform().EulerAngles().y,
                vt::WrapAngle(std::atan2(-6 - from.x, 8 - from.z) * vt::kRad2Deg), 1e-3f);
}

TEST_F(WeaponTest, ATargetGoneBeforeTheBulletsLeaveLetsThemFlyOutOfTheMuzzle) {
    ASSERT_TRUE(Shoot(false));
    // Destroyed after the shot is accepted but before the bullet leaves, so the weapon has to cope
    // with a target that no longer exists.
    w->Destroy(target);
    w.Advance(0.1);
    ASSERT_EQ(FlyingBullets().size(), 1u);
    // DeltaAngle makes a heading just under 360 count as close to zero.
    EXPECT_NEAR(vt::DeltaAngle(FlyingBullets()[0]->GetTransform().EulerAngles().y, 0), 0, 1e-3f);
}

struct AccuracyCase {
    const char* name;
    WeaponType type;
    // The speed is squared, so the rifle's limit of 10 is a speed of about 3.16.
    float squaredSpeed, currentAccuracy, accuracyKoef;
    float expected;
};

class PlayerBulletAccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(PlayerBulletAccuracyTest, RiflesMissOnlyOnTheMoveOthersFollowTheHoldersAim) {
    const AccuracyCase& c = GetParam();
    // For other types the result is the holder's accuracy times the factor: 4 x 2 = 8 for the
    // machine gun. A rifle ignores the holder's value of 3 and gives 0 up to and including the
    // limit, then 0.05 at 10.5.
    EXPECT_FLOAT_EQ(Weapon::PlayerBulletAccuracy(c.type, c.squaredSpeed, c.currentAccuracy, c.accuracyKoef),
                    c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBulletAccuracyTest,
    ::testing::Values(AccuracyCase{"RifleStanding", WeaponType::Rifle, 0, 3, 1, 0},
                      AccuracyCase{"RifleAtTheLimit", WeaponType::Rifle, 10, 3, 1, 0},
                      AccuracyCase{"RifleMoving", WeaponType::Rifle, 10.5f, 3, 1, 0.05f},
                      AccuracyCase{"PistolWithFactor", WeaponType::Pistol, 20, 2, 0.5f, 1},
                      AccuracyCase{"ShotgunStanding", WeaponType::Shotgun, 0, 1.5f, 1, 1.5f},
                      AccuracyCase{"MachineGun", WeaponType::Machine, 50, 4, 2, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- reload and take

TEST_F(WeaponTest, ReloadPlaysItsSoundNowAndItsEffectAfterTheDelay) {
    vt::ParticleEffect& effect = Effect("Reload");
    weapon._reloadParticle = &effect;
    weapon.ReloadParticleDelay(0.5f);
    ASSERT_EQ(sounds.Plays().size(), 1u);
    EXPECT_EQ(sounds.Plays()[0].clip, "sounds/reload.wav");
    // The two steps bracket the 0.5 s delay: nothing at 0.45 s, playing at 0.55 s.
    w.Advance(0.45);
    EXPECT_FALSE(effect.IsPlaying());
    w.Advance(0.1);
    EXPECT_TRUE(effect.IsPlaying());

    w.Advance(0.1);
    // This call is also what plays the take sound, with the same pitch range as a shot.
    weapon.DisableOutline();
    ASSERT_EQ(sounds.Plays().size(), 2u);
    EXPECT_EQ(sounds.Plays()[1].clip, "sounds/take.wav");
    EXPECT_GE(sounds.Plays()[1].pitch, 0.9f);
    EXPECT_LE(sounds.Plays()[1].pitch, 1.1f);
}

// Both calls come at the same moment, and only the first is heard. A test that expects two sounds
// has to advance the clock between them.
TEST_F(WeaponTest, SoundsWaitForTheGamesSoundSlot) {
    weapon.DisableOutline();
    weapon.ReloadParticleDelay(0);  // within 0.02 s of the take sound
    ASSERT_EQ(sounds.Plays().size(), 1u);
    EXPECT_EQ(sounds.Plays()[0].clip, "sounds/take.wav");
}

// ---------------------------------------------------------------- looks

struct LookCase {
    const char* name;
    int level;
    // One attachment for every five full levels, capped by the number there are: level 12 gives 2,
    // and level 100 would give 20 but stops at 4.
    size_t shown;
};

class WeaponLookTest : public WeaponTest, public ::testing::WithParamInterface<LookCase> {
protected:
    // The attachments start hidden at half scale. A scale other than 1 shows that the pop-up
    // returns to the model's own size and not to a fixed one.
    WeaponLookTest() {
        for (int i = 0; i < 4; ++i) {
            vt::GameObject& a = w.Create("Attachment" + std::to_string(i), &weapon.GetTransform());
            a.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
            a.SetActive(false);
            weapon._upgradesModels.emplace_back(a);
        }
    }
};

TEST_P(WeaponLookTest, EveryFifthLevelShowsOneMoreAttachmentPoppingUp) {
    const LookCase& c = GetParam();
    weapon.UpdateWeaponLook(c.level, 0);
    for (size_t i = 0; i < 4; ++i) {
        vt::GameObject& a = *weapon._upgradesModels[i];
        EXPECT_EQ(a.ActiveSelf(), i < c.shown) << i;
        if (i < c.shown) {
            EXPECT_LT(a.GetTransform().LocalScale().x, 0.1f) << "pops up from zero";
        }
    }
    // Long enough for the pop-up to finish. The scales are compared exactly, so the animation has
    // to end on the original value and not just near it.
    w.Advance(0.35);
    for (size_t i = 0; i < c.shown; ++i)
        EXPECT_EQ(weapon._upgradesModels[i]->GetTransform().LocalScale(), vt::Vec3(0.5f, 0.5f, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Levels, WeaponLookTest,
                         ::testing::Values(LookCase{"Level4", 4, 0}, LookCase{"Level5", 5, 1},
                                           LookCase{"Level12", 12, 2},
                                           // Upgrades have no upper limit; the attachments do.
                                           LookCase{"Level100", 100, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks at the first attachment right after level 10 is applied: full size at once means its
// pop-up was not started again, while the second one has only begun to grow.
TEST_F(WeaponLookTest, AttachmentsAlreadyShownStayAsTheyAre) {
    weapon.UpdateWeaponLook(5, 0);
    w.Advance(0.35);
    weapon.UpdateWeaponLook(10, 0);
    EXPECT_EQ(weapon._upgradesModels[0]->GetTransform().LocalScale(), vt::Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_LT(weapon._upgradesModels[1]->GetTransform().LocalScale().x, 0.1f);
    weapon.UpdateWeaponLook(1, 0);  // a lower level hides nothing
    EXPECT_TRUE(weapon._upgradesModels[1]->ActiveSelf());
}

TEST_F(WeaponTest, SkinsPaintEveryListedMeshWithTheLowResolutionMaterialOutsideTheHub) {
    vt::Material high0, high1, low0, low1, original;
    for (vt::Material* m : {&high0, &high1, &low0, &low1, &original}) w->Register(*m);
    // The position in a list is the skin number. Both lists are filled, so picking from the wrong
    // one would be noticed.
    weapon._highResSkinMaterials = {&high0, &high1};
    weapon._lowResSkinMaterials = {&low0, &low1};
    std::vector<vt::MeshRenderer*> meshes;
    for (const char* name : {"Body", "Grip", "Sight"}) {
        auto& m = w.Create(name, &weapon.GetTransform()).AddComponent<vt::MeshRenderer>();
        m.SetMaterial(&original);
        meshes.push_back(&m);
    }
    weapon._meshesToPaint = {meshes[0], meshes[1]};  // the sight keeps its own
    // Level 1 shows no attachments, so only skin 1 has an effect here.
    weapon.UpdateWeaponLook(1, 1);
    EXPECT_EQ(meshes[0]->SharedMaterial(), &low1);
    EXPECT_EQ(meshes[1]->SharedMaterial(), &low1);
    EXPECT_EQ(meshes[2]->SharedMaterial(), &original);
    // The skin can also be changed by itself, without going through the level.
    weapon.ChangeWeaponSkin(0);
    EXPECT_EQ(meshes[0]->SharedMaterial(), &low0);
    // A skin the model has no material for leaves the paint as it is.
    weapon.ChangeWeaponSkin(2);
    // With two materials the valid skins are 0 and 1. The call above is one past the end and this
    // one is below the start; neither may index the list.
    weapon.ChangeWeaponSkin(-1);
    EXPECT_EQ(meshes[1]->SharedMaterial(), &low0);
}

}  // namespace
}  // namespace game
