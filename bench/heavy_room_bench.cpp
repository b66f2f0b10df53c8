// The whole frame of a heavy room against the bare Bullet baseline doing the same collision work.
//
// The room is a scene of real content played from the real boot scene: the room controller, the camera
// rig, the joystick, the player, 30 enemies of the authored prefabs (alerted at the start, so that they
// navigate to the player, look for it with their rays and shoot), 60 static colliders (the floor, four
// walls, pillars), 40 money and experience pickups, and the bullets both sides fire. The enemies and the
// player are kept alive by their health (set far beyond what a minute of fire takes), so the fight never
// ends and the bullets keep coming.
//
// Each frame lasts one physics step (0.02 s), so that one frame and one baseline step do the same physics.
// BM_HeavyRoomFrame reports the processor time of whole World::Frame calls (cpu_us_per_frame: the frames
// alone, without the counting between them) and its ratio to the equal-work baseline's step (vs_equal_work:
// BM_HeavyRoomBulletBaseline must run first, in the same process), the bullets in flight and the enemies
// attacking (means per frame), and heap allocations per steady frame.

#include <benchmark/benchmark.h>

#include <time.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bare_room.h"
#include "game/abilities/abilities_holder.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_search_zone.h"
#include "game/enemies/enemy_state.h"
#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/props/destroyable_object.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/core/world.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace {

using Json = nlohmann::json;

// The walls and pillars stop bullets as every room's do, leaving the holes of stone.
const Json kDecals = {"@prefabs/props/decal_glass.json", "@prefabs/props/decal_metal.json",
                      "@prefabs/props/decal_stone.json", "@prefabs/props/decal_wood.json"};
// Bullets that miss fly on to the walls: far enough away that some 300 are in flight at once.
constexpr float kHalfRoom = 200;
constexpr float kHalfWalkable = 30;  // the floor's walkable middle, round the fight
constexpr int kEnemies = 30;
constexpr int kPillars = 55;  // with the floor and four walls: 60 static colliders
constexpr int kPickups = 40;
constexpr int kCrates = 20;
constexpr int kBullets = 300;            // what the baseline flies; the room reports what it has in flight
constexpr float kEnemyBulletSpeed = 25;  // about the mean of the enemies' weapons
constexpr vt::Vec3 kBodyCentre{0, 1, 0};
constexpr vt::Vec3 kPlayerAt{0, 0, 0};
// Game seconds before timing: the enemies have walked up and every weapon has gone through its reloads.
constexpr double kWarmUpSeconds = 30;
// An enemy that walks up to where it last saw the player stops this far short of it, so that a crowd of
// thirty does not shove the soldier about the room (each would otherwise walk right up to it).
constexpr float kEnemyStoppingDistance = 2.5f;
constexpr int kTimedFrames = 3000;  // a minute of play
// The enemy prefabs in turn, with how far each one's weapon lets it see (half the weapon's reach).
struct EnemyKind {
    const char* prefab;
    float sight;
};
constexpr EnemyKind kEnemyKinds[] = {{"bandit_thug", 6},
                                     {"bandit_raider", 4},
                                     {"bandit_guard", 5.5f},
                                     {"bandit_gunner", 7},
                                     {"bandit_brute", 7}};
