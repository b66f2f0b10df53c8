// A small room played by hand: the game state and scene holder of the boot scene, a room controller, a
// finish door and enemies. Time is advanced frame by frame and the test reads what the room did.

#include "game/level/game_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/finish_door.h"
#include "game/player/camera_control.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/physics/box_collider.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/save_file_store.h"
#include "platform/ui/particle_effect.h"
#include "support/test_world.h"

namespace game {
namespace {

// The shared setup makes the long-lived objects but no room. Each test can therefore still change
// the level, the room number or the scenes before it calls MakeRoom(), and nothing in the room
// happens until time is advanced.
class GameManagerTest : public ::testing::Test {
protected:
    // Static because it runs while the members are being constructed, before SetUp(). The scenes
    // are empty and the sounds hold only a tag, since the tests look at which scene or clip was
    // asked for and not at what is in it.
    static std::filesystem::path Content(const test::TempDir& dir) {
        for (const char* scene : {"RoomThree", "TutorialThree"}) {
            dir.Write(std::string("scenes/") + scene + ".json", R"({ "objects": [] })");
        }
        for (const char* clip : {"finish", "over", "click"}) {
            dir.Write(std::string("sounds/") + clip + ".wav", "RIFF");
        }
        return dir.Path();
    }

    // The boot scene's two long-lived objects, in a regular room 2 of level 1 unless a test says otherwise.
    void SetUp() override {
        // Added before the game state exists, so notifications go to a recorder from the start.
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        // With this set, the next room comes from the regular scene list; without it, from the
        // tutorial scenes.
        ggm->playerData.TutorialFirstLevelsPassed = true;
        holder = &w.Create("LevelHolder").AddComponent<LevelHolder>();
        vt::Log::SetEnabled(true);  // the holder switches the log off for the process
        holder->IsTestLevelHolder = true;
        holder->TestLevelNumber = 1;
        holder->TestRoomNumber = 2;
        holder->_level3Scenes = {"RoomThree"};
        holder->_tutorialLevel3Scene = "TutorialThree";
        gun = &w.Create("Gun").AddComponent<Weapon>();
        gun->Type = WeaponType::Semi;
        ggm->CurrentWeapon = vt::Ref<Weapon>(gun);
    }
    // The switch belongs to the whole process, so leaving the log off would carry over into tests
    // that count log lines.
    void TearDown() override { vt::Log::SetEnabled(true); }

    // A door whose trigger and effect are children, filled in before it wakes.
    FinishDoor& MakeDoor() {
        vt::GameObject& door = w.Create("Door");
        // Kept inactive while it is put together: the door shuts its trigger and effect when it is
        // created, and it needs both references for that.
        door.SetActive(false);
        auto& component = door.AddComponent<FinishDoor>();
        vt::GameObject& trigger = w.Create("Trigger", &door.GetTransform());
        trigger.tag = "Finish";
        auto& box = trigger.AddComponent<vt::BoxCollider>();
        box.isTrigger = true;
        component._finishCollider = vt::Ref<vt::Collider>(&box);
        component._finishParticle = vt::Ref<vt::ParticleEffect>(
            &w.Create("Effect", &door.GetTransform()).AddComponent<vt::ParticleEffect>());
        door.SetActive(true);
        return component;
    }

