// Skins bought and worn in the hub outlive a restart and are what the soldier and its weapon wear in the
// next level.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/hub/character_skins_panel.h"
#include "game/hub/skins_panel.h"
#include "game/player/player_look_system.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/button.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

// Plays one purchase of a weapon skin and one of a character skin in a hub world, then carries the
// saved files into a second world and checks what is worn there. The two worlds share no objects:
// the temporary directory is the only link, filled before the hub is destroyed and emptied into
// the level's data before its room opens. The constants pick the skin buttons in the hub and serve
// as the expected indices in the level.
constexpr int WEAPON_SKIN = 4;
constexpr int CHARACTER_SKIN = 3;

// A missing object fails the test but returns only from this helper, so the scenario goes on to
// its next line.
void Click(vt::World& world, const std::string& path) {
    vt::GameObject* object = world.Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<vt::Button>()->Click();
}

TEST(HubSkinsScenarioTest, SkinsBoughtInTheHubSurviveARestartAndAreWornInTheNextLevel) {
    // Declared outside the block so that the files outlive the hub world.
    test::TempDir saved;
    {
        test::TestWorld hub;
        hub->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        hub->LoadScene("Boot");
        hub.Frames(1);
        GlobalGameManager* ggm = GlobalGameManager::Instance(*hub);
        ASSERT_NE(ggm, nullptr);
        ggm->playerData.Money = 100'000;
        for (const char* prefab : {"prefabs/hub/character.json", "prefabs/hub/character_skins_panel.json",
                                   "prefabs/hub/skins_panel.json"})
            hub->Instantiate(*hub->GetAssets().LoadPrefab(prefab));
        hub.Frames(1);
        const auto& pistols = ggm->Templates(WeaponType::Pistol);
        ASSERT_FALSE(pistols.empty());
        // The panel is handed an instance living in the scene, not the template itself.
        Weapon* shown = hub->Instantiate(pistols[0]->GetGameObject()).GetComponent<Weapon>();
        ASSERT_NE(shown, nullptr);

        // The last argument is the model, the same index 0 read back from the favourite skins
        // after the restart.
        SkinsPanel::Instance(*hub)->ShowSkinPanel(*shown, WeaponType::Pistol, 0);
        Click(*hub, "SkinsPanel/Panel/Row/Skin" + std::to_string(WEAPON_SKIN));
        Click(*hub, "SkinsPanel/BuyPanel/BuyButton");
        CharacterSkinsPanel::Instance(*hub)->ShowSkinPanel();
        Click(*hub, "CharacterSkinsPanel/Panel/Row/Skin" + std::to_string(CHARACTER_SKIN));
        Click(*hub, "CharacterSkinsPanel/BuyPanel/BuyButton");
        // The app closes here: nothing but what the purchases saved is kept.
        std::filesystem::copy(hub.data.Path(), saved.Path(), std::filesystem::copy_options::recursive);
    }

    test::TestWorld level;
    // Has to come before the room opens, so that the game manager loads this save. Overwriting is
    // needed because a plain copy fails on a file that already exists.
    std::filesystem::copy(
        saved.Path(), level.data.Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    GlobalGameManager* ggm = test::OpenAuthoredRoom(level, "Level1Room1", 1, 1);
    ASSERT_NE(ggm, nullptr);
    EXPECT_EQ(ggm->weaponData.pistolFavouriteSkins[0], WEAPON_SKIN);
    EXPECT_EQ(ggm->playerData.CurrentSkinNumber, CHARACTER_SKIN);
    // 94,600 remains, so each purchase was charged once and the balance was saved too.
    EXPECT_EQ(ggm->playerData.Money, 100'000 - 400 - 5000);

    const PlayerShotSystem* shot = PlayerShotSystem::Instance(*level);
    ASSERT_TRUE(shot && shot->MyWeapon);
    const Weapon& held = *shot->MyWeapon;
    // Guards the index used below: at least five materials are needed to read number 4.
    ASSERT_GT(held._lowResSkinMaterials.size(), static_cast<size_t>(WEAPON_SKIN));
    ASSERT_FALSE(held._meshesToPaint.empty());
    // Compares pointers, so the mesh must use that very material and not a lookalike.
    EXPECT_EQ(held._meshesToPaint[0]->SharedMaterial(), held._lowResSkinMaterials[WEAPON_SKIN].Get());

    const PlayerLookSystem* look = PlayerLookSystem::Instance(*level);
    ASSERT_NE(look, nullptr);
    // Checks the whole hierarchy, so skin 3 must really be visible and the others hidden.
    for (size_t i = 0; i < look->_characterSkins.size(); ++i)
        EXPECT_EQ(look->_characterSkins[i]->GetGameObject().ActiveInHierarchy(), i == CHARACTER_SKIN) << i;
}

}  // namespace
}  // namespace game
