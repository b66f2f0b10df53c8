// The authored hub opened from a save after the first level: what stands on display, a swipe through the
// screen, buying and upgrading (and that both survive a restart), and the level lock.

#include <gtest/gtest.h>

#include "game/hub/character_hub.h"
#include "game/hub/hub_controller.h"
#include "game/hub/hub_ui.h"
#include "game/hub/skin_shop.h"
#include "game/hub/weapon_shop.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/weapon.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_switcher.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/text.h"
#include "support/authored_room.h"

namespace game {
namespace {

class AuthoredHub : public testing::Test {
protected:
    // Pistol 3 and shotgun 2 are the favourites; the player is at level 1 with 5000 money, past both hub
    // tours and with the starter pack once closed, so every view and swipe is free.
    void Open(int32_t playerLevel = 1) {
        ggm = test::OpenAuthoredRoom(w, "Hub", 1, 1, [&](GlobalGameManager& g) {
            g.playerData.TutorialHubPassed1 = g.playerData.TutorialHubPassed2 = true;
            g.progressData.FirstOfferClosed = true;
            g.weaponData.havingPistols[2] = true;
            g.weaponData.havingShotguns[1] = true;
            g.weaponData.favouriteWeapons[0] = 2;
            g.weaponData.favouriteWeapons[1] = 1;
            g.playerData.PlayerLevel = playerLevel;
            g.playerData.Money = 5000;
        });
        ASSERT_NE(ggm, nullptr);
        hub = HubController::Instance(*w);
        shop = WeaponShop::Instance(*w);
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(shop, nullptr);
        w.Advance(0.6);  // the hub's black-out lifts first; until then it takes every press
    }

    std::string Shown() const { return hub->CurrentWeapon ? hub->CurrentWeapon->name : "none"; }

