#include "app/bot.h"

#include <algorithm>
#include <cmath>

#include "game/abilities/ability_screen.h"
#include "game/enemies/enemy_health_system.h"
#include "game/hub/hub_tutorial.h"
#include "game/level/finish_door.h"
#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/change_weapon_button.h"
#include "game/weapons/start_booth.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace app {
namespace {

constexpr const char* kHubScene = "Hub";
constexpr int32_t kLastRoom = 5;
// Long enough for the hub's components to have started (a guided tour decides in its first frame).
constexpr double kSettleTime = 0.5;

// Sustained damage a second: a magazine's bullets over the time to fire them and reload.
float DamageRate(const game::Weapon& weapon) {
    const game::WeaponSetting& s = weapon.ActiveWeaponSetting();
    const float magazine = static_cast<float>(std::max(s.MagazineSize, 1));
    const float time = magazine * std::max(s.FireRate, 0.01f) + std::max(s.ReloadingDelay, 0.0f);
    return s.Damage * static_cast<float>(s.BulletPerShot) * magazine / time;
}

}  // namespace

Bot::Bot(vt::World& world, std::FILE* out, std::optional<uint64_t> pickSeed, int levels)
    : world_(world),
      out_(out),
      taps_(world),
      shopper_(world, taps_, out),
      guide_(world, taps_, out),
      coach_(world, taps_, out),
      levelsLeft_(std::max(levels, 1)) {
    if (pickSeed) pickRandom_.emplace(*pickSeed);
}

void Bot::BeforeFrame() {
    taps_.BeforeFrame();
    if (CloseVideo()) return;
    FollowRoom();
    FollowLevel();
    if (record_) TrackDamage();
    if (record_) TrackDoor();
    if (record_) TrackProgress();
    if (record_) {
        if (PickAbility()) {
            Lift();
        } else if (const std::optional<TutorialCoach::Order> order = coach_.Next()) {
            if (order->walkTo)
                Steer(order->walkTo);
            else
                Lift();
        } else if (!TakeBetterWeapon()) {
            Steer(Goal());
        }
    } else {
        Lift();
        // In the hub the starter pack's window is closed first; the shopping comes before play.
        if (!inHub_ || taps_.Reachable("CloseOfferButton") || !(guide_.Step() || shopper_.Step()))
            TapScreens();
    }
}

void Bot::Play(vt::World& world, double seconds, Bot* bot) {
    constexpr float kFrame = 1.0f / 60.0f;
    if (!bot) {
        world.Advance(seconds, kFrame);
        return;
    }
    const auto frames = static_cast<int64_t>(std::min(std::ceil(seconds / kFrame - 1e-6), 1e15));
    for (int64_t i = 0; i < frames && !bot->Done(); ++i) {
        bot->BeforeFrame();
        world.Frame(kFrame);
    }
    bot->Finish();
}

void Bot::Finish() {
    if (record_) End("timeout");
}

// A room begins with its controller and ends when the next scene replaces it (the soldier walked through
// the door) or when the soldier dies in it.
void Bot::FollowRoom() {
    game::GameManager* room = game::GameManager::Instance(world_);
    if (record_ && (!record_->room || record_->room.Get() != room)) End("cleared");
    // A video's revive brings the soldier back in the room it died in: the bot plays on there.
    const game::PlayerHealthSystem* health = game::PlayerHealthSystem::Instance(world_);
    const bool revived = revivePending_ && room && endedRoom_ == room && health && health->IsAlive();
    if (revived) endedRoom_ = nullptr;
    // Once the levels asked for are played, a room the hub's play button opens is not played.
    if (!room || record_ || endedRoom_ == room || lastLevelPlayed_) return;
    revivePending_ = false;
    record_ = RoomRecord{.name = world_.ActiveSceneName(), .start = world_.Time(), .room = room};
    fingerDown_ = false;
    seenAlive_ = false;
    leftPickups_.clear();
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    if (ggm && ggm->Room == kLastRoom && !revived)
        levelStart_ =
            LevelStart{.level = ggm->Level, .money = ggm->playerData.Money, .experience = TotalExperience()};
}

