#include "game/arena/arena_level_holder.h"

#include "platform/core/log.h"

namespace game {

VT_REFLECT(ArenaLevelHolder) {
    type.Field("_sceneNames", &ArenaLevelHolder::_sceneNames)
        .Field("Level", &ArenaLevelHolder::Level)
        .Field("Room", &ArenaLevelHolder::Room)
        .Field("NextSceneIsGame", &ArenaLevelHolder::NextSceneIsGame);
    type.Method("LoadNextScene", &ArenaLevelHolder::LoadNextScene);
}

void ArenaLevelHolder::Awake() {
    // A holder brought in again by a later scene stays out of the way of the one the run started with;
    // either way the object survives scene loads. (The engine has no frame-rate cap to set.)
    GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    vt::Log::SetEnabled(false);
    Room = 0;
    const std::string first = GetSceneName(0);
    if (!first.empty()) GetWorld().LoadScene(first);
}

std::string ArenaLevelHolder::GetSceneName(int32_t roomNum) const {
    if (roomNum < 0 || static_cast<size_t>(roomNum) >= _sceneNames.size()) return {};
    return _sceneNames[static_cast<size_t>(roomNum)];
}

void ArenaLevelHolder::Advance() {
    Room += 1;
    if (Room >= static_cast<int32_t>(_sceneNames.size())) Room = 0;
}

std::string ArenaLevelHolder::GetNameNextScene() {
    Advance();
    return GetSceneName(Room);
}

void ArenaLevelHolder::LoadNextScene() {
    Advance();
    const std::string next = GetSceneName(Room);
    if (!next.empty()) GetWorld().LoadScene(next);
}

}  // namespace game