    // Enemies are bare objects known only by their tag; a test that needs health adds the
    // components itself before the first advance. The room's fields are filled in after the
    // component is added but before a frame runs.
    GameManager& MakeRoom(int enemies, GameState state = GameState::Default) {
        for (int i = 0; i < enemies; ++i) w.Create("Enemy" + std::to_string(i)).tag = "Enemy";
        auto& room = w.Create("GameManager").AddComponent<GameManager>();
        room.State = state;
        room._finishDoor = vt::Ref<FinishDoor>(&MakeDoor());
        room._audiosource = vt::Ref<vt::AudioSource>(&room.GetGameObject().AddComponent<vt::AudioSource>());
        room._finishLevelSound =
            vt::Ref<vt::AudioClip>(w->GetAssets().Load<vt::AudioClip>("sounds/finish.wav"));
        room._gameOverSound = vt::Ref<vt::AudioClip>(w->GetAssets().Load<vt::AudioClip>("sounds/over.wav"));
        room._buttonSound = vt::Ref<vt::AudioClip>(w->GetAssets().Load<vt::AudioClip>("sounds/click.wav"));
        room._finishScreen = vt::Ref<vt::GameObject>(&w.Create("FinishScreen"));
        room._gameOverScreen = vt::Ref<vt::GameObject>(&w.Create("GameOverScreen"));
        room._finishScreen->SetActive(false);
        room._gameOverScreen->SetActive(false);
        return room;
    }

    // Both the trigger and the effect must be on; a door that is missing or half open counts as
    // shut.
    bool DoorOpen() {
        FinishDoor* door = FinishDoor::Instance(*w);
        return door && door->_finishCollider->GetGameObject().ActiveSelf() &&
               door->_finishParticle->GetGameObject().ActiveSelf();
    }

    // Reads the record from the save folder with a store of its own, so it shows what was really
    // written and not what is in memory. If nothing is loaded, the record keeps its default
    // values.
    template <class Record>
    Record Saved(const char* key) {
        Record record;
        vt::SaveFileStore(w.data.Path()).Load(key, [&](const nlohmann::json& j) {
            record = Record::FromJson(j);
        });
        return record;
    }

    // The order of these members matters. The world needs the content folder's path and the audio
    // recorder needs the world; on the way out the world is destroyed before its folder.
    test::TempDir content;
    test::TestWorld w{Content(content)};
    vt::RecordingAudioBackend& audio =
        w->System<vt::AudioSystem>().SetBackend(std::make_unique<vt::RecordingAudioBackend>(*w));
    GlobalGameManager* ggm = nullptr;
    LevelHolder* holder = nullptr;
    Weapon* gun = nullptr;
};

TEST_F(GameManagerTest, HalfTheEnemiesOfTheFirstLevelTakePartAfterHalfASecond) {
    test::LogCapture log;
    GameManager& room = MakeRoom(10);
    // Stops just short of the half second: the enemies have been found, but none has been chosen
    // yet.
    w.Advance(0.45);
    EXPECT_EQ(room.enemiesOnLevel.size(), 10u);
    EXPECT_TRUE(room.Enemies.empty());
    w.Advance(0.1);
    EXPECT_EQ(room.EnemyCount(), 5);
    ASSERT_EQ(room.Enemies.size(), 5u);
    // Half of ten at level 1 is five, and they are the first five in the order they were found.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(room.Enemies[i].Get(), room.enemiesOnLevel[i].Get());
    EXPECT_EQ(log.Count("Level 1, room 2"), 1u);
    EXPECT_EQ(log.Count("enemyCount 5"), 1u);
    EXPECT_EQ(log.Count("Enemy Count: 5"), 1u);
    EXPECT_FALSE(DoorOpen());
}

// Enemies the room does not need leave play; those taking part all get the same scaled health.
TEST_F(GameManagerTest, EnemiesLeftOutAreSwitchedOffAndTheOthersGetTheirHealth) {
    GameManager& room = MakeRoom(6);
    std::vector<EnemyHealthSystem*> health;
    // The components go on before any time passes, so they are in place when the room hands out
    // health.
    for (int i = 0; i < 6; ++i) {
        vt::GameObject& enemy = *w->Find("Enemy" + std::to_string(i));
        health.push_back(&enemy.AddComponent<EnemyHealthSystem>());
        enemy.AddComponent<EnemySystemHolder>();
    }
    w.Advance(0.55);
    ASSERT_EQ(room.EnemyCount(), 3);
    for (int i = 0; i < 6; ++i) {
        vt::GameObject& enemy = health[i]->GetGameObject();
        // Three of six take part, so the first three stay active and the rest are switched off.
        EXPECT_EQ(enemy.ActiveSelf(), i < 3) << enemy.name;
        if (i < 3) {
            EXPECT_GT(health[i]->_health, 0) << enemy.name;
        }
    }
}

TEST_F(GameManagerTest, TheLastKillOpensTheDoorAndBanksTheRoomsPickups) {
    GameManager& room = MakeRoom(10);
    ggm->progressData.CollectedMoney = 100;
    // Past the setup at half a second, and past the first second, in which sounds are held back.
    w.Advance(1.2);
    room.MoneyCount = 7;
    room.ExpCount = 3;
    // The count is set by hand, with no enemy killed: one left must change nothing, and only zero
    // opens the door and banks the pickups, 100 + 7.
    room.SetEnemyCount(1);
    EXPECT_FALSE(DoorOpen());
    EXPECT_EQ(ggm->progressData.CollectedMoney, 100);
    room.SetEnemyCount(0);
    EXPECT_TRUE(DoorOpen());
    EXPECT_TRUE(FinishDoor::Instance(*w)->_finishParticle->IsPlaying());
    EXPECT_EQ(ggm->progressData.CollectedMoney, 107);
    EXPECT_EQ(ggm->progressData.CollectedExp, 3);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "sounds/finish.wav");
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.3f);
}

