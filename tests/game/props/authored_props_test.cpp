// The props of the first authored room played from the boot scene: its crate breaks where a bullet
// passes, its walls stop bullets of both sides at every authored speed and leave holes, and its pickups
// are taken once and stand again the next time the room is played. Every generated room's walls and
// cover boxes stop bullets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/props/destroyable_object.h"
#include "game/props/reccuring_object.h"
#include "game/props/solid_wall.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/weapons/bullet.h"
#include "game/weapons/weapon_setting.h"
#include "platform/core/assets.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace game {
namespace {

// Counts the bullets that reach it: set far outside the room, it sees every bullet a wall let through.
class BulletProbe : public vt::Component {
    VT_TYPE(BulletProbe, vt::Component)

public:
    int reached = 0;
    void OnTriggerEnter(vt::Collider& other) override {
        if (other.GetGameObject().GetComponent<Bullet>()) ++reached;
    }
};

VT_REFLECT(BulletProbe) {}

class AuthoredPropsTest : public ::testing::Test {
protected:
    void Open(const char* scene) {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        w->LoadScene("Boot");
        GlobalGameManager* ggm = GlobalGameManager::Instance(*w);
        ASSERT_NE(ggm, nullptr);
        ggm->progressData.Tutorial = true;
        ggm->playerData.TutorialFirstLevelsPassed = true;
        ggm->Level = 1;
        ggm->Room = 1;
        LevelHolder::Instance(*w)->StartScene = scene;
        w.Frames(2);
        ASSERT_EQ(w->ActiveSceneName(), scene);
        ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
        room = GameManager::Instance(*w);
        ASSERT_NE(room, nullptr);
    }
    // The enemies stand down: only the bullets a test fires are in flight.
    void SendEnemiesAway() {
        w.Advance(GameManager::ENEMY_SETTINGS_DELAY + 0.1);
        for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) enemy->SetActive(false);
    }
    vt::GameObject& Template(const char* path) { return *w->GetAssets().LoadPrefab(path); }
    // A bullet of the template flying level along `heading` (degrees about the vertical) at `speed`.
    vt::GameObject& Fire(vt::GameObject& tmpl, vt::Vec3 from, float heading, float speed) {
        vt::GameObject& bullet =
            w->System<vt::ObjectPool>().Spawn(tmpl, from, vt::Quat::Euler(0, heading, 0));
        bullet.GetComponent<Bullet>()->SetSettings(false, nullptr, speed, 0, 1, 0, 1, 1, 0);
        return bullet;
    }
    vt::GameObject& Object(const char* path) {
        vt::GameObject* object = w->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    test::TestWorld w;
    GameManager* room = nullptr;
};

TEST_F(AuthoredPropsTest, TheCrateNearTheStartBreaksWhereABulletPassesAndTheBulletFliesOn) {
    Open("Level1Room1");
    SendEnemiesAway();
    auto& crate = *Object("CrateProp1").GetComponent<DestroyableObject>();
    const vt::Vec3 at = crate.GetTransform().Position();
    ASSERT_LT((at - PlayerShotSystem::Instance(*w)->GetTransform().Position()).Length(),
              DestroyableObject::REACH_SHARE *
                  PlayerShotSystem::Instance(*w)->MyWeapon->ActiveWeaponSetting().SearchDistance);
    ASSERT_EQ(crate.PartsDestroyed(), std::vector<bool>(8, false));
    vt::GameObject& bullet = Fire(Template("prefabs/weapons/bullet.json"), at + vt::Vec3{0, 0.9f, -3}, 0, 40);
    while (bullet.GetTransform().Position().z < at.z + 1) w.Frames(1);
    EXPECT_TRUE(bullet.ActiveSelf());
    EXPECT_EQ(crate.PartsDestroyed(), std::vector<bool>(8, true));
    EXPECT_EQ(crate.GetGameObject().layer, 0);
    EXPECT_FALSE(crate.GetComponent<vt::Collider>()->Enabled());
    // The boards fall, sink through the floor and go out.
    w.Advance(DestroyableObject::PART_LIFETIME);
    for (const vt::Ref<vt::Rigidbody>& part : crate._partsBody)
        EXPECT_FALSE(part->GetGameObject().ActiveSelf());
}

TEST_F(AuthoredPropsTest, AWallStopsABulletAndShowsAHoleForFiveSeconds) {
    Open("Level1Room1");
    SendEnemiesAway();
    const auto& wall = *Object("WallRight").GetComponent<SolidWall>();
    ASSERT_EQ(wall._type, DecalType::Stone);
    const vt::GameObject& hole = *wall._decals[static_cast<size_t>(DecalType::Stone)];
    vt::ObjectPool& pool = w->System<vt::ObjectPool>();
    const size_t freeHoles = pool.FreeCount(hole);
    vt::GameObject& bullet = Fire(Template("prefabs/weapons/enemy_bullet.json"), {0, 1.2f, 20}, 90, 40);
    w.Advance(0.5);
    EXPECT_FALSE(bullet.ActiveSelf());
    std::vector<vt::GameObject*> shown;
    for (const auto& object : w->Objects()) {
        if (object->Slot() == vt::SceneSlot::Template || object->name != hole.name) continue;
        if (object->ActiveInHierarchy()) shown.push_back(object.get());
    }
    ASSERT_EQ(shown.size(), 1u);
    const vt::Vec3 at = shown[0]->GetTransform().Position();
    EXPECT_GT(at.x, 6.9f);
    EXPECT_NEAR(at.z, 20, 0.01f);
    w.Advance(SolidWall::DECAL_LIFETIME);
    EXPECT_FALSE(shown[0]->ActiveSelf());
    EXPECT_EQ(pool.FreeCount(hole), freeHoles + 1);
}

struct FlightCase {
    const char* name;
    const char* bullet;  // the template
    bool fastest;        // the fastest authored weapon's speed, else the slowest
    float frame;         // seconds per frame
};

class BulletFlightTest : public AuthoredPropsTest, public ::testing::WithParamInterface<FlightCase> {
protected:
    // The slowest or fastest bullet speed of every authored weapon.
    static float AuthoredSpeed(vt::World& world, bool fastest) {
        std::vector<float> speeds;
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::path(VANTORRA_CONTENT_DIR) / "weapons")) {
            const std::string path = "weapons/" + file.path().filename().string();
            if (const auto* setting = world.GetAssets().Load<WeaponSetting>(path))
                speeds.push_back(setting->BulletSpeed);
        }
        EXPECT_FALSE(speeds.empty());
        return fastest ? *std::max_element(speeds.begin(), speeds.end())
                       : *std::min_element(speeds.begin(), speeds.end());
    }
    // Solid boxes round the room, farther out than a bullet travels in a frame: they see what escapes.
    void AddProbes() {
        const vt::Vec3 sides[] = {{40, 1.5f, 20}, {-40, 1.5f, 20}, {0, 1.5f, 80}, {0, 1.5f, -40}};
        for (const vt::Vec3& at : sides) {
            vt::GameObject& side = w.Create("Probe");
            side.layer = 5;
            side.GetTransform().SetPosition(at);
            side.AddComponent<vt::BoxCollider>().size = at.x != 0 ? vt::Vec3{1, 3, 200} : vt::Vec3{200, 3, 1};
            probes.push_back(&side.AddComponent<BulletProbe>());
        }
    }
    int Escaped() const {
        int count = 0;
        for (const BulletProbe* probe : probes) count += probe->reached;
        return count;
    }

    std::vector<BulletProbe*> probes;
};

