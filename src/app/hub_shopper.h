#pragma once
// The bot's spending in the hub, through the same taps a player makes: from home it taps the weapon
// stand, upgrades the model on display (the favourite of the held category) while the money lasts, steps
// back home, taps the character and upgrades the armour part next in turn while the money lasts, and
// steps back home again, where the play button waits. Each step gives up after a while (a view that
// never opened, a button that never came), so the hub never holds the bot.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "game/hub/hub_states.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/math.h"

namespace vt {
class World;
}

namespace app {

class ScreenTaps;

class HubShopper {
public:
    HubShopper(vt::World& world, ScreenTaps& taps, std::FILE* out) : world_(world), taps_(taps), out_(out) {}

    // A fresh visit: the shopping starts again from home.
    void Arrive();
    // Before a frame in the hub: one step of the shopping; false once it is over (or was never begun).
    bool Step();

private:
    enum class Stage { Stand, Weapon, WeaponBack, Character, Armour, ArmourBack, Done };

    // Moves on to the next stage (and starts its clock).
    void Next(Stage stage);
    // One tap per reading time, so every view opens and every counter settles between two taps.
    bool Ready();
    bool OpenView(game::HubStates view, vt::Vec3 point, Stage next);
    bool StandStage();
    bool WeaponStage();
    bool CharacterStage();
    bool ArmourStage();
    bool BackStage(Stage next);
    void Report();
    // The upgrade level the records hold for the model that was on display.
    int32_t WeaponLevel() const;

    struct Shown {
        game::WeaponType type;
        size_t model = 0;
        std::string name;
        int32_t levelAtStart = 0;
    };

    vt::World& world_;
    ScreenTaps& taps_;
    std::FILE* out_;
    Stage stage_ = Stage::Done;
    double stageStart_ = 0;
    double lastTap_ = 0;
    std::optional<Shown> weapon_;
    int32_t armourAtArrival_ = 0;
};

}  // namespace app
