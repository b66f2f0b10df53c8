/*
 * Finds one SDL rumble output at construction and sends each pulse to it. The search happens once,
 * so a device plugged in later is not picked up. At most one of the two handles is set, and with
 * both null Pulse does nothing.
 */
#include "app/desktop/sdl_haptics.h"

#include <algorithm>

namespace app {

SdlHaptics::SdlHaptics() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    if (!initialised_) return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_ && !SDL_GameControllerHasRumble(controller_)) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
    }
    // Runs only when no controller was kept; a device that opens but refuses simple rumble is
    // closed again, so the search moves on.
    for (int i = 0; i < SDL_NumHaptics() && !controller_ && !haptic_; ++i) {
        haptic_ = SDL_HapticOpen(i);
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
}

SdlHaptics::~SdlHaptics() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    // Handles are closed before their subsystems, and a failed start has nothing to shut down.
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlHaptics::Pulse(float strength, float seconds) {
    const float amount = std::clamp(strength, 0.0f, 1.0f);
    const Uint32 ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 1.0f) * 1000.0f);
    if (controller_) {
        // Strength 0.5 gives 32767 of 65535, the same for both motors.
        const Uint16 level = static_cast<Uint16>(amount * 0xFFFF);
        SDL_GameControllerRumble(controller_, level, level, ms);
    } else if (haptic_) {
        SDL_HapticRumblePlay(haptic_, amount, ms);
    }
}

}  // namespace app