// Bullets fired every way across the room, past cover, props and pickups, all end at a wall or cover
// box: none reaches the probe outside, and every one is back in its pool, even with the longest frames.
TEST_P(BulletFlightTest, NoBulletPassesAWallAndEveryOneReturnsToItsPool) {
    const FlightCase& c = GetParam();
    Open("Level1Room1");
    SendEnemiesAway();
    AddProbes();
    vt::GameObject& tmpl = Template(c.bullet);
    const float speed = AuthoredSpeed(*w, c.fastest);
    vt::ObjectPool& pool = w->System<vt::ObjectPool>();
    std::vector<vt::GameObject*> fired;
    for (int i = 0; i < 24; ++i) fired.push_back(&Fire(tmpl, {0.5f, 1.2f, 20}, 15.0f * i + 7, speed));
    fired.push_back(&Fire(tmpl, {0, 1.2f, 35}, 0, speed));  // out through the door's gap
    const size_t freeInFlight = pool.FreeCount(tmpl);
    // Two seconds: the slowest bullet crosses the room from end to end in a little over one.
    for (int frame = 0; frame * c.frame < 2; ++frame) w->Frame(c.frame);
    EXPECT_EQ(Escaped(), 0);
    for (const vt::GameObject* bullet : fired) {
        const vt::Vec3 at = bullet->GetTransform().Position();
        EXPECT_FALSE(bullet->ActiveSelf()) << "at x " << at.x << ", z " << at.z;
    }
    EXPECT_EQ(pool.FreeCount(tmpl), freeInFlight + fired.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BulletFlightTest,
    ::testing::Values(FlightCase{"PlayerSlowest", "prefabs/weapons/bullet.json", false, 1.0f / 60},
                      FlightCase{"PlayerFastest", "prefabs/weapons/bullet.json", true, 1.0f / 60},
                      FlightCase{"EnemyFastest", "prefabs/weapons/enemy_bullet.json", true, 1.0f / 60},
                      FlightCase{"PlayerFastestLongFrames", "prefabs/weapons/bullet.json", true, 1.0f / 3},
                      FlightCase{"EnemySlowestLongFrames", "prefabs/weapons/enemy_bullet.json", false,
                                 1.0f / 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Walked into, a pickup restores what it holds, flies into the soldier and is gone for the rest of the
// room; the next time the room is played it stands again.
TEST_F(AuthoredPropsTest, APickupIsTakenOnceAndStandsAgainWhenTheRoomIsPlayedAgain) {
    Open("Level1Room1");
    for (int play = 0; play < 2; ++play) {
        if (play > 0) {
            w->LoadScene("Level1Room1");
            w.Frames(2);
        }
        auto& health = *PlayerHealthSystem::Instance(*w);
        const vt::Transform& soldier = PlayerMovement::Instance(*w)->GetTransform();
        vt::GameObject& aid = Object("HealthProp2");
        ASSERT_TRUE(aid.ActiveSelf()) << "play " << play;
        const auto& item = *aid.GetComponent<ReccuringObject>();
        EXPECT_FALSE(item.Collected());
        health.SetHealth(1);
        aid.GetTransform().SetPosition(soldier.Position());
        w.Frames(3);
        EXPECT_TRUE(item.Collected());
        EXPECT_FLOAT_EQ(health.Health(), 1 + static_cast<float>(item.Health()));
        w.Advance(ReccuringObject::FLIGHT_TIME);
        EXPECT_FALSE(aid.ActiveSelf());
        w.Advance(3);
        EXPECT_FALSE(aid.ActiveSelf());
        EXPECT_FLOAT_EQ(health.Health(), 1 + static_cast<float>(item.Health()));
    }
}

// Every generated room: each solid box on the wall layer is a SolidWall.
TEST(RoomWalls, EveryWallAndCoverBoxOfEveryGeneratedRoomStopsBullets) {
    int rooms = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(VANTORRA_CONTENT_DIR) / "scenes")) {
        const std::string name = file.path().filename().string();
        if (name.rfind("Level", 0) != 0 && name.rfind("TutorialLevel", 0) != 0) continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, true, true);
        int walls = 0;
        for (const nlohmann::json& object : scene["objects"]) {
            if (object.value("layer", "") != "Wall") continue;
            bool solid = false, stops = false;
            for (const nlohmann::json& c : object["components"]) {
                solid = solid || (c["type"] == "BoxCollider" && !c.value("isTrigger", false));
                stops = stops || c["type"] == "SolidWall";
            }
            if (!solid) continue;
            ++walls;
            EXPECT_TRUE(stops) << name << ": " << object["name"];
        }
        EXPECT_GE(walls, 5) << name;
        ++rooms;
    }
    EXPECT_GE(rooms, 30);
}

}  // namespace
}  // namespace game
