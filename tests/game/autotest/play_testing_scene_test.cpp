// The authored play-testing room played from the boot scene: the soldier walks to the enemies with the
// weapon under test, every attempt ends in a line of the result file and a fresh start of the room, and
// the enemies' armour rises after every block.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/autotest/auto_training_controller.h"
#include "game/autotest/player_nav_mesh_test_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/state/level_holder.h"
#include "game/weapons/weapon.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace game {
namespace {

std::vector<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream text(line);
        for (std::string field; std::getline(text, field, ',');) fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

TEST(PlayTestingScene, PlaysAttemptAfterAttemptWritingALineForEach) {
    test::TestWorld w;
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    w->LoadScene("Boot");
    LevelHolder::Instance(*w)->StartScene = "ArenaPlayTest";
    w.Frames(1);
    vt::Ref<AutoTrainingController> controller = AutoTrainingController::Instance(*w);
    ASSERT_TRUE(controller);
    controller->OutputFilename = (w.data / "results.csv").string();
    controller->TryCount = 2;
    std::string problem;
    ASSERT_TRUE(controller->OpenWriter(problem)) << problem;

    w.Advance(3);
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(*w);
    ASSERT_TRUE(shot && shot->MyWeapon);
    EXPECT_EQ(shot->MyWeapon->Type, WeaponType::Semi);
    EXPECT_EQ(shot->MyWeapon->WeaponNumber, 6);
    // On its way to the nearest enemy.
    EXPECT_NE(PlayerNavMeshTestSystem::Instance(*w)->CurrentTargetEnemy(), nullptr);
    EXPECT_GT(PlayerMovement::Instance(*w)->GetTransform().Position().z, 1);

    for (int frames = 0; controller && controller->TrainingCounter < 3 && frames < 60 * 900; ++frames)
        w.Frames(1);
    ASSERT_TRUE(controller);
    controller->CloseWriter();
    const auto lines = ReadLines(w.data / "results.csv");
    ASSERT_EQ(lines.size(), 3u);
    const char* armour[] = {"0", "0", "1"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& f = lines[i];
        ASSERT_EQ(f.size(), 9u);
        EXPECT_EQ(f[0], "Uzi6");
        EXPECT_EQ(f[3], "3");
        EXPECT_EQ(f[4], "10");
        EXPECT_EQ(f[5], armour[i]);
        const int kills = std::stoi(f[2]), shots = std::stoi(f[6]), hits = std::stoi(f[7]);
        // A won attempt killed every enemy; shots were fired and no more hits than shots were counted.
        EXPECT_EQ(f[1] == "False", kills == 3);
        EXPECT_GT(shots, 0);
        EXPECT_GT(hits, 0);
        EXPECT_LE(hits, shots);
    }
    EXPECT_EQ(w->ActiveSceneName(), "ArenaPlayTest");
}

}  // namespace
}  // namespace game
