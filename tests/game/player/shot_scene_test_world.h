#pragma once
// A soldier built in code for the shooting tests: movement, search sphere, shooting and accuracy systems
// on one body, a hand to hold the weapon, the game state whose weapon is a code-built gun (magazine 8,
// reload 1 s, fires every frame), a room controller of the given kind and an enemy 8 units ahead.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/level/game_manager.h"
#include "game/player/player_accuracy_system.h"
#include "game/player/player_shot_system.h"
#include "game/player/player_test_world.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/weapon.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"

namespace game::test_player {

class ShotSceneTest : public ::testing::Test {
protected:
    ShotSceneTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        setting.path = "weapons/test_gun.json";
        setting.MagazineSize = 8;
        setting.ReloadingDelay = 1;
        setting.FireRate = 0.01f;
        setting.Accuracy = 0.1f;
        setting.SearchDistance = 15;
        w->Register(setting);
        game = &w.Create("Game").AddComponent<GlobalGameManager>();
        gunTemplate = &MakeGun("GunTemplate");
        game->CurrentWeapon = gunTemplate;
        vt::GameObject& player = soldier.movement->GetGameObject();
        hand = &w.Create("Hand", soldier.model).GetTransform();
        hand->SetLocalPosition({0.3f, 0.5f, 0.4f});  // level with the enemies' boxes: bullets fly level
        w->BeginBatch();
        shot = &player.AddComponent<PlayerShotSystem>();
        shot->_pistolSpawnPoints = {hand};
        shot->_weaponRagdollForce = {12, 20, 14, 16, 30, 25};
        accuracy = &player.AddComponent<PlayerAccuracySystem>();
        w->EndBatch({&player});
    }
    Weapon& MakeGun(const std::string& name, WeaponType type = WeaponType::Pistol, int number = 1) {
        Weapon& gun = w.Create(name).AddComponent<Weapon>();
        gun.CurrentWeaponSetting = &setting;
        gun.Type = type;
        gun.WeaponNumber = number;
        return gun;
    }
    // Starts the room; its own enemy and ability sequence is held back, the tests drive it.
    void StartRoom(GameState state = GameState::Default) {
        room.State = state;
        w.Frames(1);
        room.CancelInvoke();
    }
    // Faces an enemy as the movement does when the search finds it.
    void Face(vt::GameObject& enemy) { soldier.movement->SetEnemyTarget(enemy.GetTransform()); }
    void FireDownTo(int32_t rounds) {
        for (int i = 0; i < 600 && shot->CurrentMagazine() > rounds; ++i) w.Frames(1);
        ASSERT_EQ(shot->CurrentMagazine(), rounds);
    }

    test::TestWorld w;
    WeaponSetting setting;
    GlobalGameManager* game = nullptr;
    GameManager& room = test_player::MakeRoom(w);
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    test_player::Search search = test_player::AddSearch(w, soldier);
    vt::GameObject& nearEnemy = AddBox(w, "NearEnemy", {0, 0, 8}, true);
    Weapon* gunTemplate = nullptr;
    vt::Transform* hand = nullptr;
    PlayerShotSystem* shot = nullptr;
    PlayerAccuracySystem* accuracy = nullptr;
};

}  // namespace game::test_player
