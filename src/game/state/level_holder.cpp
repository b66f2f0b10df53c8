/*
 * Picks the opening scene from the stored progress and maps room and level numbers to scene names.
 * Awake settles which holder the world keeps; Start then checks the overrides in a fixed order,
 * from StartScene through the scene-kind flags to the saved progress, and loads at most one scene.
 * Level and Room live in GlobalGameManager: Start reads them to resume a run, and writes them for
 * a test holder or a tutorial level.
 */
#include "game/state/level_holder.h"

#include "game/state/global_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace game {

VT_REFLECT(LevelHolder) {
    type.Field("_tutorialLevel1Scene", &LevelHolder::_tutorialLevel1Scene)
        .Field("_tutorialLevel2Scene", &LevelHolder::_tutorialLevel2Scene)
        .Field("_tutorialLevel3Scene", &LevelHolder::_tutorialLevel3Scene)
        .Field("_tutorialLevel4Scene", &LevelHolder::_tutorialLevel4Scene)
        .Field("_tutorialLevel5Scene", &LevelHolder::_tutorialLevel5Scene)
        .Field("_level1Scenes", &LevelHolder::_level1Scenes)
        .Field("_level2Scenes", &LevelHolder::_level2Scenes)
        .Field("_level3Scenes", &LevelHolder::_level3Scenes)
        .Field("_level4Scenes", &LevelHolder::_level4Scenes)
        .Field("_level5Scenes", &LevelHolder::_level5Scenes)
        .Field("IsVisualScene", &LevelHolder::IsVisualScene)
        .Field("IsTestLevelHolder", &LevelHolder::IsTestLevelHolder)
        .Field("IsHubHolder", &LevelHolder::IsHubHolder)
        .Field("TestLevelNumber", &LevelHolder::TestLevelNumber)
        .Field("TestRoomNumber", &LevelHolder::TestRoomNumber);
}

void LevelHolder::Awake() {
    vt::Log::Debug("Level holder awake");
    if (!GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst)) {
        GetGameObject().SetActive(false);
        return;
    }
    // Reached only by the holder that registered; a duplicate has returned above, so repeated
    // loads of its scene don't pile up persistent copies.
    GetWorld().DontDestroyOnLoad(GetGameObject());
    vt::Log::SetEnabled(false);
}

std::string LevelHolder::GetGameSceneName(int room, int level) const {
    // The lists are named after levels but picked by room: room 3 reads _level3Scenes, and the
    // level chooses the entry inside it.
    const std::vector<std::string>* lists[] = {&_level1Scenes, &_level2Scenes, &_level3Scenes, &_level4Scenes,
                                               &_level5Scenes};
    const std::vector<std::string>& fallback = _level1Scenes;
    // Checked before the table is indexed with room - 1. The result is an empty string when room 1
    // has no scenes either.
    if (room < 1 || room > 5) return fallback.empty() ? std::string() : fallback[0];
    const std::vector<std::string>& list = *lists[room - 1];
    // Also keeps n above zero for the modulo below.
    if (list.empty()) return fallback.empty() ? std::string() : fallback[0];
    // Euclidean modulo: a level below 1 still names a scene of the list.
    const int n = static_cast<int>(list.size());
    // With 4 scenes, level 1 gives index 0, level 5 wraps to (4 % 4 + 4) % 4 = 0, and level 0
    // gives (-1 + 4) % 4 = 3, the last scene.
    const int index = ((level - 1) % n + n) % n;
    return list[static_cast<size_t>(index)];
}

std::string LevelHolder::GetTutorialSceneName(int room) const {
    switch (room) {
        case 2:
            return _tutorialLevel2Scene;
        case 3:
            return _tutorialLevel3Scene;
        case 4:
            return _tutorialLevel4Scene;
        case 5:
            return _tutorialLevel5Scene;
        default:
            return _tutorialLevel1Scene;
    }
}

void LevelHolder::Start() {
    // Comes before every other choice, so Level and Room stay as they were.
    if (!StartScene.empty()) {
        GetWorld().LoadScene(StartScene);
        return;
    }
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    auto applyTestNumbers = [&] {
        ggm->Level = TestLevelNumber;
        ggm->Room = TestRoomNumber;
    };
    // A holder in a visual, test or hub scene loads nothing and leaves the current scene open.
    // Only the test flag also overwrites Level and Room.
    if (IsVisualScene) {
        if (IsTestLevelHolder) applyTestNumbers();
        return;
    }
    if (IsTestLevelHolder) {
        applyTestNumbers();
        return;
    }
    if (IsHubHolder) return;

    vt::World& world = GetWorld();
    if (!ggm->progressData.Tutorial) {
        vt::Log::Debug("Туториал не пройден, загружаем начало туториала");
        world.LoadScene(kTutorialScene);
        return;
    }
    vt::Log::Debug("Туториал пройден");
    if (ggm->playerData.TutorialFirstLevelsPassed) {
        vt::Log::Debug("Первые 5 уровней туториала уже пройдены");
        // Room 1 leads to the hub, whatever the level; another room resumes the run directly. Room
        // 3 with Level 2 opens the second entry of _level3Scenes.
        if (ggm->Room == 1) {
            vt::Log::Debug("Текущая комната = 1, загружаем хаб");
            world.LoadScene(kHubScene);
        } else {
            vt::Log::Debug("Загружаем игровой уровень " + std::to_string(ggm->Level) + ":" +
                           std::to_string(ggm->Room));
            world.LoadScene(GetGameSceneName(ggm->Room, ggm->Level));
        }
        return;
    }
    const int level = ggm->playerData.TutorialCurrentLevel;
    vt::Log::Debug("Первые 5 уровней туториала ещё не пройдены");
    vt::Log::Debug("Загружаем " + std::to_string(level) + " уровень туториала");
    // The room is the tutorial level that loads: a stored 0 or 7 opens level 1, and as room 0 or 7 the
    // run would play level 1 twice or never reach its fifth room.
    ggm->Room = level >= 2 && level <= 5 ? level : 1;
    world.LoadScene(GetTutorialSceneName(level));
}

}  // namespace game
