// The authored pause screen inside the heads-up display, in a room built in code.

#include "game/ui/level/pause_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/game_manager.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/hud_scene.h"
#include "platform/core/transform.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace game {
namespace {

using test_hud::ExpectAt;
using vt::Vec3;

// Checks where the pause overlay's parts stand, and whether they are active, once it is shown,
// hidden, or shown again during the hide. Start builds the display and records the parked
// positions, and the tests measure later places from those with UP: the header comes down by it,
// the buttons go up. The first test calls the screen directly, the other two begin with the
// display's pause button. PauseGame doubles as a probe, since its result tells whether the room
// was still running.
constexpr Vec3 UP{0, PauseScreen::PARK_OFFSET, 0};

class PauseScreenTest : public ::testing::Test {
protected:
    PauseScreenTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        room = &w.Create("GameManager").AddComponent<GameManager>();
    }

    void Start(bool hubPassed) {
        // Set before the display is built, so the screen finds the case's value whenever it reads
        // it. It decides whether the hub button joins the overlay.
        ggm->playerData.TutorialHubPassed2 = hubPassed;
        hud = test_hud::AddHud(w);
        ASSERT_NE(hud.ui, nullptr);
        screen = hud.ui->_pauseScreen.Get();
        ASSERT_NE(screen, nullptr);
        // Read before the first frame and before any pause, while nothing has slid yet. A later
        // reading could take a moving position as the baseline.
        headerParked = screen->_headerPanel->LocalPosition();
        continueParked = screen->_continueButtonPanel->LocalPosition();
        hubParked = screen->_hubButtonPanel->LocalPosition();
        w.Frames(1);
        // Drops the delayed calls the room has pending after its first frame, so that none of them
        // fires while the tests advance the clock.
        room->CancelInvoke();
        w.Advance(1.1);
    }

    // The part's own switch, whatever the state of its parents.
    bool Active(const vt::Transform& t) const { return t.GetGameObject().ActiveSelf(); }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    test_hud::Hud hud;
    PauseScreen* screen = nullptr;
    Vec3 headerParked, continueParked, hubParked;
};

// One player state for the overlay test. An empty ability list must leave the header and the list
// panel off, and name ends up in the test's name, so it holds only letters and digits.
struct Overlay {
    const char* name;
    bool hubPassed;
    std::vector<std::string> abilities;
};

class PauseScreenOverlayTest : public PauseScreenTest, public ::testing::WithParamInterface<Overlay> {};