TEST_F(GameManagerTest, BankedPickupsStopAtTheTopInsteadOfWrappingRound) {
    GameManager& room = MakeRoom(2);
    // Two below the largest 32-bit value, so adding 7 would overflow by 5; the total must stop at
    // the limit.
    ggm->progressData.CollectedMoney = std::numeric_limits<int32_t>::max() - 2;
    w.Advance(0.6);
    room.MoneyCount = 7;
    room.SetEnemyCount(0);
    EXPECT_EQ(ggm->progressData.CollectedMoney, std::numeric_limits<int32_t>::max());
}

// A room whose enemy count starts at 0 is cleared as soon as it is set up; only a regular room banks.
class EmptyRoomTest : public GameManagerTest, public ::testing::WithParamInterface<GameState> {};

// All three states open the door at the half second, but the 4 money reaches the saved progress
// only in the default state.
TEST_P(EmptyRoomTest, IsClearedAtOnce) {
    GameManager& room = MakeRoom(0, GetParam());
    room.MoneyCount = 4;
    w.Advance(0.45);
    EXPECT_FALSE(DoorOpen());
    w.Advance(0.1);
    EXPECT_EQ(room.EnemyCount(), 0);
    EXPECT_TRUE(DoorOpen());
    EXPECT_EQ(ggm->progressData.CollectedMoney, GetParam() == GameState::Default ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(States, EmptyRoomTest,
                         ::testing::Values(GameState::Default, GameState::Arena, GameState::Tutorial));

struct NextRoomCase {
    bool tutorialLevelsPassed;
    const char* scene;
};

class NextRoomTest : public GameManagerTest, public ::testing::WithParamInterface<NextRoomCase> {};

// Runs once for each scene list. The saved records must be the same for both, and only the scene
// that is loaded differs.
TEST_P(NextRoomTest, FinishingRoomTwoSavesRoomThreeAndLoadsItHalfASecondLater) {
    ggm->playerData.TutorialFirstLevelsPassed = GetParam().tutorialLevelsPassed;
    GameManager& room = MakeRoom(3);
    w.Advance(1);
    // Called directly with three enemies still in play: finishing does not check that the room is
    // cleared.
    room.PlayerOnFinish();
    EXPECT_EQ(ggm->Room, 3);
    EXPECT_EQ(ggm->LastWeapon.Get(), gun);
    const PlayerDataClass player = Saved<PlayerDataClass>("PlayerData");
    EXPECT_EQ(player.TutorialCurrentLevel, 3);
    EXPECT_EQ(player.PlayedLevelCount, 1);
    const ProgressDataClass progress = Saved<ProgressDataClass>("ProgressData");
    EXPECT_EQ(progress.NoLoseRowCounter, 1);
    EXPECT_EQ(progress.LoseInRoomCounter, 0);
    EXPECT_EQ(progress.CurrentWeaponType, 3);  // the sub-machine-gun category, one up
    ASSERT_TRUE(room.asyncOperation);
    EXPECT_EQ(room.asyncOperation->sceneName, GetParam().scene);
    // The load is held for half a second, so the old scene is still active just before that and
    // the new one just after.
    w.Advance(0.45);
    EXPECT_EQ(w->ActiveSceneName(), "");  // read in the background, held back
    w.Advance(0.1);
    EXPECT_EQ(w->ActiveSceneName(), GetParam().scene);
    // The game state outlives the change of scene; it is the same object and not a new one.
    EXPECT_EQ(GlobalGameManager::Instance(*w), ggm);
}

INSTANTIATE_TEST_SUITE_P(Rooms, NextRoomTest,
                         ::testing::Values(NextRoomCase{true, "RoomThree"},
                                           NextRoomCase{false, "TutorialThree"}));

// Room 5 is the last of its level, so the room number stays and no scene is loaded, yet the played
// level is still counted and saved.
TEST_F(GameManagerTest, FinishingTheLastRoomOpensTheFinishScreenAndStays) {
    holder->TestRoomNumber = 5;
    GameManager& room = MakeRoom(3);
    w.Advance(1);
    room.PlayerOnFinish();
    EXPECT_TRUE(room._finishScreen->ActiveSelf());
    EXPECT_FALSE(room.asyncOperation);
    EXPECT_EQ(ggm->Room, 5);
    EXPECT_EQ(Saved<PlayerDataClass>("PlayerData").PlayedLevelCount, 1);
    w.Advance(1);
    EXPECT_EQ(w->ActiveSceneName(), "");
}

// The room number and the winning streak depend on the holder, while the count of played levels
// goes up without it.
TEST_F(GameManagerTest, WithoutASceneHolderTheRoomCountersStay) {
    w->Destroy(holder->GetGameObject());
    ggm->Room = 2;
    GameManager& room = MakeRoom(3);
    w.Advance(1);
    room.PlayerOnFinish();
    EXPECT_EQ(ggm->Room, 2);
    EXPECT_EQ(ggm->progressData.NoLoseRowCounter, 0);
    EXPECT_FALSE(room.asyncOperation);
    EXPECT_EQ(ggm->playerData.PlayedLevelCount, 1);
}

TEST_F(GameManagerTest, ARoomWithoutANextSceneSaysSoAndLoadsNothing) {
    holder->_level3Scenes.clear();  // and no room 1 scene to fall back on
    GameManager& room = MakeRoom(3);
    w.Advance(1);
    // Capturing begins after the setup, so only lines written by finishing the room are counted.
    test::LogCapture log;
    room.PlayerOnFinish();
    EXPECT_EQ(log.Count("GameManager: no scene is named for the next room"), 1u);
    EXPECT_FALSE(room.asyncOperation);
    w.Advance(1);
    EXPECT_EQ(w->ActiveSceneName(), "");
    EXPECT_EQ(GameManager::Instance(*w), &room);
}

TEST_F(GameManagerTest, GameOverOpensItsScreenWithASoundAndLogsTheExperience) {
    // Set before the room is made, because the logged total is worked out for level 3.
    holder->TestLevelNumber = 3;
    ggm->progressData.CollectedMoney = 25;
    ggm->progressData.CollectedExp = 30;
    GameManager& room = MakeRoom(3);
    w.Advance(1.2);
    test::LogCapture log;
    room.PlayerOnGameOver();
    EXPECT_TRUE(room._gameOverScreen->ActiveSelf());
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "sounds/over.wav");
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.45f);
    EXPECT_EQ(log.Count("Exp parts count on finish = 30"), 1u);
    EXPECT_EQ(log.Count("Expierence total = 96"), 1u);
}

