// The authored soldier played in a small room built in code: the game state with its saved records and
// a pistol from content in hand, a room controller, the camera rig and joystick prefabs and a floor.
// Each test drives the prefab through its partners the way a room does and reads what the soldier did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/game_manager.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_melee_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_search_sphere.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/bullet.h"
#include "game/weapons/weapon.h"
#include "platform/core/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_file_store.h"
#include "support/test_world.h"

namespace game {
namespace {

using vt::PointerEvent;
using vt::Vec2;
using vt::Vec3;

constexpr int ENEMY_LAYER = 2;
constexpr int GROUND_LAYER = 6;

class PlayerPrefabTest : public ::testing::Test {
protected:
    PlayerPrefabTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        StoreRecords();
        game = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        game->CurrentWeapon = Load("prefabs/weapons/pistol_1.json").GetComponent<Weapon>();
        room = &w.Create("GameManager").AddComponent<GameManager>();
        vt::GameObject& floor = w.Create("Floor");
        floor.layer = GROUND_LAYER;
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<vt::BoxCollider>().size = {40, 1, 40};
        w->Instantiate(Load("prefabs/player/camera_rig.json"));
        w->Instantiate(Load("prefabs/player/joystick.json"));
        player = &w->Instantiate(Load("prefabs/player/player.json"));
        w.Frames(1);
        room->CancelInvoke();  // the room's own enemy and ability sequence is not under test
    }

    // A returning player wearing the default armour in skin 1, as a save on disk holds it.
    void StoreRecords() {
        vt::IntStore ints(w.data.Path() / vt::IntStore::kFileName);
        for (auto [k, v] :
             {std::pair{"InitWeapon", 1}, {"Vibrate", 1}, {"Sound", 1}, {"Room", 1}, {"Level", 1}})
            ASSERT_EQ(ints.SetInt(k, v), vt::WriteResult::Written);
        PlayerDataClass playerData;
        playerData.CurrentSkinNumber = 1;
        vt::SaveFileStore files(w.data.Path());
        for (auto [key, record] : {std::pair{"PlayerData", playerData.ToJson()},
                                   {"ProgressData", ProgressDataClass().ToJson()},
                                   {"WeaponData", WeaponDataClass().ToJson()},
                                   {"ArmorData", ArmorDataClass().ToJson()}})
            ASSERT_EQ(files.Save(key, record), vt::WriteResult::Written) << key;
    }

    vt::GameObject& Load(const std::string& path) {
        std::string error;
        vt::GameObject* prefab = w->GetAssets().LoadPrefab(path, &error);
        EXPECT_NE(prefab, nullptr) << error;
        return *prefab;
    }

    void Pointer(PointerEvent::Kind kind, Vec2 screen) {
        w->GetInput().PushPointer({kind, screen, 0});
        w.Frames(1);
    }

