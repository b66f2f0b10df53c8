#pragma once
// A room with its controller and one enemy built in code the way an enemy prefab is: a trigger on the
// root, a health bar with a fill, a row of shield icons on a grid, three armour pieces, two helmet parts,
// an armour base and a two-part ragdoll, plus pooled templates for pickups and effects.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/sprite_renderer.h"
#include "support/test_world.h"

namespace game::test_support {

class EnemyHealthTest : public ::testing::Test {
protected:
    EnemyHealthTest() : EnemyHealthTest(VANTORRA_CONTENT_DIR) {}
    explicit EnemyHealthTest(const std::filesystem::path& contentDir) : w(contentDir) {
        vt::GameObject& room = w.Create("Room");
        manager = &room.AddComponent<GameManager>();
        manager->LevelContainer = w.Create("LevelContainer").GetTransform();
        // The room starts from default abilities; the tests count kills themselves, without its start
        // sequence choosing who takes part.
        w.Frames(1);
        manager->CancelInvoke();
        // Hits are deterministic unless a test asks for chance.
        manager->AbilityData.CriticalShotChance = 0;
    }

    vt::GameObject& Template(const std::string& name, const std::string& tag = "Untagged") {
        vt::GameObject& t = w->CreateObject(name, nullptr, vt::SceneSlot::Template);
        t.tag = tag;
        return t;
    }

    vt::GameObject& Child(const std::string& name, vt::GameObject& parent) {
        return w.Create(name, &parent.GetTransform());
    }

    // A piece that sits on the body until it is thrown off: collider off, body kinematic.
    vt::GameObject& Piece(const std::string& name, vt::GameObject& parent) {
        vt::GameObject& piece = Child(name, parent);
        piece.AddComponent<vt::BoxCollider>().SetEnabled(false);
        piece.AddComponent<vt::Rigidbody>().isKinematic = true;
        return piece;
    }

    // Builds the enemy at `at`, with a movement system when given its starting state; its Start runs on
    // the next frame.
    EnemyHealthSystem& MakeEnemy(vt::Vec3 at = {}, std::optional<EnemyState> movementState = std::nullopt) {
        enemy = &w.Create("Enemy");
        enemy->tag = "Enemy";
        enemy->GetTransform().SetPosition(at);
        trigger = &enemy->AddComponent<vt::BoxCollider>();
        trigger->isTrigger = true;
        health = &enemy->AddComponent<EnemyHealthSystem>();
        if (movementState) enemy->AddComponent<EnemyMovementSystem>().State = *movementState;
        holder = &enemy->AddComponent<EnemySystemHolder>();

        vt::GameObject& bar = Child("Bar", *enemy);
        filler = &Child("Filler", bar).AddComponent<vt::SpriteRenderer>();
        vt::GameObject& row = Child("Row", bar);
        grid = &row.AddComponent<vt::GridLayoutGroup>();
        grid->cellSize = {60, 60};
        grid->constraintCount = 6;
        health->_healthbarCanvas = bar.GetTransform();
        health->_shieldContainer = row.GetTransform();
        health->_healthbarFiller = filler;
        health->_shieldIconPrefab = iconPrefab;
        health->_moneyPrefab = moneyPrefab;
        health->_expPrefab = expPrefab;
        health->_bloodParticle = bloodPrefab;
        health->_greenBloodParticle = greenBloodPrefab;
        health->_armorParticle = armorParticlePrefab;
        health->_bloodStartPoint = Child("BloodStart", *enemy).GetTransform();

        armorParts.clear();
        helmetParts.clear();
        for (const char* name : {"Chest", "Back", "Belt"}) armorParts.push_back(&Piece(name, *enemy));
        for (const char* name : {"Helmet", "Visor"}) helmetParts.push_back(&Piece(name, *enemy));
        for (vt::GameObject* p : armorParts) health->_armorParts.emplace_back(p);
        for (vt::GameObject* p : helmetParts) health->_helmetParts.emplace_back(p);
        armorBase = &Child("ArmorBase", *enemy);
        health->_armorBase = armorBase;

        vt::GameObject& spine = Piece("Spine", *enemy);
        vt::GameObject& head = Piece("Head", spine);
        head.GetTransform().SetLocalPosition({0, 1.2f, 0});
        for (vt::GameObject* part : {&spine, &head}) {
            health->_colliderParts.emplace_back(part->GetComponent<vt::Collider>());
            health->_rigidbodyParts.emplace_back(part->GetComponent<vt::Rigidbody>());
        }
        health->_bodyPart = spine.GetComponent<vt::Rigidbody>();
        return *health;
    }

    // An enemy past its Start, set up by the room controller.
    EnemyHealthSystem& SetUpEnemy(int32_t h, float armor) {
        MakeEnemy();
        w.Frames(1);
        health->SetHealth(h, armor);
        return *health;
    }

    int Active(const std::vector<vt::GameObject*>& objects) const {
        int n = 0;
        for (const vt::GameObject* o : objects) n += o->ActiveSelf() ? 1 : 0;
        return n;
    }

    int ActiveIcons() const {
        int n = 0;
        for (vt::Transform* icon : health->_shieldContainer->Children())
            n += icon->GetGameObject().ActiveSelf();
        return n;
    }

    int CountTagged(const std::string& tag) {
        std::vector<vt::GameObject*> found;
        w->FindAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }

    bool Thrown(const vt::GameObject* piece) const {
        return piece->GetTransform().Parent() == manager->LevelContainer.Get();
    }

    EnemyHealthSystem::PlayerShot ShotFrom(vt::Vec3 player, float damage = 10,
                                           float searchDistance = 20) const {
        EnemyHealthSystem::PlayerShot shot;
        shot.Type = WeaponType::Machine;
        shot.Damage = damage;
        shot.SearchDistance = searchDistance;
        shot.PlayerPosition = player;
        return shot;
    }

    vt::GameObject& SpawnBullet(vt::Vec3 at = {}) {
        return w->System<vt::ObjectPool>().Spawn(bulletPrefab, at, vt::Quat::Identity());
    }

    test::TestWorld w;
    GameManager* manager = nullptr;
    vt::GameObject& iconPrefab = Template("ShieldIcon");
    vt::GameObject& moneyPrefab = Template("Money", "Money");
    vt::GameObject& expPrefab = Template("Exp", "Exp");
    vt::GameObject& bloodPrefab = Template("Blood", "Blood");
    vt::GameObject& greenBloodPrefab = Template("GreenBlood", "GreenBlood");
    vt::GameObject& armorParticlePrefab = Template("ArmorSpark", "ArmorSpark");
    vt::GameObject& bulletPrefab = Template("Bullet", "Bullet");

    vt::GameObject* enemy = nullptr;
    vt::BoxCollider* trigger = nullptr;
    EnemyHealthSystem* health = nullptr;
    EnemySystemHolder* holder = nullptr;
    vt::SpriteRenderer* filler = nullptr;
    vt::GridLayoutGroup* grid = nullptr;
    std::vector<vt::GameObject*> armorParts, helmetParts;
    vt::GameObject* armorBase = nullptr;
};

}  // namespace game::test_support
