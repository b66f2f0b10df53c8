// The weapon pictures and icons the boot scene gives the long-lived manager: one of each per model of
// every category, loaded, in model order.

#include <gtest/gtest.h>

#include <string>

#include "game/state/global_game_manager.h"
#include "support/test_world.h"

namespace game {
namespace {

using SpriteList = GlobalGameManager::SpriteList;

struct Category {
    const char* name;
    SpriteList GlobalGameManager::*pictures;
    SpriteList GlobalGameManager::*icons;
    const char* file;  // the models' file prefix
    int models;
};

constexpr Category kCategories[] = {
    {"Pistol", &GlobalGameManager::PistolSpriteCollection, &GlobalGameManager::PistolIconCollection, "pistol",
     9},
    {"Shotgun", &GlobalGameManager::ShotgunSpriteCollection, &GlobalGameManager::ShotgunIconCollection,
     "shotgun", 9},
    {"Semi", &GlobalGameManager::SemiSpriteCollection, &GlobalGameManager::SemiIconCollection, "uzi", 9},
    {"Auto", &GlobalGameManager::AutoSpriteCollection, &GlobalGameManager::AutoIconCollection, "auto", 9},
    {"Rifle", &GlobalGameManager::RifleSpriteCollection, &GlobalGameManager::RifleIconCollection, "rifle", 9},
    {"Machine", &GlobalGameManager::MachineSpriteCollection, &GlobalGameManager::MachineIconCollection,
     "machine", 4},
};

// Every model's sprite is there, loaded with the given size, and named by its model number.
void ExpectModelSprites(const SpriteList& list, const Category& c, const std::string& suffix, int width,
                        int height) {
    ASSERT_EQ(list.size(), static_cast<size_t>(c.models));
    for (int i = 0; i < c.models; ++i) {
        SCOPED_TRACE("model index " + std::to_string(i));
        ASSERT_TRUE(list[i]);
        EXPECT_EQ(list[i]->path,
                  "sprites/weapons/" + std::string(c.file) + "_" + std::to_string(i + 1) + suffix);
        EXPECT_EQ(list[i]->width, width);
        EXPECT_EQ(list[i]->height, height);
    }
}

TEST(GlobalGameManagerPicturesTest, BootSceneGivesEveryModelAPictureAndAnIconInModelOrder) {
    test::TestWorld w;
    w->LoadScene("Boot");
    const GlobalGameManager* ggm = GlobalGameManager::Instance(*w);
    ASSERT_NE(ggm, nullptr);
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.name);
        ExpectModelSprites(ggm->*c.pictures, c, ".png", 256, 128);  // a wide side view for the weapon panel
        ExpectModelSprites(ggm->*c.icons, c, "_icon.png", 128, 128);
    }
    EXPECT_TRUE(w->GetAssets().Errors().empty());
}

}  // namespace
}  // namespace game