    void Press(vt::PointerEvent::Kind kind, vt::Vec2 at) {
        w->GetInput().PushPointer({kind, at, 0});
        w.Frames(1);
    }
    void Swipe(vt::Vec2 from, vt::Vec2 to) {
        Press(vt::PointerEvent::Kind::Down, from);
        Press(vt::PointerEvent::Kind::Move, to);
        Press(vt::PointerEvent::Kind::Up, to);
        w.Advance(0.3);
    }
    // A tap on the stand through the main camera, as a finger would.
    void TapStand() {
        vt::Camera* camera = vt::Camera::Main(*w);
        vt::GameObject* stand = w->Find("WeaponStand/Base");
        ASSERT_TRUE(camera && stand);
        const vt::Vec3 p = camera->WorldToScreenPoint(stand->GetTransform().Position());
        const vt::Vec2 at{p.x, p.y};
        Press(vt::PointerEvent::Kind::Down, at);
        Press(vt::PointerEvent::Kind::Up, at);
        w.Advance(0.6);  // the swipe area comes on half a second after the view opens
    }
    bool ButtonShown(const char* path) {
        const vt::GameObject* button = w->Find(path);
        return button && button->ActiveInHierarchy();
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    HubController* hub = nullptr;
    WeaponShop* shop = nullptr;
};

TEST_F(AuthoredHub, OpensHomeOnTheFavouritePistolAtItsDisplayPoint) {
    Open();
    EXPECT_EQ(hub->State, HubStates::Home);
    EXPECT_EQ(Shown(), "Pistol3");
    EXPECT_EQ(hub->CurrentWeaponModel(), 2);
    const vt::GameObject* point = w->Find("WeaponStand/DisplayPoints/Pistol3");
    ASSERT_NE(point, nullptr);
    const vt::Vec3 at = hub->CurrentWeapon->GetTransform().Position(),
                   want = point->GetTransform().Position();
    EXPECT_NEAR(at.x, want.x, 1e-4f);
    EXPECT_NEAR(at.y, want.y, 1e-4f);
    EXPECT_NEAR(at.z, want.z, 1e-4f);
    int shown = 0;
    size_t models = 0;
    for (const auto* list : {&hub->_pistolList, &hub->_shotgunsList, &hub->_UZIList, &hub->_autoList,
                             &hub->_rifleList, &hub->_machineList}) {
        models += list->size();
        for (const vt::Ref<vt::GameObject>& model : *list) shown += model && model->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(models, 49u);
    EXPECT_EQ(shown, 1);
    const vt::CameraSwitcher* rig = w->FindObjectOfType<vt::CameraSwitcher>();
    ASSERT_TRUE(rig && rig->Live());
    EXPECT_EQ(rig->Live()->GetGameObject().name, "BaseHubCamera");
    // In the hub the models wear their high-resolution skins.
    const Weapon* weapon = hub->CurrentWeaponSetting.Get();
    ASSERT_TRUE(weapon && !weapon->_meshesToPaint.empty() && !weapon->_highResSkinMaterials.empty());
    EXPECT_EQ(weapon->_meshesToPaint[0]->SharedMaterial(), weapon->_highResSkinMaterials[0].Get());
}

TEST_F(AuthoredHub, ATapOnTheStandOpensTheListAndSwipesChangeModelAndCategory) {
    Open();
    TapStand();
    ASSERT_EQ(hub->State, HubStates::WeaponList);
    const HubUI* menus = HubUI::Instance(*w);
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->_navigationButtonsPanel->GetGameObject().ActiveInHierarchy());  // the way back
    const vt::CameraSwitcher* rig = w->FindObjectOfType<vt::CameraSwitcher>();
    EXPECT_EQ(rig->Live()->GetGameObject().name, "WeaponStandCamera");
    Swipe({540, 1100}, {540, 800});  // down: the next model
    EXPECT_EQ(Shown(), "Pistol4");
    EXPECT_EQ(shop->GetModelName(), "Pistol4");
    Swipe({540, 1100}, {540, 1000});  // too short: nothing
    EXPECT_EQ(Shown(), "Pistol4");
    Swipe({700, 1000}, {400, 1000});  // left: the next category, on its favourite
    EXPECT_EQ(hub->CurrentWeaponCategory, WeaponType::Shotgun);
    EXPECT_EQ(Shown(), "Shotgun2");
    EXPECT_EQ(w->Find("WeaponShopCanvas/ParametersPanel/CategoryName")->GetComponent<vt::Text>()->text,
              "Shotgun");
    Swipe({400, 1000}, {700, 1000});  // right: back, to the pistols' favourite rather than the last one seen
    EXPECT_EQ(Shown(), "Pistol3");
}

// The character stands at home: a tap on it opens its view with the armour shop's buttons; back home it
// takes taps again.
TEST_F(AuthoredHub, ATapOnTheCharacterOpensItsViewAndTheArmourShop) {
    Open();
    vt::Camera* camera = vt::Camera::Main(*w);
    vt::GameObject* character = w->Find("Character");
    ASSERT_TRUE(camera && character);
    const vt::Vec3 p = camera->WorldToScreenPoint(character->GetTransform().Position() + vt::Vec3{0, 1, 0});
    Press(vt::PointerEvent::Kind::Down, {p.x, p.y});
    Press(vt::PointerEvent::Kind::Up, {p.x, p.y});
    w.Advance(0.6);
    EXPECT_EQ(hub->State, HubStates::Character);
    const SkinShop* skinShop = SkinShop::Instance(*w);
    ASSERT_NE(skinShop, nullptr);
    EXPECT_TRUE(skinShop->_upgradeShieldButton->GetGameObject().ActiveInHierarchy());
    EXPECT_GT(skinShop->CurrentUpgradeShieldPrice(), 0);
    const auto* collider = character->GetComponent<vt::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->Enabled());  // no second tap while its own view is open
    hub->BackToHub();
    w.Advance(0.6);
    EXPECT_EQ(hub->State, HubStates::Home);
    EXPECT_TRUE(collider->Enabled());
}

// The back key steps back from the weapon list to home: the home camera again, the way back put away,
// and the character holding a copy of the model last on display.
TEST_F(AuthoredHub, TheBackKeyLeavesTheWeaponListForHomeWithTheModelInTheCharactersHand) {
    Open();
    TapStand();
    Swipe({540, 1100}, {540, 800});  // on to Pistol4
    ASSERT_EQ(Shown(), "Pistol4");
    w->GetInput().PushBack();
    w.Advance(1);
    EXPECT_EQ(hub->State, HubStates::Home);
    const vt::CameraSwitcher* rig = w->FindObjectOfType<vt::CameraSwitcher>();
    EXPECT_EQ(rig->Live()->GetGameObject().name, "BaseHubCamera");
    EXPECT_FALSE(HubUI::Instance(*w)->_navigationButtonsPanel->GetGameObject().ActiveInHierarchy());
    const CharacterHub* character = CharacterHub::Instance(*w);
    ASSERT_NE(character, nullptr);
    const Weapon* inHand = character->LastWeaponInHand();
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand->Type, WeaponType::Pistol);
    EXPECT_NE(&inHand->GetGameObject(), hub->CurrentWeapon.Get());  // a copy: the stand keeps its own
}

TEST_F(AuthoredHub, BuyingAndUpgradingPayOnceAndSurviveARestart) {
    Open();
    TapStand();
    hub->ChangeModel(-1);  // Pistol2: price 1000, unlocked at level 1, not owned
    ASSERT_EQ(Shown(), "Pistol2");
    w.Advance(0.6);
    EXPECT_TRUE(ButtonShown("WeaponShopCanvas/BuyButton"));
    shop->BuyWeaponClick();
    EXPECT_EQ(ggm->playerData.Money, 4000);
    EXPECT_TRUE(ggm->weaponData.havingPistols[1]);
    EXPECT_EQ(hub->CurrentUpgradePrice(), 10);  // price 1000 from level 1
    shop->UpgradeWeaponButtonClick();
    EXPECT_EQ(ggm->playerData.Money, 3990);
    EXPECT_EQ(ggm->weaponData.pistolLevels[1], 2);
    w.Advance(0.6);
    EXPECT_FALSE(ButtonShown("WeaponShopCanvas/BuyButton"));
    EXPECT_TRUE(ButtonShown("WeaponShopCanvas/UpgradeButton"));

    vt::World again({.contentDir = VANTORRA_CONTENT_DIR, .seed = 1, .dataDir = w.data.Path()});
    again.AddSystem(
        std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    again.LoadScene("Boot");
    const GlobalGameManager* reloaded = GlobalGameManager::Instance(again);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->playerData.Money, 3990);
    EXPECT_TRUE(reloaded->weaponData.havingPistols[1]);
    EXPECT_EQ(reloaded->weaponData.pistolLevels[1], 2);
}

TEST_F(AuthoredHub, MoneyNeverGoesNegativeAndAPriceEqualToTheBalanceLeavesZero) {
    Open();
    TapStand();
    hub->ChangeModel(+6);  // wraps to Pistol9: price 5000
    ASSERT_EQ(Shown(), "Pistol9");
    ggm->playerData.Money = 4999;
    EXPECT_FALSE(hub->BuyCurrentWeapon());
    EXPECT_EQ(ggm->playerData.Money, 4999);
    EXPECT_FALSE(ggm->weaponData.havingPistols[8]);
    ggm->playerData.Money = 5000;
    EXPECT_TRUE(hub->BuyCurrentWeapon());
    EXPECT_EQ(ggm->playerData.Money, 0);
    EXPECT_FALSE(hub->UpgradeCurrentWeapon());  // 0 money, no tutorial passed: nothing happens
    EXPECT_EQ(ggm->weaponData.pistolLevels[8], 1);
    EXPECT_EQ(ggm->playerData.Money, 0);
}

TEST_F(AuthoredHub, EveryFifthUpgradePlaysTheNewDetailParticle) {
    Open();
    TapStand();
    ggm->weaponData.pistolLevels[2] = 3;
    vt::ParticleEffect* detail =
        w->Find("HubController/NewDetailParticle")->GetComponent<vt::ParticleEffect>();
    vt::ParticleEffect* ordinary = w->Find("HubController")->GetComponent<vt::ParticleEffect>();
    hub->UpgradeWeapon();  // 4
    EXPECT_TRUE(ordinary->IsPlaying());
    EXPECT_FALSE(detail->IsPlaying());
    ordinary->Stop();
    hub->UpgradeWeapon();  // 5
    EXPECT_TRUE(detail->IsPlaying());
    EXPECT_FALSE(ordinary->IsPlaying());
    EXPECT_EQ(ggm->playerData.Money, 5000);  // a granted upgrade costs nothing
}

// Where the model's local forward points, to compare turns whatever Euler angles describe them.
vt::Vec3 Facing(const vt::GameObject& model) {
    return model.GetTransform().LocalRotation() * vt::Vec3{0, 0, 1};
}

TEST_F(AuthoredHub, ADragInCustomizeTurnsTheModelFromItsDisplayRotationAndBack) {
    Open();
    TapStand();
    hub->CustomizeButtonClick();
    ASSERT_EQ(hub->State, HubStates::Customize);
    w.Advance(0.6);
    const vt::GameObject& model = *hub->CurrentWeapon;
    const vt::Vec3 rest = Facing(model);
    Press(vt::PointerEvent::Kind::Down, {400, 1000});
    Press(vt::PointerEvent::Kind::Move, {700, 1000});  // 300 pixels right, but within the first 0.1 s
    EXPECT_NEAR(Facing(model).x, rest.x, 1e-4f);
    w.Advance(0.15);
    const vt::Vec3 turned = Facing(model), want = vt::Quat::Euler({0, -30, 0}) * rest;
    EXPECT_NEAR(turned.x, want.x, 1e-3f);
    EXPECT_NEAR(turned.z, want.z, 1e-3f);
    Press(vt::PointerEvent::Kind::Move,
          {405, 1000});  // back within 10 pixels of the press: held where it was
    w.Advance(0.1);
    EXPECT_NEAR(Facing(model).x, want.x, 1e-3f);
    Press(vt::PointerEvent::Kind::Up, {405, 1000});
    w.Advance(0.6);
    EXPECT_NEAR(Facing(model).x, rest.x, 1e-3f);
    EXPECT_NEAR(Facing(model).z, rest.z, 1e-3f);
}

struct LockCase {
    int32_t playerLevel;
    bool buyShown;
};

class AuthoredHubLock : public AuthoredHub, public testing::WithParamInterface<LockCase> {};

// Pistol4 unlocks at level 2: below it a swipe onto the model shows no buy button.
TEST_P(AuthoredHubLock, AModelAboveThePlayerLevelCannotBeBought) {
    Open(GetParam().playerLevel);
    TapStand();
    Swipe({540, 1100}, {540, 800});
    ASSERT_EQ(Shown(), "Pistol4");
    w.Advance(1);
    EXPECT_EQ(ButtonShown("WeaponShopCanvas/BuyButton"), GetParam().buyShown);
    // The hub menus say which level unlocks it.
    const HubUI* menus = HubUI::Instance(*w);
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->_levelLockPanel->GetGameObject().ActiveInHierarchy(), !GetParam().buyShown);
}

INSTANTIATE_TEST_SUITE_P(Levels, AuthoredHubLock, testing::Values(LockCase{1, false}, LockCase{2, true}));

}  // namespace
}  // namespace game