// A level is finished when the hub opens after its last room; the bot's run ends there once it has
// played the levels it was asked to, else its play button leads on to the next one.
void Bot::FollowLevel() {
    const bool hub = world_.ActiveSceneName() == kHubScene;
    const bool arrived = hub && !inHub_;
    const bool left = !hub && inHub_;
    inHub_ = hub;
    if (arrived) arrivedAt_ = world_.Time();
    if (left && lastLevelPlayed_) done_ = true;
    // The levels asked for are played: the run ends in the hub, once its first frames have shown whether
    // a guided tour runs there. A tour is followed to its end first (it counts as passed only when its
    // play button is pressed), and the run ends as the hub is left.
    if (hub && lastLevelPlayed_ && !done_ && !tourBeforeStop_ && world_.Time() - arrivedAt_ >= kSettleTime) {
        if (game::HubTutorial::Running(world_))
            tourBeforeStop_ = true;
        else
            done_ = true;
    }
    if (done_ || !arrived) return;
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    if (!ggm) {
        done_ = true;
        return;
    }
    if (!levelStart_) {
        // The run began in the hub (or outside a level's last room): nothing was finished yet, so the
        // hub is shopped in and left for the first of the levels to play.
        shopper_.Arrive();
        return;
    }
    lastLevelPlayed_ = --levelsLeft_ <= 0;
    std::fprintf(out_, "level %d finished money=%d exp=%d player_level=%d ads=%d\n", levelStart_->level,
                 ggm->playerData.Money - levelStart_->money, TotalExperience() - levelStart_->experience,
                 ggm->playerData.PlayerLevel, adsInLevel_);
    std::fflush(out_);
    levelStart_.reset();
    adsInLevel_ = 0;
    revivedInLevel_ = doubledInLevel_ = false;
    if (!lastLevelPlayed_) shopper_.Arrive();
}

