/*
 * Checks which new weapons the finish screen's panel offers, in two layers. The parameterized
 * cases call the static NextModel with plain ownership flags and unlock levels, without a world.
 * The fixture tests then fill the global records, switch the authored panel on and run
 * InitItemsPanel, reading the result from the slots it leaves active. Records have to be in place
 * before InitItemsPanel runs, since the slots are decided from them in that call.
 */
#include "game/ui/level/new_items_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/weapons/weapon.h"
#include "level_screens_fixture.h"

namespace game {
namespace {

// owned and unlockLevels run in parallel, one entry per model. machines selects the different
// succession rule that the machine cases exercise.
struct NextCase {
    const char* name;
    std::vector<bool> owned;
    std::vector<int32_t> unlockLevels;
    int32_t playerLevel;
    bool machines;
    // A zero-based model index; 0 is a real offer, so nothing to offer has to be nullopt.
    std::optional<size_t> expected;
};

class NextModelTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextModelTest, OffersTheModelAfterTheHighestOwned) {
    const NextCase& c = GetParam();
    // Holds at most nine flags, so a longer owned list would write past the end. The span is cut
    // to the case's own size, which keeps the four-machine cases from seeing five extra unowned
    // models.
    std::array<bool, 9> owned{};  // std::vector<bool> has no span
    std::copy(c.owned.begin(), c.owned.end(), owned.begin());
    const std::span<const bool> flags(owned.data(), c.owned.size());
    EXPECT_EQ(NewItemsPanel::NextModel(flags, c.unlockLevels, c.playerLevel, c.machines), c.expected);
}

// Entry i is the player level that unlocks model i. Model 1 needs level 1 here but level 2 among
// the shotguns, so the same kFirstOwned gives an offer for one and none for the other at level 1.
const std::vector<int32_t> kPistolLevels{1, 1, 2, 2, 2, 3, 3, 4, 8};
const std::vector<int32_t> kShotgunLevels{1, 2, 2, 4, 4, 6, 6, 8, 10};
const std::vector<int32_t> kMachineLevels{5, 10, 15, 20};
const std::vector<bool> kFirstOwned{true, false, false, false, false, false, false, false, false};

// In the gap case models 0 and 3 are owned, so the candidate is 4, unlocked at level 2; the
// unowned 1 and 2 are passed over. Machines differ: with none owned the offer is index 2 at level
// 15, and at level 14 there is none, although the first two entries (5 and 10) are already
// reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextModelTest,
    ::testing::Values(
        NextCase{"PistolAfterTheFirst", kFirstOwned, kPistolLevels, 1, false, 1},
        NextCase{"ShotgunNeedsLevelTwo", kFirstOwned, kShotgunLevels, 1, false, std::nullopt},
        NextCase{"ShotgunAtLevelTwo", kFirstOwned, kShotgunLevels, 2, false, 1},
        NextCase{"NoneOwnedOffersTheFirst", std::vector<bool>(9, false), kPistolLevels, 1, false, 0},
        NextCase{"AGapCountsFromTheHighest",
                 {true, false, false, true, false, false, false, false, false},
                 kPistolLevels,
                 2,
                 false,
                 4},
        NextCase{"TheLastOwnedOffersNothing", std::vector<bool>(9, true), kPistolLevels, 50, false,
                 std::nullopt},
        NextCase{"NoMachineOffersTheThird", {false, false, false, false}, kMachineLevels, 15, true, 2},
        NextCase{"NoMachineBeforeLevelFifteen",
                 {false, false, false, false},
                 kMachineLevels,
                 14,
                 true,
                 std::nullopt},
        NextCase{"FirstTwoMachinesOfferTheThird", {true, true, false, false}, kMachineLevels, 15, true, 2},
        NextCase{"ThirdMachineOffersTheFourth", {false, false, true, false}, kMachineLevels, 20, true, 3},
        NextCase{"FourthMachineOffersNothing",
                 {false, false, false, true},
                 kMachineLevels,
                 50,
                 true,
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class NewItemsPanelTest : public LevelScreensTest {
protected:
    // Switches on the parent screen and then the panel, without handing over rewards, so each test
    // calls InitItemsPanel itself. Because the panel starts active, finding it inactive afterwards
    // shows that the call hid it.
    NewItemsPanel& Panel() {
        finishObject->SetActive(true);
        vt::GameObject* panel = Child("FinishScreen/NewItemsPanel");
        panel->SetActive(true);
        return *panel->GetComponent<NewItemsPanel>();
    }
    // Returns the component on the loaded prefab itself, not on an instance placed in the world;
    // null if the prefab fails to load.
    Weapon* Template(const char* path) {
        vt::GameObject* weapon = w->GetAssets().LoadPrefab(path);
        return weapon ? weapon->GetComponent<Weapon>() : nullptr;
    }
};

// The default records at player level 1: only the pistol slot, with model 1's picture and name.
TEST_F(NewItemsPanelTest, TheDefaultRecordsAtLevelOneOfferOnlyTheSecondPistol) {
    Weapon* second = Template("prefabs/weapons/pistol_2.json");
    ASSERT_NE(second, nullptr);
    ggm->Pistols = {vt::Ref<Weapon>(Template("prefabs/weapons/pistol_1.json")), vt::Ref<Weapon>(second)};
    // Any loadable sprite would do, since the check below only compares pointers. It sits at index
    // 1 to match the second pistol, the model on offer.
    vt::Sprite* icon = w->GetAssets().Load<vt::Sprite>("sprites/screens/coin.png");
    ggm->PistolIconCollection = {vt::Ref<vt::Sprite>(), vt::Ref<vt::Sprite>(icon)};
    NewItemsPanel& panel = Panel();
    panel.InitItemsPanel();
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(panel._weaponPanels[slot]->ActiveSelf(), slot == 0) << "slot " << slot;
    EXPECT_EQ(panel._weaponNames[0]->text, second->CurrentWeaponSetting->WeaponName);
    // Without this, two empty names would satisfy the comparison above.
    EXPECT_FALSE(panel._weaponNames[0]->text.empty());
    EXPECT_EQ(panel._weaponIcons[0]->sprite.Get(), icon);
}

// Empty icon collections and template lists (content still being filled) leave the layout's own.
TEST_F(NewItemsPanelTest, ACategoryWithoutPicturesStillShowsItsSlot) {
    // Level 2 is enough for the second shotgun as well as the second pistol, so more slots open
    // than at level 1.
    ggm->playerData.PlayerLevel = 2;
    NewItemsPanel& panel = Panel();
    panel.InitItemsPanel();
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(panel._weaponPanels[slot]->ActiveSelf(), slot <= 2)
            << "slot " << slot;  // pistol, shotgun, UZI
}

TEST_F(NewItemsPanelTest, NothingNewHidesThePanel) {
    // At level 1 the pistols are the only category with an offer, so owning all of them leaves
    // every slot empty.
    ggm->weaponData.havingPistols.fill(true);
    NewItemsPanel& panel = Panel();
    panel.InitItemsPanel();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
