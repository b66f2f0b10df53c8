// The hub tours on the authored hub: where each save starts, both tours played to their end by tapping
// where each step's highlight points (the stand and the character through the camera, swipes and buttons
// as pointer presses), every step holding back what it does not ask for, and the saves that skip steps.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "game/hub/hub_controller.h"
#include "game/hub/hub_tutorial.h"
#include "game/hub/hub_ui.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/authored_room.h"

namespace game {
namespace {

using Step = HubTutorialStates;
using SaveSetup = std::function<void(GlobalGameManager&)>;

constexpr const char* PLAY = "HubUI/PlayButton";
constexpr const char* SETTINGS = "HubUI/SettingsButton";
constexpr const char* CUSTOMIZE = "WeaponShopCanvas/CustomizeButton";
// How far a spot may lie from what it points at: well inside the highlight's clear circle.
constexpr float SPOT_REACH = 150;

void FirstTourPassed(GlobalGameManager& g) {
    g.playerData.TutorialHubPassed1 = true;
}

class HubTour : public testing::Test {
protected:
    // The hub as a player reaches it after `level` (1: the tutorial levels only), from a save `setup`
    // changes further.
    void Open(int32_t level, const SaveSetup& setup = {}) {
        ggm = test::OpenAuthoredRoom(w, "Hub", level, 1, setup);
        ASSERT_NE(ggm, nullptr);
        w.Advance(0.6);  // the black-out lifts
        tour = HubTutorial::Instance(*w);
        hub = HubController::Instance(*w);
        ASSERT_TRUE(tour && hub);
    }

    Step Now() const { return tour->CurrentTutorialState; }
    // Active and on screen: hidden parts wait off screen.
    bool Shown(const char* path) {
        const vt::GameObject* object = w->Find(path);
        if (!object || !object->ActiveInHierarchy()) return false;
        const vt::Vec2 at = object->GetComponent<vt::RectTransform>()->CanvasRect().center;
        return std::abs(at.x) < 540 && std::abs(at.y) < 960;
    }
    vt::Vec2 Spot() const {
        const vt::Vec3 p = tour->_tutorialCircleTransform->LocalPosition();
        return {p.x, p.y};
    }
    vt::Vec2 OnCanvas(vt::Vec3 world) {
        const vt::Vec3 s = vt::Camera::Main(*w)->WorldToScreenPoint(world);
        return w->System<vt::UiSystem>().ScreenToCanvas({s.x, s.y});
    }

    void Pointer(vt::PointerEvent::Kind kind, vt::Vec2 canvasPoint) {
        w->GetInput().PushPointer({kind, w->System<vt::UiSystem>().CanvasToScreen(canvasPoint), 0});
        w.Frames(1);
    }
    // A finger on a point of the screen, and off again.
    void Press(vt::Vec2 canvasPoint) {
        Pointer(vt::PointerEvent::Kind::Down, canvasPoint);
        Pointer(vt::PointerEvent::Kind::Up, canvasPoint);
    }
    // A press, then time for views to settle and the next step to fade in.
    void Tap(vt::Vec2 canvasPoint) {
        Press(canvasPoint);
        w.Advance(1.1);
    }
    void Swipe(vt::Vec2 from, vt::Vec2 to) {
        Pointer(vt::PointerEvent::Kind::Down, from);
        Pointer(vt::PointerEvent::Kind::Move, to);
        Pointer(vt::PointerEvent::Kind::Up, to);
        w.Advance(1.1);
    }
    void SwipeDown(vt::Vec2 at) { Swipe({at.x, at.y + 150}, {at.x, at.y - 150}); }
    void SwipeLeft(vt::Vec2 at) { Swipe({at.x + 150, at.y}, {at.x - 150, at.y}); }
    void SwipeUp(vt::Vec2 at) { Swipe({at.x, at.y - 150}, {at.x, at.y + 150}); }
    void TapStand() { Tap(OnCanvas(w->Find("WeaponStand/Top")->GetTransform().Position())); }
    void TapCharacter() {
        Tap(OnCanvas(w->Find("Character")->GetTransform().Position() + vt::Vec3{0, 1, 0}));
    }
    void TapButton(const char* path) {
        vt::GameObject* button = w->Find(path);
        ASSERT_TRUE(button && button->ActiveInHierarchy()) << path;
        Tap(button->GetComponent<vt::RectTransform>()->CanvasRect().center);
    }

