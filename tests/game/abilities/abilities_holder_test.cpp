// The ability holder: what each of the 35 picks changes, taken once and twice, what is listed as active,
// the descriptions, and the saved record.

#include "game/abilities/abilities_holder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/world.h"
#include "support/test_world.h"

namespace game {
namespace {

struct Pick {
    int32_t group, number;
    // The member's key in the saved JSON form, so one test body can look up any modifier by name.
    const char* field;
    float once, twice;
};

// Every row of the catalogue: "×" compounds, "+" adds up, "=" stays put.
const Pick CATALOGUE[] = {
    {0, 0, "IncreaseSpeedKoef", 1.2f, 1.44f},
    {0, 1, "EvadeChance", 0.15f, 0.3f},
    {0, 2, "EnemyDamageKoef", 0.85f, 0.7225f},
    {0, 3, "HealthKoef", 1.3f, 1.69f},
    {0, 5, "AutoHealthRecovery", 0.2f, 0.2f},
    {0, 6, "AutoArmorRecovery", 0.4f, 0.4f},
    {0, 7, "SpeedWhenLowHealthKoef", 1.3f, 1.69f},
    {0, 8, "AidRecoveryKoef", 10, 100},
    {0, 9, "ArmorRecoveryKoef", 20, 400},
    {0, 10, "ReloadTimerKoef", 0.7f, 0.49f},
    {0, 11, "MagazineSizeKoef", 1.4f, 1.96f},
    {1, 0, "AccuracyKoef", 0.8f, 0.64f},
    {1, 1, "DamageKoef", 1.3f, 1.69f},
    {1, 2, "ShotSpeedKoef", 0.7f, 0.49f},
    {1, 3, "AddHealthByKill", 0.5f, 1},
    {1, 4, "AddArmorByKill", 1, 2},
    {1, 5, "DamageByRifle", 1.3f, 1.69f},
    {1, 6, "DamageByPistol", 1.3f, 1.69f},
    {1, 7, "DamageByUZI", 1.3f, 1.69f},
    {1, 8, "DamageByAuto", 1.3f, 1.69f},
    {1, 9, "DamageByShotgun", 1.3f, 1.69f},
    {1, 10, "DoubleDamageWithLowHealth", 1.5f, 2.25f},
    {1, 11, "DoubleEvadeChanceWithLowHealth", 0.2f, 0.4f},
    {2, 0, "EnemySlowerKoef", 1.2f, 1.44f},
    {2, 1, "CriticalShotChance", 0.012f, 0.0144f},
    {2, 2, "CriticalShotDamageKoef", 4, 7},
    {2, 3, "SleepEnemyKoef", 0.7f, 0.49f},
    {2, 4, "ChanceToKillByShot", 0.05f, 0.1f},
    {2, 5, "MoneyFromEnemyKoef", 1.5f, 2.25f},
    {2, 6, "ExpFromEnemyKoef", 1.5f, 2.25f},
    {2, 7, "EnemyAccuracyKoef", 1.3f, 1.69f},
    {2, 8, "ChanceToFlyThrowEnemy", 0.4f, 0.8f},
    {2, 9, "EnemyReloadTimerKoef", 1.5f, 2.25f},
    {2, 10, "EnemyBleedChance", 0.2f, 0.4f},
};

// Indexed by group number, so the order must stay hero 0, fight 1, enemy 2.
const char* const ARRAYS[] = {"heroAbilityArray", "fightAbilityArray", "enemyAbilityArray"};

class AbilitiesHolderTest : public ::testing::Test {
protected:
    // The holder lives in the world, so `w` has to be declared before `holder`: members are
    // initialised in declaration order.
    AbilitiesHolderTest() : holder(w.Create("AbilitiesHolder").AddComponent<AbilitiesHolder>()) {}

    // Every member of the record that differs from the defaults.
    nlohmann::json Changed() const {
        // Both sides come from ToJson, so they have the same keys and the lookup in the const
        // `defaults` finds each one. An array with a single changed slot is reported whole.
        const nlohmann::json now = holder.AbilityData.ToJson(), defaults = AbilityClass().ToJson();
        nlohmann::json changed = nlohmann::json::object();
        for (const auto& [key, value] : now.items())
            if (value != defaults[key]) changed[key] = value;
        return changed;
    }

    // Three groups of `count` entries: icon i is sprite i, name "G i", description "G i in full".
    void AuthorCollections(size_t count) {
        // Two sprites alternate by index, and the enemy group starts with the other one. Hero 2
        // therefore gets panel.png and enemy 2 gets button.png, which lets a sprite comparison
        // tell these groups apart. Hero and fight icons of the same number are identical.
        vt::Sprite* sprites[] = {w->GetAssets().Load<vt::Sprite>("sprites/ui/panel.png"),
                                 w->GetAssets().Load<vt::Sprite>("sprites/ui/button.png")};
        for (size_t i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            holder._iconCollectionHero.emplace_back(sprites[i % 2]);
            holder._iconCollectionFight.emplace_back(sprites[i % 2]);
            holder._iconCollectionEnemy.emplace_back(sprites[(i + 1) % 2]);
            holder._namesCollectionHero.push_back("Hero " + n);
            holder._namesCollectionFight.push_back("Fight " + n);
            holder._namesCollectionEnemy.push_back("Enemy " + n);
            holder._descriptionCollectionHero.push_back("Hero " + n + " in full");
            holder._descriptionCollectionFight.push_back("Fight " + n + " in full");
            holder._descriptionCollectionEnemy.push_back("Enemy " + n + " in full");
        }
    }

