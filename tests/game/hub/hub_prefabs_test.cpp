// The authored hub character and its shops, instanced from their prefabs and played through their own
// button bindings.

#include <gtest/gtest.h>

#include "game/hub/character_hub.h"
#include "game/hub/character_skins_panel.h"
#include "game/hub/skin_button.h"
#include "game/hub/skin_shop.h"
#include "game/hub/skins_panel.h"
#include "game/state/global_game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/transform.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace game {
namespace {

// Puts the hub prefabs into a bare test world and checks the character against the save data held
// by the game manager. The constructor supplies the notification system and the manager, each test
// then edits the save, and only afterwards does Build instance the prefabs and look up their
// components. One test reads the parts, tiers and animations drawn for a given save. The other
// presses the shop buttons by object path and follows money, armour and skin through both the save
// and the scene.
class HubPrefabsTest : public ::testing::Test {
protected:
    HubPrefabsTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
    }
    // Call this after the save is set up, since the frame run here is the one the character is
    // first drawn in. A failed ASSERT leaves only this function, so the calling test carries on
    // with whatever pointers were set.
    void Build() {
        for (const char* prefab :
             {"prefabs/hub/character.json", "prefabs/hub/skin_shop.json",
              "prefabs/hub/character_skins_panel.json", "prefabs/hub/skins_panel.json"}) {
            const vt::GameObject* tmpl = w->GetAssets().LoadPrefab(prefab);
            ASSERT_NE(tmpl, nullptr) << prefab;
            w->Instantiate(*tmpl);
        }
        // The instances are looked up only after the prefabs have lived through one frame.
        w.Frames(1);
        character = CharacterHub::Instance(*w);
        shop = SkinShop::Instance(*w);
        panel = CharacterSkinsPanel::Instance(*w);
        ASSERT_TRUE(character && shop && panel && SkinsPanel::Instance(*w));
    }
    void Click(const std::string& path) {
        vt::GameObject* object = w->Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<vt::Button>()->Click();
    }
    // Gives the index of the first active skin, or -1 when none is active; a second active skin
    // would go unnoticed.
    int DrawnSkin() const {
        for (size_t i = 0; i < character->_characterSkins.size(); ++i)
            if (character->_characterSkins[i]->GetGameObject().ActiveSelf()) return static_cast<int>(i);
        return -1;
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    CharacterHub* character = nullptr;
    SkinShop* shop = nullptr;
    CharacterSkinsPanel* panel = nullptr;
};

TEST_F(HubPrefabsTest, TheCharacterCoversEveryPartSkinAndModelWithTiersForItsLevels) {
    ggm->playerData.CurrentSkinNumber = 3;
    // Index 0 is the head, 1 the body and 2 the shoulders. Body level 4 must show piece 3 and
    // shoulders level 2 piece 1, while the head at level 1 shows nothing.
    ggm->armorData.armorLevels = {1, 4, 2, 1, 1};
    Build();
    EXPECT_EQ(character->_characterSkins.size(), PlayerDataClass::kSkinCount);
    EXPECT_EQ(DrawnSkin(), 3);
    EXPECT_EQ(character->_shieldInfoPanels.size(), ArmorDataClass::kPartCount);
    EXPECT_EQ(character->_shieldLevelText.size(), ArmorDataClass::kPartCount);
    for (const auto* points :
         {&character->_pistolIdlePoints, &character->_shotgunIdlePoints, &character->_uziIdlePoints,
          &character->_autoIdlePoints, &character->_rifleIdlePoints})
        EXPECT_EQ(points->size(), WeaponDataClass::kModelCount);
    // Machine guns have their own model count, so they stay out of the loop above.
    EXPECT_EQ(character->_machineIdlePoints.size(), WeaponDataClass::kMachineModelCount);
    // Body (level 4) and shoulders (level 2) are worn by default; exactly their tier shows.
    for (auto [pieces, level] :
         {std::pair{&character->_armorBodyParts, 4}, {&character->_armorShouldersParts, 2}})
        for (size_t i = 0; i < pieces->size(); ++i)
            EXPECT_EQ((*pieces)[i]->ActiveSelf(), static_cast<int>(i) == level - 1) << i;
    for (const auto& head : character->_armorHeadParts) EXPECT_FALSE(head->ActiveSelf());
    ASSERT_NE(character->_characterAnimator->controller.Get(), nullptr);
    // The state names count from 1, so the last index is included.
    for (int k = 1; k <= CharacterHub::UPGRADE_ANIMATION_COUNT; ++k) {
        character->_characterAnimator->Play("Hub_Upgrade_" + std::to_string(k));
        EXPECT_EQ(character->_characterAnimator->CurrentState(), "Hub_Upgrade_" + std::to_string(k));
    }
}

TEST_F(HubPrefabsTest, TheButtonsUpgradeTheArmourAndBuyAndWearACharacterSkin) {
    // Covers exactly one head upgrade at 500 and one skin at 5000.
    ggm->playerData.Money = 5500;
    Build();
    shop->OpenSkinShop();
    w.Advance(1);
    Click("SkinShop/Buttons/UpgradeShieldButton");
    EXPECT_EQ(ggm->playerData.Money, 5000);
    EXPECT_EQ(ggm->armorData.armorLevels[0], 2);
    // Level 2 shows the piece at index 1, as tiers are stored from zero.
    EXPECT_TRUE(character->_armorHeadParts[1]->ActiveSelf());
    EXPECT_EQ(w->Find("SkinShop/Buttons/UpgradeShieldButton/Price")->GetComponent<vt::Text>()->text, "1000$");

    Click("SkinShop/Buttons/OpenSkinShopButton");
    w.Advance(1);
    Click("CharacterSkinsPanel/Panel/Row/Skin2");
    // The skin is already drawn on the character before it is paid for.
    EXPECT_EQ(DrawnSkin(), 2);
    w.Advance(1);
    EXPECT_TRUE(w->Find("CharacterSkinsPanel/BuyPanel")->ActiveSelf());
    Click("CharacterSkinsPanel/BuyPanel/BuyButton");
    // 5500 - 500 - 5000 leaves nothing.
    EXPECT_EQ(ggm->playerData.Money, 0);
    EXPECT_EQ(ggm->playerData.CurrentSkinNumber, 2);
    EXPECT_TRUE(ggm->playerData.HavingSkins[2]);
}

}  // namespace
}  // namespace game
