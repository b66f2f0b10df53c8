// Every room scene of the level catalogue and every tutorial level, opened from the boot scene as a
// player at that level and room would open it, is a playable room: it loads without errors, holds one
// controller, a finish door and enemies that take part, and its navigation mesh joins the soldier's start
// to every enemy and to the door. The last room of a catalogue level holds a boss on its patrol.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/finish_door.h"
#include "game/level/game_manager.h"
#include "game/player/player_movement.h"
#include "game/state/global_game_manager.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

struct RoomScene {
    std::string name;
    int32_t level;  // 0: the tutorial levels
    int32_t room;
};

void PrintTo(const RoomScene& scene, std::ostream* out) {
    *out << scene.name;
}

std::vector<RoomScene> AllRoomScenes() {
    std::vector<RoomScene> scenes;
    for (int32_t level = 1; level <= 5; ++level)
        for (int32_t room = 1; room <= 5; ++room)
            scenes.push_back({"Level" + std::to_string(level) + "Room" + std::to_string(room), level, room});
    for (int32_t room = 1; room <= 5; ++room)
        scenes.push_back({"TutorialLevel" + std::to_string(room), 0, room});
    return scenes;
}

class RoomScenesTest : public ::testing::TestWithParam<RoomScene> {};

TEST_P(RoomScenesTest, OpensAsAPlayableRoom) {
    const RoomScene& scene = GetParam();
    test::TestWorld w;
    ASSERT_NE(test::OpenAuthoredRoom(w, scene.name, scene.level, scene.room), nullptr);

    GameManager* room = GameManager::Instance(*w);
    const FinishDoor* door = FinishDoor::Instance(*w);
    const PlayerMovement* player = PlayerMovement::Instance(*w);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(room->State, GameState::Default);
    EXPECT_EQ(room->_finishDoor.Get(), door);
    ASSERT_FALSE(room->enemiesOnLevel.empty());
    w.Advance(0.6);  // the controller picks the enemies that take part
    EXPECT_GE(room->EnemyCount(), 1);
    EXPECT_EQ(room->EnemyCount(), static_cast<int32_t>(room->Enemies.size()));

    auto& navigation = w->System<vt::NavigationSystem>();
    ASSERT_TRUE(navigation.HasNavMesh());
    const vt::Vec3 start = player->GetTransform().Position();
    std::vector<vt::Vec3> path;
    EXPECT_TRUE(navigation.CalculatePath(start, door->_finishCollider->GetTransform().Position(), path))
        << "no way from the start to the door";
    int bosses = 0;
    for (const vt::Ref<vt::GameObject>& enemy : room->enemiesOnLevel) {
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(navigation.CalculatePath(start, enemy->GetTransform().Position(), path))
            << "no way from the start to " << enemy->name;
        if (enemy->GetComponent<EnemySystemHolder>()->IsBoss) {
            ++bosses;
            EXPECT_EQ(enemy->GetComponent<EnemyMovementSystem>()->State, EnemyState::BossPatrol)
                << enemy->name;
        }
    }
    EXPECT_EQ(bosses, scene.level > 0 && scene.room == 5 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AllScenes, RoomScenesTest, ::testing::ValuesIn(AllRoomScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
