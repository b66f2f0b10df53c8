// The bot plays authored rooms through the joystick from the boot scene, with a player past the
// tutorial on level 1: it clears the first room, walks through the door and reports the room in one
// line (the same seed gives the same line), and it wins the boss room whatever the seed draws, hurt but
// alive.

#include "app/bot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/abilities/abilities_holder.h"
#include "game/abilities/ability_button.h"
#include "game/abilities/ability_screen.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace {

struct Played {
    std::string lines;
    std::string sceneAfter;
    int32_t level = 0, room = 0;
    bool tutorialLevelsPassed = false;
    int32_t collectedMoney = 0;    // money pickups banked by the rooms played
    game::AbilityClass abilities;  // the holder's record at the end
    std::vector<int32_t> offered;  // what the ability screen's buttons drew, hero, fight, enemy
    int32_t firstPistolLevel = 0, armourLevel = 0;
    bool toursPassed = false;
    std::map<std::string, std::vector<nlohmann::ordered_json>>
        analytics;  // each service's file, line by line
};

// Where the saved progress stands: past the guided tutorial and both hub tours, on `level` and `room`
// (or a brand-new save); the scene to open, or the one the progress opens when empty.
struct Start {
    int32_t level = 1;
    int32_t room = 1;
    std::string scene;
    std::optional<uint64_t> botSeed;
    int levels = 1;
    bool brandNew = false;
    std::optional<float> health;  // the soldier's health carried in, without armour
};

Played Play(const Start& start, uint64_t seed, double seconds) {
    test::TestWorld w(VANTORRA_CONTENT_DIR, seed);
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    w->GetInput().SetScreenSize({540, 960});
    w->LoadScene("Boot");
    game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(*w);
    if (!start.brandNew) {
        ggm->progressData.Tutorial = true;
        ggm->playerData.TutorialFirstLevelsPassed = start.level > 0;
        ggm->playerData.TutorialHubPassed1 = ggm->playerData.TutorialHubPassed2 = true;
        ggm->playerData.TutorialCurrentLevel = start.room;
        ggm->Level = start.level;
        ggm->Room = start.room;
    }
    if (start.health) {
        ggm->progressData.IsFirstLevel = false;
        ggm->progressData.CurrentHealth = *start.health;
        for (float& part : ggm->progressData.CurrentShieldParts) part = 0;
    }
    game::LevelHolder* holder = game::LevelHolder::Instance(*w);
    if (!start.scene.empty()) holder->StartScene = start.scene;
    std::FILE* out = std::tmpfile();
    app::Bot bot(*w, out, start.botSeed, start.levels);
    app::Bot::Play(*w, seconds, &bot);
    std::rewind(out);
    Played played;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) played.lines += buffer;
    std::fclose(out);
    played.sceneAfter = w->ActiveSceneName();
    played.level = ggm->Level;
    played.room = ggm->Room;
    played.tutorialLevelsPassed = ggm->playerData.TutorialFirstLevelsPassed;
    played.collectedMoney = ggm->progressData.CollectedMoney;
    played.firstPistolLevel = ggm->weaponData.pistolLevels[0];
    played.toursPassed = ggm->playerData.TutorialHubPassed1 && ggm->playerData.TutorialHubPassed2;
    played.armourLevel = ggm->armorData.TotalArmorLevel;
    if (const auto* abilities = game::AbilitiesHolder::Instance(*w))
        played.abilities = abilities->AbilityData;
    if (const auto* screen = game::AbilityScreen::Instance(*w))
        for (const auto& button : screen->_buttons) played.offered.push_back(button->CurrentAbilityNumber());
    // Each frame writes the lines of the frame before: one more frame and the files hold the whole run.
    w.Frames(1);
    for (const char* service : {"metrics", "progression", "event_log"}) {
        std::ifstream file(w.data.Path() / "analytics" / (std::string(service) + ".jsonl"));
        for (std::string line; std::getline(file, line);)
            played.analytics[service].push_back(nlohmann::ordered_json::parse(line));
    }
    return played;
}

Played PlayRoom(const std::string& scene, int32_t room, uint64_t seed, double seconds) {
    return Play({.level = 1, .room = room, .scene = scene}, seed, seconds);
}

