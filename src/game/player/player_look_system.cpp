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
    vt::SkinnedMeshRenderer* saved = Skin(state->playerData.CurrentSkinNumber);
    // A saved number that names no skin (a damaged record) keeps the default skin rather than none.
    if (!saved) return;
    if (vt::SkinnedMeshRenderer* first = Skin(0)) first->GetGameObject().SetActive(false);
    saved->GetGameObject().SetActive(true);
}

vt::SkinnedMeshRenderer* PlayerLookSystem::Skin(int32_t number) const {
    if (number < 0 || static_cast<size_t>(number) >= _characterSkins.size()) return nullptr;
    return _characterSkins[static_cast<size_t>(number)].Get();
}

}  // namespace game
