// Start of the application: records loaded or created, the weapon for the next room, the reminders,
// the sound throttle and the choice of the first scene, played on the real boot scene.

#include <gtest/gtest.h>

#include <fstream>

#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/core/log.h"
#include "platform/services/haptics.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_file_store.h"
#include "platform/storage/save_stores.h"
#include "platform/storage/storage_test_support.h"
#include "support/io_faults.h"
#include "support/test_world.h"

namespace game {
namespace {

// Tests write the saved state first and call Boot() after it, because the boot scene reads that
// state while it starts. Ints() and Files() open new stores on the world's data folder at each
// call, so after the boot they look at what reached the disk and not at the manager's fields.
class GameStartTest : public ::testing::Test {
protected:
    // Saved state written before the application starts.
    vt::IntStore Ints() { return vt::IntStore(w.data.Path() / vt::IntStore::kFileName); }
    vt::SaveFileStore Files() { return vt::SaveFileStore(w.data.Path()); }
    // Writes the InitWeapon marker, without which the start counts as a first run, together with
    // the switches and the position. An ASSERT here leaves this helper but not the test that
    // called it.
    void StoreReturningPlayer(int room, int level) {
        vt::IntStore ints = Ints();
        for (auto [k, v] :
             {std::pair{"InitWeapon", 1}, {"Vibrate", 1}, {"Sound", 1}, {"Room", room}, {"Level", level}})
            ASSERT_EQ(ints.SetInt(k, v), vt::WriteResult::Written);
    }
    // A player with money who has passed the tutorial: records a test can damage and find again.
    void StoreSomeProgress() {
        // Both values differ from the defaults, Money 0 and Tutorial false, so a test can tell a
        // loaded record from one that was replaced.
        PlayerDataClass player;
        player.Money = 4321;
        ProgressDataClass progress;
        progress.Tutorial = true;
        StoreRecords(player, progress);
    }
    // Writes the four records through the save store, so they have the format the game reads. The
    // armour is the default one, and so are the weapons unless the test passes its own.
    void StoreRecords(const PlayerDataClass& player, const ProgressDataClass& progress,
                      const WeaponDataClass& weapons = {}) {
        vt::SaveFileStore files = Files();
        for (auto [key, record] : {std::pair{"PlayerData", player.ToJson()},
                                   {"ProgressData", progress.ToJson()},
                                   {"WeaponData", weapons.ToJson()},
                                   {"ArmorData", ArmorDataClass().ToJson()}})
            ASSERT_EQ(files.Save(key, record), vt::WriteResult::Written) << key;
    }
    // Boots the real first scene; after one frame the holder's choice is in place.
    GlobalGameManager& Boot() {
        // The service has to be in the world before the scene loads, since the reminders are
        // scheduled during the start.
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        w->LoadScene("Boot");
        w.Frames(1);
        GlobalGameManager* ggm = GlobalGameManager::Instance(*w);
        EXPECT_NE(ggm, nullptr);
        return *ggm;
    }
    test::TestWorld w;
};

TEST_F(GameStartTest, FirstRunWritesTheKeysAndDefaultRecordsAndOpensTheTutorial) {
    GlobalGameManager& ggm = Boot();
    vt::IntStore ints = Ints();
    std::vector<int> values;
    // HasKey shows that a key was really written, which the value alone would not make plain for
    // the three that are expected to be 0. The numbers below follow the order of this list, so
    // Room is 1 and Level is 0.
    for (auto key :
         {"InitWeapon", "ComboRoomCounter", "ArmorLossRoomNumber", "Vibrate", "Sound", "Room", "Level"}) {
        ASSERT_TRUE(ints.HasKey(key)) << key;
        values.push_back(ints.GetInt(key));
    }
    EXPECT_EQ(values, (std::vector<int>{1, 0, 0, 1, 1, 1, 0}));
    for (auto key : {"PlayerData", "ProgressData", "WeaponData", "ArmorData"})
        EXPECT_TRUE(Files().HasKey(key)) << key;
    EXPECT_EQ(ggm.playerData, PlayerDataClass());
    EXPECT_TRUE(ggm.progressData.IsFirstLevel);
    ASSERT_TRUE(ggm.CurrentWeapon);
    // Compares addresses: the current weapon is the first pistol template itself, not a copy of
    // it.
    EXPECT_EQ(ggm.CurrentWeapon.Get(), ggm.Pistols[0].Get());
    EXPECT_EQ(ggm.CurrentWeapon->UpgradeLevel(), 1);
    EXPECT_EQ(w->ActiveSceneName(), "Tutorial");
    EXPECT_EQ(GlobalGameManager::Instance(*w), &ggm);  // survived the scene load
}

TEST_F(GameStartTest, SoundThrottleRefusesCloseRequestsAndTheFirstSecond) {
    GlobalGameManager& ggm = Boot();
    w.Frames(50);  // about 0.85 s
    EXPECT_FALSE(ggm.SoundIsReady());
    // Brings the clock to about 0.85 + 0.3 = 1.15 s, past the first second in which sounds are
    // refused.
    w.Advance(0.3);
    EXPECT_TRUE(ggm.SoundIsReady());
    EXPECT_FALSE(ggm.SoundIsReady());  // same moment: within 0.02 s
    w.Frames(1);
    EXPECT_FALSE(ggm.SoundIsReady());  // one frame later is still only 0.017 s
    w.Frames(1);
    // Two frames make about 0.034 s since the accepted request, which is over the 0.02 s limit.
    // The refused request one frame ago, only 0.017 s back, did not restart the wait.
    EXPECT_TRUE(ggm.SoundIsReady());
    // Vibration keeps its own time: the sound accepted at this same moment does not hold it back.
    // The next request comes 0.25 s later, inside the half second, and is refused.
    EXPECT_TRUE(ggm.VibrateIsReady());
    w.Advance(0.25);
    EXPECT_FALSE(ggm.VibrateIsReady());
}

// Taps and blows pulse the device through the haptics service, within the half-second throttle, and never
// for a player who switched vibration off.
class LightPulseTest : public GameStartTest, public ::testing::WithParamInterface<int> {};

TEST_P(LightPulseTest, ReachesTheDeviceWithinTheThrottleAndOnlyWithVibrationOn) {
    const int vibrate = GetParam();
    StoreReturningPlayer(1, 1);
    // Replaces the Vibrate value of 1 that the helper has just stored. It must happen before
    // Boot(), so that the manager starts with the switch under test.
    ASSERT_EQ(Ints().SetInt("Vibrate", vibrate), vt::WriteResult::Written);
    // The world owns the recorder, so the test keeps a reference to it for counting pulses later.
    auto& device = static_cast<vt::RecordingHaptics&>(
        w->AddSystem(std::make_unique<vt::Haptics>(std::make_unique<vt::RecordingHaptics>())).Service());
    GlobalGameManager& ggm = Boot();
    w.Advance(1);
    ggm.LightPulse();
    ggm.LightPulse();  // within 0.5 s: dropped
    w.Advance(0.6);
    ggm.LightPulse();
    // Of the three requests the first passes, the second falls at the same moment and is dropped,
    // and the third comes 0.6 s later and passes, which makes two. With vibration off the count
    // stays at zero.
    EXPECT_EQ(device.Pulses().size(), vibrate ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(VibrationOnAndOff, LightPulseTest, ::testing::Values(1, 0));

TEST_F(GameStartTest, SevenRemindersAreScheduledAtStart) {
    GlobalGameManager& ggm = Boot();
    (void)ggm;
    auto scheduled = w->System<vt::Notifications>().Service().Scheduled();
    ASSERT_EQ(scheduled.size(), 7u);
    EXPECT_EQ(scheduled[0].notification.title, "Vantorra");
    EXPECT_EQ(scheduled[0].notification.smallIcon, "vantorra");
    EXPECT_EQ(scheduled[0].notification.text, "Enemies are attacking! It's time to strike back!");
    // The first reminder is due one day after the start, at 86400 s, and the last after seven
    // days, at 604800 s. Indexes count from 0 while the custom data counts from 1, so entry 6
    // carries "Notification 7".
    EXPECT_DOUBLE_EQ(scheduled[0].notification.fireInSeconds, 24 * 3600.0);
    EXPECT_EQ(scheduled[6].notification.customData, "Notification 7");
    EXPECT_DOUBLE_EQ(scheduled[6].notification.fireInSeconds, 168 * 3600.0);
}

TEST_F(GameStartTest, DamagedRecordGivesDefaultsAndIsKeptAside) {
    StoreReturningPlayer(1, 2);
    StoreSomeProgress();
    w.data.Write("PlayerData.json", "{\"Money\": \"lots\"");  // truncated and wrongly typed
    GlobalGameManager& ggm = Boot();
    EXPECT_EQ(ggm.playerData.Money, 0);
    EXPECT_TRUE(ggm.progressData.Tutorial);  // the other records still load
    // The copy's name goes on after "corrupt-" with a part the test does not fix, so the folder is
    // searched by prefix.
    bool keptAside = false;
    for (auto& e : std::filesystem::directory_iterator(w.data.Path()))
        keptAside |= e.path().filename().string().starts_with("PlayerData.json.corrupt-");
    EXPECT_TRUE(keptAside);
}

TEST_F(GameStartTest, BytesAfterANulMakeEachRecordCorrupt) {
    StoreReturningPlayer(1, 2);
    StoreSomeProgress();
    const char* files[] = {"PlayerData.json", "ProgressData.json", "WeaponData.json", "ArmorData.json"};
    for (const char* file : files) {
        // The explicit length of 3 is needed: built from the bare literal, the string would end at
        // the NUL and nothing would be appended. Appending leaves the valid JSON in front, so a
        // reader that stopped at the NUL would wrongly accept the record.
        std::ofstream(w.data / file, std::ios::app | std::ios::binary) << std::string("\0{}", 3);
    }
    GlobalGameManager& ggm = Boot();
    // The stored values were 4321 and true, so 0 and false show that the defaults took their
    // place.
    EXPECT_EQ(ggm.playerData.Money, 0);
    EXPECT_FALSE(ggm.progressData.Tutorial);
    for (const char* file : files) EXPECT_EQ(vt::testing::CorruptCopiesOf(w.data / file).size(), 1u) << file;
}

// A file that could not be read at start: this run plays on defaults, and nothing it saves reaches the
// player's file.
struct UnreadableStartCase {
    const char* name;
    const char* file;
    int expectedMoney;  // the integer store failing still leaves the records to load
};

class IoFaultGameStartTest : public GameStartTest, public ::testing::WithParamInterface<UnreadableStartCase> {
protected:
    // Skipping in SetUp keeps the test body from running, as without the shim no read would fail
    // and the result would mean nothing.
    void SetUp() override {
        if (!test::IoFaults::ShimLoaded()) GTEST_SKIP() << test::IoFaults::kSkipReason;
    }
    test::IoFaults faults;
};

// The order matters: the files are written and their bytes remembered while reads still work, the
// fault covers the boot and the saves, and it is cleared before the file is read back for
// comparison.
TEST_P(IoFaultGameStartTest, AnUnreadableFileIsNeverSavedOver) {
    const UnreadableStartCase& c = GetParam();
    StoreReturningPlayer(3, 2);
    StoreSomeProgress();
    const std::string before = vt::testing::ReadAll(w.data / c.file);
    faults.FailReads(c.file);
    GlobalGameManager& ggm = Boot();
    EXPECT_EQ(ggm.playerData.Money, c.expectedMoney);
    ggm.playerData.Money = 5;
    ggm.SavePlayerData();
    ggm.Room = 4;
    // Goes through the world's own store, the one that was there when the read failed. A new store
    // from Ints() would not test whether the running game holds back its writes.
    w->System<vt::SaveStores>().Ints().SetInt("Room", 4);
    faults.Clear();
    EXPECT_EQ(vt::testing::ReadAll(w.data / c.file), before);
    // A file that could not be read is not treated as corrupt, so no copy is set aside either.
    EXPECT_TRUE(vt::testing::CorruptCopiesOf(w.data / c.file).empty());
}

// The last argument turns the case name into the end of the test name, as in
// "AnUnreadableFileIsNeverSavedOver/IntStore". GoogleTest needs these names to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Files, IoFaultGameStartTest,
                         ::testing::Values(UnreadableStartCase{"PlayerData", "PlayerData.json", 0},
                                           UnreadableStartCase{"IntStore", "int_store.json", 4321}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStartTest, RecordsFoundWithoutTheFirstRunMarkerAreKept) {
    PlayerDataClass player;
    player.Money = 999;
    // StoreReturningPlayer is left out on purpose, so the records exist while the InitWeapon
    // marker does not. The first-run path must then add the marker without putting defaults over
    // the 999.
    StoreRecords(player, ProgressDataClass());
    GlobalGameManager& ggm = Boot();  // no integer store: looks like a first run
    EXPECT_EQ(ggm.playerData.Money, 999);
    EXPECT_TRUE(Ints().HasKey("InitWeapon"));
}

// The first-scene choice, from the saved state of a returning player.
struct SceneCase {
    // The fields up to level are written to disk before the boot. The expected scene and room are
    // compared afterwards, and expectedRoom may differ from the stored room because the choice can
    // change it.
    const char* name;
    bool tutorial;
    bool tutorialLevelsPassed;
    int tutorialCurrentLevel;
    int room, level;
    const char* expectedScene;
    int expectedRoom;
};

class FirstSceneTest : public GameStartTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(FirstSceneTest, OpensTheRightScene) {
    const SceneCase& c = GetParam();
    StoreReturningPlayer(c.room, c.level);
    PlayerDataClass player;
    player.TutorialFirstLevelsPassed = c.tutorialLevelsPassed;
    player.TutorialCurrentLevel = c.tutorialCurrentLevel;
    ProgressDataClass progress;
    progress.Tutorial = c.tutorial;
    StoreRecords(player, progress);
    GlobalGameManager& ggm = Boot();
    EXPECT_EQ(w->ActiveSceneName(), c.expectedScene);
    EXPECT_EQ(ggm.Room, c.expectedRoom);
}

// An unfinished tutorial comes first. After it the current tutorial level picks both scene and
// room: 3 opens TutorialLevel3 and sets Room to 3 although 1 was stored, while 0 and 7 fall back
// to level 1. Once these levels are passed the 5 is ignored: room 1 opens the Hub even at level 4,
// and room 2 at level 4 opens Level4Room2.
INSTANTIATE_TEST_SUITE_P(
    Choices, FirstSceneTest,
    ::testing::Values(SceneCase{"TutorialNotDone", false, false, 0, 1, 0, "Tutorial", 1},
                      SceneCase{"TutorialLevel3", true, false, 3, 1, 0, "TutorialLevel3", 3},
                      SceneCase{"TutorialLevel0", true, false, 0, 1, 0, "TutorialLevel1", 1},
                      SceneCase{"TutorialLevel7", true, false, 7, 1, 0, "TutorialLevel1", 1},
                      SceneCase{"PassedRoom1", true, true, 5, 1, 4, "Hub", 1},
                      SceneCase{"PassedRoom2", true, true, 5, 2, 4, "Level4Room2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The weapon for the next room: the stored category's favourite, or the favourite pistol once the
// tutorial levels are passed.
struct WeaponCase {
    // expectedModel is an index from 0 into the template list, while the weapon's own WeaponNumber
    // counts from 1, so model 4 is number 5.
    const char* name;
    bool tutorialLevelsPassed;
    WeaponType expectedType;
    int expectedModel;
    int expectedLevel;
};

class WeaponChoiceTest : public GameStartTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponChoiceTest, TakesTheFavouriteAtItsUpgradeLevel) {
    const WeaponCase& c = GetParam();
    StoreReturningPlayer(1, 1);
    PlayerDataClass player;
    player.TutorialFirstLevelsPassed = c.tutorialLevelsPassed;
    ProgressDataClass progress;
    progress.Tutorial = true;
    // The stored category counts from 1, so 3 means index 2 of the favourites. That gives model 4
    // and, from uziLevels[4], level 7. With the tutorial levels passed, index 0 is used instead:
    // model 2 at level 3 from pistolLevels[2].
    progress.CurrentWeaponType = 3;
    WeaponDataClass weapons;
    weapons.favouriteWeapons[0] = 2;
    weapons.favouriteWeapons[2] = 4;
    weapons.pistolLevels[2] = 3;
    weapons.uziLevels[4] = 7;
    StoreRecords(player, progress, weapons);
    GlobalGameManager& ggm = Boot();
    ASSERT_TRUE(ggm.CurrentWeapon);
    EXPECT_EQ(ggm.CurrentWeapon.Get(),
              ggm.Templates(c.expectedType)[static_cast<size_t>(c.expectedModel)].Get());
    EXPECT_EQ(ggm.CurrentWeapon->Type, c.expectedType);
    EXPECT_EQ(ggm.CurrentWeapon->WeaponNumber, c.expectedModel + 1);
    EXPECT_EQ(ggm.CurrentWeapon->UpgradeLevel(), c.expectedLevel);
    // The choice is written back to the progress record, so the pistol case replaces the stored 3
    // with the pistol category.
    EXPECT_EQ(ggm.progressData.CurrentWeaponType, static_cast<int>(c.expectedType) + 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, WeaponChoiceTest,
                         ::testing::Values(WeaponCase{"StoredUzi", false, WeaponType::Semi, 4, 7},
                                           WeaponCase{"PistolAfterTutorialLevels", true, WeaponType::Pistol,
                                                      2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStartTest, CategoryOutsideOneToSixOrADamagedFavouriteLeavesTheWeaponUnset) {
    StoreReturningPlayer(1, 1);
    ProgressDataClass progress;
    progress.Tutorial = true;
    progress.CurrentWeaponType = 9;
    StoreRecords(PlayerDataClass(), progress);
    EXPECT_FALSE(Boot().CurrentWeapon);

    // The second half needs a world of its own, with its own data folder, so that the category 9
    // stored above plays no part in it.
    test::TestWorld other;
    WeaponDataClass weapons;
    weapons.favouriteWeapons[0] = 40;  // past the end of the pistol list
    vt::SaveFileStore(other.data.Path()).Save("WeaponData", weapons.ToJson());
    vt::IntStore(other.data.Path() / vt::IntStore::kFileName).SetInt("InitWeapon", 1);
    other->AddSystem(
        std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    // Capturing starts before the scene loads, because the weapon is chosen during the load: the
    // checks below run without a single frame.
    test::LogCapture log;
    other->LoadScene("Boot");
    GlobalGameManager* otherManager = GlobalGameManager::Instance(*other);
    ASSERT_NE(otherManager, nullptr);
    EXPECT_EQ(&otherManager->GetWorld(), &*other);
    EXPECT_EQ(otherManager->weaponData.favouriteWeapons[0], 40);  // the damaged record was read
    EXPECT_FALSE(otherManager->CurrentWeapon);
    EXPECT_EQ(log.Count("no weapon template 40 in category 0"), 1u);
}

// A manager and a holder in another world (a test, a tool, a scene preview) are not copies of these.
TEST_F(GameStartTest, EachWorldKeepsItsOwnManagerAndHolder) {
    GlobalGameManager& ggm = Boot();
    test::TestWorld other;
    other->AddSystem(
        std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    auto& otherManager = other.Create("Manager").AddComponent<GlobalGameManager>();
    auto& otherHolder = other.Create("Holder").AddComponent<LevelHolder>();
    // Being active shows that neither was taken for a duplicate, since a second holder in the same
    // world switches its object off.
    EXPECT_TRUE(otherManager.GetGameObject().ActiveSelf());
    EXPECT_TRUE(otherHolder.GetGameObject().ActiveSelf());
    EXPECT_EQ(GlobalGameManager::Instance(*other), &otherManager);
    EXPECT_EQ(LevelHolder::Instance(*other), &otherHolder);
    EXPECT_EQ(GlobalGameManager::Instance(*w), &ggm);
    EXPECT_NE(LevelHolder::Instance(*w), nullptr);
}

TEST(LevelHolderTest, RoomScenesCycleThroughTheirLists) {
    test::TestWorld w;
    auto& holder = w.Create("Holder").AddComponent<LevelHolder>();
    holder._level1Scenes = {"A1", "A2", "A3", "A4", "A5"};
    holder._level3Scenes = {"C1", "C2"};
    struct Case {
        int room, level;
        std::string expected;
    };
    // The level counts from 1 and wraps at the end of the list: level 7 with five scenes gives (7
    // - 1) % 5 = 1, which is A2, and level 4 with two gives 3 % 2 = 1, which is C2. Rooms 0 and 6
    // have no list and get the first scene of room 1 whatever the level, so level 3 gives A1 and
    // not A3.
    for (const Case& c : {Case{1, 1, "A1"}, Case{1, 5, "A5"}, Case{1, 6, "A1"}, Case{1, 7, "A2"},
                          Case{3, 4, "C2"}, Case{3, 3, "C1"}, Case{0, 3, "A1"}, Case{6, 2, "A1"}}) {
        EXPECT_EQ(holder.GetGameSceneName(c.room, c.level), c.expected) << c.room << ":" << c.level;
    }
    holder._tutorialLevel1Scene = "T1";
    holder._tutorialLevel4Scene = "T4";
    EXPECT_EQ(holder.GetTutorialSceneName(4), "T4");
    // A number with no tutorial scene of its own falls back to the first one.
    EXPECT_EQ(holder.GetTutorialSceneName(0), "T1");
}

TEST(LevelHolderTest, TestHolderForcesLevelAndRoomAndLoadsNothing) {
    test::TestWorld w;
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    auto& ggm = w.Create("Manager").AddComponent<GlobalGameManager>();
    auto& holder = w.Create("Holder").AddComponent<LevelHolder>();
    // These fields are set after AddComponent and before the first frame, so the holder must not
    // read them until frames run.
    holder.IsTestLevelHolder = true;
    holder.TestLevelNumber = 2;
    holder.TestRoomNumber = 4;
    w.Frames(2);
    EXPECT_EQ(ggm.Level, 2);
    EXPECT_EQ(ggm.Room, 4);
    // The empty name shows that the holder passed on its numbers without going on to choose a
    // scene.
    EXPECT_EQ(w->ActiveSceneName(), "");
}

TEST(LevelHolderTest, SecondHolderDeactivatesItselfAndSwitchesTheLogOff) {
    test::TestWorld w;
    // The log switch is shared by the whole process. It is turned on here so that the check below
    // sees a real change, and again at the end so that later tests can still log.
    vt::Log::SetEnabled(true);
    auto& first = w.Create("First").AddComponent<LevelHolder>();
    // Keeps the game object rather than the component, since it is the object that gets
    // deactivated. That happens within AddComponent, before any frame.
    auto& second = w.Create("Second");
    second.AddComponent<LevelHolder>();
    EXPECT_EQ(LevelHolder::Instance(*w), &first);
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_FALSE(vt::Log::Enabled());
    vt::Log::SetEnabled(true);
}

}  // namespace
}  // namespace game
