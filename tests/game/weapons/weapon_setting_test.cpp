// Stats by upgrade level, and the content checks of a stat record.

#include "game/weapons/weapon_setting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_world.h"

namespace game {
namespace {

// Checks how a stat record is scaled by upgrade level, and how records are loaded from JSON and
// checked. The level test starts from the values set here, replaces the magazine size with the
// case's own and compares the result of ForLevel field by field. The content test writes one good
// and one bad record into a temporary folder, opens a world on it and reads the asset errors after
// each load.
void FillBase(WeaponSetting& s) {
    s.path = "weapons/pistol_1.json";
    s.WeaponName = "Base";
    s.Number = 3;
    s.Damage = 10;
    s.FireRate = 0.3f;
    s.BulletSpeed = 50;
    s.MagazineSize = 7;
    s.BulletPerShot = 2;
    s.ReloadingDelay = 1.2f;
    s.Accuracy = 0.6f;
    s.ShakeAmplitude = 0.7f;
    s.SearchDistance = 25;
    s.SpreadAngle = 12;
}

// The expected scales fit k = 1 + (level - 1) / 40: level 21 gives 1.5 and level 41 gives 2.
struct LevelCase {
    const char* name;
    int level;
    int32_t baseMagazine;
    float k;  // the expected scale
    int32_t magazine;
};

class WeaponSettingLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WeaponSettingLevelTest, ScalesDamageMagazineIntervalReloadAndInaccuracyOnly) {
    const LevelCase& c = GetParam();
    WeaponSetting base;
    FillBase(base);
    base.MagazineSize = c.baseMagazine;
    const auto active = WeaponSetting::ForLevel(base, c.level);
    // Damage and magazine are multiplied by k, while the intervals and the accuracy value are
    // divided by it. At level 21 that means damage 15, interval 0.2 s, reload 0.8 s and accuracy
    // 0.4.
    EXPECT_FLOAT_EQ(active->Damage, 10 * c.k);
    EXPECT_FLOAT_EQ(active->FireRate, 0.3f / c.k);
    EXPECT_EQ(active->MagazineSize, c.magazine);
    EXPECT_FLOAT_EQ(active->ReloadingDelay, 1.2f / c.k);
    EXPECT_FLOAT_EQ(active->Accuracy, 0.6f / c.k);
    // Unchanged by the level, and the record's name kept.
    EXPECT_EQ(active->BulletSpeed, 50);
    EXPECT_EQ(active->BulletPerShot, 2);
    EXPECT_EQ(active->ShakeAmplitude, 0.7f);
    EXPECT_EQ(active->SearchDistance, 25);
    EXPECT_EQ(active->SpreadAngle, 12);
    EXPECT_EQ(active->path, "weapons/pistol_1.json");
    // Name and model number are read from the base record only.
    EXPECT_EQ(active->WeaponName, "");
    // By the formula level -39 would give k = 1 - 40 / 40 = 0 and an infinite interval, so levels
    // below 1 have to be held at the base.
    EXPECT_TRUE(std::isfinite(active->FireRate) && std::isfinite(active->Damage));
}

// In the last row 100 x 53687092 is far beyond the int32_t range, so the magazine must stop at
// 2147483647 instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Levels, WeaponSettingLevelTest,
    ::testing::Values(LevelCase{"Level1IsTheBase", 1, 7, 1, 7},
                      LevelCase{"Level21IsOneAndAHalf", 21, 7, 1.5f, 10},  // 10.5 rounds toward zero
                      LevelCase{"Level41Doubles", 41, 7, 2, 14},
                      // Levels start at 1; a damaged record's lower level must not divide by zero.
                      LevelCase{"LevelBelowOneIsTheBase", -39, 7, 1, 7},
                      LevelCase{"HugeLevelSaturatesTheMagazine", 2147483647, 100, 53687092.0f, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponSettingContentTest, LoadsAsADataRecordAndRefusesImpossibleStats) {
    test::TempDir content;
    content.Write(
        "weapons/good.json",
        R"({ "type": "WeaponSetting", "WeaponName": "Viper", "Number": 2, "Damage": 12, "FireRate": 0.4,
                       "BulletSpeed": 40, "MagazineSize": 8, "BulletPerShot": 1, "ReloadingDelay": 1.5,
                       "Accuracy": 0.5, "SpreadAngle": 0 })");
    // Two separate faults, each of which must bring its own error.
    content.Write("weapons/bad.json", R"({ "type": "WeaponSetting", "Number": 0, "MagazineSize": 0 })");
    test::TestWorld w(content.Path());
    test::LogCapture log;
    const auto* good = w->GetAssets().Load<WeaponSetting>("weapons/good.json");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->WeaponName, "Viper");
    EXPECT_EQ(good->Number, 2);
    EXPECT_EQ(good->ShakeAmplitude, 1);  // defaults where the record is silent
    EXPECT_EQ(good->SearchDistance, 40);
    EXPECT_TRUE(w->GetAssets().Errors().empty());

    // The result is ignored on purpose: only the reported errors are pinned down. The list was
    // empty just before, so both come from this record.
    w->GetAssets().Load<WeaponSetting>("weapons/bad.json");
    // An ASSERT, because the next lines index the list.
    ASSERT_EQ(w->GetAssets().Errors().size(), 2u);
    EXPECT_NE(w->GetAssets().Errors()[0].find("Number counts models from 1"), std::string::npos);
    EXPECT_NE(w->GetAssets().Errors()[1].find("MagazineSize and BulletPerShot"), std::string::npos);
}

}  // namespace
}  // namespace game