    test::TestWorld w;
    AbilitiesHolder& holder;
};

// Each parameter runs on its own fixture, so every row starts from an untouched record.
class CataloguePick : public AbilitiesHolderTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(CataloguePick, ChangesOnlyItsModifierAndMarksItTaken) {
    const Pick& pick = GetParam();
    holder.ApplyAbility(pick.group, pick.number);
    nlohmann::json changed = Changed();
    // This has to stop the test: indexing a missing key would insert null, and reading that as a
    // float throws.
    ASSERT_TRUE(changed.contains(pick.field)) << changed.dump();
    // The tolerance absorbs float rounding, as in 0.85 * 0.85 against 0.7225.
    EXPECT_NEAR(changed[pick.field].get<float>(), pick.once, 1e-5f);
    // A slot holds -1 until its ability is taken and 1 afterwards. Comparing all 12 slots also
    // shows that no neighbour was marked.
    std::vector<int> marks(12, -1);
    marks[static_cast<size_t>(pick.number)] = 1;
    EXPECT_EQ(changed[ARRAYS[pick.group]], marks);
    // The two entries are the modifier and its group's array, so no other modifier and neither of
    // the other arrays may have moved.
    EXPECT_EQ(changed.size(), 2u) << changed.dump();

    // The second pick works on the result of the first: 1.2 becomes 1.44, 0.15 becomes 0.3, and
    // AutoHealthRecovery stays at 0.2.
    holder.ApplyAbility(pick.group, pick.number);
    EXPECT_NEAR(Changed()[pick.field].get<float>(), pick.twice, 1e-5f);
}

// The table has 34 rows. Hero ability 4 sets a flag instead of a number, so it has its own test
// below.
INSTANTIATE_TEST_SUITE_P(AllAbilities, CataloguePick, ::testing::ValuesIn(CATALOGUE));

TEST_F(AbilitiesHolderTest, TheShieldAbilitySwitchesTheShieldOnOnce) {
    holder.ApplyAbility(0, 4);
    holder.ApplyAbility(0, 4);
    EXPECT_TRUE(holder.AbilityData.IsAdditionalShield);
    // The flag and heroAbilityArray are the two changed members; the second pick neither toggles
    // the flag back nor touches anything else.
    EXPECT_EQ(Changed().size(), 2u) << Changed().dump();
}

struct Outside {
    int32_t group, number;
    // True when the number is a valid array slot that has no modifier behind it.
    bool marksEnemy11;
};

class PickOutsideTheCatalogue : public AbilitiesHolderTest, public ::testing::WithParamInterface<Outside> {};

// A group outside 0 to 2 and a number outside an array change nothing; enemy 11 has no row: only its mark.
TEST_P(PickOutsideTheCatalogue, ChangesNothingButAMark) {
    holder.ApplyAbility(GetParam().group, GetParam().number);
    AbilityClass expected;
    if (GetParam().marksEnemy11) expected.enemyAbilityArray[11] = 1;
    // Comparing the whole record would also reveal a write that landed in a neighbouring member.
    EXPECT_EQ(holder.AbilityData, expected);
}

// The values sit just past each limit: groups -1 and 3 around 0 to 2, numbers -1 and 12 around
// slots 0 to 11.
INSTANTIATE_TEST_SUITE_P(Edges, PickOutsideTheCatalogue,
                         ::testing::Values(Outside{3, 0, false}, Outside{-1, 0, false}, Outside{0, 12, false},
                                           Outside{1, -1, false}, Outside{2, 11, true}));

TEST_F(AbilitiesHolderTest, AFactorPickedWithoutEndStaysFinite) {
    // Each pick multiplies by 20, which would pass the float maximum of about 3.4e38 at the 30th
    // pick; 600 picks would overflow even a double. An infinite value could not be saved either,
    // since nlohmann::json writes it as null.
    for (int i = 0; i < 600; ++i) holder.ApplyAbility(0, 9);
    EXPECT_TRUE(std::isfinite(holder.AbilityData.ArmorRecoveryKoef));
}

TEST_F(AbilitiesHolderTest, ListsTakenAbilitiesByNumberThenGroup) {
    AuthorCollections(12);
    EXPECT_TRUE(holder.GetActiveAbilitiesSprites().empty());
    EXPECT_TRUE(holder.GetActiveAbilitiesNames().empty());
    // The picks are made out of order on purpose of the check: the result must follow slot number
    // first and then hero, fight, enemy, whatever the order of taking. Number 0 gives Enemy 0,
    // number 2 gives all three groups, number 7 gives Hero 7.
    holder.ApplyAbility(2, 2);
    holder.ApplyAbility(1, 2);
    holder.ApplyAbility(0, 2);
    holder.ApplyAbility(0, 7);
    holder.ApplyAbility(2, 0);
    EXPECT_EQ(holder.GetActiveAbilitiesNames(),
              (std::vector<std::string>{"Enemy 0", "Hero 2", "Fight 2", "Enemy 2", "Hero 7"}));
    const auto sprites = holder.GetActiveAbilitiesSprites();
    ASSERT_EQ(sprites.size(), 5u);
    EXPECT_EQ(sprites[0], holder._iconCollectionEnemy[0]);
    EXPECT_EQ(sprites[1], holder._iconCollectionHero[2]);
    EXPECT_EQ(sprites[3], holder._iconCollectionEnemy[2]);
}

// A taken ability whose group has no icon for it (content shorter than the record) is left out of both
// lists alike, so pictures and names stay paired.
TEST_F(AbilitiesHolderTest, ATakenAbilityWithoutAnIconIsNotListed) {
    // Eleven entries cover indexes 0 to 10, so hero 11 has a slot in the record but no icon, while
    // fight 3 has both.
    AuthorCollections(11);
    holder.ApplyAbility(0, 11);
    holder.ApplyAbility(1, 3);
    EXPECT_EQ(holder.GetActiveAbilitiesNames(), std::vector<std::string>{"Fight 3"});
    EXPECT_EQ(holder.GetActiveAbilitiesSprites().size(), 1u);
}

struct Description {
    int32_t group, element;
    const char* text;
};

class FullDescription : public AbilitiesHolderTest, public ::testing::WithParamInterface<Description> {};

TEST_P(FullDescription, ReadsTheGroupsEntry) {
    // Valid elements are 0 to 2, which makes 3 the first one past the end.
    AuthorCollections(3);
    EXPECT_EQ(holder.GetFullDescription(GetParam().group, GetParam().element), GetParam().text);
}

// An unknown group falls back to the hero texts, so group 7 with element 1 reads "Hero 1 in full",
// unlike ApplyAbility, which ignores such a group. An element out of range gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Groups, FullDescription,
    ::testing::Values(Description{0, 1, "Hero 1 in full"}, Description{1, 2, "Fight 2 in full"},
                      Description{2, 0, "Enemy 0 in full"}, Description{7, 1, "Hero 1 in full"},
                      Description{-1, 0, "Hero 0 in full"}, Description{1, 3, ""}, Description{2, -1, ""}));

TEST_F(AbilitiesHolderTest, ClearingSavesTheDefaultsUnderTheRecordsKey) {
    holder.ApplyAbility(0, 0);
    holder.SaveAbilities();
    const auto file = w.data / "AbilityData.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    holder.ClearAbilitiesToDefault();
    EXPECT_EQ(holder.AbilityData, AbilityClass());
    // Without this unsaved pick the holder would already be at its defaults, and the load below
    // could not show that clearing had also rewritten the file.
    holder.ApplyAbility(1, 1);  // in memory only
    holder.LoadAbilities();
    EXPECT_EQ(holder.AbilityData, AbilityClass());
}

// The first holder stays for the run; a later scene's copy stands down. The one that stays restores the
// saved picks, so a run resumed in the middle of a level keeps them.
TEST_F(AbilitiesHolderTest, TheFirstHolderStaysAndRestoresTheSavedPicks) {
    holder.ApplyAbility(2, 5);
    holder.SaveAbilities();
    // A second world has its own data directory and its own Instance. The record must be copied in
    // before a holder is added, because the holder restores it on being added, with no
    // LoadAbilities call here.
    test::TestWorld resumed;
    std::filesystem::copy_file(w.data / "AbilityData.json", resumed.data / "AbilityData.json");
    auto& first = resumed.Create("First").AddComponent<AbilitiesHolder>();
    auto& copy = resumed.Create("Copy").AddComponent<AbilitiesHolder>();
    EXPECT_EQ(AbilitiesHolder::Instance(*resumed), &first);
    EXPECT_FALSE(copy.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(first.AbilityData.MoneyFromEnemyKoef, 1.5f);
    EXPECT_EQ(first.AbilityData.enemyAbilityArray[5], 1);
}

TEST_F(AbilitiesHolderTest, ADamagedSavedRecordGivesDefaultsAndIsKeptAside) {
    test::TestWorld resumed;
    // The text lacks its closing brace, so it does not parse as JSON at all.
    resumed.data.Write("AbilityData.json", "{\"IncreaseSpeedKoef\": \"fast\"");
    auto& restored = resumed.Create("Holder").AddComponent<AbilitiesHolder>();
    EXPECT_EQ(restored.AbilityData, AbilityClass());
    // Only the start of the set-aside file's name is matched; the rest is left open.
    bool keptAside = false;
    for (auto& e : std::filesystem::directory_iterator(resumed.data.Path()))
        keptAside |= e.path().filename().string().starts_with("AbilityData.json.corrupt-");
    EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace game
