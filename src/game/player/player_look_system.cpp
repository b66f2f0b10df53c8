#include "game/player/player_look_system.h"

#include "game/state/global_game_manager.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace game {

VT_REFLECT(PlayerLookSystem) {
    type.Field("_characterSkins", &PlayerLookSystem::_characterSkins);
}

void PlayerLookSystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerLookSystem::Start() {
    const GlobalGameManager* state = GlobalGameManager::Instance(GetWorld());
    if (!state) return;
    ShowSkin(0, false);
    ShowSkin(state->playerData.CurrentSkinNumber, true);
}

void PlayerLookSystem::ShowSkin(int32_t number, bool shown) {
    if (number < 0 || static_cast<size_t>(number) >= _characterSkins.size()) return;
    if (vt::SkinnedMeshRenderer* skin = _characterSkins[static_cast<size_t>(number)].Get())
        skin->GetGameObject().SetActive(shown);
}

}  // namespace game