TEST(Bot, ClearsTheFirstRoomAndReportsIt) {
    // The first room takes under 30 s, the second longer than the rest.
    const Played played = PlayRoom("Level1Room1", 1, 1, 30);
    EXPECT_EQ(played.sceneAfter, "Level1Room2");
    EXPECT_EQ(played.lines.rfind("room Level1Room1 cleared time=", 0), 0u) << played.lines;
    EXPECT_NE(played.lines.find(" kills=3/3 "), std::string::npos) << played.lines;
    EXPECT_NE(played.lines.find(" deaths=0"), std::string::npos) << played.lines;
    EXPECT_EQ(PlayRoom("Level1Room1", 1, 1, 30).lines, played.lines);  // the same seed plays the same game
}

// The groups whose abilities were taken (0 hero, 1 fight, 2 enemy) and how many in all.
std::pair<std::set<int>, int> Taken(const game::AbilityClass& a) {
    std::pair<std::set<int>, int> taken;
    const game::AbilityClass::TakenArray* groups[] = {&a.heroAbilityArray, &a.fightAbilityArray,
                                                      &a.enemyAbilityArray};
    for (int g = 0; g < 3; ++g)
        for (int32_t mark : *groups[g])
            if (mark > 0) taken.first.insert(g), ++taken.second;
    return taken;
}

// On the ability screen the bot takes one ability and plays on: the first offered, or with a seed of its
// own one drawn from its own generator, which leaves the game's draws (the offers) as they were.
TEST(Bot, TakesOneAbilityOnTheAbilityScreen) {
    const Played first = Play({.level = 1, .room = 2, .scene = "Level1Room2"}, 1, 8);
    ASSERT_EQ(first.offered.size(), 3u);
    EXPECT_EQ(first.abilities.heroAbilityArray[static_cast<size_t>(first.offered[0])], 1);
    EXPECT_EQ(Taken(first.abilities).second, 1);
    std::set<int> groups;
    for (uint64_t botSeed = 1; botSeed <= 6; ++botSeed) {
        const Played drawn = Play({.level = 1, .room = 2, .scene = "Level1Room2", .botSeed = botSeed}, 1, 8);
        EXPECT_EQ(drawn.offered, first.offered);
        const auto [taken, count] = Taken(drawn.abilities);
        EXPECT_EQ(count, 1);
        groups.insert(taken.begin(), taken.end());
    }
    EXPECT_GT(groups.size(), 1u);
}

// The damage the soldier took, from the room's line.
float Damage(const std::string& line) {
    const size_t at = line.find(" damage=");
    return at == std::string::npos ? -1 : std::stof(line.substr(at + 8));
}

class BotInTheBossRoom : public testing::TestWithParam<uint64_t> {};

// The boss and its two guards are a fair fight for the level-1 pistol: won, but not for free. The bot
// then takes the level-up reward on the finish screen, watches the video that doubles the finish
// reward and leaves for the hub: the first level pays 2000 twice and 240 experience, which from level 1
// is one level up (100) and its reward of 500.
TEST_P(BotInTheBossRoom, WinsHurtButAliveAndLeavesForTheHub) {
    const Played played = PlayRoom("Level1Room5", 5, GetParam(), 90);
    EXPECT_EQ(played.lines.rfind("room Level1Room5 cleared time=", 0), 0u) << played.lines;
    EXPECT_NE(played.lines.find(" kills=3/3 "), std::string::npos) << played.lines;
    EXPECT_GT(Damage(played.lines), 0) << played.lines;
    EXPECT_NE(played.lines.find("\nlevel 1 finished money=4500 exp=240 player_level=2 ads=1\n"),
              std::string::npos)
        << played.lines;
    EXPECT_EQ(played.sceneAfter, "Hub");
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotInTheBossRoom, testing::Range<uint64_t>(1, 11));

// A player past the guided tutorial on level 0 plays the five tutorial levels from where the progress
// starts; their finish pays 1000, twice through the video, and 120 experience (one level up from level 1),
// and the first regular level waits, stored, for the hub's play button.
TEST(Bot, PlaysTheTutorialLevelsToTheHub) {
    const Played played = Play({.level = 0, .room = 1}, 1, 600);
    for (int room = 1; room <= 5; ++room) {
        const std::string line = "room TutorialLevel" + std::to_string(room) + " cleared ";
        EXPECT_NE(played.lines.find(line), std::string::npos) << line << " in\n" << played.lines;
    }
    EXPECT_NE(played.lines.find("\nlevel 0 finished money=2000 exp=120 player_level=2 ads=1\n"),
              std::string::npos)
        << played.lines;
    EXPECT_EQ(played.sceneAfter, "Hub");
    EXPECT_EQ(played.level, 1);
    EXPECT_EQ(played.room, 1);
    EXPECT_TRUE(played.tutorialLevelsPassed);
}

