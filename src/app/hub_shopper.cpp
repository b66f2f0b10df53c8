/*
 * Plays a shopping visit to the hub by tapping the screen as a player would: weapon stand, weapon
 * upgrades, back, character, armour upgrades, back. Arrive starts a visit, and repeated calls to
 * Step advance it as a state machine on the world's clock until Step returns false. Stages change
 * through Next, which restarts the timers and prints the report on Done. Progress is judged from
 * the hub's state and the player's money, not from the taps themselves, so a tap without effect is
 * simply repeated.
 */
#include "app/hub_shopper.h"

#include "app/screen_taps.h"
#include "game/hub/hub_controller.h"
#include "game/hub/skin_shop.h"
#include "game/hub/weapon_shop.h"
#include "game/state/global_game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace app {
namespace {

// Long enough for a camera flight and the buttons sliding in; a step that takes longer is given up.
constexpr double kStageTimeout = 8;
// Seconds from one tap, or from the start of a stage, to the next tap.
constexpr double kBetweenTaps = 0.6;
// Where a finger lands on the character: its chest, not its feet.
const vt::Vec3 kChest{0, 1, 0};

}  // namespace

void HubShopper::Arrive() {
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    // Kept so that the report can tell how many armour levels this visit added.
    armourAtArrival_ = ggm ? ggm->armorData.TotalArmorLevel : 0;
    weapon_.reset();
    Next(Stage::Stand);
}

// Gives 0 when no weapon has been noted, the manager is absent or the model lies outside the level
// table.
int32_t HubShopper::WeaponLevel() const {
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    size_t count = 0;
    const int32_t* levels = ggm && weapon_ ? ggm->UpgradeLevels(weapon_->type, count) : nullptr;
    return levels && weapon_->model < count ? levels[weapon_->model] : 0;
}

void HubShopper::Next(Stage stage) {
    stage_ = stage;
    // Setting the tap time as well makes a new stage wait before its first tap.
    stageStart_ = lastTap_ = world_.Time();
    if (stage == Stage::Done) Report();
}

// A true result claims the tap slot by restarting the pause. Callers must therefore ask this last,
// after their other conditions, and tap at once.
bool HubShopper::Ready() {
    if (taps_.Tapping() || world_.Time() - lastTap_ < kBetweenTaps) return false;
    lastTap_ = world_.Time();
    return true;
}

bool HubShopper::Step() {
    if (stage_ == Stage::Done) return false;
    // The limit covers the whole stage, purchases included: with 0.6 s between taps, at most 13
    // taps fit into 8 s.
    if (world_.Time() - stageStart_ > kStageTimeout) {
        // A view that never opened: the rest of the shopping is skipped, the way home stays.
        Next(stage_ < Stage::WeaponBack ? Stage::WeaponBack : Stage::ArmourBack);
        if (world_.Time() - stageStart_ > kStageTimeout) Next(Stage::Done);
    }
    switch (stage_) {
        case Stage::Stand:
            return StandStage();
        case Stage::Weapon:
            return WeaponStage();
        case Stage::WeaponBack:
            return BackStage(Stage::Character);
        case Stage::Character:
            return CharacterStage();
        case Stage::Armour:
            return ArmourStage();
        case Stage::ArmourBack:
            return BackStage(Stage::Done);
        case Stage::Done:
            break;
    }
    return stage_ != Stage::Done;
}

// From home, taps a point of the scene until the view it opens is up.
bool HubShopper::OpenView(game::HubStates view, vt::Vec3 point, Stage next) {
    const game::HubController* hub = game::HubController::Instance(world_);
    if (hub && hub->State == view) {
        Next(next);
        return true;
    }
    // Taps only from the home view; while the hub is in any other state it just waits.
    if (hub && hub->State == game::HubStates::Home && Ready()) taps_.TapScene(point);
    return true;
}

