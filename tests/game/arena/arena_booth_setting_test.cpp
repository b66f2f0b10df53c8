#include "game/arena/arena_booth_setting.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace game;

namespace {

using Offer = ArenaBoothSetting::Offer;

// One booth: a pistol, a machine gun (which reads its slot's rifle field) and a slot with no category.
TEST(ArenaBoothSetting, EachSlotOffersItsCategorysModel) {
    test::TestWorld w;
    auto& booth = w.Create("StartBooth").AddComponent<ArenaBoothSetting>();
    booth.Type1 = WeaponType::Pistol;
    booth.Pistol1 = PistolList::n3_DesertEagle;
    booth.Rifle1 = RifleList::n9_M82;
    booth.Type2 = WeaponType::Machine;
    booth.Rifle2 = RifleList::n2_MosinNagant;
    booth.Auto2 = AutoList::n7_AK103;
    booth.Type3 = static_cast<WeaponType>(6);
    booth.Shotgun3 = ShotgunList::n5_LeverAction;

    EXPECT_EQ(booth.SlotOffer(0), (Offer{WeaponType::Pistol, 3}));
    EXPECT_EQ(booth.SlotOffer(1), (Offer{WeaponType::Machine, 2}));
    EXPECT_EQ(booth.SlotOffer(2), std::nullopt);
    EXPECT_EQ(booth.SlotOffer(3), std::nullopt);
}

}  // namespace