    // The step is on screen: the highlight on its spot, dimmed in, with its text beside it.
    void ExpectShowing(Step step) {
        ASSERT_EQ(Now(), step) << HubTutorial::StepName(Now());
        const auto i = static_cast<size_t>(step);
        const vt::Vec3 spot = tour->_tutorialPoints[i]->LocalPosition(),
                       text = tour->_tutorialTextPoints[i]->LocalPosition();
        EXPECT_TRUE(tour->_tutorialCircleTransform->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(tour->_tutorialCircleTransform->LocalPosition(), spot);
        EXPECT_NEAR(tour->_tutorialCircleImage->color.a, HubTutorial::DIM_ALPHA, 1e-3f);
        for (const vt::Ref<vt::Image>& background : tour->_tutorialBackgrounds)
            EXPECT_NEAR(background->color.a, HubTutorial::DIM_ALPHA, 1e-3f);
        EXPECT_TRUE(tour->_tutorialFinger->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(tour->_tutorialText->text.empty());
        EXPECT_EQ(tour->_tutorialText->text, tour->_tutorialStagesText[i]);
        EXPECT_EQ(tour->_tutorialText->GetTransform().LocalPosition(), text);
        const bool swipe = step == Step::SwipePistol || step == Step::SwipeToShotguns;
        EXPECT_EQ(tour->_tutorialTopBottomFinger->GetGameObject().ActiveInHierarchy(), swipe);
    }
    // The play button put the step away at once (the next level opens half a second later).
    void ExpectHidden() {
        EXPECT_TRUE(tour->_tutorialText->text.empty());
        EXPECT_FALSE(tour->_tutorialFinger->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(tour->_tutorialTopBottomFinger->GetGameObject().ActiveInHierarchy());
        w.Advance(0.3);
        EXPECT_LT(tour->_tutorialCircleImage->color.a, HubTutorial::DIM_ALPHA);  // fading out
    }
    // The spot lies on a point of the scene as the live view shows it.
    void ExpectSpotOn(vt::Vec3 world) {
        const vt::Vec2 at = OnCanvas(world), spot = Spot();
        EXPECT_LT(std::hypot(at.x - spot.x, at.y - spot.y), SPOT_REACH)
            << "the spot " << spot.x << "," << spot.y << " misses " << at.x << "," << at.y;
    }
    // The spot lies on the button, which is on screen to be pressed.
    void ExpectSpotOnButton(const char* path) {
        vt::GameObject* button = w->Find(path);
        ASSERT_TRUE(button && button->ActiveInHierarchy()) << path;
        EXPECT_TRUE(button->GetComponent<vt::RectTransform>()->CanvasRect().Contains(Spot())) << path;
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    HubTutorial* tour = nullptr;
    HubController* hub = nullptr;
};

// --- where a visit starts ---

struct StartCase {
    const char* name;
    int32_t level;
    SaveSetup setup;
    bool running;
    Step step;
    bool playShown;
};

class HubTourStart : public HubTour, public testing::WithParamInterface<StartCase> {};

TEST_P(HubTourStart, StartsWhereTheSaveLeftOff) {
    const StartCase& c = GetParam();
    Open(c.level, c.setup);
    EXPECT_EQ(tour->Active(), c.running);
    EXPECT_EQ(tour->GetGameObject().ActiveSelf(), c.running);
    EXPECT_EQ(Shown(PLAY), c.playShown);
    EXPECT_EQ(Shown(SETTINGS), !c.running);  // a tour keeps the settings away
    if (c.running) ExpectShowing(c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HubTourStart,
    testing::Values(StartCase{"BothPassed", 2,
                              [](GlobalGameManager& g) {
                                  g.playerData.TutorialHubPassed1 = g.playerData.TutorialHubPassed2 = true;
                                  g.progressData.FirstOfferClosed = true;
                              },
                              false, Step::GoToWeapon, true},
                    StartCase{"FirstVisit", 1, {}, true, Step::GoToWeapon, false},
                    StartCase{"PistolBoughtAndUpgradedButNotFavourite", 1,
                              [](GlobalGameManager& g) {
                                  g.weaponData.havingPistols[1] = true;
                                  g.weaponData.pistolLevels[1] = 2;
                              },
                              true, Step::GoToWeapon, false},
                    StartCase{"PistolDoneButNotPlayed", 1,
                              [](GlobalGameManager& g) {
                                  g.weaponData.havingPistols[1] = true;
                                  g.weaponData.pistolLevels[1] = 2;
                                  g.weaponData.favouriteWeapons[0] = 1;
                              },
                              true, Step::PlayButton, true},
                    StartCase{"FirstPassedBeforeTheFirstLevelIsDone", 1, FirstTourPassed, true,
                              Step::PlayButton, true},
                    StartCase{"SecondTour", 2, FirstTourPassed, true, Step::GoToWeaponToBuyShotgun, false},
                    StartCase{"ShotgunUpgradedOnce", 2,
                              [](GlobalGameManager& g) {
                                  FirstTourPassed(g);
                                  g.weaponData.shotgunLevels[0] = 2;
                              },
                              true, Step::GoToCharacter, false},
                    StartCase{"ShotgunUpgradedTwice", 2,
                              [](GlobalGameManager& g) {
                                  FirstTourPassed(g);
                                  g.weaponData.shotgunLevels[0] = 3;
                              },
                              true, Step::GoToWeaponToBuyShotgun, false},
                    StartCase{"HeadArmourWorn", 2,
                              [](GlobalGameManager& g) {
                                  FirstTourPassed(g);
                                  g.weaponData.shotgunLevels[0] = 2;
                                  g.armorData.havingArmor[0] = true;
                              },
                              true, Step::PlayButton2, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A hub with its tours switched off runs none, whatever the save says.
TEST(HubTourOff, TutorialOffRunsNoTour) {
    test::TestWorld w;
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    GlobalGameManager& ggm = w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
    w.Create("LevelHolder").AddComponent<LevelHolder>().IsHubHolder = true;
    w.Frames(1);
    ASSERT_FALSE(ggm.playerData.TutorialHubPassed1);
    // Both read the switch before their first frame.
    w.Create("HubController").AddComponent<HubController>().TutorialOff = true;
    HubTutorial& tour = w.Create("HubTutorial").AddComponent<HubTutorial>();
    w.Frames(2);
    EXPECT_FALSE(tour.Active());
    EXPECT_FALSE(tour.GetGameObject().ActiveSelf());
    EXPECT_EQ(HubTutorial::Running(*w), nullptr);
}

// --- the tours played through ---

// The first tour, with just the money for the pistol and two upgrades: each step shows on what it asks
// for, holds back the rest, and moves on when the player does it; the play button passes the tour, which
// a restart remembers.
TEST_F(HubTour, TheFirstTourPlaysToItsEnd) {
    const int32_t firstUpgrade = HubController::UpgradePrice(1000, 2),
                  secondUpgrade = HubController::UpgradePrice(1000, 3);
    Open(1, [&](GlobalGameManager& g) { g.playerData.Money = 1000 + firstUpgrade + secondUpgrade; });

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::GoToWeapon));
    ExpectSpotOn(w->Find("WeaponStand/Top")->GetTransform().Position());
    EXPECT_FALSE(Shown(PLAY));
    TapCharacter();  // not this step's view
    EXPECT_EQ(hub->State, HubStates::Home);
    Tap(Spot());
    ASSERT_EQ(hub->State, HubStates::WeaponList);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::SwipePistol));
    EXPECT_EQ(tour->_tutorialTopBottomFinger->CurrentState(), "FingerMoveDown");
    ExpectSpotOn(hub->CurrentWeapon->GetTransform().Position());
    EXPECT_FALSE(Shown(CUSTOMIZE));  // no skins during a tour, even for an owned model
    SwipeLeft(Spot());               // no category change in this step
    SwipeUp(Spot());                 // nor the model before
    EXPECT_EQ(hub->CurrentWeaponCategory, WeaponType::Pistol);
    EXPECT_EQ(hub->CurrentWeaponModel(), 0);
    SwipeDown(Spot());
    EXPECT_EQ(hub->CurrentWeaponModel(), 1);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::BuyPistol));
    ExpectSpotOnButton("WeaponShopCanvas/BuyButton");
    SwipeDown({0, 0});  // the next model waits until the tour is over
    EXPECT_EQ(hub->CurrentWeaponModel(), 1);
    Tap(Spot());
    EXPECT_TRUE(ggm->weaponData.havingPistols[1]);
    EXPECT_FALSE(Shown(CUSTOMIZE));

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::UpgradePistol));
    ExpectSpotOnButton("WeaponShopCanvas/UpgradeButton");
    Tap(Spot());  // the money still buys the next upgrade: the step stays
    EXPECT_EQ(ggm->weaponData.pistolLevels[1], 2);
    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::UpgradePistol));
    Tap(Spot());
    EXPECT_EQ(ggm->weaponData.pistolLevels[1], 3);
    EXPECT_EQ(ggm->playerData.Money, 0);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::Favourite));
    ExpectSpotOnButton("WeaponShopCanvas/FavouriteButton");
    Tap(Spot());
    EXPECT_EQ(ggm->weaponData.favouriteWeapons[0], 1);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::BackButtonFromPistol));
    ExpectSpotOnButton("HubUI/Navigation/Back");
    Tap(Spot());
    EXPECT_EQ(hub->State, HubStates::Home);
    EXPECT_FALSE(Shown(SETTINGS));  // not brought back during a tour

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::PlayButton));
    ExpectSpotOnButton(PLAY);
    TapStand();  // the views are closed now
    TapCharacter();
    EXPECT_EQ(hub->State, HubStates::Home);
    Press(Spot());
    EXPECT_TRUE(HubUI::Instance(*w)->IsPlayButtonClicked);
    EXPECT_TRUE(ggm->playerData.TutorialHubPassed1);
    EXPECT_FALSE(ggm->playerData.TutorialHubPassed2);
    ExpectHidden();

    // The passed tour was saved: the next visit before a finished level only waits for play.
    test::TestWorld next;
    std::filesystem::copy(
        w.data.Path(), next.data.Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    GlobalGameManager* restarted = test::OpenAuthoredRoom(next, "Hub", 1, 1);
    ASSERT_NE(restarted, nullptr);
    EXPECT_TRUE(restarted->playerData.TutorialHubPassed1);
    EXPECT_EQ(HubTutorial::Instance(*next)->CurrentTutorialState, Step::PlayButton);
}

