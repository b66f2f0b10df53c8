/*
 * Boots the game, writes the wanted progress into its global manager, then names the start scene
 * and runs frames until that scene should be active. Every failure is both reported to the running
 * test and returned as null.
 */
#include "support/authored_room.h"

#include <gtest/gtest.h>

#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"

namespace test {

game::GlobalGameManager* OpenAuthoredRoom(TestWorld& w, const std::string& scene, int32_t level, int32_t room,
                                          const std::function<void(game::GlobalGameManager&)>& before) {
    // Added before the boot scene loads, so the system is already there for its objects.
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    w->LoadScene("Boot");
    game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(*w);
    game::LevelHolder* holder = game::LevelHolder::Instance(*w);
    if (!ggm || !holder) {
        ADD_FAILURE() << "the boot scene holds no GlobalGameManager and LevelHolder";
        return nullptr;
    }
    ggm->progressData.Tutorial = true;
    // Level 0 leaves this false; any higher level sets it.
    ggm->playerData.TutorialFirstLevelsPassed = level > 0;
    ggm->playerData.TutorialCurrentLevel = room;
    ggm->Level = level;
    ggm->Room = room;
    // Runs after the defaults above, so it can override them.
    if (before) before(*ggm);
    holder->StartScene = scene;
    w.Frames(2);
    if (w->ActiveSceneName() != scene) {
        ADD_FAILURE() << scene << " did not open: the active scene is " << w->ActiveSceneName();
        return nullptr;
    }
    // Reports every scene error, not just the first; a single one is enough to return null.
    for (const std::string& error : w->SceneErrors()) ADD_FAILURE() << error;
    return w->SceneErrors().empty() ? ggm : nullptr;
}

}  // namespace test
