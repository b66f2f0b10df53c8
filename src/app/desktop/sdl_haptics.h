#pragma once
// The device's rumble through SDL: the first game controller that can rumble, else the first haptic
// device with a simple rumble; with neither, a pulse does nothing.

#include <SDL.h>

#include "platform/services/haptics_service.h"

namespace app {

class SdlHaptics final : public vt::HapticsService {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Pulse(float strength, float seconds) override;

private:
    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
    bool initialised_ = false;
};

}  // namespace app
