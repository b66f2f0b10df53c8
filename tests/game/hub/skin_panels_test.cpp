// The weapon and character skin panels: having codes, prices, trying on, wearing, buying and cancelling.

#include "game/hub/skins_panel.h"

#include <gtest/gtest.h>

#include "game/hub/hub_purchase.h"
#include "hub_character_world.h"

namespace game {
namespace {

using test_hub::HubCharacterWorld;

// Checks the skin panels from the stored ownership up to the buttons. Weapon skins are kept as a
// decimal code and a favourite per model in the weapon record, character skins as a bool array and
// a current number in the player record. The tests fill these records, build the world, open a
// panel and tap skins. Tapping an unowned skin only paints it, and the choice in the record
// changes once the skin is owned or bought. Live records are compared with saved copies to show
// that nothing waits for a later save.
struct HavingCase {
    // Skin n is the digit n places from the right: 101 has ones at places 0 and 2, so skins 0 and
    // 2 are owned.
    int32_t code;
    std::array<bool, SkinsPanel::SKIN_COUNT> owned;
    int buy;            // skin to add
    int32_t codeAfter;  // the code with it
};

class HavingCodeTest : public ::testing::TestWithParam<HavingCase> {};

// Reading the code and adding to it are checked on the same input, because both must agree on
// which digit belongs to which skin.
TEST_P(HavingCodeTest, EachDecimalDigitOfOneOwnsItsSkinAndSkinZeroIsAlwaysOwned) {
    HubCharacterWorld h;
    h.Build();
    h.weaponPanel->FillHavingArray(GetParam().code);
    EXPECT_EQ(h.weaponPanel->HavingArray(), GetParam().owned);
    EXPECT_EQ(AddSkinToCode(GetParam().code, GetParam().buy), GetParam().codeAfter);
}

// Adding skin n adds ten to the power n: 101 with skin 3 gives 101 + 1000 = 1101. In the last case
// adding 100000 would overflow int32_t, so the code stays as it was. Its six lowest digits hold no
// one, which leaves only skin zero owned.
INSTANTIATE_TEST_SUITE_P(
    Cases, HavingCodeTest,
    ::testing::Values(HavingCase{101, {true, false, true, false, false, false}, 3, 1101},
                      HavingCase{0, {true, false, false, false, false, false}, 5, 100000},
                      HavingCase{
                          111111, {true, true, true, true, true, true}, 4, 111111},      // owned: unchanged
                      HavingCase{20, {true, false, false, false, false, false}, 1, 30},  // 2 is not 1
                      HavingCase{2147483647, {true, false, false, false, false, false}, 5, 2147483647}));

struct PriceCase {
    float modelPrice;
    int32_t skinPrice;
};

class SkinPriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(SkinPriceTest, SkinsOneToFiveCostHalfTheModelTruncatedAndSkinZeroIsOwned) {
    HubCharacterWorld h;
    h.ggm->weaponData.pistolPrices[2] = GetParam().modelPrice;
    h.Build();
    h.weaponPanel->ShowSkinPanel(*h.weapon, WeaponType::Pistol, 2);
    for (int i = 0; i < SkinsPanel::SKIN_COUNT; ++i) {
        const SkinButton& button = *h.weaponParts.buttons[static_cast<size_t>(i)];
        // The price is set on the owned skin zero as well; only its price panel stays hidden.
        EXPECT_EQ(button._myPrice, GetParam().skinPrice) << i;
        EXPECT_EQ(button._priceText->text, std::to_string(GetParam().skinPrice) + "$");
        EXPECT_EQ(button._isBuyed, i == 0) << i;
        EXPECT_EQ(button._pricePanel->ActiveSelf(), i != 0) << i;
        // looks[2] is the back of the worn skin, which is skin zero in an untouched record, and
        // looks[0] that of a skin not owned.
        EXPECT_EQ(button._buttonBackImage->sprite.Get(), &h.looks[i == 0 ? 2 : 0]) << i;
    }
}

// Half of 801 is 400.5, cut to 400. Half of 1e12 does not fit int32_t and is held at its largest
// value.
INSTANTIATE_TEST_SUITE_P(Cases, SkinPriceTest,
                         ::testing::Values(PriceCase{1400, 700}, PriceCase{801, 400}, PriceCase{0, 0},
                                           PriceCase{1e12f, 2147483647}));

// Works on one shotgun model priced at 1400, so each unowned skin costs 700 and the money given to
// Open decides whether a purchase succeeds.
class WeaponSkinPanelTest : public ::testing::Test {
protected:
    void Open(int32_t code, int32_t money) {
        h.ggm->weaponData.havingShotgunSkins[1] = code;
        h.ggm->weaponData.shotgunPrices[1] = 1400;
        h.ggm->playerData.Money = money;
        h.Build();
        h.weaponPanel->ShowSkinPanel(*h.weapon, WeaponType::Shotgun, 1);
    }
    void Tap(int skin) { h.weaponParts.buttons[static_cast<size_t>(skin)]->SkinButtonClick(skin); }
    bool BuyPanelShown() { return h.weaponParts.buyPanel->GetGameObject().ActiveSelf(); }
    HubCharacterWorld h;
};

// Code 101 lacks skin 3, so the tap offers it for sale. Paying 700 of 700 shows that the price
// itself is enough, and 101 becomes 1101.
TEST_F(WeaponSkinPanelTest, BuyingWithExactlyThePriceLeavesNothingAndWearsAndSavesTheSkin) {
    Open(101, 700);
    Tap(3);
    EXPECT_EQ(h.PaintedSkin(), 3);
    EXPECT_EQ(h.weaponParts.buyText->text, "700$");
    h.weaponPanel->BuySkinButtonClick();
    EXPECT_EQ(h.ggm->playerData.Money, 0);
    EXPECT_EQ(h.ggm->weaponData.havingShotgunSkins[1], 1101);
    EXPECT_EQ(h.ggm->weaponData.shotgunFavouriteSkins[1], 3);
    EXPECT_TRUE(h.weaponParts.buttons[3]->_isWeared);
    EXPECT_FALSE(h.weaponParts.buttons[0]->_isWeared);
    const WeaponDataClass saved = h.Saved<WeaponDataClass>("WeaponData");
    EXPECT_EQ(saved.havingShotgunSkins[1], 1101);
    EXPECT_EQ(saved.shotgunFavouriteSkins[1], 3);
    EXPECT_EQ(h.Saved<PlayerDataClass>("PlayerData").Money, 0);
    h.weaponPanel->BuySkinButtonClick();  // nothing left: a second press buys nothing
    EXPECT_EQ(h.ggm->playerData.Money, 0);
}

// 699 is one short of the price, the other side of the limit tested above.
TEST_F(WeaponSkinPanelTest, TooLittleMoneyBuysNothing) {
    Open(1, 699);
    Tap(2);
    h.weaponPanel->BuySkinButtonClick();
    EXPECT_EQ(h.ggm->playerData.Money, 699);
    EXPECT_EQ(h.ggm->weaponData.havingShotgunSkins[1], 1);
    EXPECT_EQ(h.ggm->weaponData.shotgunFavouriteSkins[1], 0);
}

// Skin 4 is not owned and opens the buy panel; skin 2 is owned, so tapping it wears it and sends
// that panel away. The last tap hits the skin already worn and must change nothing.
TEST_F(WeaponSkinPanelTest, AnOwnedSkinIsWornAndSavedAtOnceAndTheWornOneOnlyClosesTheBuyPanel) {
    Open(101, 0);
    Tap(4);
    h.w.Advance(0.1);
    Tap(2);
    EXPECT_EQ(h.ggm->weaponData.shotgunFavouriteSkins[1], 2);
    EXPECT_EQ(h.Saved<WeaponDataClass>("WeaponData").shotgunFavouriteSkins[1], 2);
    EXPECT_EQ(h.weaponParts.buttons[2]->_buttonBackImage->sprite.Get(), &h.looks[2]);
    h.w.Advance(1);
    EXPECT_FALSE(BuyPanelShown());
    Tap(2);
    EXPECT_EQ(h.ggm->weaponData.shotgunFavouriteSkins[1], 2);
    EXPECT_EQ(h.PaintedSkin(), 2);
}

// Cancelling goes back one step, to skin 1, and not to the worn skin 0. Neither skin was bought,
// so the favourite never moves.
TEST_F(WeaponSkinPanelTest, CancelPutsBackTheSkinTriedOnBeforeTheLast) {
    Open(1, 0);
    Tap(1);
    Tap(2);
    h.weaponPanel->CancelBuyingButtonClick();
    EXPECT_EQ(h.PaintedSkin(), 1);
    EXPECT_EQ(h.weaponPanel->CurrentLookedSkin(), 1);
    EXPECT_EQ(h.ggm->weaponData.shotgunFavouriteSkins[1], 0);
}

TEST_F(WeaponSkinPanelTest, ABuyPanelShownAgainWhileItsHideIsUnderWayStaysShown) {
    Open(1, 0);
    Tap(1);
    h.w.Advance(0.5);
    Tap(0);  // owned: the buy panel starts hiding
    h.w.Advance(0.1);
    Tap(2);  // not owned: shown again before the hide would have switched it off
    // A second outlasts the hide begun by the tap on skin 0, so a leftover switch-off would have
    // acted by now.
    h.w.Advance(1);
    EXPECT_TRUE(BuyPanelShown());
    EXPECT_EQ(h.weaponParts.buyText->text, "700$");
}

class CharacterSkinPanelTest : public ::testing::Test {
protected:
    // Skins 0 and 2 are owned, and unlike weapon skins each character skin has its own price.
    void Open(int32_t money) {
        h.ggm->playerData.Money = money;
        h.ggm->playerData.HavingSkins = {true, false, true, false, false};
        h.ggm->playerData.SkinsPrices = {0, 5000, 5000, 6000, 5000};
        h.Build();
        h.characterPanel->ShowSkinPanel();
    }
    void Tap(int skin) { h.characterParts.buttons[static_cast<size_t>(skin)]->SkinButtonClick(skin); }
    HubCharacterWorld h;
};

TEST_F(CharacterSkinPanelTest, ChoosingAnOwnedSkinWearsAndSavesItAtOnce) {
    Open(0);
    EXPECT_EQ(h.DrawnSkin(), 0);
    Tap(2);
    EXPECT_EQ(h.DrawnSkin(), 2);
    EXPECT_EQ(h.ggm->playerData.CurrentSkinNumber, 2);
    EXPECT_EQ(h.favouriteButton->sprite.Get(), &h.favourite);
    // Nothing else saves the player record here: a closed app would otherwise lose the choice.
    EXPECT_EQ(h.Saved<PlayerDataClass>("PlayerData").CurrentSkinNumber, 2);
}

// 5999 is one short of skin 3 at 6000 but covers skin 1 at 5000, leaving 999. The second purchase
// also shows that a refused one does not block the next.
TEST_F(CharacterSkinPanelTest, BuyingWearsSavesAndTooLittleMoneyShakesTheBuyButtonBackToItsRest) {
    Open(5999);
    Tap(3);
    EXPECT_EQ(h.DrawnSkin(), 3);
    h.characterPanel->BuySkinButtonClick();
    h.w.Advance(0.2);
    EXPECT_NE(h.characterParts.buyButton->LocalPosition().x, CharacterSkinsPanel::BUY_BUTTON_REST_X);
    h.w.Advance(1);
    // The comparison is exact, so the shake has to end on the rest position itself; any drift
    // would fail here.
    EXPECT_EQ(h.characterParts.buyButton->LocalPosition().x, CharacterSkinsPanel::BUY_BUTTON_REST_X);
    EXPECT_EQ(h.ggm->playerData.Money, 5999);
    EXPECT_EQ(h.ggm->playerData.CurrentSkinNumber, 0);

    Tap(1);
    h.characterPanel->BuySkinButtonClick();
    EXPECT_EQ(h.ggm->playerData.Money, 999);
    EXPECT_EQ(h.ggm->playerData.CurrentSkinNumber, 1);
    const PlayerDataClass saved = h.Saved<PlayerDataClass>("PlayerData");
    EXPECT_TRUE(saved.HavingSkins[1]);
    EXPECT_EQ(saved.CurrentSkinNumber, 1);
    EXPECT_EQ(saved.Money, 999);
    EXPECT_TRUE(h.characterParts.buttons[1]->_isWeared);
}

TEST_F(CharacterSkinPanelTest, LeavingWithAnUnownedSkinTriedOnKeepsItDrawnButNotChosen) {
    Open(0);
    Tap(4);
    h.characterPanel->HideSkinPanel();
    h.w.Advance(1);
    EXPECT_EQ(h.DrawnSkin(), 4);
    EXPECT_EQ(h.ggm->playerData.CurrentSkinNumber, 0);
    EXPECT_FALSE(h.characterPanel->_skinButtonsPanel->ActiveSelf());
    // The panel is already hidden, yet cancelling still returns to skin 4, the last one tried on
    // before skin 3.
    Tap(3);
    h.characterPanel->CancelBuyingButtonClick();
    EXPECT_EQ(h.DrawnSkin(), 4);
}

}  // namespace
}  // namespace game
