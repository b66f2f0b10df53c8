// On the desktop the arrow keys page through the hub's weapon list: a held key presses the key stick low
// on the screen and leans it, which the weapon shop's swipe area reads as a swipe in that direction.

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/input_mapper.h"
#include "game/hub/hub_controller.h"
#include "game/hub/weapon_shop.h"
#include "game/state/global_game_manager.h"
#include "platform/core/game_object.h"
#include "support/authored_room.h"

namespace test {
namespace {

TEST(HubKeys, ArrowKeysChangeModelAndCategoryInTheWeaponList) {
    TestWorld w;
    app::InputMapper mapper(w->GetInput());
    mapper.SetWindowSize(540, 960);  // the window is open before the hub reads the screen's size
    // Past the hub tours, which would hold the swipes back, and the starter pack's window.
    ASSERT_NE(OpenAuthoredRoom(w, "Hub", 1, 1,
                               [](game::GlobalGameManager& g) {
                                   g.playerData.TutorialHubPassed1 = g.playerData.TutorialHubPassed2 = true;
                                   g.progressData.FirstOfferClosed = true;
                               }),
              nullptr);
    game::HubController* hub = game::HubController::Instance(*w);
    ASSERT_NE(hub, nullptr);
    hub->TapOnWeaponStand();
    w.Advance(0.6);
    auto tap = [&](SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        mapper.Handle(e);
        for (int frame = 0; frame < 3; ++frame) {
            mapper.StartFrame();
            w.Frames(1);
        }
        e.type = SDL_KEYUP;
        mapper.Handle(e);
        w.Advance(0.3);
    };
    tap(SDL_SCANCODE_DOWN);  // the next model
    EXPECT_EQ(hub->CurrentWeaponModel(), 1);
    tap(SDL_SCANCODE_UP);  // back, and once more wraps to the last pistol
    tap(SDL_SCANCODE_UP);
    EXPECT_EQ(hub->CurrentWeaponModel(), 8);
    tap(SDL_SCANCODE_LEFT);  // the next category
    EXPECT_EQ(hub->CurrentWeaponCategory, game::WeaponType::Shotgun);
    tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(hub->CurrentWeaponCategory, game::WeaponType::Pistol);
}

}  // namespace
}  // namespace test