// The second tour, with the money for one shotgun upgrade and two armour parts (500, then 1000).
TEST_F(HubTour, TheSecondTourPlaysToItsEnd) {
    const int32_t shotgunUpgrade = HubController::UpgradePrice(1500, 2);
    Open(2, [&](GlobalGameManager& g) {
        FirstTourPassed(g);
        g.playerData.Money = shotgunUpgrade + 500 + 1000;
    });

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::GoToWeaponToBuyShotgun));
    ExpectSpotOn(w->Find("WeaponStand/Top")->GetTransform().Position());
    TapCharacter();
    EXPECT_EQ(hub->State, HubStates::Home);
    Tap(Spot());
    ASSERT_EQ(hub->State, HubStates::WeaponList);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::SwipeToShotguns));
    EXPECT_EQ(tour->_tutorialTopBottomFinger->CurrentState(), "FingerMoveTopDown");  // the stroke across
    ExpectSpotOn(hub->CurrentWeapon->GetTransform().Position());
    SwipeDown(Spot());  // the models are not this step's
    EXPECT_EQ(hub->CurrentWeaponModel(), 0);
    EXPECT_EQ(hub->CurrentWeaponCategory, WeaponType::Pistol);
    SwipeLeft(Spot());
    EXPECT_EQ(hub->CurrentWeaponCategory, WeaponType::Shotgun);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::UpgradeShotgun));
    ExpectSpotOnButton("WeaponShopCanvas/UpgradeButton");
    SwipeLeft({0, 0});  // no further category
    EXPECT_EQ(hub->CurrentWeaponCategory, WeaponType::Shotgun);
    Tap(Spot());
    EXPECT_EQ(ggm->weaponData.shotgunLevels[0], 2);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::BackButtonFromShotguns));
    ExpectSpotOnButton("HubUI/Navigation/Back");
    Tap(Spot());
    EXPECT_EQ(hub->State, HubStates::Home);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::GoToCharacter));
    ExpectSpotOn(w->Find("Character")->GetTransform().Position() + vt::Vec3{0, 1, 0});
    TapStand();  // not this step's view
    EXPECT_EQ(hub->State, HubStates::Home);
    Tap(Spot());
    ASSERT_EQ(hub->State, HubStates::Character);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::UpgradeArmor));
    ExpectSpotOnButton("SkinShop/Buttons/UpgradeShieldButton");
    Tap(Spot());  // the money still buys the next part: the step stays
    EXPECT_TRUE(ggm->armorData.havingArmor[0]);
    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::UpgradeArmor));
    Tap(Spot());
    EXPECT_EQ(ggm->armorData.TotalArmorLevel, 3);
    EXPECT_EQ(ggm->playerData.Money, 0);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::BackButtonFromCharacter));
    ExpectSpotOnButton("HubUI/Navigation/Back");
    Tap(Spot());
    EXPECT_EQ(hub->State, HubStates::Home);

    ASSERT_NO_FATAL_FAILURE(ExpectShowing(Step::PlayButton2));
    ExpectSpotOnButton(PLAY);
    tour->GoToNextTutorialStage();  // the last step leads nowhere: a stray call leaves it to the play button
    EXPECT_EQ(Now(), Step::PlayButton2);
    Press(Spot());
    EXPECT_TRUE(HubUI::Instance(*w)->IsPlayButtonClicked);
    EXPECT_TRUE(ggm->playerData.TutorialHubPassed2);
    ExpectHidden();
}