TEST_P(PauseScreenOverlayTest, ShowsTheHubButtonAndTheAbilityListOnlyWhenTheyApply) {
    const Overlay& c = GetParam();
    Start(c.hubPassed);
    vt::Sprite* picture = w->GetAssets().Load<vt::Sprite>("sprites/ui/progress_active.png");
    // Pictures and names run in parallel, one picture per name; without abilities both lists are
    // empty.
    const std::vector<vt::Ref<vt::Sprite>> pictures(c.abilities.size(), vt::Ref<vt::Sprite>(picture));
    ASSERT_TRUE(room->PauseGame());
    // Left over from an earlier pause: replaced, not added to.
    screen->ShowAbilities(pictures, c.abilities);
    // With two abilities the panel must hold two entries after this second call, not four.
    screen->ShowAbilities(pictures, c.abilities);
    screen->EnterPause();
    w.Advance(0.45);

    EXPECT_TRUE(screen->_blackBackground->GetGameObject().ActiveSelf());
    EXPECT_NEAR(screen->_blackBackground->color.a, 1, 0.011f);
    ExpectAt(*screen->_headerPanel, headerParked - UP);
    ExpectAt(*screen->_continueButtonPanel, continueParked + UP);
    EXPECT_EQ(Active(*screen->_hubButtonPanel), c.hubPassed);
    // A hub button that does not apply stays inactive and also never leaves its parked place.
    ExpectAt(*screen->_hubButtonPanel, c.hubPassed ? hubParked + UP : hubParked);
    const bool listed = !c.abilities.empty();
    EXPECT_EQ(screen->_abilityHeaderObject->ActiveSelf(), listed);
    EXPECT_EQ(Active(*screen->_abilityPanel), listed);
    const auto& entries = screen->_abilityPanel->Children();
    // Has to stop the test on a mismatch, because the loop below uses the entry index to read
    // c.abilities.
    ASSERT_EQ(entries.size(), c.abilities.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const vt::GameObject& entry = entries[i]->GetGameObject();
        EXPECT_EQ(entry.GetComponent<vt::Image>()->sprite.Get(), picture);
        // The picture sits on the entry itself, the name on its first child.
        EXPECT_EQ(entry.GetTransform().Children().front()->GetGameObject().GetComponent<vt::Text>()->text,
                  c.abilities[i]);
    }

    screen->ExitPause();
    w.Advance(0.35);
    for (vt::Transform* part : {&screen->_blackBackground->GetTransform(), screen->_headerPanel.Get(),
                                screen->_continueButtonPanel.Get(), screen->_hubButtonPanel.Get()})
        EXPECT_FALSE(Active(*part)) << part->GetGameObject().name;
    // Being inactive is not enough: the parts must be back at their parked places, from which the
    // next pause slides them in.
    ExpectAt(*screen->_headerPanel, headerParked);
    ExpectAt(*screen->_continueButtonPanel, continueParked);
    ExpectAt(*screen->_hubButtonPanel, hubParked);
    EXPECT_FALSE(screen->_abilityHeaderObject->ActiveSelf());
    EXPECT_TRUE(room->PauseGame());  // the room went on
}

INSTANTIATE_TEST_SUITE_P(
    Players, PauseScreenOverlayTest,
    ::testing::Values(Overlay{"BeforeTheSecondHubTourWithoutAbilities", false, {}},
                      Overlay{"AfterTheSecondHubTourWithTwoAbilities", true, {"Fast hands", "Thick skin"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pause right after continuing starts from where the parts are, and the hide still under way does not
// switch the overlay off under the player.
TEST_F(PauseScreenTest, PausingAgainWhileTheOverlayLeavesKeepsItOpen) {
    Start(true);
    hud.ui->PauseButtonClick();
    w.Advance(0.5);
    hud.ui->ContinueAfterPauseButtonClick();
    // The hide is over by 0.35 s, as the test above checks, so 0.1 s lands in the middle of it.
    w.Advance(0.1);
    hud.ui->PauseButtonClick();
    const Vec3 continueAt = screen->_continueButtonPanel->LocalPosition();
    ASSERT_GT(vt::Distance(continueAt, continueParked + UP), 1);  // caught half way
    // Brings the time since Continue to 0.6 s, past the end of the first hide, so a switch-off
    // left over from it would have shown by now.
    w.Advance(0.5);
    for (vt::Transform* part : {&screen->_blackBackground->GetTransform(), screen->_headerPanel.Get(),
                                screen->_continueButtonPanel.Get(), screen->_hubButtonPanel.Get()})
        EXPECT_TRUE(Active(*part)) << part->GetGameObject().name;
    EXPECT_NEAR(screen->_blackBackground->color.a, 1, 0.011f);
    // The slide adds UP to the place where the button was caught, so it ends at continueAt + UP
    // and not at continueParked + UP.
    ExpectAt(*screen->_continueButtonPanel, continueAt + UP);
}

TEST_F(PauseScreenTest, TheHubButtonHidesTheOverlayAndTheRoomStaysPaused) {
    Start(true);
    hud.ui->PauseButtonClick();
    w.Advance(0.5);
    screen->GoToHub();
    w.Advance(0.35);
    EXPECT_FALSE(Active(*screen->_continueButtonPanel));
    EXPECT_FALSE(Active(*screen->_hubButtonPanel));
    // False because the pause still holds; after ExitPause the same call returns true.
    EXPECT_FALSE(room->PauseGame());
}

}  // namespace
}  // namespace game
