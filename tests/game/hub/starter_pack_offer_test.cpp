// The starter pack: opened by itself once after the hub tours, reopened from the offer button after a
// close, granted once and saved at once, never offered again.
#include "game/hub/hub_fixture.h"

namespace game {
namespace {

// One saved record and what the hub must do with it: the first three flags go into the game state
// before the hub is built, the last two are what should be seen a second later.
struct HubStart {
    const char* name;
    bool toursPassed, taken, closedBefore;
    bool windowOpens, buttonShown;
};

// In these rows the window opens by itself only when the tours are passed and the pack is neither
// taken nor closed before. A close without a purchase leaves the button instead, and a taken pack
// leaves neither, even though it was also closed once.
const HubStart STARTS[] = {
    {"NeverClosed", true, false, false, true, false},
    {"ClosedBefore", true, false, true, false, true},
    {"Taken", true, true, true, false, false},
    {"DuringTheTours", false, false, false, false, false},
};

class StarterPackStartTest : public HubTest, public ::testing::WithParamInterface<HubStart> {};

TEST_P(StarterPackStartTest, OpensOrOffersByTheRecord) {
    const HubStart& c = GetParam();
    ggm->playerData.TutorialHubPassed2 = c.toursPassed;
    ggm->progressData.FirstOfferBuyed = c.taken;
    ggm->progressData.FirstOfferClosed = c.closedBefore;
    Build();
    // The button stays active when it is put away, so its position tells whether it is on offer.
    // The comparison is exact, so the second that follows has to be long enough for both to come
    // to rest.
    const vt::Vec3 windowHome{0, 100, 0}, buttonHome{400, 500, 0};
    w.Advance(1);
    EXPECT_EQ(Active(offer->_offerPanel), c.windowOpens);
    EXPECT_EQ(offer->_offerPanel->LocalPosition() == windowHome, c.windowOpens);
    EXPECT_EQ(hub->_offerButton->LocalPosition() == buttonHome, c.buttonShown);
}

INSTANTIATE_TEST_SUITE_P(Records, StarterPackStartTest, ::testing::ValuesIn(STARTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, TakingThePackGrantsItOnceAndSavesAtOnce) {
    ggm->playerData.Money = 500;
    Build();
    w.Advance(1);
    offer->BuyOfferButton();
    // The pack's skin is the last one in the list, so the index follows the list's length. An
    // empty list would wrap this unsigned subtraction round.
    const size_t last = ggm->playerData.HavingSkins.size() - 1;
    // The same checks run on the live record and on the one read back from storage. No time has
    // passed since the purchase, so the save must happen within BuyOfferButton().
    for (const PlayerDataClass& player : {ggm->playerData, SavedPlayer()}) {
        EXPECT_EQ(player.Money, 20500);
        EXPECT_TRUE(player.HavingSkins[last]);
        EXPECT_EQ(player.CurrentSkinNumber, static_cast<int32_t>(last));
    }
    EXPECT_TRUE(SavedWeapons().havingMachines[0]);
    EXPECT_TRUE(SavedProgress().FirstOfferBuyed);
    w.Advance(2);
    EXPECT_EQ(hub->_moneyText->text, "20500");
    EXPECT_FALSE(Active(offer->_offerPanel));

    // Neither the window nor a second grant: the button and the window stay away.
    offer->ShowStarterPackOffer();
    // With the window call above, this tries each way back to the pack: the window, the grant
    // itself and the hub's button. A second grant would show as 40500 instead of 20500.
    offer->GetStarterPackBonus();
    hub->FirstOfferButtonClick();
    w.Advance(1);
    EXPECT_EQ(ggm->playerData.Money, 20500);
    EXPECT_FALSE(Active(offer->_offerPanel));
    EXPECT_NE(hub->_offerButton->LocalPosition(), (vt::Vec3{400, 500, 0}));
}

TEST_F(HubTest, ClosingShowsTheOfferButtonWhichReopensTheWindow) {
    Build();
    w.Advance(1);
    offer->CloseOfferButton();
    w.Advance(1);
    EXPECT_FALSE(Active(offer->_offerPanel));
    // This is the flag the "ClosedBefore" row starts from, so a later visit to the hub begins with
    // the button.
    EXPECT_TRUE(ggm->progressData.FirstOfferClosed);
    EXPECT_EQ(hub->_offerButton->LocalPosition(), (vt::Vec3{400, 500, 0}));
    EXPECT_EQ(ggm->playerData.Money, 0);

    hub->FirstOfferButtonClick();
    w.Advance(1);
    EXPECT_TRUE(Active(offer->_offerPanel));
    EXPECT_EQ(offer->_offerPanel->LocalPosition(), (vt::Vec3{0, 100, 0}));
    EXPECT_TRUE(Active(hub->_offerButton));  // only moved away
    EXPECT_NE(hub->_offerButton->LocalPosition(), (vt::Vec3{400, 500, 0}));
}

}  // namespace
}  // namespace game