    vt::GameObject& Child(const std::string& path) const {
        vt::GameObject* found = w.world.Find("Player/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Vec3 Position() const { return player->GetTransform().Position(); }

    vt::GameObject& AddEnemy(Vec3 at) {
        vt::GameObject& enemy = w.Create("Enemy");
        enemy.tag = "Enemy";
        enemy.layer = ENEMY_LAYER;
        enemy.GetTransform().SetPosition(at);
        enemy.AddComponent<vt::BoxCollider>().size = {1, 2.5f, 1};
        return enemy;
    }

    test::TestWorld w;
    GlobalGameManager* game = nullptr;
    GameManager* room = nullptr;
    vt::GameObject* player = nullptr;
};

TEST_F(PlayerPrefabTest, LoadsWithoutErrorsAndWakesWithTheSavedLookAndTheWeaponInHand) {
    EXPECT_TRUE(w->GetAssets().Errors().empty()) << w->GetAssets().Errors().front();
    EXPECT_TRUE(player->CompareTag("Player"));
    EXPECT_EQ(player->layer, 1);
    EXPECT_EQ(PlayerMovement::Instance(*w), player->GetComponent<PlayerMovement>());
    // The saved skin replaces the first one.
    EXPECT_FALSE(Child("Model/Skin0").ActiveSelf());
    EXPECT_TRUE(Child("Model/Skin1").ActiveSelf());
    PlayerShotSystem& shot = *player->GetComponent<PlayerShotSystem>();
    ASSERT_NE(shot.WeaponObject(), nullptr);
    EXPECT_EQ(shot.WeaponObject()->GetTransform().Parent(), &Child("Model/Hands/PistolHand").GetTransform());
    // The three worn pieces of the default armour are shown and hold full shield parts.
    EXPECT_EQ(player->GetComponent<PlayerHealthSystem>()->ShieldParts(), (std::vector<float>{3, 3, 3}));
    EXPECT_FALSE(Child("Model/Armor/Helmet").ActiveSelf());
    EXPECT_TRUE(Child("Model/Armor/Gloves").ActiveSelf());
}

// A finger dragged up the joystick walks the soldier forward at the walking speed; once it lifts, the
// body's drag brings it to rest.
TEST_F(PlayerPrefabTest, TheJoystickWalksTheSoldierAndLiftingTheFingerStopsIt) {
    const Vec2 centre{540, 700};
    Pointer(PointerEvent::Kind::Down, centre);
    Pointer(PointerEvent::Kind::Move, centre + Vec2{0, 300});
    w.Advance(1);
    const Vec3 walked = Position();
    EXPECT_GT(walked.z, 2);
    EXPECT_NEAR(walked.x, 0, 0.01f);
    EXPECT_NEAR(walked.y, 0, 0.01f);  // no gravity: the body stays on its floor
    Pointer(PointerEvent::Kind::Up, centre + Vec2{0, 300});
    w.Advance(1.5);
    EXPECT_LT(player->GetComponent<PlayerMovement>()->GetSpeed(), 0.01f);
    EXPECT_LT(Position().z - walked.z, 1.5f);
}

TEST_F(PlayerPrefabTest, AWallStopsTheWalkingSoldier) {
    vt::GameObject& wall = w.Create("Wall");
    wall.layer = 5;
    wall.GetTransform().SetPosition({0, 1, 2});
    wall.AddComponent<vt::BoxCollider>().size = {10, 2, 0.5f};
    const Vec2 centre{540, 700};
    Pointer(PointerEvent::Kind::Down, centre);
    Pointer(PointerEvent::Kind::Move, centre + Vec2{0, 300});
    w.Advance(2);
    EXPECT_LT(Position().z, 1.75f);
}

// An enemy within the pistol's range is listed by the search sphere (and not taken for a melee target),
// chosen by the searcher, faced by the model and shot at with bullets from the pool.
TEST_F(PlayerPrefabTest, AnEnemyInRangeIsFoundFacedAndShotAt) {
    vt::GameObject& enemy = AddEnemy({4, 1.25f, 6});
    PlayerEnemiesSearcher::Instance(*w)->StartSearchingEnemies();
    PlayerShotSystem& shot = *PlayerShotSystem::Instance(*w);
    const int32_t full = shot.MagazineSize();
    ASSERT_GT(full, 0);
    w.Advance(3);
    const auto& listed = PlayerSearchSphere::Instance(*w)->ActiveEnemyList;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Get(), &enemy);
    EXPECT_EQ(PlayerEnemiesSearcher::Instance(*w)->closestEnemy.Get(), &enemy);
    PlayerMovement& movement = *PlayerMovement::Instance(*w);
    EXPECT_EQ(movement.CurrentTargetObject.Get(), &enemy.GetTransform());
    EXPECT_TRUE(movement.IsLookAtEnemy());
    // The search sphere's contacts are its own: an enemy in range is no knife target.
    EXPECT_FALSE(PlayerMeleeSystem::Instance(*w)->HasTarget());
    EXPECT_FALSE(Child("Model/Knife").ActiveSelf());
    const Vec3 toEnemy = Vec3{4, 0, 6}.Normalized();
    EXPECT_GT(vt::Dot(Child("Model").GetTransform().Forward(), toEnemy), 0.99f);
    EXPECT_TRUE(shot.HasTarget());
    EXPECT_LT(shot.CurrentMagazine(), full);
    std::vector<vt::GameObject*> bullets;
    w->FindAllWithTag("Bullet", bullets);
    EXPECT_FALSE(bullets.empty());
}

// The enemy bullet meets the trigger volume: the outermost worn part (the gloves) takes it whole
// and they fly off; health is untouched and the bullet goes back to its pool.
TEST_F(PlayerPrefabTest, AnEnemyBulletEmptiesTheOutermostShieldPart) {
    vt::GameObject& gloves = Child("Model/Armor/Gloves");
    vt::GameObject& tmpl = Load("prefabs/weapons/enemy_bullet.json");
    vt::GameObject& bullet = w->System<vt::ObjectPool>().Spawn(tmpl, {0, 1, 3}, vt::Quat());
    bullet.GetComponent<Bullet>()->Damage = 3;
    w.Frames(1);
    EXPECT_EQ(player->GetComponent<PlayerHealthSystem>()->ShieldParts(), (std::vector<float>{3, 3, 3}));
    bullet.GetTransform().SetPosition({0, 1, 0.3f});
    w.Frames(2);
    PlayerHealthSystem& health = *player->GetComponent<PlayerHealthSystem>();
    EXPECT_EQ(health.ShieldParts(), (std::vector<float>{3, 3, 0}));
    EXPECT_EQ(health.Health(), PlayerHealthSystem::DEFAULT_HEALTH);
    EXPECT_FALSE(bullet.ActiveSelf());
    EXPECT_EQ(gloves.GetTransform().Parent(), nullptr);
    EXPECT_EQ(Child("Model/Armor/Vest").GetTransform().Parent(), &Child("Model/Armor").GetTransform());
}

// Four bullets break the three shield parts and kill: the model goes limp, is thrown off and comes to
// rest on the floor, within sight of where the soldier stood.
TEST_F(PlayerPrefabTest, AKillingHitThrowsTheLimpModelOntoTheFloor) {
    PlayerHealthSystem& health = *player->GetComponent<PlayerHealthSystem>();
    for (int i = 0; i < 4; ++i) health.GetDamageFromBullet({0, 1, 5}, 10);
    ASSERT_FALSE(health.IsAlive());
    vt::GameObject& model = Child("Model");
    auto& body = *model.GetComponent<vt::Rigidbody>();
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(model.GetComponent<vt::BoxCollider>()->Enabled());
    w.Advance(4);
    EXPECT_LT(body.velocity.SqrLength(), 0.01f);
    const Vec3 at = model.GetTransform().Position();
    EXPECT_NEAR(at.y, 0, 0.3f);  // on the floor, not through it
    EXPECT_LT(vt::Distance(at, Position()), 8);
}

}  // namespace
}  // namespace game
