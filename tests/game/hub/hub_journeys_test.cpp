// Journeys through the authored hub that outlive a restart: the armour upgraded part by part around its
// cycle, the starter pack after the hub tours, and the settings that the next level's enemies obey.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/enemies/enemy_health_system.h"
#include "game/hub/hub_controller.h"
#include "game/hub/skin_shop.h"
#include "game/hub/starter_pack_offer.h"
#include "game/level/game_manager.h"
#include "game/state/global_game_manager.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "support/authored_room.h"

namespace game {
namespace {

// Past both hub tours, with the starter pack once closed: a hub free of tours and of the pack's window.
void PastTheTours(GlobalGameManager& g) {
    g.playerData.TutorialHubPassed1 = g.playerData.TutorialHubPassed2 = true;
    g.progressData.FirstOfferClosed = true;
}

class HubJourney : public testing::Test {
protected:
    GlobalGameManager* OpenHub(const std::function<void(GlobalGameManager&)>& before = {}) {
        GlobalGameManager* ggm = test::OpenAuthoredRoom(hub, "Hub", 1, 1, before);
        hub.Advance(0.6);  // the black-out lifts
        return ggm;
    }
    // The app closes: the next start finds only what was saved.
    GlobalGameManager* Restart(const std::string& scene) {
        std::filesystem::copy(
            hub.data.Path(), next.data.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return test::OpenAuthoredRoom(next, scene, 1, 1);
    }
    void Click(const std::string& path) {
        vt::GameObject* object = hub->Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path;
        object->GetComponent<vt::Button>()->Click();
        hub.Advance(0.6);  // past the buttons' double-press guards
    }
    // A finger on a point of the scene, through the main camera.
    void Tap(vt::Vec3 point) {
        const vt::Vec3 p = vt::Camera::Main(*hub)->WorldToScreenPoint(point);
        for (auto kind : {vt::PointerEvent::Kind::Down, vt::PointerEvent::Kind::Up}) {
            hub->GetInput().PushPointer({kind, {p.x, p.y}, 0});
            hub.Frames(1);
        }
        hub.Advance(0.6);
    }
    void TapCharacter() { Tap(hub->Find("Character")->GetTransform().Position() + vt::Vec3{0, 1, 0}); }

    test::TestWorld hub, next;
};

// Seven upgrades go once round the five parts and on to the first two again, each paid at the price shown,
// and the armour stands as upgraded after a restart.
TEST_F(HubJourney, TheArmourIsUpgradedPartByPartAroundItsCycle) {
    GlobalGameManager* ggm = OpenHub([](GlobalGameManager& g) {
        PastTheTours(g);
        g.playerData.PlayerLevel = 20;
        g.playerData.Money = 1'000'000;
    });
    ASSERT_NE(ggm, nullptr);
    TapCharacter();
    ASSERT_EQ(HubController::Instance(*hub)->State, HubStates::Character);
    const SkinShop* shop = SkinShop::Instance(*hub);
    const ArmorDataClass before = ggm->armorData;
    int64_t paid = 0;
    for (int click = 0; click < 7; ++click) {
        paid += shop->CurrentUpgradeShieldPrice();
        Click("SkinShop/Buttons/UpgradeShieldButton");
    }
    const ArmorDataClass& after = ggm->armorData;
    const size_t parts = after.armorLevels.size();
    ASSERT_EQ(parts, 5u);
    for (size_t part = 0; part < parts; ++part)
        EXPECT_EQ(after.armorLevels[part], before.armorLevels[part] + (part < 2 ? 2 : 1)) << part;
    EXPECT_EQ(after.CurrentUpgradedArmorType, 2);
    EXPECT_EQ(after.TotalArmorLevel, before.TotalArmorLevel + 7);
    EXPECT_EQ(ggm->playerData.Money, 1'000'000 - paid);

    const GlobalGameManager* restarted = Restart("Level1Room1");
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(restarted->armorData, after);
    EXPECT_EQ(restarted->playerData.Money, 1'000'000 - paid);
}

// Once both hub tours are done the pack opens by itself, holds the hub (the stand takes no tap), grants its
// items once when taken, and is neither opened nor offered after a restart.
TEST_F(HubJourney, TheStarterPackOpensOnceAfterTheToursAndGrantsOnce) {
    GlobalGameManager* ggm = OpenHub([](GlobalGameManager& g) {
        g.playerData.TutorialHubPassed1 = g.playerData.TutorialHubPassed2 = true;
        g.playerData.Money = 500;
    });
    ASSERT_NE(ggm, nullptr);
    const StarterPackOffer* offer = StarterPackOffer::Instance(*hub);
    HubController* controller = HubController::Instance(*hub);
    ASSERT_TRUE(offer && controller);
    ASSERT_TRUE(offer->_offerPanel->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(controller->State, HubStates::Settings);
    Tap(hub->Find("WeaponStand/Base")->GetTransform().Position());
    EXPECT_EQ(controller->State, HubStates::Settings);  // the open window holds the stand

    Click("HubUI/StarterPack/Window/Take");
    EXPECT_EQ(controller->State, HubStates::Home);
    const size_t lastSkin = ggm->playerData.HavingSkins.size() - 1;
    EXPECT_EQ(ggm->playerData.Money, 20'500);
    EXPECT_TRUE(ggm->weaponData.havingMachines[0]);
    EXPECT_TRUE(ggm->playerData.HavingSkins[lastSkin]);

    const GlobalGameManager* restarted = Restart("Hub");
    ASSERT_NE(restarted, nullptr);
    next.Advance(1);
    EXPECT_FALSE(StarterPackOffer::Instance(*next)->_offerPanel->GetGameObject().ActiveInHierarchy());
    // The offer button stays parked off the canvas.
    EXPECT_GT(next->Find("HubUI/OfferButton")->GetTransform().LocalPosition().x, 540);
    EXPECT_EQ(restarted->playerData.Money, 20'500);
    EXPECT_EQ(HubController::Instance(*next)->State, HubStates::Home);
}

// Sound off and red blood (green is the default), chosen in the settings window: both are kept over a
// restart, and the enemies of the next level bleed red.
TEST_F(HubJourney, SettingsOutliveARestartAndTheBloodColourReachesTheEnemies) {
    GlobalGameManager* ggm = OpenHub(PastTheTours);
    ASSERT_NE(ggm, nullptr);
    Click("HubUI/SettingsButton");
    EXPECT_EQ(HubController::Instance(*hub)->State, HubStates::Settings);
    Click("HubUI/Settings/Window/Sound");
    Click("HubUI/Settings/Window/Blood");
    Click("HubUI/Settings/Window/Close");
    EXPECT_EQ(HubController::Instance(*hub)->State, HubStates::Home);

    const GlobalGameManager* restarted = Restart("Level1Room1");
    ASSERT_NE(restarted, nullptr);
    EXPECT_FALSE(restarted->Sound);
    EXPECT_TRUE(restarted->Vibrate);
    EXPECT_FALSE(restarted->progressData.IsGreenBlood);
    next.Advance(1);
    const GameManager* room = GameManager::Instance(*next);
    ASSERT_TRUE(room && !room->Enemies.empty());
    for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
        const auto* health = enemy ? enemy->GetComponent<EnemyHealthSystem>() : nullptr;
        ASSERT_NE(health, nullptr);
        EXPECT_FALSE(health->IsGreenBlood()) << enemy->name;
    }
}

}  // namespace
}  // namespace game
