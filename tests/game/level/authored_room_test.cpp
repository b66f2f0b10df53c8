// The first authored room played from the boot scene by a player past the tutorial: the room picks its
// enemies; the soldier, steered along the navigation mesh as a finger on the joystick would steer it,
// walks out of the start area, stops to let its weapon fire at every enemy it faces, and once the door
// opens walks through it; the next room is saved and loaded half a second later.

#include <gtest/gtest.h>

#include <optional>

#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/level/finish_door.h"
#include "game/level/game_manager.h"
#include "game/player/camera_control.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

class AuthoredRoomTest : public ::testing::Test {
protected:
    void Open(const char* scene, int32_t roomNumber = 1) {
        ggm = test::OpenAuthoredRoom(w, scene, 1, roomNumber);
        ASSERT_NE(ggm, nullptr);
        room = GameManager::Instance(*w);
        player = PlayerMovement::Instance(*w);
        ASSERT_NE(room, nullptr);
        ASSERT_NE(player, nullptr);
    }

    // One frame of steering: toward `goal` along the navigation mesh, or standing still without one.
    void Steer(std::optional<vt::Vec3> goal) {
        if (!goal) {
            room->FinishControlMovePanel();
            w.Frames(1);
            return;
        }
        const vt::Vec3 at = player->GetTransform().Position();
        path.clear();
        w->System<vt::NavigationSystem>().CalculatePath(at, *goal, path);
        const vt::Vec3 next = path.size() > 1 ? path[1] : *goal;
        vt::Vec3 way{next.x - at.x, 0, next.z - at.z};
        if (way.SqrLength() > 1e-6f) way = way.Normalized() * 3;
        room->ControlMovePanel({way.x, way.z, 0});  // the joystick's delta: screen x is world x, y is z
        w.Frames(1);
    }

    std::optional<vt::Vec3> NearestLivingEnemy() const {
        const vt::Vec3 at = player->GetTransform().Position();
        std::optional<vt::Vec3> best;
        for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
            const auto* health = enemy ? enemy->GetComponent<EnemyHealthSystem>() : nullptr;
            if (!health || !health->IsAlive()) continue;
            const vt::Vec3 p = enemy->GetTransform().Position();
            if (!best || (p - at).SqrLength() < (*best - at).SqrLength()) best = p;
        }
        return best;
    }

    // Clears the room: walks toward the nearest living enemy and stands while the soldier faces one.
    bool ClearRoom(double seconds) {
        for (double t = 0; t < seconds && room->EnemyCount() > 0; t += test::TestWorld::kFrame)
            Steer(player->IsLookAtEnemy() ? std::nullopt : NearestLivingEnemy());
        return room->EnemyCount() == 0;
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    PlayerMovement* player = nullptr;
    std::vector<vt::Vec3> path;
};

TEST_F(AuthoredRoomTest, TheSoldierClearsTheFirstRoomAndWalksIntoTheNext) {
    Open("Level1Room1");
    w.Advance(0.6);
    // The first room of level 1 sends half of its six enemies.
    ASSERT_EQ(room->EnemyCount(), 3);
    ASSERT_EQ(room->Enemies.size(), 3u);

    ASSERT_TRUE(ClearRoom(60)) << room->EnemyCount() << " enemies left";
    FinishDoor* door = FinishDoor::Instance(*w);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->_finishCollider->GetGameObject().ActiveInHierarchy());

    const vt::Vec3 doorway = door->_finishCollider->GetTransform().Position();
    for (int i = 0; i < 60 * 30 && w->ActiveSceneName() == "Level1Room1"; ++i) Steer(doorway);
    EXPECT_EQ(w->ActiveSceneName(), "Level1Room2");
    EXPECT_EQ(ggm->Room, 2);
}

// Enemy fire that empties the shield and then the health ends the room in its game-over path: the
// death camera, a soldier who no longer shoots, and enemies that stop.
TEST_F(AuthoredRoomTest, DeathRunsTheGameOverPath) {
    Open("Level1Room1");
    w.Advance(0.6);
    PlayerHealthSystem* health = PlayerHealthSystem::Instance(*w);
    ASSERT_NE(health, nullptr);
    const vt::Vec3 from = player->GetTransform().Position() + vt::Vec3{0, 1, 5};
    while (health->IsAlive()) health->GetDamageFromBullet(from, 1);  // shield parts first, then health
    EXPECT_EQ(health->GetLostArmorPoints(), 9);
    EXPECT_EQ(CameraControl::Instance(*w)->CameraState(), CameraStates::GameOver);
    EXPECT_EQ(PlayerShotSystem::Instance(*w)->MyState, ShotSystemState::Empty);
    for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->GetComponent<EnemyShotSystem>()->MyState, ShotSystemState::Empty) << enemy->name;
        EXPECT_FALSE(enemy->GetComponent<EnemyHealthSystem>()->IsAlive()) << enemy->name;  // takes no damage
    }
}

// The boss room: every enemy takes part, and walking over the boss line turns the camera to the boss for
// its phrase, holds the soldier, and gives both back 4.5 s later.
TEST_F(AuthoredRoomTest, CrossingTheBossLineShowsTheBossForItsPhrase) {
    Open("Level1Room5", 5);
    w.Advance(0.6);
    EXPECT_EQ(room->EnemyCount(), static_cast<int32_t>(room->enemiesOnLevel.size()));  // the last room: all
    CameraControl* camera = CameraControl::Instance(*w);
    ASSERT_NE(camera, nullptr);
    for (int i = 0; i < 60 * 10 && camera->CameraState() != CameraStates::BossCamera; ++i) {
        room->ControlMovePanel({0, 3, 0});
        w.Frames(1);
    }
    ASSERT_EQ(camera->CameraState(), CameraStates::BossCamera);
    auto push = [&](double seconds) {
        for (double t = 0; t < seconds; t += test::TestWorld::kFrame) {
            room->ControlMovePanel({0, 3, 0});
            w.Frames(1);
        }
    };
    push(1);  // the body coasts to rest on its own damping
    const vt::Vec3 heldAt = player->GetTransform().Position();
    push(3);  // pushing the joystick while the boss speaks moves nobody
    EXPECT_LT((player->GetTransform().Position() - heldAt).Length(), 0.05f);
    w.Advance(0.6);
    EXPECT_EQ(camera->CameraState(), CameraStates::InGame);
}

}  // namespace
}  // namespace game
