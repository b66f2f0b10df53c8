// The character shows the saved skin: skin 0 hidden, the saved one shown; a damaged skin number or a
// missing game state leaves the default skin.

#include "game/player/player_look_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/state/global_game_manager.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace game {
namespace {

struct SkinCase {
    const char* name;
    std::optional<int32_t> savedSkin;  // none: no game state object
    std::vector<bool> shown;           // skins 0 to 2 after the first frame (authored: only skin 0 shown)
};

class PlayerLook : public ::testing::TestWithParam<SkinCase> {};

TEST_P(PlayerLook, ShowsTheSavedSkinInPlaceOfSkinZero) {
    test::TestWorld w;
    if (GetParam().savedSkin) {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        auto& state = w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        state.playerData.CurrentSkinNumber = *GetParam().savedSkin;
    }
    vt::GameObject& character = w.Create("Character");
    std::vector<vt::GameObject*> skins;
    for (int i = 0; i < 3; ++i) {
        skins.push_back(&w.Create("Skin" + std::to_string(i), &character.GetTransform()));
        skins.back()->SetActive(i == 0);
    }
    w->BeginBatch();
    auto& look = character.AddComponent<PlayerLookSystem>();
    for (vt::GameObject* skin : skins)
        look._characterSkins.emplace_back(skin->AddComponent<vt::SkinnedMeshRenderer>());
    w->EndBatch({&character});
    w.Frames(1);
    EXPECT_EQ(PlayerLookSystem::Instance(*w), &look);
    std::vector<bool> shown;
    for (vt::GameObject* skin : skins) shown.push_back(skin->ActiveSelf());
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerLook,
                         ::testing::Values(SkinCase{"SkinTwo", 2, {false, false, true}},
                                           SkinCase{"SkinZero", 0, {true, false, false}},
                                           // A number that names no skin keeps the default one, not none.
                                           SkinCase{"DamagedNumber", 7, {true, false, false}},
                                           SkinCase{"NegativeNumber", -1, {true, false, false}},
                                           SkinCase{"NoGameState", std::nullopt, {true, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
