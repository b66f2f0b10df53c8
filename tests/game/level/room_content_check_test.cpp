// Authoring mistakes in a room are load errors naming the file, the object and what to do: a weapon
// model without its stat record, an enemy without a health system, a room without a door or an enemy,
// a door without its room's controller.

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "support/test_world.h"

namespace game {
namespace {

bool HasError(const std::vector<std::string>& errors, std::string_view object, std::string_view text) {
    for (const std::string& e : errors) {
        if (e.find(object) != std::string::npos && e.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(RoomContentCheck, ARoomThatCannotEndAndItsBrokenPartsAreEachNamed) {
    test::TempDir content;
    content.Write("scenes/Broken.json", R"({ "objects": [
      { "name": "Room", "components": [ { "type": "GameManager" } ] },
      { "name": "Gun", "components": [ { "type": "Weapon", "WeaponNumber": 2 } ] },
      { "name": "Bandit", "tag": "Enemy", "components": [ { "type": "EnemySystemHolder" } ] }
    ] })");
    content.Write("scenes/Empty.json", R"({ "objects": [
      { "name": "Room", "components": [ { "type": "GameManager" } ] }
    ] })");
    content.Write("scenes/DoorOnly.json", R"({ "objects": [
      { "name": "Door", "components": [ { "type": "FinishDoor" } ] }
    ] })");
    test::TestWorld w(content.Path());
    w->LoadScene("Broken");
    const std::vector<std::string> errors = w->SceneErrors();
    EXPECT_TRUE(HasError(errors, "Broken.json: Room", "finish door in _finishDoor"));
    EXPECT_TRUE(HasError(errors, "Broken.json: Gun", "stat record in CurrentWeaponSetting"));
    EXPECT_TRUE(HasError(errors, "Broken.json: Bandit", "needs an EnemyHealthSystem"));
    EXPECT_FALSE(HasError(errors, "Room", "at least one enemy"));  // the bandit counts
    EXPECT_EQ(errors.size(), 3u);

    w->LoadScene("Empty");
    EXPECT_TRUE(HasError(w->SceneErrors(), "Empty.json: Room", "at least one enemy"));

    w->LoadScene("DoorOnly");
    EXPECT_TRUE(HasError(w->SceneErrors(), "DoorOnly.json: Door", "needs a GameManager"));
}

}  // namespace
}  // namespace game