// The model swipe of the first tour starts from the first model: on any other the swipe does nothing.
TEST_F(HubTour, TheTourSwipeRunsOnlyFromTheFirstPistol) {
    Open(1, [](GlobalGameManager& g) {
        g.weaponData.havingPistols[2] = true;
        g.weaponData.favouriteWeapons[0] = 2;  // the stand opens on it
    });
    Tap(Spot());
    ASSERT_EQ(hub->CurrentWeaponModel(), 2);
    SwipeDown(Spot());
    EXPECT_EQ(hub->CurrentWeaponModel(), 2);
    EXPECT_EQ(Now(), Step::SwipePistol);
}

// Leaving a tour half way passes nothing: the way home brings the play button, which plays on without
// the tour counting.
TEST_F(HubTour, PlayingFromTheMiddleOfATourPassesNothing) {
    Open(1);
    Tap(Spot());
    ASSERT_EQ(Now(), Step::SwipePistol);
    TapButton("HubUI/Navigation/Back");
    ASSERT_EQ(hub->State, HubStates::Home);
    EXPECT_EQ(Now(), Step::SwipePistol);
    ASSERT_TRUE(Shown(PLAY));
    Press(w->Find(PLAY)->GetComponent<vt::RectTransform>()->CanvasRect().center);
    EXPECT_TRUE(HubUI::Instance(*w)->IsPlayButtonClicked);
    EXPECT_FALSE(ggm->playerData.TutorialHubPassed1);
    ExpectHidden();
}