const EnemyKind& Kind(size_t enemy) {
    return kEnemyKinds[enemy % std::size(kEnemyKinds)];
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Where everything stands. The enemies start on a ring just beyond their sight of the player, each on a
// line of sight of its own, and walk in until they see it; the baseline's agents stand where the enemies
// then fight, carrying their zones. The pillars stand on two rings further out, across the bullets' way
// to the walls; the baseline's bullets fly from the enemies past the player to the walls and start again.
struct HeavyLayout {
    bench::RoomLayout bare;  // the same colliders, for the baseline
    std::vector<vt::Vec3> enemyStarts;

    HeavyLayout() {
        const float h = kHalfRoom;
        bare.halfSize = h;
        bare.boxes.push_back({{0, -0.1f, 0}, {2 * h, 0.2f, 2 * h}});  // the floor
        bare.boxes.push_back({{0, 1.5f, h}, {2 * h, 3, 0.5f}});
        bare.boxes.push_back({{0, 1.5f, -h}, {2 * h, 3, 0.5f}});
        bare.boxes.push_back({{h, 1.5f, 0}, {0.5f, 3, 2 * h}});
        bare.boxes.push_back({{-h, 1.5f, 0}, {0.5f, 3, 2 * h}});
        for (int i = 0; i < kPillars; ++i) {
            const bool inner = i < 25;
            const vt::Vec3 at = Around(inner ? 12.0f : 20.0f, inner ? i / 25.0f : (i - 25) / 30.0f);
            bare.boxes.push_back({at + vt::Vec3{0, 1, 0}, {1, 2, i % 3 == 0 ? 0.1f : 1.0f}});
        }
        for (int i = 0; i < kEnemies; ++i) {
            const float sight = Kind(i).sight;
            enemyStarts.push_back(Around(sight + 3, static_cast<float>(i) / kEnemies));
            bare.bystanderCentres.push_back(Around(sight - 1, static_cast<float>(i) / kEnemies) +
                                            kBodyCentre);
        }
        bare.agentCentres.push_back(kPlayerAt + kBodyCentre);
        bare.agentRadius = 0.45f;  // the enemies' capsule
        bare.agentHeight = 2.438f;
        bare.bystanderZones = {9, 10};  // each enemy's search and friend zones
        bare.walkRadius = 0;            // attacking enemies stand where they are
        for (int i = 0; i < kPickups; ++i)
            bare.pickups.push_back(Around(i % 2 ? 9.0f : 16.0f, (i + 0.5f) / kPickups) +
                                   vt::Vec3{0, 0.75f, 0});
        // Enemy bullets: from the ring of enemies, past the player, on to the walls; spread over their way.
        for (int i = 0; i < kBullets; ++i) {
            const float from = static_cast<float>(i) / kBullets;
            const vt::Vec3 muzzle = Around(6, from) + vt::Vec3{0, 1.2f, 0};
            const vt::Vec3 way = Around(1, from + 0.5f + 0.05f * std::sin(1.7f * static_cast<float>(i)));
            const float along = std::fmod(0.618f * static_cast<float>(i), 1.0f) * (kHalfRoom + 5);
            bare.bulletMuzzles.push_back(muzzle);
            bare.bulletStarts.push_back(muzzle + way * along);
            bare.bulletVelocities.push_back(way * kEnemyBulletSpeed);
        }
        bare.bulletRadius = 0.08f;
    }

    // The point `turn` of a full turn round the player, `radius` away.
    static vt::Vec3 Around(float radius, float turn) {
        const float a = 6.2831853f * turn;
        return kPlayerAt + vt::Vec3{radius * std::cos(a), 0, radius * std::sin(a)};
    }
};

Json Position(vt::Vec3 p) {
    return Json::array({p.x, p.y, p.z});
}

// The room as a scene file.
Json HeavyScene(const HeavyLayout& layout) {
    Json objects = Json::array();
    objects.push_back({{"name", "GameManager"},
                       {"components",
                        {{{"type", "GameManager"},
                          {"State", "Default"},
                          {"_audiosource", "GameManager#AudioSource"},
                          {"_finishLevelSound", "sounds/finish_level.wav"},
                          {"_gameOverSound", "sounds/game_over.wav"},
                          {"killEnemySounds", {"sounds/enemy_death_1.wav", "sounds/enemy_death_2.wav"}},
                          {"_finishDoor", "FinishDoor#FinishDoor"},
                          {"LevelContainer", "LevelContainer"}},
                         {{"type", "AudioSource"}}}}});
    objects.push_back({{"name", "LevelContainer"}});
    objects.push_back({{"prefab", "prefabs/player/camera_rig.json"}, {"name", "CameraRig"}});
    objects.push_back({{"prefab", "prefabs/player/joystick.json"}, {"name", "Joystick"}});
    objects.push_back(
        {{"prefab", "prefabs/player/player.json"}, {"name", "Player"}, {"position", Position(kPlayerAt)}});
    for (size_t i = 0; i < layout.bare.boxes.size(); ++i) {
        const auto& box = layout.bare.boxes[i];
        const bool floor = i == 0;
        const vt::Vec3 navSize =
            floor ? vt::Vec3{2 * kHalfWalkable, box.size.y, 2 * kHalfWalkable} : box.size;
        objects.push_back({{"name", floor ? "Floor" : "Box" + std::to_string(i)},
                           {"layer", floor ? "Ground" : "Wall"},
                           {"position", Position(box.position)},
                           {"components",
                            {{{"type", "BoxCollider"}, {"size", Position(box.size)}},
                             {{"type", "NavMeshSource"}, {"walkable", floor}, {"size", Position(navSize)}},
                             {{"type", "SolidWall"}, {"_type", "Stone"}, {"_decals", kDecals}}}}});
    }
    for (size_t i = 0; i < layout.enemyStarts.size(); ++i) {
        objects.push_back(
            {{"prefab", "prefabs/enemies/" + std::string(Kind(i).prefab) + ".json"},
             {"name", "Enemy" + std::to_string(i)},
             {"position", Position(layout.enemyStarts[i])},
             {"overrides", {{"#NavMeshAgent", {{"stoppingDistance", kEnemyStoppingDistance}}}}}});
    }
    for (size_t i = 0; i < layout.bare.pickups.size(); ++i) {
        objects.push_back({{"prefab", i % 2 ? "prefabs/pickups/exp.json" : "prefabs/pickups/money.json"},
                           {"name", "Pickup" + std::to_string(i)},
                           {"position", Position(layout.bare.pickups[i])}});
    }
    objects.push_back({{"prefab", "prefabs/abilities/abilities_holder.json"}, {"name", "AbilitiesHolder"}});
    objects.push_back({{"prefab", "prefabs/level/finish_door.json"},
                       {"name", "FinishDoor"},
                       {"position", Position({0, 0, kHalfRoom - 1})}});
    return {{"objects", objects}};
}

// A content folder that is the real one but for one more scene: every entry links to the original.
class HeavyContent {
public:
    explicit HeavyContent(const HeavyLayout& layout) {
        const std::filesystem::path real = VANTORRA_CONTENT_DIR;
        const std::filesystem::path& here = dir_.Path();
        for (const auto& entry : std::filesystem::directory_iterator(real)) {
            if (entry.path().filename() != "scenes")
                std::filesystem::create_directory_symlink(entry.path(), here / entry.path().filename());
        }
        std::filesystem::create_directories(here / "scenes");
        for (const auto& entry : std::filesystem::directory_iterator(real / "scenes"))
            std::filesystem::create_symlink(entry.path(), here / "scenes" / entry.path().filename());
        dir_.Write("scenes/HeavyRoom.json", HeavyScene(layout).dump(1));
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    test::TempDir dir_;
};

// The room played from boot by a player past the tutorial, in the last room of the first level (where
// every enemy takes part).
class HeavyRoom {
public:
    explicit HeavyRoom(const HeavyContent& content) : w_(content.Path()) {
        w_->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        w_->LoadScene("Boot");
        game::GlobalGameManager& ggm = *game::GlobalGameManager::Instance(*w_);
        ggm.progressData.Tutorial = true;
        ggm.playerData.TutorialFirstLevelsPassed = true;
        ggm.Level = 1;
        ggm.Room = game::GameManager::LAST_ROOM;
        game::LevelHolder::Instance(*w_)->StartScene = "HeavyRoom";
        while (w_->ActiveSceneName() != "HeavyRoom" && w_->Time() < 1) Frame();
        room_ = game::GameManager::Instance(*w_);
        while (w_->Time() < 1 + game::GameManager::ENEMY_SETTINGS_DELAY) Frame();
        // Nobody dies: far more health than a minute of fire takes.
        game::PlayerHealthSystem::Instance(*w_)->SetHealth(1e30f);
        for (const vt::Ref<vt::GameObject>& enemy : room_->Enemies)
            enemy->GetComponent<game::EnemyHealthSystem>()->SetHealth(INT32_MAX / 2, 0);
        // Once their search zones are on, as if shot at, every enemy comes for the player.
        while (w_->Time() < 1.5 + game::EnemySearchZone::ENABLE_DELAY) Frame();
        for (const vt::Ref<vt::GameObject>& enemy : room_->Enemies)
            enemy->GetComponent<game::EnemyMovementSystem>()->TryToStartFollowPlayer(true);
        bullets_.reserve(1024);
    }

    // The choices a room offers in force: three abilities of each group taken, and kCrates crates
    // standing in the crossfire round the player, where the next bullets break them.
    void AddChoices() {
        game::AbilitiesHolder& holder = *game::AbilitiesHolder::Instance(*w_);
        for (int32_t group :
             {game::AbilitiesHolder::HERO, game::AbilitiesHolder::FIGHT, game::AbilitiesHolder::ENEMY})
            for (int32_t ability = 0; ability < 3; ++ability) holder.ApplyAbility(group, ability);
        const vt::GameObject* crate = w_->GetAssets().LoadPrefab("prefabs/props/crate.json");
        for (int i = 0; i < kCrates; ++i) {
            vt::GameObject& placed = w_->Instantiate(*crate);
            placed.GetTransform().SetPosition(HeavyLayout::Around(3, static_cast<float>(i) / kCrates));
        }
    }

    void Frame() { w_->Frame(bench::kPhysicsStep); }
    vt::World& World() { return *w_; }
    const std::vector<std::string>& Errors() { return w_->SceneErrors(); }
    size_t TakingPart() const { return room_ ? room_->Enemies.size() : 0; }

    // Crate parts broken off so far.
    size_t PartsBroken() const {
        size_t count = 0;
        for (vt::Component* component : w_.world.LiveComponents())
            if (const auto* crate = dynamic_cast<const game::DestroyableObject*>(component))
                for (bool broken : crate->PartsDestroyed()) count += broken;
        return count;
    }

    size_t BulletsInFlight() {
        size_t count = 0;
        for (const char* tag : {"Bullet", "EnemyBullet"}) {
            w_->FindAllWithTag(tag, bullets_);
            count += bullets_.size();
        }
        return count;
    }
    size_t EnemiesAttacking() const {
        size_t count = 0;
        for (const vt::Ref<vt::GameObject>& enemy : room_->Enemies) {
            const auto* movement = enemy ? enemy->GetComponent<game::EnemyMovementSystem>() : nullptr;
            if (movement && movement->State == game::EnemyState::Attack) ++count;
        }
        return count;
    }

private:
    test::TestWorld w_;
    game::GameManager* room_ = nullptr;
    std::vector<vt::GameObject*> bullets_;
};

double g_baselineSeconds = 0;

void BM_HeavyRoomBulletBaseline(benchmark::State& state) {
    bench::BareRoom room(HeavyLayout().bare, true);
    for (int i = 0; i < 200; ++i) room.Step();
    test::AllocationCounter allocations;
    const double start = CpuSeconds();
    for (auto _ : state) room.Step();
    const double steps = static_cast<double>(state.iterations());
    g_baselineSeconds = (CpuSeconds() - start) / steps;
    state.counters["allocs_per_step"] = static_cast<double>(allocations.Count()) / steps;
    state.counters["pairs_per_step"] = static_cast<double>(room.Pairs()) / (steps + 200);
}
BENCHMARK(BM_HeavyRoomBulletBaseline)->Unit(benchmark::kMicrosecond);

void BM_HeavyRoomFrame(benchmark::State& state) {
    const HeavyLayout layout;
    const HeavyContent content(layout);
    HeavyRoom room(content);
    if (!room.Errors().empty()) return state.SkipWithError(room.Errors().front().c_str());
    if (room.TakingPart() != kEnemies) return state.SkipWithError("not every enemy takes part");
    while (room.World().Time() < kWarmUpSeconds) room.Frame();
    if (state.range(0)) room.AddChoices();

    double seconds = 0;
    size_t allocations = 0, bullets = 0, attacking = 0;
    for (auto _ : state) {
        test::AllocationCounter frameAllocations;
        const double start = CpuSeconds();
        room.Frame();
        seconds += CpuSeconds() - start;
        allocations += frameAllocations.Count();
        bullets += room.BulletsInFlight();
        attacking += room.EnemiesAttacking();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_us_per_frame"] = 1e6 * seconds / frames;
    state.counters["bullets_in_flight"] = static_cast<double>(bullets) / frames;
    state.counters["enemies_attacking"] = static_cast<double>(attacking) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["crate_parts_broken"] = static_cast<double>(room.PartsBroken());
    if (g_baselineSeconds > 0) state.counters["vs_equal_work"] = seconds / frames / g_baselineSeconds;
}
// 0: the fight alone; 1: with abilities in force and kCrates crates breaking in the timed frames.
BENCHMARK(BM_HeavyRoomFrame)
    ->ArgName("choices")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