TEST_F(GameManagerTest, ASecondPauseIsRefusedUntilTheGameContinues) {
    GameManager& room = MakeRoom(3);
    w.Frames(1);
    EXPECT_TRUE(room.PauseGame());
    EXPECT_FALSE(room.PauseGame());
    // Pausing leaves the world's time scale alone, so other code cannot tell a paused game by it.
    EXPECT_EQ(w->TimeScale(), 1);
    room.ContinueGame();
    EXPECT_TRUE(room.PauseGame());
}

// The ability screen is offered 0.5 s after the 1.4 s step, except in the guided tutorial.
class AbilityStepTest : public GameManagerTest, public ::testing::WithParamInterface<GameState> {};

TEST_P(AbilityStepTest, IsScheduledOutsideTheTutorial) {
    GameManager& room = MakeRoom(3, GetParam());
    // Just before the 1.4 s step it is still waiting; a tenth of a second later it has run. The
    // screen it schedules is then due at about 1.9 s, so outside the tutorial it must still be
    // pending.
    w.Advance(1.35);
    EXPECT_TRUE(room.IsInvoking("StartGameAbilityScreen"));
    w.Advance(0.1);
    EXPECT_FALSE(room.IsInvoking("StartGameAbilityScreen"));
    EXPECT_EQ(room.IsInvoking("EnableAbilityScreen"), GetParam() != GameState::Tutorial);
}

