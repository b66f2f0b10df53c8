// The armour shop of the hub character: the upgrade cycle, its prices and gate, the tiers shown and
// what is saved.

#include "game/hub/skin_shop.h"

#include <gtest/gtest.h>

#include <limits>

#include "hub_character_world.h"

namespace game {
namespace {

using test_hub::HubCharacterWorld;

// Runs the armour shop on prepared records and compares the live data, the labels and the saved
// copies after each action. An upgrade raises the part under the cursor, marks it as owned, raises
// the total level and moves the cursor on. The total sets the next price, and the total against
// the player's level decides whether the upgrade button appears. Other tests follow the armour
// pieces drawn for a level, the upgrade that costs no money, the skin panel's opening and closing,
// and the weapon placed in the character's hand.
struct UpgradeCase {
    const char* name;
    int32_t cursor, total, money;
    std::array<bool, 5> having;
    std::array<int32_t, 5> levels;
    // After one click:
    int raisedPart;  // -1: nothing bought
    // When raisedPart is -1 only moneyAfter is read, since the test returns before it reaches the
    // other expectations.
    int32_t nextCursor, moneyAfter, nextPrice;
    const char* levelLabel;
};

class ArmourUpgradeTest : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(ArmourUpgradeTest, OneClickRaisesThePartUnderTheCursorAndSavesEveryRecord) {
    const UpgradeCase& c = GetParam();
    HubCharacterWorld h;
    ArmorDataClass& armor = h.ggm->armorData;
    armor.CurrentUpgradedArmorType = c.cursor;
    armor.TotalArmorLevel = c.total;
    armor.havingArmor = c.having;
    armor.armorLevels = c.levels;
    h.ggm->playerData.Money = c.money;
    h.ggm->playerData.TutorialHubPassed2 = true;
    // The largest level passes the gate even in the case whose total is close to the int32_t
    // limit.
    h.ggm->playerData.PlayerLevel = std::numeric_limits<int32_t>::max();  // never gated here
    h.Build();
    h.shop->OpenSkinShop();
    // Copied after the shop opens, so the comparison covers the click alone; armor itself is a
    // reference and follows each change.
    const ArmorDataClass before = armor;

    h.shop->UpgradeShieldButtonClick();