// --- saves that skip steps ---

struct SkipCase {
    const char* name;
    int32_t level;
    SaveSetup setup;
    // The step left last on the way there, as the log reports it.
    const char* lastMove;
    Step lands;
};

class HubTourSkip : public HubTour, public testing::WithParamInterface<SkipCase> {};

// The tour's swipe on the stand skips what the save has done already.
TEST_P(HubTourSkip, TheSwipeSkipsWhatIsDone) {
    const SkipCase& c = GetParam();
    Open(c.level, c.setup);
    Tap(Spot());
    ASSERT_EQ(hub->State, HubStates::WeaponList);
    vt::Log::SetEnabled(true);  // the scene holder switches the log off
    test::LogCapture log;
    if (c.level == 1)
        SwipeDown(Spot());
    else
        SwipeLeft(Spot());
    EXPECT_EQ(log.Count(c.lastMove), 1u);
    ASSERT_NO_FATAL_FAILURE(ExpectShowing(c.lands));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HubTourSkip,
    testing::Values(SkipCase{"PistolNotOwned", 1, {}, "from SwipePistol to BuyPistol", Step::BuyPistol},
                    SkipCase{"PistolOwnedAtLevel1", 1,
                             [](GlobalGameManager& g) { g.weaponData.havingPistols[1] = true; },
                             "from BuyPistol to UpgradePistol", Step::UpgradePistol},
                    SkipCase{"PistolUpgraded", 1,
                             [](GlobalGameManager& g) {
                                 g.weaponData.havingPistols[1] = true;
                                 g.weaponData.pistolLevels[1] = 4;
                             },
                             "from UpgradePistol to Favourite", Step::Favourite},
                    SkipCase{"FirstShotgunUpgraded", 2,
                             [](GlobalGameManager& g) {
                                 FirstTourPassed(g);
                                 g.weaponData.shotgunLevels[0] = 3;
                             },
                             "from UpgradeShotgun to BackButtonFromShotguns", Step::BackButtonFromShotguns}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// --- analytics ---

// The name each step reports when it is left, in step order; the back step of the first tour and the two
// play steps report none.
TEST(HubTourEvents, EachStepHasItsEventName) {
    const char* names[] = {"tutorial_hub_1_weaponstand",
                           "tutorial_hub_2_swipetopistol",
                           "tutorial_hub_3_buypistol",
                           "tutorial_hub_4_upgradepistol",
                           "tutorial_hub_5_favouritepistol",
                           "",
                           "",
                           "tutorial_hub2_7_GoToWeaponToBuyShotgun",
                           "tutorial_hub2_8_SwipeToShotguns",
                           "tutorial_hub2_9_UpgradeShotgun",
                           "tutorial_hub2_10_BackButtonFromShotguns",
                           "tutorial_hub2_11_GoToCharacter",
                           "tutorial_hub2_12_UpgradeArmor",
                           "tutorial_hub2_13_BackButtonFromCharacter",
                           ""};
    for (int32_t step = 0; step < 15; ++step)
        EXPECT_EQ(HubTutorial::StepEventName(static_cast<Step>(step)), names[step]) << step;
    EXPECT_EQ(HubTutorial::StepEventName(static_cast<Step>(15)), "");
}

}  // namespace
}  // namespace game
