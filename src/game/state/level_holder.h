#pragma once
// Chooses the scene the application opens first and names the scene of every room. Lives beside
// GlobalGameManager in the boot scene and survives every scene load.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class LevelHolder : public vt::Component {
    VT_TYPE(LevelHolder, vt::Component)

public:
    std::string _tutorialLevel1Scene, _tutorialLevel2Scene, _tutorialLevel3Scene, _tutorialLevel4Scene,
        _tutorialLevel5Scene;
    std::vector<std::string> _level1Scenes, _level2Scenes, _level3Scenes, _level4Scenes, _level5Scenes;
    bool IsVisualScene = false;
    bool IsTestLevelHolder = false;
    bool IsHubHolder = false;
    int32_t TestLevelNumber = 0;
    int32_t TestRoomNumber = 0;

    // Set by the front end before the first frame: this scene opens instead of the one the progress
    // would choose (a scene named on the command line). Not authored.
    std::string StartScene;

    static constexpr const char* kHubScene = "Hub";
    static constexpr const char* kTutorialScene = "Tutorial";

    // The holder of that world: the first one survives scene loads, later copies stand down.
    static LevelHolder* Instance(const vt::World& world) { return world.Instance<LevelHolder>(); }

    // The scene of a regular room; level counts from 1 here. A room outside 1 to 5 gives room 1's first.
    std::string GetGameSceneName(int room, int level) const;
    // The tutorial level scene of a room: 2 to 5 give their own, anything else tutorial level 1.
    std::string GetTutorialSceneName(int room) const;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