INSTANTIATE_TEST_SUITE_P(States, AbilityStepTest,
                         ::testing::Values(GameState::Default, GameState::Arena, GameState::Tutorial));

TEST_F(GameManagerTest, EachRoomStartsFromDefaultAbilities) {
    GameManager& room = MakeRoom(3);
    // Changed before the first frame, so the room's own start has to put the defaults back.
    room.AbilityData.DamageKoef = 3;
    w.Frames(1);
    EXPECT_EQ(room.AbilityData, AbilityClass());
}

TEST_F(GameManagerTest, TheBossPhraseEndsAfterFourAndAHalfSeconds) {
    GameManager& room = MakeRoom(3);
    w.Frames(1);
    room.ShowBossPhrase();
    // The check falls just before 4.5 s and the next just after, so a changed delay in either
    // direction fails.
    w.Advance(4.45);
    EXPECT_TRUE(room.IsInvoking("HideBossPhrase"));
    w.Advance(0.1);
    EXPECT_FALSE(room.IsInvoking("HideBossPhrase"));
}

TEST_F(GameManagerTest, TheCameraShowsTheBossTheDeathAndTheRevive) {
    GameManager& room = MakeRoom(3);
    auto& camera = w.Create("CameraRig").AddComponent<CameraControl>();
    w.Frames(1);
    room.ShowBossPhrase();
    EXPECT_EQ(camera.CameraState(), CameraStates::BossCamera);
    // Just past the length of the phrase, when the camera must have gone back to the player
    // without being told.
    w.Advance(4.55);
    EXPECT_EQ(camera.CameraState(), CameraStates::InGame);
    room.PlayerOnGameOver();
    EXPECT_EQ(camera.CameraState(), CameraStates::GameOver);
    room.RevivePlayer();
    EXPECT_EQ(camera.CameraState(), CameraStates::InGame);
}

// Three clicks must give one sound: the first comes too early, the second plays, and the third
// follows it at the same moment and is dropped.
TEST_F(GameManagerTest, ButtonClicksAskTheSoundThrottle) {
    GameManager& room = MakeRoom(3);
    w.Advance(0.5);
    room.ButtonClickSound();  // the first second is silent
    w.Advance(0.7);
    room.ButtonClickSound();
    room.ButtonClickSound();  // within 0.02 s of the last
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "sounds/click.wav");
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 1);
}

}  // namespace
}  // namespace game
