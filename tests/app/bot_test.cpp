// The bot plays the first authored room through the joystick from the boot scene, with a player past
// the tutorial on level 1: it clears the room, walks through the door and reports the room in one line;
// the same seed gives the same line.

#include "app/bot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace {

std::string PlayFirstRoom(uint64_t seed) {
    test::TestWorld w(VANTORRA_CONTENT_DIR, seed);
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    w->GetInput().SetScreenSize({540, 960});
    w->LoadScene("Boot");
    game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(*w);
    ggm->progressData.Tutorial = true;
    ggm->playerData.TutorialFirstLevelsPassed = true;
    ggm->Level = 1;
    ggm->Room = 1;
    game::LevelHolder::Instance(*w)->StartScene = "Level1Room1";
    std::FILE* out = std::tmpfile();
    app::Bot bot(*w, out);
    app::Bot::Play(*w, 25, &bot);  // the first room takes under 20 s, the second longer than the rest
    std::rewind(out);
    std::string lines;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) lines += buffer;
    std::fclose(out);
    EXPECT_EQ(w->ActiveSceneName(), "Level1Room2");
    return lines;
}

TEST(Bot, ClearsTheFirstRoomAndReportsIt) {
    const std::string lines = PlayFirstRoom(1);
    EXPECT_EQ(lines.rfind("room Level1Room1 cleared time=", 0), 0u) << lines;
    EXPECT_NE(lines.find(" kills=3/3 "), std::string::npos) << lines;
    EXPECT_NE(lines.find(" deaths=0"), std::string::npos) << lines;
    EXPECT_EQ(PlayFirstRoom(1), lines);  // the same seed plays the same game
}

}  // namespace