// The first level played room by room from its first room (a death restarts its room): five rooms, then
// the finish screen, which pays the first level's fixed 2000 and 240 experience, and more money for any
// player level gained (a death on the way may have paid experience already).
TEST(Bot, PlaysTheFirstLevelToTheHub) {
    const Played played = Play({.level = 1, .room = 1, .scene = "Level1Room1"}, 1, 900);
    for (int room = 1; room <= 5; ++room) {
        const std::string line = "room Level1Room" + std::to_string(room) + " cleared ";
        EXPECT_NE(played.lines.find(line), std::string::npos) << line << " in\n" << played.lines;
    }
    const size_t at = played.lines.find("\nlevel 1 finished money=");
    ASSERT_NE(at, std::string::npos) << played.lines;
    EXPECT_GE(std::stoi(played.lines.substr(at + 24)), 2000) << played.lines;
    EXPECT_NE(played.lines.find(" exp=240 player_level=", at), std::string::npos) << played.lines;
    // Seventeen bandits drop three money pickups each; the bot picks a good share up between fights.
    EXPECT_GE(played.collectedMoney, 15);
    EXPECT_EQ(played.sceneAfter, "Hub");
    EXPECT_EQ(played.level, 2);
    EXPECT_EQ(played.room, 1);
}

// Two levels from the first level's boss room: its finish leaves for the hub, where the money goes into
// the held pistol's upgrades and then the armour, and whose play button starts the second level's first
// room; the second level ends in the hub again, with the records on level 3.
TEST(Bot, PlaysOnThroughTheHub) {
    const Played played = Play({.level = 1, .room = 5, .scene = "Level1Room5", .levels = 2}, 1, 900);
    EXPECT_NE(played.lines.find("level 1 finished "), std::string::npos) << played.lines;
    const std::string spent = "hub weapon=Pistol1 level=" + std::to_string(played.firstPistolLevel) + " (+" +
                              std::to_string(played.firstPistolLevel - 1) +
                              ") armour=" + std::to_string(played.armourLevel);
    EXPECT_GT(played.firstPistolLevel, 1);
    EXPECT_NE(played.lines.find(spent), std::string::npos) << played.lines;
    EXPECT_NE(played.lines.find("room Level2Room1 cleared "), std::string::npos) << played.lines;
    EXPECT_NE(played.lines.find("level 2 finished "), std::string::npos) << played.lines;
    EXPECT_EQ(played.sceneAfter, "Hub");
    EXPECT_EQ(played.level, 3);
    EXPECT_EQ(played.room, 1);
}

// A brand-new save's whole first run: the guided lesson step by step, the five tutorial levels, the first
// hub tour, the first level to its finish and the second hub tour, whose play button opens level 2.
TEST(Bot, PlaysTheFirstRunFromABrandNewSave) {
    const Played played = Play({.levels = 2, .brandNew = true}, 1, 3000);
    std::string expected;
    for (const char* step :
         {"1 Move", "2 Melee", "3 GetWeapon", "4 Shoot", "5 Reload", "6 Health", "7 ShootThree", "8 Finish"})
        expected += std::string("tutorial step ") + step + "\n";
    expected += "room Tutorial cleared ";
    EXPECT_EQ(played.lines.rfind(expected, 0), 0u) << played.lines;
    std::vector<std::string> order;
    for (int room = 1; room <= 5; ++room)
        order.push_back("room TutorialLevel" + std::to_string(room) + " cleared ");
    order.push_back("level 0 finished ");
    for (const char* step : {"GoToWeapon", "SwipePistol", "BuyPistol", "UpgradePistol", "Favourite",
                             "BackButtonFromPistol", "PlayButton"})
        order.push_back(std::string("hub tour step ") + step + "\n");
    order.push_back("room Level1Room5 cleared ");
    order.push_back("level 1 finished ");
    for (const char* step :
         {"GoToWeaponToBuyShotgun", "SwipeToShotguns", "UpgradeShotgun", "BackButtonFromShotguns",
          "GoToCharacter", "UpgradeArmor", "BackButtonFromCharacter", "PlayButton2"})
        order.push_back(std::string("hub tour step ") + step + "\n");
    size_t at = 0;
    for (const std::string& line : order) {
        at = played.lines.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in order in\n" << played.lines;
    }
    EXPECT_TRUE(played.toursPassed);
    EXPECT_EQ(played.sceneAfter, "Level2Room1");
}

