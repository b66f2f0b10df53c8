// The authored heads-up display in a room built in code: the game state, a room controller of the kind a
// test names, and a soldier that polls the back key. Time is played by hand and the test reads the
// panels.

#include "game/ui/level/game_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "game/level/game_manager.h"
#include "game/player/player_movement.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/hud_scene.h"
#include "game/ui/level/pause_screen.h"
#include "platform/core/version.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace game {
namespace {

using test_hud::ExpectAt;
using vt::Vec3;

// Puts the authored display into a small room built in code and checks it against time played by
// hand. The constructor makes the game state, the room controller and the soldier; Start then sets
// the kind of room, adds the display and plays its first frame. Tests call the display directly,
// or act through the room controller and the input, then advance the clock and compare panels with
// the parked and shown places kept in the hud member. Most timed checks depend on the sum of the
// advances before them, so changing one step shifts those after it.
class GameUITest : public ::testing::Test {
protected:
    GameUITest() {
        // Notifications go to a recording service in place of the platform's, and it is in the
        // world before the game state is created.
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        room = &w.Create("GameManager").AddComponent<GameManager>();
        player = &w.Create("Player").AddComponent<PlayerMovement>();
    }

    // The room's first frame; the controller's own start sequence is held back.
    void Start(GameState state = GameState::Default, int32_t level = 1, int32_t roomNumber = 1) {
        // State, level and room are set before the display is added, because its opening hint,
        // progress bar and panels depend on them.
        room->State = state;
        ggm->Level = level;
        ggm->Room = roomNumber;
        hud = test_hud::AddHud(w);
        ASSERT_NE(hud.ui, nullptr);
        ui = hud.ui;
        w.Frames(1);
        // This has to follow the first frame: the controller's delayed calls must be scheduled
        // before they can be cancelled. Left running, they would change the room in the middle of
        // a test.
        room->CancelInvoke();
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    PlayerMovement* player = nullptr;
    test_hud::Hud hud;
    GameUI* ui = nullptr;
};

// The display breaks its hints over several lines, while the hint list and the expected texts use
// spaces. "Buy new\nweapons" becomes "Buy new weapons", so the two can be compared.
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// ---------------------------------------------------------------- what a room starts with

struct RoomStart {
    const char* name;
    GameState state;
    int32_t level, room;
    std::optional<std::string> hint;  // empty optional: any of the 22
    bool progressShown;
    // The bar's share is (room - 1) / 4: room 3 gives 0.5, room 5 gives 1, and room 0 gives -0.25.
    float fill;
    const char* icons;  // C cleared, A active, P the authored picture
    const char* location;
    const char* levelLine;
    bool magazineIn, pauseButtonIn, levelPanelIn;
};

class GameUIRoomStartTest : public GameUITest, public ::testing::WithParamInterface<RoomStart> {};

TEST_P(GameUIRoomStartTest, ShowsTheRoomsHintProgressAndPanels) {
    const RoomStart& c = GetParam();
    Start(c.state, c.level, c.room);
    // Long enough for the panels that slide in to arrive, so a panel still parked now is one this
    // kind of room keeps away.
    w.Advance(1.1);

    const std::string hint = Unwrapped(ui->_hintsText->text);
    // An optional without a value accepts any hint from the list; one holding an empty text, as in
    // the arena and the tutorial, demands that no hint is shown.
    if (c.hint) {
        EXPECT_EQ(hint, *c.hint);
    } else {
        EXPECT_NE(std::find(GameUI::_hintsTextArray.begin(), GameUI::_hintsTextArray.end(), hint),
                  GameUI::_hintsTextArray.end())
            << hint;
    }
    EXPECT_EQ(ui->_levelText->text, c.levelLine);
    EXPECT_EQ(ui->_buildVersionText->text, std::string("v. ") + vt::kApplicationVersion);
    ASSERT_EQ(ui->_progressBarPanel->GetGameObject().ActiveSelf(), c.progressShown);
    // Fill, location and icons are compared only where the bar is shown; the arena and tutorial
    // rows leave those columns blank.
    if (c.progressShown) {
        EXPECT_FLOAT_EQ(ui->_progressBarFiller->fillAmount, c.fill);
        EXPECT_EQ(ui->_locationText->text, c.location);
        const vt::Sprite* plain = w->GetAssets().Load<vt::Sprite>("sprites/ui/progress_plain.png");
        ASSERT_EQ(ui->_progressBarIcons.size(), 5u);
        // Icons before the current room are cleared, the current one is active and later ones keep
        // the authored picture. Room 3 therefore reads C, C, A, P, P. The size check above keeps
        // the index in range.
        for (size_t i = 0; i < 5; ++i) {
            const vt::Sprite* expected = c.icons[i] == 'C'   ? ui->_progressIconComplete.Get()
                                         : c.icons[i] == 'A' ? ui->_progressIconActive.Get()
                                                             : plain;
            EXPECT_EQ(ui->_progressBarIcons[i]->sprite.Get(), expected) << "icon " << i;
        }
    }
    ExpectAt(*ui->_magazinePanel, c.magazineIn ? hud.MagazineShown() : hud.magazineParked);
    ExpectAt(hud.PauseButton(), c.pauseButtonIn ? hud.PauseButtonShown() : hud.pauseButtonParked);
    EXPECT_EQ(ui->_pauseButton->interactable, c.pauseButtonIn);
    ExpectAt(*ui->_levelPanel, c.levelPanelIn ? hud.LevelShown() : hud.levelParked);
    ExpectAt(*ui->_weaponPanel, hud.weaponParked);  // until the shooting system shows a weapon
}

// The regular rooms bring in all three panels and the progress bar. The arena has no progress bar
// and keeps the level panel parked, and the tutorial also keeps the magazine and the pause button
// away.
INSTANTIATE_TEST_SUITE_P(
    Rooms, GameUIRoomStartTest,
    ::testing::Values(
        RoomStart{"Level2Room3", GameState::Default, 2, 3, "Buy new weapons to use in combat", true, 0.5f,
                  "CCAPP", "Location #2", "Level 3 | Room 3", true, true, true},
        // Room 28 of the game: past the last hint, so a random one.
        RoomStart{"Level5Room4", GameState::Default, 5, 4, std::nullopt, true, 0.75f, "CCCAP", "Location #5",
                  "Level 6 | Room 4", true, true, true},
        RoomStart{"Level0Room5", GameState::Default, 0, 5,
                  "Observe the behavior of enemies to take them by surprise", true, 1, "CCCCA", "Location #0",
                  "Level 1 | Room 5", true, true, true},
        // A damaged save's room 0 comes before the first hint: a random one, and no icon is lit.
        RoomStart{"Level0Room0", GameState::Default, 0, 0, std::nullopt, true, -0.25f, "PPPPP", "Location #0",
                  "Level 1 | Room 0", true, true, true},
        RoomStart{"Arena", GameState::Arena, 1, 2, "", false, 0, "", "", "Level 2 | Room 2", true, true,
                  false},
        RoomStart{"Tutorial", GameState::Tutorial, 0, 1, "", false, 0, "", "", "Level 1 | Room 1", false,
                  false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUITest, TheBlackOutHoldsTheHintAndTheLoadingBarThenLiftsAndComesBackOnRequest) {
    Start(GameState::Default, 1, 2);
    vt::GameObject& blackOut = ui->_blackOut->GetGameObject();
    EXPECT_TRUE(blackOut.ActiveSelf());
    EXPECT_FLOAT_EQ(ui->_blackOut->color.a, 1);
    w.Advance(1);
    EXPECT_NEAR(ui->_loadingBarFiller->fillAmount, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(ui->_hintsText->color.a, 1);
    w.Advance(1.25);  // 2.25 s: the bar is full and shrinking, the hint fading
    EXPECT_NEAR(ui->_loadingBarFiller->fillAmount, 1, 0.002f);
    EXPECT_LT(ui->_loadingBarPanel->LocalScale().x, 0.5f);
    EXPECT_LT(ui->_hintsText->color.a, 1);
    EXPECT_FLOAT_EQ(ui->_blackOut->color.a, 1);
    w.Advance(0.2);  // 2.45 s: the black fades
    EXPECT_LT(ui->_blackOut->color.a, 1);
    EXPECT_TRUE(blackOut.ActiveSelf());
    w.Advance(0.2);
    EXPECT_FALSE(blackOut.ActiveSelf());

    ui->ShowBlackOut();
    EXPECT_TRUE(blackOut.ActiveSelf());
    // The black-out comes back from clear, not from full black, so the screen darkens gradually
    // and is black again within 0.45 s.
    EXPECT_FLOAT_EQ(ui->_blackOut->color.a, 0);
    w.Advance(0.45);
    EXPECT_NEAR(ui->_blackOut->color.a, 1, 0.011f);
}

// ---------------------------------------------------------------- pausing

struct PauseWay {
    // Each way is a function that the test runs twice, so it must work both on a running room and
    // on a paused one.
    const char* name;
    std::function<void(test::TestWorld&, GameUI&)> press;
};

class GameUIPauseTest : public GameUITest, public ::testing::WithParamInterface<PauseWay> {};

// The pause button, the back key and losing the window's focus all pause one way: the first opens the
// pause screen, a second does nothing while the pause lasts.
TEST_P(GameUIPauseTest, PausesOnceThroughThePauseButtonsPath) {
    Start();
    w.Advance(1.1);  // the pause button has arrived and can be pressed
    PauseScreen& screen = *ui->_pauseScreen;
    // The parked place is read before the press, since the pause moves this panel; its shown place
    // lies PARK_OFFSET higher.
    const Vec3 continueParked = screen._continueButtonPanel->LocalPosition();
    const Vec3 continueShown = continueParked + Vec3{0, PauseScreen::PARK_OFFSET, 0};

    GetParam().press(w, *ui);
    w.Advance(0.5);
    EXPECT_TRUE(screen._blackBackground->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen._continueButtonPanel->GetGameObject().ActiveSelf());
    ExpectAt(*screen._continueButtonPanel, continueShown);
    EXPECT_FALSE(ui->_pauseButton->interactable);

    GetParam().press(w, *ui);
    w.Advance(0.5);
    ExpectAt(*screen._continueButtonPanel, continueShown);
    // PauseGame returns false while a pause is in effect. Had the second press ended the pause,
    // this call would start a new one and return true.
    EXPECT_FALSE(room->PauseGame());  // still paused from the first press
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GameUIPauseTest,
    ::testing::Values(PauseWay{"PauseButton",
                               [](test::TestWorld& w, GameUI& ui) {
                                   // A tap on the button's place on the 1080 x 1920 screen.
                                   const Vec3 at = ui._pauseButton->GetTransform().LocalPosition();
                                   // The button's place counts from the middle of the canvas, so
                                   // half the screen is added to get pixels. Down and up are sent
                                   // in separate frames, as a finger would send them.
                                   const vt::Vec2 screen{540 + at.x, 960 + at.y};
                                   w->GetInput().PushPointer({vt::PointerEvent::Kind::Down, screen});
                                   w.Frames(1);
                                   w->GetInput().PushPointer({vt::PointerEvent::Kind::Up, screen});
                                   w.Frames(1);
                               }},
                      PauseWay{"BackKey",
                               [](test::TestWorld& w, GameUI&) {
                                   w->GetInput().PushBack();
                                   w.Frames(1);
                               }},
                      PauseWay{"LosingFocus",
                               [](test::TestWorld& w, GameUI&) {
                                   // The focus is lost for one frame and then given back. The
                                   // checks after the press therefore also show that regaining it
                                   // does not resume the game.
                                   w->SetApplicationPaused(true);
                                   w.Frames(1);
                                   w->SetApplicationPaused(false);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUITest, ContinuingResumesTheRoomAndBringsThePauseButtonBack) {
    Start();
    w.Advance(1.1);
    ui->PauseButtonClick();
    w.Advance(0.5);
    ui->ContinueAfterPauseButtonClick();
    w.Advance(1.1);
    EXPECT_TRUE(ui->_pauseButton->interactable);
    ExpectAt(hud.PauseButton(), hud.PauseButtonShown());
    EXPECT_FALSE(ui->_pauseScreen->_continueButtonPanel->GetGameObject().ActiveSelf());
    // PauseGame returns true because it could start a pause, so this check itself pauses the room
    // and has to stay last.
    EXPECT_TRUE(room->PauseGame());  // no pause in effect any more
}

// ---------------------------------------------------------------- reload, flashes, circle, notice

TEST_F(GameUITest, AReloadCountsDownAndTheIndicatorShrinksAwayInItsLastTenth) {
    Start();
    vt::Transform& indicator = *ui->_reloadingPanel;
    // The authored scale is read before the reload starts, because StartReloading makes the
    // indicator grow from nothing.
    const Vec3 scale = indicator.LocalScale();
    ui->StartReloading(1.5f);
    EXPECT_EQ(ui->_magazineCounter->text, "1.5");
    EXPECT_EQ(ui->_reloadingTimerText->text, "1.5");
    EXPECT_TRUE(indicator.GetGameObject().ActiveSelf());
    EXPECT_LT(indicator.LocalScale().x, 0.2f * scale.x);  // from nothing; the first step is one frame's
    w.Advance(0.5);
    EXPECT_NEAR(std::stof(ui->_reloadingTimerText->text), 1.0f, 0.11f);
    EXPECT_EQ(ui->_magazineCounter->text, ui->_reloadingTimerText->text);
    // The icon shows the share of time left: 1.0 s of 1.5 s is about 0.67. The timer text has one
    // decimal, hence the tolerance of about a tenth above.
    EXPECT_NEAR(ui->_reloadingIcon->fillAmount, 0.67f, 0.2f);
    w.Advance(0.85);  // 1.35 s
    // At 1.35 s the indicator still has its full size, at 1.45 s it is partly shrunk, and at 1.52
    // s, just past the 1.5 s reload, it is switched off.
    EXPECT_NEAR(vt::Distance(indicator.LocalScale(), scale), 0, 1e-4f);
    w.Advance(0.1);  // 1.45 s
    EXPECT_GT(indicator.LocalScale().x, 0);
    EXPECT_LT(indicator.LocalScale().x, scale.x);
    EXPECT_TRUE(indicator.GetGameObject().ActiveSelf());
    w.Advance(0.07);
    EXPECT_FALSE(indicator.GetGameObject().ActiveSelf());
}

// A flash rises from 0 to 0.7 in 0.2 s, so it stands near 0.35 after 0.1 s. The second hit must
// drop it to almost nothing; going on from 0.35 would fail the 0.06 limit. It then takes the full
// 0.2 s to peak and is gone 0.22 s later.
TEST_F(GameUITest, ASecondHitRestartsItsFlashFromNothing) {
    Start();
    for (const bool shield : {true, false}) {
        vt::Image* flash = shield ? ui->_shieldDamage.Get() : ui->_healthDamage.Get();
        // The other image must stay clear throughout. The shield's flash has faded out before the
        // second round hits the health image, so the rounds do not disturb each other.
        const vt::Image* other = shield ? ui->_healthDamage.Get() : ui->_shieldDamage.Get();
        const auto hit = [&] { shield ? ui->ShieldDamageEffect() : ui->HealthDamageEffect(); };
        SCOPED_TRACE(flash->GetGameObject().name);
        hit();
        w.Advance(0.1);
        EXPECT_NEAR(flash->color.a, 0.35f, 0.06f);
        hit();
        EXPECT_LT(flash->color.a, 0.06f);  // from 0, one frame's step up
        w.Advance(0.2);
        EXPECT_NEAR(flash->color.a, 0.7f, 0.04f);
        EXPECT_FLOAT_EQ(other->color.a, 0);
        w.Advance(0.22);
        EXPECT_FLOAT_EQ(flash->color.a, 0);
    }
}

struct CircleCase {
    const char* name;
    vt::Vec2 screen;
    Vec3 target;  // screen point in pixels
    float accuracy;
    Vec3 position;  // canvas units from the centre
    float scale;
};

class GameUICircleTest : public GameUITest, public ::testing::WithParamInterface<CircleCase> {};

// The place is the target's distance from the screen's middle, scaled to the 1080 x 1920 canvas.
// Pixel (640, 760) gives (100, -200) at full size. On the 540 x 960 screen, 320 lies 50 pixels
// right of the middle and becomes 100 units, and the depth of 12 is dropped.
TEST_P(GameUICircleTest, SitsOnTheTargetSizedByTheAccuracy) {
    const CircleCase& c = GetParam();
    // The screen size is set before the display is added, so the display starts with the size
    // under test.
    w->GetInput().SetScreenSize(c.screen);
    Start();
    ui->ShowAccuracyCircle();
    ui->UpdateAccuracyCircle(c.target, c.accuracy);
    ExpectAt(*ui->_accuracyCircle, c.position, 1e-3f);
    EXPECT_NEAR(vt::Distance(ui->_accuracyCircle->LocalScale(), Vec3::One() * c.scale), 0, 1e-5f);
    EXPECT_EQ(ui->_accuracyCircleImage->color, (vt::Color{1, 1, 1, 1}));
    ui->HideAccuracyCircle();
    EXPECT_EQ(ui->_accuracyCircleImage->color, (vt::Color{1, 1, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Points, GameUICircleTest,
    ::testing::Values(
        CircleCase{"LeftOfCentreAtAccuracy0", {1080, 1920}, {640, 760, 0}, 0, {100, -200, 0}, 0.0775f},
        CircleCase{"CentreAtAccuracy1", {1080, 1920}, {540, 960, 0}, 1, {0, 0, 0}, 0.3675f},
        // Half the reference size: a pixel is two canvas units.
        CircleCase{"HalfSizeScreen", {540, 960}, {320, 480, 12}, 0.5f, {100, 0, 0}, 0.2225f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUITest, TheAdNotReadyNoticeLeavesTwoSecondsAfterTheLastCall) {
    Start();
    vt::Transform& notice = *ui->_adNotReadyPanel;
    // The notice is active even while parked: it is hidden by its place below, not by being
    // switched off.
    EXPECT_TRUE(notice.GetGameObject().ActiveSelf());
    ui->ShowAdNotReady();
    w.Advance(0.35);
    ExpectAt(notice, hud.NoticeShown());
    w.Advance(1.15);  // 1.5 s
    // The second call at 1.5 s moves the leaving time from 2 s to 3.5 s. The notice must therefore
    // still be in at 3.4 s and be parked by 3.85 s.
    ui->ShowAdNotReady();
    w.Advance(1.9);  // 3.4 s: the first call's slide-out would be over
    ExpectAt(notice, hud.NoticeShown());
    w.Advance(0.45);
    ExpectAt(notice, hud.noticeParked);
}

// ---------------------------------------------------------------- the room's calls

TEST_F(GameUITest, GameOverTakesThePanelsAwayAndAReviveBringsThemBack) {
    Start();
    w.Advance(1.1);
    ui->ShowAccuracyCircle();
    // A 3 s reload is still running when the game ends, so the indicator can vanish only because
    // the game over hides it.
    ui->StartReloading(3);
    ui->ShowReloadHelper();
    room->PlayerOnGameOver();
    // The reload indicator, the helper outline and the button's response go at once, before a
    // frame is played; the sliding panels and the circle are checked after 0.6 s.
    EXPECT_FALSE(ui->_reloadingPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ui->_magazineOutlineHelper->ActiveSelf());
    EXPECT_FALSE(ui->_pauseButton->interactable);
    w.Advance(0.6);
    EXPECT_FLOAT_EQ(ui->_accuracyCircleImage->color.a, 0);
    ExpectAt(hud.PauseButton(), hud.pauseButtonParked);
    ExpectAt(*ui->_levelPanel, hud.levelParked);
    ExpectAt(*ui->_magazinePanel, hud.magazineParked);

    room->RevivePlayer();
    w.Advance(0.6);
    // The circle was showing when the game ended, and the revive brings it back together with the
    // panels.
    EXPECT_FLOAT_EQ(ui->_accuracyCircleImage->color.a, 1);
    ExpectAt(hud.PauseButton(), hud.PauseButtonShown());
    EXPECT_TRUE(ui->_pauseButton->interactable);
    ExpectAt(*ui->_levelPanel, hud.LevelShown());
    ExpectAt(*ui->_magazinePanel, hud.MagazineShown());
}

TEST_F(GameUITest, AClearedRoomPutsTheMagazineAwayAndTheFinishCoversTheScreen) {
    Start(GameState::Default, 1, 2);
    w.Advance(2.7);  // the start black-out is gone
    ui->StartReloading(3);
    // Setting the enemy count to 0 is what clears the room. The reload just started has nearly 3 s
    // left, so the indicator goes away because of the clearing.
    room->SetEnemyCount(0);
    EXPECT_FALSE(ui->_reloadingPanel->GetGameObject().ActiveSelf());
    w.Advance(0.6);
    ExpectAt(*ui->_magazinePanel, hud.magazineParked);

    ui->ShowReloadHelper();
    room->PlayerOnFinish();
    EXPECT_FALSE(ui->_magazineOutlineHelper->ActiveSelf());
    // The opening black-out was already switched off by 2.7 s, so an active one here was brought
    // back by the finish.
    EXPECT_TRUE(ui->_blackOut->GetGameObject().ActiveSelf());
    w.Advance(0.6);
    EXPECT_NEAR(ui->_blackOut->color.a, 1, 0.011f);
    ExpectAt(hud.PauseButton(), hud.pauseButtonParked);
    ExpectAt(*ui->_levelPanel, hud.levelParked);
}

}  // namespace
}  // namespace game
