// The hub and the booth reach the ads facade: a purchase and an upgrade are reported under the hub's
// category and the shop's model name, and the rewarded weapon upgrade, armour upgrade and bonus weapon
// arrive only when their video pays out.

#include <gtest/gtest.h>

#include "game/hub/character_skins_panel.h"
#include "game/hub/hub_controller.h"
#include "game/hub/skin_shop.h"
#include "game/hub/skins_panel.h"
#include "game/hub/starter_pack_offer.h"
#include "game/hub/weapon_shop.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/start_booth.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "services_fixture.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

using vt::AdUnitKind;
using vt::AnalyticsCall;

// Plays purchases, upgrades and reward videos through the hub and booth screens, then reads back
// what the recording ad and analytics services received. OpenHub loads the hub with a chosen
// amount of money and fills the pointers the hub tests work on; the booth test opens its own room
// instead. The reward tests share one path: MakeReady loads a video, the screen action starts it,
// the state is found unchanged, PlayToEnd pays out, and the state is read again. Reports narrows
// the recorded calls to one metrics event for comparison.
class SdkCallersTest : public ::testing::Test {
protected:
    // Hub tests call this first, because ggm, hub and shop stay null until it has run.
    void OpenHub(int32_t money) {
        ggm = test::OpenAuthoredRoom(w, "Hub", 1, 1, [&](GlobalGameManager& g) {
            g.playerData.PlayerLevel = 30;
            g.playerData.Money = money;
            g.playerData.TutorialHubPassed1 = true;
            g.playerData.TutorialHubPassed2 = true;
        });
        ASSERT_NE(ggm, nullptr);
        hub = HubController::Instance(*w);
        shop = WeaponShop::Instance(*w);
        ASSERT_TRUE(hub && shop);
        w.Advance(0.6);
    }

    // The metrics service's reports of that name.
    std::vector<AnalyticsCall> Reports(const std::string& name) const {
        std::vector<AnalyticsCall> out;
        // Copied in recorded order, so comparing the result with a one-element list also proves
        // that the report was sent exactly once.
        for (const AnalyticsCall& c : services.Calls("metrics"))
            if (c.name == name) out.push_back(c);
        return out;
    }

    test::TestWorld w;
    // Built from w, so it has to stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    test::RecordedServices services{w};
    GlobalGameManager* ggm = nullptr;
    HubController* hub = nullptr;
    WeaponShop* shop = nullptr;
};

TEST_F(SdkCallersTest, AShotgunBoughtAndUpgradedIsReportedAsAShotgun) {
    OpenHub(1000000);
    hub->ChangeCategory(+1);
    w.Advance(0.6);
    ASSERT_EQ(hub->CurrentWeaponCategory, WeaponType::Shotgun);
    ASSERT_TRUE(hub->BuyCurrentWeapon());
    // Read from the shop after the purchase, so the expected reports follow the shop's own data
    // and not a name written here.
    const std::string model = shop->GetModelName();
    ASSERT_FALSE(model.empty());
    const std::vector<AnalyticsCall> bought{
        {"metrics", "event", "weapon_buy", {{"category", std::string("Shotgun")}, {"weapon", model}}}};
    EXPECT_EQ(Reports("weapon_buy"), bought);
    ASSERT_TRUE(hub->UpgradeCurrentWeapon());
    // One upgrade of a freshly bought weapon is expected to report level 2, the level reached and
    // not the number of upgrades.
    const std::vector<AnalyticsCall> upgraded{
        {"metrics",
         "event",
         "weapon_upgrade",
         {{"category", std::string("Shotgun")}, {"weapon", model}, {"upgradeLevel", int64_t{2}}}}};
    EXPECT_EQ(Reports("weapon_upgrade"), upgraded);
}

TEST_F(SdkCallersTest, AnUnaffordableWeaponUpgradeArrivesWithItsVideo) {
    OpenHub(1000000);
    hub->ChangeCategory(+1);
    w.Advance(0.6);
    ASSERT_TRUE(hub->BuyCurrentWeapon());  // a shotgun of one's own, with its upgrade price
    ASSERT_GT(hub->CurrentUpgradePrice(), 0);
    // The money goes after the purchase, so the upgrade, whose price was just found to be above
    // zero, can't be paid for and has to go through a video.
    ggm->playerData.Money = 0;
    services.ads->MakeReady(AdUnitKind::Rewarded);
    size_t count = 0;
    // The pointer is read again after the video, so it must refer to the live levels; the copy in
    // before is what keeps the old values.
    const int32_t* levels = ggm->UpgradeLevels(WeaponType::Shotgun, count);
    std::vector<int32_t> before(levels, levels + count);
    EXPECT_TRUE(hub->UpgradeCurrentWeapon());  // a video started
    ASSERT_EQ(services.ads->Shows(AdUnitKind::Rewarded), 1);
    EXPECT_EQ(std::vector<int32_t>(levels, levels + count), before);
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    // Summing the differences avoids knowing which weapon's entry moved: levels going from 1, 1, 1
    // to 1, 2, 1 give 1.
    int32_t raised = 0;
    for (size_t i = 0; i < count; ++i) raised += levels[i] - before[i];
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ggm->playerData.Money, 0);
    EXPECT_FALSE(hub->UpgradeCurrentWeapon());  // no video loaded now: refused
}

