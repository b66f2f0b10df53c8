#pragma once
// The arena run: plays its scenes in order and starts again from the first after the last. Lives for
// the whole run (survives scene loads); the level controller asks it for the next scene when an arena
// room is finished.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class ArenaLevelHolder : public vt::Component {
    VT_TYPE(ArenaLevelHolder, vt::Component)

public:
    // In play order.
    std::vector<std::string> _sceneNames;

    static ArenaLevelHolder* Instance(const vt::World& world) { return world.Instance<ArenaLevelHolder>(); }

    // Configured by arena scenes; only Room is read.
    int32_t Level = 0;
    // The index of the current scene in _sceneNames.
    int32_t Room = 0;
    bool NextSceneIsGame = false;

    // _sceneNames[roomNum]; empty outside the list.
    std::string GetSceneName(int32_t roomNum) const;
    // Advances Room (wrapping after the last scene) and names the new current scene.
    std::string GetNameNextScene();
    // Advances Room and loads that scene at once.
    void LoadNextScene();

protected:
    void Awake() override;

private:
    void Advance();
};

}  // namespace game