// Experience gathered in all: what the player levels passed needed, plus what the current one holds.
int32_t Bot::TotalExperience() const {
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    if (!ggm) return 0;
    const game::PlayerDataClass& player = ggm->playerData;
    int64_t total = player.Expierence;
    const auto& table = player.ExpierenceLevelTable;
    for (int32_t level = 1; level < player.PlayerLevel && level <= static_cast<int32_t>(table.size());
         ++level)
        total += static_cast<int64_t>(table[level - 1]);
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

bool Bot::TakeBetterWeapon() {
    constexpr double kFilled = 0.5;       // the booth fills its stands 0.2 s into the room
    constexpr double kGiveUp = 12;        // a stand out of reach does not hold the bot in the booth
    const vt::Vec3 kInFront{0, 0, 1.1f};  // the middle of a stand's trigger
    const game::StartBooth* booth = game::StartBooth::Instance(world_);
    const game::PlayerShotSystem* shot = game::PlayerShotSystem::Instance(world_);
    const double since = world_.Time() - record_->start;
    if (!booth || !booth->DoorEnabled() || !shot || !shot->MyWeapon || since < kFilled || since > kGiveUp)
        return false;
    const game::WeaponStand* best = nullptr;
    float bestRate = DamageRate(*shot->MyWeapon);
    for (const vt::Ref<vt::GameObject>& object : booth->_weaponStands) {
        const auto* stand =
            object && object->ActiveInHierarchy() ? object->GetComponent<game::WeaponStand>() : nullptr;
        const game::Weapon* offered = stand && !stand->IsRewardedStand() ? stand->StandWeapon() : nullptr;
        if (offered && DamageRate(*offered) > bestRate) {
            best = stand;
            bestRate = DamageRate(*offered);
        }
    }
    if (!best) return false;
    const game::ChangeWeaponButton* button = best->_myButton.Get();
    const vt::Collider* click = button ? button->_clickCollider.Get() : nullptr;
    if (best->ButtonIsActive() && click && click->Enabled()) {
        Lift();
        // Like the finger on the joystick, the tap waits until nothing covers the scene there.
        const vt::Camera* camera = vt::Camera::Main(world_);
        const vt::Vec3 at =
            camera ? camera->WorldToScreenPoint(click->GetTransform().Position()) : vt::Vec3{};
        if (camera && JoystickInFront({at.x, at.y})) taps_.TapScene(click->GetTransform().Position());
    } else {
        Steer(best->GetTransform().Position() + kInFront);
    }
    return true;
}

void Bot::End(const char* result) {
    const RoomRecord& r = *record_;
    const game::GameManager* room = r.room.Get();
    const int32_t enemies = room ? static_cast<int32_t>(room->Enemies.size()) : r.enemies;
    const int32_t left = room ? room->EnemyCount() : 0;
    std::fprintf(out_, "room %s %s time=%.1f kills=%d/%d damage=%.1f deaths=%d\n", r.name.c_str(), result,
                 world_.Time() - r.start, enemies - left, enemies, r.damage, r.deaths);
    std::fflush(out_);
    endedRoom_ = r.room;
    record_.reset();
}

// Damage taken is health lost plus shield points lost; healing and repairs do not count against it.
void Bot::TrackDamage() {
    const game::PlayerHealthSystem* health = game::PlayerHealthSystem::Instance(world_);
    if (!health) return;
    if (const game::GameManager* room = record_->room.Get())
        record_->enemies = static_cast<int32_t>(room->Enemies.size());
    // The soldier's health is set as the room starts; before that there is nothing to lose.
    if (!seenAlive_) {
        if (!health->IsAlive()) return;
        seenAlive_ = true;
        lastHealth_ = health->Health();
        lastLostArmor_ = health->GetLostArmorPoints();
    }
    const float lostHealth = lastHealth_ - health->Health();
    const float lostArmor = health->GetLostArmorPoints() - lastLostArmor_;
    if (lostHealth > 0) record_->damage += lostHealth;
    if (lostArmor > 0) record_->damage += lostArmor;
    lastHealth_ = health->Health();
    lastLostArmor_ = health->GetLostArmorPoints();
    if (!health->IsAlive()) {
        ++record_->deaths;
        Lift();
        End("died");
    }
}

// The last room of a level ends on its finish screen, not with a new scene: the room is cleared once the
// soldier has walked into the open door (the door's trigger goes out as it is entered).
// Fire that lands lowers the enemies' health; a stand that does not for kStuckTime sends the soldier on
// toward the nearest enemy for kPushTime, round whatever is in the way.
void Bot::TrackProgress() {
    constexpr double kStuckTime = 3;
    constexpr double kPushTime = 1.5;
    const game::GameManager* room = record_->room.Get();
    float health = 0;
    if (room) {
        for (const vt::Ref<vt::GameObject>& enemy : room->Enemies)
            if (const auto* h = enemy ? enemy->GetComponent<game::EnemyHealthSystem>() : nullptr)
                health += h->_health + h->_armorHealth;
    }
    const double now = world_.Time();
    if (health != enemyHealth_) {
        enemyHealth_ = health;
        lastProgress_ = now;
    } else if (now - lastProgress_ > kStuckTime) {
        pushUntil_ = now + kPushTime;
        lastProgress_ = now;
    }
}

void Bot::TrackDoor() {
    const game::FinishDoor* door = game::FinishDoor::Instance(world_);
    const vt::Collider* trigger = door ? door->_finishCollider.Get() : nullptr;
    const bool open = trigger && trigger->GetGameObject().ActiveInHierarchy();
    if (open) record_->doorOpened = true;
    if (record_->doorOpened && !open) End("cleared");
}

}  // namespace app