    EXPECT_EQ(h.ggm->playerData.Money, c.moneyAfter);
    if (c.raisedPart < 0) {
        EXPECT_EQ(armor, before);
        return;
    }
    const auto part = static_cast<size_t>(c.raisedPart);
    EXPECT_EQ(armor.armorLevels[part], c.levels[part] + 1);
    EXPECT_TRUE(armor.havingArmor[part]);
    EXPECT_EQ(armor.TotalArmorLevel, c.total + 1);
    EXPECT_EQ(armor.CurrentUpgradedArmorType, c.nextCursor);
    EXPECT_EQ(h.shop->CurrentUpgradeShieldPrice(), c.nextPrice);
    EXPECT_EQ(h.levelText->text, c.levelLabel);
    EXPECT_EQ(h.priceText->text, std::to_string(c.nextPrice) + "$");
    EXPECT_EQ(h.labels[part]->text, std::to_string(c.levels[part] + 1));
    EXPECT_TRUE(h.infoPanels[part]->GetGameObject().ActiveSelf());
    // Saved at once: a restart finds the upgrade and the money it cost.
    EXPECT_EQ(h.Saved<ArmorDataClass>("ArmorData"), armor);
    EXPECT_TRUE(h.loaded);
    EXPECT_EQ(h.Saved<PlayerDataClass>("PlayerData").Money, c.moneyAfter);
}

// Parts 0 and 4, the head and the hips, start unworn, so a first upgrade of the head must also set
// its owned flag.
constexpr std::array<bool, 5> DEFAULT_WORN{false, true, true, true, false};
constexpr std::array<int32_t, 5> ONES{1, 1, 1, 1, 1};

// The price is 500 times the total level: at 5 it is 2500, and after the upgrade 6 * 500 = 3000.
// Near the int32_t limit the product is held at the largest value, so that purchase takes all the
// money. In the cases that buy, the level label matches the part the cursor moves to: after the
// hips comes the head, already at level 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmourUpgradeTest,
    ::testing::Values(
        UpgradeCase{"FirstUpgradeWearsTheHead", 0, 1, 600, DEFAULT_WORN, ONES, 0, 1, 100, 1000, "Level #1"},
        UpgradeCase{"AfterTheHipsTheHeadIsNext",
                    4,
                    5,
                    2500,
                    {true, true, true, true, true},
                    {2, 2, 2, 2, 1},
                    4,
                    0,
                    0,
                    3000,
                    "Level #2"},
        UpgradeCase{"ADamagedCursorRestartsAtTheHead", 9, 1, 500, DEFAULT_WORN, ONES, 0, 1, 0, 1000,
                    "Level #1"},
        UpgradeCase{"MoneyShortOfThePriceBuysNothing", 1, 3, 1499, DEFAULT_WORN, ONES, -1, 1, 1499, 1500, ""},
        UpgradeCase{"TheTopPriceSaturates", 2, std::numeric_limits<int32_t>::max() - 1,
                    std::numeric_limits<int32_t>::max(), DEFAULT_WORN, ONES, 2, 3, 0,
                    std::numeric_limits<int32_t>::max(), "Level #1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each tier is a pair of pieces: level 2 shows 2 and 3, level 3 shows 4 and 5. Level 7 lies past
// the three tiers and keeps the last pair.
TEST(ArmourTierTest, TheLevelShowsItsTierAndReplacesTheOneBeforeKeepingTheLastPastTheAuthoredTiers) {
    HubCharacterWorld h;
    h.ggm->armorData.havingArmor = {false, true, true, true, true};
    h.ggm->armorData.armorLevels = {1, 2, 1, 1, 7};
    h.ggm->playerData.Money = 1'000'000;
    h.Build();
    EXPECT_TRUE(h.ShownPieces(0).empty());  // the head is not worn
    EXPECT_EQ(h.ShownPieces(1), (std::vector<int>{2, 3}));
    EXPECT_EQ(h.ShownPieces(4), (std::vector<int>{4, 5}));  // level 7 of three tiers: the last one

    h.shop->OpenSkinShop();
    // Five clicks take the cursor once round the parts, raising each by one. From a total of 1
    // they cost 500 + 1000 + 1500 + 2000 + 2500 = 7500, well within the money given.
    for (int i = 0; i < 5; ++i) h.shop->UpgradeShieldButtonClick();
    EXPECT_EQ(h.ShownPieces(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(h.ShownPieces(1), (std::vector<int>{4, 5}));
    EXPECT_EQ(h.ShownPieces(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(h.ShownPieces(4), (std::vector<int>{4, 5}));
    EXPECT_EQ(h.labels[4]->text, "8");
    // Only the start of the state name is compared, so the test does not depend on which upgrade
    // animation plays.
    const std::string state = h.animator->CurrentState();
    EXPECT_EQ(state.rfind("Hub_Upgrade_", 0), 0u) << state;
}

struct GateCase {
    int32_t total;
    bool buttonShown;
};

class ArmourGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(ArmourGateTest, APlayerBelowAThirdOfTheArmourLevelGetsNoUpgradeButton) {
    HubCharacterWorld h;
    h.ggm->armorData.TotalArmorLevel = GetParam().total;
    h.ggm->playerData.PlayerLevel = 1;
    h.Build();
    h.shop->OpenSkinShop();
    h.w.Advance(1);
    // An active button can still be parked far below the view, so being shown takes both the
    // active flag and a height above -1000.
    EXPECT_EQ(h.upgradeButton->GetGameObject().ActiveSelf() && h.upgradeButton->LocalPosition().y > -1000,
              GetParam().buttonShown);
    // The skin button and the part labels come in on both sides of the gate; only the upgrade
    // button is held back.
    EXPECT_EQ(h.openButton->LocalPosition(), vt::Vec3(400, -700, 0));
    EXPECT_TRUE(h.infoPanels[1]->GetGameObject().ActiveSelf());
}

// The third is a whole-number division: 5 / 3 = 1 is met by a level 1 player, 6 / 3 = 2 is not.
INSTANTIATE_TEST_SUITE_P(Cases, ArmourGateTest, ::testing::Values(GateCase{5, true}, GateCase{6, false}));

// 300 is below the first price of 500, so the ad mark shows. UpgradeShield raises the part without
// payment, while UpgradeShieldButtonClick is the way that charges.
TEST(ArmourRewardTest, ARewardedUpgradeLeavesTheMoneyAndTheAdMarkShowsWhenShort) {
    HubCharacterWorld h;
    h.ggm->playerData.Money = 300;
    h.Build();
    h.shop->OpenSkinShop();
    EXPECT_TRUE(h.adsMark->ActiveSelf());
    h.shop->UpgradeShield();
    EXPECT_EQ(h.ggm->playerData.Money, 300);
    EXPECT_EQ(h.ggm->armorData.armorLevels[0], 2);
    EXPECT_EQ(h.Saved<ArmorDataClass>("ArmorData").armorLevels[0], 2);
}

// The shop is never opened here, so the click has to work out the price by itself. A price still
// at zero would let a player without money upgrade.
TEST(ArmourRewardTest, AClickBeforeThePriceWasShownStillPaysTheFullPrice) {
    HubCharacterWorld h;
    h.ggm->playerData.Money = 0;
    h.Build();
    h.shop->UpgradeShieldButtonClick();
    EXPECT_EQ(h.ggm->armorData.TotalArmorLevel, 1);
    EXPECT_EQ(h.ggm->armorData.armorLevels[0], 1);
}

// Part 1 is worn by default and its label shows with the shop open, which makes it a fair probe
// for the labels being hidden.
TEST(SkinShopViewTest, OpeningTheSkinPanelHidesTheButtonsAndLabelsAndClosingHidesThePanel) {
    HubCharacterWorld h;
    h.Build();
    h.shop->OpenSkinShop();
    h.w.Advance(1);
    h.shop->OpenSkinShopButtonClick();
    h.w.Advance(1);
    EXPECT_FALSE(h.upgradeButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(h.openButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(h.infoPanels[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(h.characterPanel->_skinButtonsPanel->ActiveSelf());
    h.shop->CloseSkinShop();
    h.w.Advance(1);
    EXPECT_FALSE(h.characterPanel->_skinButtonsPanel->ActiveSelf());
}

// Semi weapons share the Pistol pose but hang from their own idle points, so pose and attachment
// point are checked separately.
TEST(CharacterHandsTest, AWeaponCopyTakesItsCategoryPoseAndPointAndTheOneBeforeGoes) {
    HubCharacterWorld h;
    h.Build();
    Weapon& rifle = h.w.Create("RifleCopy").AddComponent<Weapon>();
    h.character->SetWeaponToPlayer(rifle, WeaponType::Rifle, 0);
    EXPECT_TRUE(h.animator->GetBool("Rifle"));
    Weapon& semi = h.w.Create("SemiCopy").AddComponent<Weapon>();
    // An offset away from zero makes the reset to the attachment point visible in the check below.
    semi.GetTransform().SetLocalPosition({5, 5, 5});
    // Taken while the rifle is still in hand: the Ref turns false once its object is destroyed,
    // where a plain pointer could not tell.
    const vt::Ref<vt::GameObject> rifleObject(rifle.GetGameObject());
    h.character->SetWeaponToPlayer(semi, WeaponType::Semi, 2);
    h.w.Frames(1);
    EXPECT_TRUE(h.animator->GetBool("Pistol"));
    EXPECT_FALSE(h.animator->GetBool("Rifle"));
    EXPECT_EQ(semi.GetTransform().Parent(), h.character->_uziIdlePoints[2].Get());
    EXPECT_EQ(semi.GetTransform().LocalPosition(), vt::Vec3(0, 0, 0));
    EXPECT_EQ(h.character->LastWeaponInHand(), &semi);
    EXPECT_FALSE(rifleObject);
}

}  // namespace
}  // namespace game