TEST_F(SdkCallersTest, AnUnaffordableArmourUpgradeArrivesWithItsVideoAndIsReported) {
    OpenHub(0);
    // The state is set directly, without walking the hub to the character screen.
    hub->State = HubStates::Character;
    SkinShop* skinShop = SkinShop::Instance(*w);
    ASSERT_NE(skinShop, nullptr);
    const int32_t total = ggm->armorData.TotalArmorLevel;
    services.ads->MakeReady(AdUnitKind::Rewarded);
    skinShop->UpgradeShieldButtonClick();
    ASSERT_EQ(services.ads->Shows(AdUnitKind::Rewarded), 1);
    EXPECT_EQ(ggm->armorData.TotalArmorLevel, total);
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    EXPECT_EQ(ggm->armorData.TotalArmorLevel, total + 1);
    // The report carries the new total and not the step: with a total of 3 before, level 4 is
    // expected.
    const std::vector<AnalyticsCall> reported{
        {"metrics", "event", "armor_upgrade", {{"level", int64_t{total + 1}}}}};
    EXPECT_EQ(Reports("armor_upgrade"), reported);
}

TEST_F(SdkCallersTest, ABonusWeaponIsHandedOverWhenItsVideoPaysOut) {
    // The hub is not opened here, so hub and shop stay null in this test.
    ggm = test::OpenAuthoredRoom(w, "Level1Room5", 1, 5, [](GlobalGameManager& g) {
        g.weaponData.favouriteWeapons[static_cast<size_t>(WeaponType::Rifle)] = 1;
        g.CurrentWeapon = g.Templates(WeaponType::Rifle)[1];
        g.progressData.LastAbilityRoomNumber = 5;
    });
    ASSERT_NE(ggm, nullptr);
    w.Advance(0.3);
    StartBooth* booth = StartBooth::Instance(*w);
    ASSERT_NE(booth, nullptr);
    // An empty first slot becomes a null stand, which the assertion below turns into a clear
    // failure.
    WeaponStand* stand =
        booth->_weaponStands[0] ? booth->_weaponStands[0]->GetComponent<WeaponStand>() : nullptr;
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(stand->IsRewardedStand());
    stand->ClickOnWeaponButton();  // nothing loaded: refused
    EXPECT_TRUE(stand->IsRewardedStand());
    services.ads->MakeReady(AdUnitKind::Rewarded);
    stand->ClickOnWeaponButton();
    ASSERT_EQ(services.ads->Shows(AdUnitKind::Rewarded), 1);
    // Starting the video changes nothing: the stand stops being a rewarded one when the video has
    // been played to its end.
    EXPECT_TRUE(stand->IsRewardedStand());
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    EXPECT_FALSE(stand->IsRewardedStand());
}

// Presses the button through its component, with no pointer input. It returns void because gtest's
// ASSERT macros need that, and the path goes into the failure message.
void Click(vt::World& world, const std::string& path) {
    vt::GameObject* object = world.Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<vt::Button>()->Click();
}

TEST_F(SdkCallersTest, SkinPurchasesAndTheStarterPackAreReported) {
    OpenHub(1000000);
    Weapon* shown = hub->CurrentWeapon ? hub->CurrentWeapon->GetComponent<Weapon>() : nullptr;
    SkinsPanel* weaponSkins = SkinsPanel::Instance(*w);
    CharacterSkinsPanel* characterSkins = CharacterSkinsPanel::Instance(*w);
    StarterPackOffer* offer = StarterPackOffer::Instance(*w);
    ASSERT_TRUE(shown && weaponSkins && characterSkins && offer);
    weaponSkins->ShowSkinPanel(*shown, WeaponType::Pistol, 0);
    Click(*w, "SkinsPanel/Panel/Row/Skin4");
    Click(*w, "SkinsPanel/BuyPanel/BuyButton");
    characterSkins->ShowSkinPanel();
    Click(*w, "CharacterSkinsPanel/Panel/Row/Skin3");
    Click(*w, "CharacterSkinsPanel/BuyPanel/BuyButton");
    // Closing comes before buying, which gives the order cancelled, success in the expected list.
    offer->CloseOfferButton();
    offer->BuyOfferButton();
    const auto skin = [](const char* type, const char* name) {
        return AnalyticsCall{"metrics",
                             "event",
                             "skin_unlock",
                             {{"skin_type", std::string(type)},
                              {"skin_name", std::string(name)},
                              {"skin_rarity", std::string("Normal")},
                              {"unlock_type", std::string("specific_currency")}}};
    };
    const auto pack = [](const char* result) {
        return AnalyticsCall{"metrics", "event", "starter_pack", {{"result", std::string(result)}}};
    };
    // Skin reports are gathered first and pack reports appended, so the order is checked within
    // each group but not between the two.
    std::vector<AnalyticsCall> reported = Reports("skin_unlock");
    for (const AnalyticsCall& c : Reports("starter_pack")) reported.push_back(c);
    const std::vector<AnalyticsCall> expected{skin("Weapon", "Skin_4"), skin("Character", "Skin_3"),
                                              pack("cancelled"), pack("success")};
    EXPECT_EQ(reported, expected);
}

}  // namespace
}  // namespace game
