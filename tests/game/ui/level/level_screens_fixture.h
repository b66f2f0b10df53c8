#pragma once
// The level screens as the rooms hold them (the authored prefab), beside the boot scene's game state and
// scene holder built in code and a room controller; a test opens a screen and plays time forward.

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/ui/level/finish_screen.h"
#include "game/ui/level/game_over_screen.h"
#include "game/ui/level/new_items_panel.h"
#include "game/ui/level/new_level_window.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/save_file_store.h"
#include "platform/storage/save_stores.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace game {

class LevelScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        holder = &w.Create("LevelHolder").AddComponent<LevelHolder>();
        holder->IsHubHolder = true;  // loads nothing at start
        holder->_level3Scenes = {"Level1Room3"};
        holder->_tutorialLevel3Scene = "TutorialLevel3";
        vt::Log::SetEnabled(true);  // the holder switches the log off for the process
        ggm->Level = 1;
        ggm->Room = 3;
        room = &w.Create("GameManager").AddComponent<GameManager>();
        prefab = w->GetAssets().LoadPrefab("prefabs/ui/level_screens.json");
        ASSERT_NE(prefab, nullptr);
        screens = &w->Instantiate(*prefab);
        finishObject = Child("FinishScreen");
        gameOverObject = Child("GameOverScreen");
        window = Child("NewLevelWindow")->GetComponent<NewLevelWindow>();
        w.Advance(1);  // past the level window's first half second of ignored presses
    }
    void TearDown() override { vt::Log::SetEnabled(true); }

    vt::GameObject* Child(const std::string& path) const {
        vt::GameObject* child = screens->Find(path);
        EXPECT_NE(child, nullptr) << path;
        return child;
    }
    // The screen as the room opens it: its object switched on, then the rewards handed over.
    FinishScreen& OpenFinish(RoomRewards rewards) {
        finishObject->SetActive(true);
        FinishScreen& screen = *finishObject->GetComponent<FinishScreen>();
        screen.InitFinishPanel(rewards);
        return screen;
    }
    GameOverScreen& OpenGameOver(RoomRewards rewards) {
        gameOverObject->SetActive(true);
        GameOverScreen& screen = *gameOverObject->GetComponent<GameOverScreen>();
        screen.InitGameOverPanel(rewards);
        return screen;
    }
    void SetPlayer(int32_t level, int32_t experience) {
        ggm->playerData.PlayerLevel = level;
        ggm->playerData.Expierence = experience;
    }
    // Where the layout puts a part on screen.
    vt::Vec3 Designed(const std::string& path) const {
        return prefab->Find(path)->GetTransform().LocalPosition();
    }
    vt::Vec3 Position(const std::string& path) const { return Child(path)->GetTransform().LocalPosition(); }
    const std::string& TextOf(const std::string& path) const {
        return Child(path)->GetComponent<vt::Text>()->text;
    }
    float Fill(const std::string& screen) const {
        return Child(screen + "/LevelProgressPanel/Bar/Filler")->GetComponent<vt::Image>()->fillAmount;
    }

    PlayerDataClass SavedPlayer() {
        PlayerDataClass record;
        vt::SaveFileStore(w.data.Path()).Load("PlayerData", [&](const nlohmann::json& j) {
            record = PlayerDataClass::FromJson(j);
        });
        return record;
    }
    ProgressDataClass SavedProgress() {
        ProgressDataClass record;
        vt::SaveFileStore(w.data.Path()).Load("ProgressData", [&](const nlohmann::json& j) {
            record = ProgressDataClass::FromJson(j);
        });
        return record;
    }
    int32_t StoredInt(const char* key) { return w->System<vt::SaveStores>().Ints().GetInt(key, -1); }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    LevelHolder* holder = nullptr;
    GameManager* room = nullptr;
    vt::GameObject* prefab = nullptr;
    vt::GameObject* screens = nullptr;
    vt::GameObject* finishObject = nullptr;
    vt::GameObject* gameOverObject = nullptr;
    NewLevelWindow* window = nullptr;
};

}  // namespace game