// The boss room played by the bot, as the three analytics services' files record it: the room's start
// and win, the level gained, and the video that doubled the finish reward, each in the shape its
// service takes, in order. Room 5 of level 1 is level number 10, progression "010".
TEST(Bot, ABossRoomWritesItsEventsToTheThreeServices) {
    const Played played = Play({.level = 1, .room = 5, .scene = "Level1Room5"}, 1, 120);
    struct Expected {
        const char* service;
        const char* kind;
        const char* name;
        nlohmann::json fields;  // the keys checked, with their values
    };
    const nlohmann::json levelMap = {
        {"level_number", 10},    {"level_name", "Level1Room5"}, {"level_diff", "normal"}, {"level_loop", 1},
        {"level_random", false}, {"level_type", "boss"},        {"game_mode", "classic"}};
    nlohmann::json won = levelMap;
    won["result"] = "win";
    const auto ad = [](const char* result) {
        return nlohmann::json{{"ad_type", "rewarded"}, {"placement", "FinishX2Reward"}, {"result", result}};
    };
    const std::vector<Expected> table = {
        {"metrics", "event", "level_start", levelMap},
        {"metrics", "event", "level_finish", won},
        {"metrics", "event", "level_up", {{"level", 2}}},
        {"metrics", "event", "video_ads_available", ad("success")},
        {"metrics", "event", "video_ads_watch", ad("watched")},
        {"progression", "progression", "010", {{"status", "start"}}},
        {"progression", "progression", "010", {{"status", "complete"}}},
        {"progression", "design", "level_up", {{"value", 2}}},
        {"progression", "ad", "show", {{"type", "rewarded_video"}, {"placement", "FinishX2Reward"}}},
        {"progression",
         "ad",
         "reward_received",
         {{"type", "rewarded_video"}, {"placement", "FinishX2Reward"}}},
        {"event_log", "event", "StartLevel", {{"Level", 10}}},
        {"event_log", "event", "CompleteLevel", {{"Level", 10}}},
        {"event_log", "event", "level_up", {{"level", 2}}},
        {"event_log", "event", "AD", ad("success")},
        {"event_log", "event", "AD", ad("watched")},
    };
    std::map<std::string, size_t> next;
    for (const Expected& e : table) {
        SCOPED_TRACE(std::string(e.service) + " " + e.name);
        const std::vector<nlohmann::ordered_json>& lines = played.analytics.at(e.service);
        size_t& i = next[e.service];
        ASSERT_LT(i, lines.size());
        const nlohmann::ordered_json& line = lines[i++];
        EXPECT_EQ(line["kind"], e.kind);
        EXPECT_EQ(line["name"], e.name);
        const nlohmann::ordered_json& fields = line.contains("fields") ? line["fields"] : line;
        for (const auto& [key, value] : e.fields.items())
            EXPECT_EQ(nlohmann::json(fields[key]), value) << key;
    }
    // The level map's keys go out in their fixed order, the result last.
    std::vector<std::string> keys;
    for (const auto& [key, value] : played.analytics.at("metrics").at(1)["fields"].items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level_number", "level_name", "level_count", "level_diff",
                                        "level_loop", "level_random", "level_type", "game_mode", "result"}));
    for (const auto& [service, lines] : played.analytics) EXPECT_EQ(next[service], lines.size()) << service;
}

// Weak and unarmoured in the boss room, the bot dies at once: the first death in the level it asks for a
// revive and watches the video, which brings the soldier back in the same room; a second death it
// restarts the room, which it then wins.
TEST(Bot, IsRevivedByAVideoOnItsFirstDeathAndRestartsAfterTheNext) {
    const Played played = Play({.level = 1, .room = 5, .scene = "Level1Room5", .health = 0.3f}, 1, 200);
    const size_t first = played.lines.find("room Level1Room5 died ");
    ASSERT_NE(first, std::string::npos) << played.lines;
    const size_t second = played.lines.find("room Level1Room5 died ", first + 1);
    ASSERT_NE(second, std::string::npos) << played.lines;
    EXPECT_NE(played.lines.find("room Level1Room5 cleared ", second), std::string::npos) << played.lines;
    std::vector<std::string> revive;
    for (const nlohmann::ordered_json& line : played.analytics.at("metrics"))
        if (line["fields"].value("placement", "") == "Revive") revive.push_back(line["fields"]["result"]);
    EXPECT_EQ(revive, (std::vector<std::string>{"success", "watched"}));
}

}  // namespace