bool HubShopper::StandStage() {
    const vt::GameObject* stand = world_.Find("WeaponStand/Base");
    if (!stand) return true;
    OpenView(game::HubStates::WeaponList, stand->GetTransform().Position(), Stage::Weapon);
    const game::HubController* hub = game::HubController::Instance(world_);
    const game::WeaponShop* shop = game::WeaponShop::Instance(world_);
    // OpenView has moved the stage on only if the list is up, so the weapon on show is noted once,
    // before any upgrade is bought.
    if (stage_ == Stage::Weapon && hub && shop) {
        weapon_ = Shown{.type = hub->CurrentWeaponCategory,
                        .model = static_cast<size_t>(hub->CurrentWeaponModel()),
                        .name = shop->GetModelName()};
        // Has to follow the assignment above, because WeaponLevel looks the level up through
        // weapon_.
        weapon_->levelAtStart = WeaponLevel();
    }
    return true;
}

bool HubShopper::WeaponStage() {
    const game::HubController* hub = game::HubController::Instance(world_);
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    if (!hub || !ggm) return true;
    const int32_t price = hub->CurrentUpgradePrice();
    // A price of zero or less means nothing to buy. Price and money are read afresh at each step,
    // so with 700 in hand and prices of 300 then 500, one upgrade is bought and the stage ends.
    const bool affordable = price > 0 && ggm->playerData.Money >= price;
    if (!affordable) {
        Next(Stage::WeaponBack);
        return true;
    }
    if (taps_.Reachable("UpgradeWeaponButtonClick") && Ready()) taps_.Tap("UpgradeWeaponButtonClick");
    return true;
}

bool HubShopper::CharacterStage() {
    const vt::GameObject* character = world_.Find("Character");
    return !character ||
           OpenView(game::HubStates::Character, character->GetTransform().Position() + kChest, Stage::Armour);
}

bool HubShopper::ArmourStage() {
    const game::SkinShop* armour = game::SkinShop::Instance(world_);
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    if (!armour || !ggm) return true;
    const int32_t price = armour->CurrentUpgradeShieldPrice();
    // The button is not offered to a player too far below the armour's level: nothing to buy then.
    const bool offered = taps_.Reachable("UpgradeShieldButtonClick") != nullptr;
    // A missing button is tolerated for the first two seconds, as it may still be sliding in;
    // after that it counts as not offered.
    if (price <= 0 || ggm->playerData.Money < price || (!offered && world_.Time() - stageStart_ > 2)) {
        Next(Stage::ArmourBack);
        return true;
    }
    if (offered && Ready()) taps_.Tap("UpgradeShieldButtonClick");
    return true;
}

bool HubShopper::BackStage(Stage next) {
    const game::HubController* hub = game::HubController::Instance(world_);
    // Without a hub there is nothing to go back from, so that counts as home too.
    if (!hub || hub->State == game::HubStates::Home) {
        Next(next);
        // False tells the caller at once that the visit is over; Next has already printed the
        // report.
        return next != Stage::Done;
    }
    if (Ready()) taps_.Tap("BackButtonClick");
    return true;
}

void HubShopper::Report() {
    const game::GlobalGameManager* ggm = game::GlobalGameManager::Instance(world_);
    if (!ggm) return;
    const int32_t level = WeaponLevel();
    const int32_t armour = ggm->armorData.TotalArmorLevel;
    // Levels are followed by the gain of this visit: a weapon going from 3 to 5 prints level=5
    // (+2). With no weapon noted, the name is a dash and both numbers are 0.
    std::fprintf(out_, "hub weapon=%s level=%d (+%d) armour=%d (+%d) money_left=%d\n",
                 weapon_ ? weapon_->name.c_str() : "-", level, weapon_ ? level - weapon_->levelAtStart : 0,
                 armour, armour - armourAtArrival_, ggm->playerData.Money);
    // Lets a reader of a piped or redirected output see the line right away.
    std::fflush(out_);
}

}  // namespace app
