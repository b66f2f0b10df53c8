// The ads facade in the authored rooms, played from the boot scene with recording services: videos
// asked for by the screens pay out where they were asked, the level controller reports the room and
// asks for the interstitial between rooms, and with ads off the game goes on.

#include <gtest/gtest.h>

#include "game/abilities/ability_screen.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/finish_screen.h"
#include "game/ui/level/game_over_screen.h"
#include "game/ui/level/new_level_window.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "services_fixture.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

using vt::AdUnitKind;

// Plays whole flows in authored rooms, from opening a room to the effect of a watched video. Open
// loads the scene and fills ggm, room and sdk; a test then ends the room by Die or PlayerOnFinish,
// presses a button on the screen that follows, and lets PlayToEnd finish the video. Money, health,
// enemy states and metrics are compared before and after that point. The derived fixtures reuse
// these helpers: one turns the ads off, the others run a single path over a table of rooms or
// exits.
class SdkScenarioTest : public ::testing::Test {
protected:
    // Takes the settings as a parameter so that a derived fixture can start the same world with
    // different services.
    explicit SdkScenarioTest(vt::ServiceSettings settings = test::TestServiceSettings())
        : services(w, std::move(settings)) {}

    // The optional callback is handed to the room opener to adjust the game state; left out, it is
    // an empty function. Tests call Open first, since the pointers are null until then.
    void Open(const char* scene, int32_t level, int32_t roomNumber,
              const std::function<void(GlobalGameManager&)>& before = {}) {
        ggm = test::OpenAuthoredRoom(w, scene, level, roomNumber, before);
        ASSERT_NE(ggm, nullptr);
        room = GameManager::Instance(*w);
        sdk = SDK::Instance(*w);
        ASSERT_NE(room, nullptr);
        ASSERT_NE(sdk, nullptr);
        w.Advance(0.6);
    }

    // Hits the player for 1 damage at a time until the health system reports death, so it works
    // for whatever health the room starts with. The shots come from a point beside the player, not
    // from the player's own position.
    void Die() {
        PlayerHealthSystem* health = PlayerHealthSystem::Instance(*w);
        ASSERT_NE(health, nullptr);
        const vt::Vec3 from = PlayerMovement::Instance(*w)->GetTransform().Position() + vt::Vec3{0, 1, 5};
        while (health->IsAlive()) health->GetDamageFromBullet(from, 1);
    }

    GameOverScreen& GameOver() {
        // EXPECT is used because ASSERT needs a function returning void. The screen has to exist
        // already, so tests call this after a death.
        GameOverScreen* screen = GameOverScreen::Instance(*w);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // The states of the shooting systems of the enemies taking part.
    std::vector<ShotSystemState> EnemyShooting() const {
        std::vector<ShotSystemState> states;
        for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
            // Enemies that are gone, or have no holder or shooting system, are skipped. The list
            // can therefore be shorter than room->Enemies, or empty.
            const EnemySystemHolder* holder = enemy ? enemy->GetComponent<EnemySystemHolder>() : nullptr;
            if (const EnemyShotSystem* shot = holder ? holder->ShotSystem.Get() : nullptr)
                states.push_back(shot->MyState);
        }
        return states;
    }

    // Whether a report of that name went to the metrics service with that field value.
    size_t MetricsReports(const std::string& name, const std::string& key,
                          const vt::AnalyticsValue& value) const {
        // The result is a count and not a yes or no, which lets tests demand exactly one report,
        // or none.
        size_t n = 0;
        for (const vt::AnalyticsCall& c : services.Calls("metrics"))
            for (const auto& [k, v] : c.fields) n += c.name == name && k == key && v == value;
        return n;
    }

    test::TestWorld w;
    test::RecordedServices services;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    SDK* sdk = nullptr;
};

TEST_F(SdkScenarioTest, AWatchedReviveVideoBringsThePlayerBackAndTheEnemiesFightAgain) {
    Open("Level1Room1", 1, 1);
    Die();
    w.Advance(1);
    const std::vector<ShotSystemState> stopped = EnemyShooting();
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(stopped.empty());
    for (ShotSystemState s : stopped) EXPECT_EQ(s, ShotSystemState::Empty);
    EXPECT_EQ(MetricsReports("level_finish", "result", std::string("lose")), 1u);

    services.ads->MakeReady(AdUnitKind::Rewarded);
    GameOver().ContinueClick();
    ASSERT_EQ(services.ads->Shows(AdUnitKind::Rewarded), 1);
    w.Advance(0.5);  // the video plays; nothing is paid yet
    EXPECT_FALSE(PlayerHealthSystem::Instance(*w)->IsAlive());
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    // Runs past the delay before revived enemies shoot, with 0.2 s to spare, so that the states
    // read below are the resumed ones.
    w.Advance(EnemySystemHolder::REVIVE_SHOOT_DELAY + 0.2f);
    EXPECT_TRUE(PlayerHealthSystem::Instance(*w)->IsAlive());
    EXPECT_FALSE(GameOver()._blackBackground->Enabled());
    for (ShotSystemState s : EnemyShooting()) EXPECT_EQ(s, ShotSystemState::Shooting);
}

TEST_F(SdkScenarioTest, TheDoubledFinishRewardPaysTwiceTheReward) {
    Open("Level1Room5", 1, 5);
    room->SetEnemyCount(0);
    room->PlayerOnFinish();
    FinishScreen* screen = FinishScreen::Instance(*w);
    ASSERT_NE(screen, nullptr);
    // A reward of zero would make the doubled payout below hold without any payment.
    ASSERT_GT(screen->MoneyReward(), 0);
    // Taken after the room was finished, so money paid by the finish itself stays out of the
    // difference.
    const int32_t before = ggm->playerData.Money;
    services.ads->MakeReady(AdUnitKind::Rewarded);
    screen->GetX2Click();
    EXPECT_EQ(ggm->playerData.Money, before);  // nothing before the video is watched
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    // The video pays double in total: a reward of 50 has to add 100, not 150.
    EXPECT_EQ(ggm->playerData.Money - before, 2 * screen->MoneyReward());
}

TEST_F(SdkScenarioTest, TheLevelUpWindowReportsTheNewPlayerLevel) {
    Open("Level1Room5", 1, 5);
    room->SetEnemyCount(0);
    room->PlayerOnFinish();  // level 1 pays 240 experience: player level 2
    // Finishing the room does not send the report by itself; it appears during the second that
    // follows.
    EXPECT_EQ(MetricsReports("level_up", "level", int64_t{2}), 0u);
    w.Advance(1);
    EXPECT_EQ(MetricsReports("level_up", "level", int64_t{2}), 1u);
}

TEST_F(SdkScenarioTest, ALevelUpVideoWatchedFromTheGameOverScreenPaysThere) {
    // 90 experience held and 30 collected are enough for the level-up window to open after the
    // death, as asserted below.
    Open("Level1Room5", 1, 5, [](GlobalGameManager& g) {
        g.playerData.Expierence = 90;
        g.progressData.CollectedExp = 30;
    });
    // A finish screen that exists but does not show; the room's two end screens share one window, so
    // the finish screen's link is cut: only a payout routed through the game-over screen reaches it.
    vt::GameObject* finishObject = room->_finishScreen.Get();
    ASSERT_NE(finishObject, nullptr);
    // One active frame lets the finish screen start, so that Instance finds it; then it is hidden
    // again.
    finishObject->SetActive(true);
    w.Frames(1);
    finishObject->SetActive(false);
    FinishScreen* finish = FinishScreen::Instance(*w);
    ASSERT_NE(finish, nullptr);
    finish->_newLevelWindow = nullptr;
    Die();
    w.Advance(2);
    EXPECT_FALSE(finish->IsActive());
    NewLevelWindow* window = GameOver()._newLevelWindow.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetGameObject().ActiveInHierarchy());
    ASSERT_GT(window->MoneyReward(), 0);
    // Taken with the window already open, so the difference holds just what its video pays.
    const int32_t before = ggm->playerData.Money;
    services.ads->MakeReady(AdUnitKind::Rewarded);
    window->GetRVButtonClick();
    ASSERT_EQ(services.ads->Shows(AdUnitKind::Rewarded), 1);
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    EXPECT_EQ(ggm->playerData.Money - before, 2 * window->MoneyReward());
}

TEST_F(SdkScenarioTest, ThePayoutFollowsTheLatestRequest) {
    Open("Level1Room1", 1, 1);
    w.Advance(1.5);
    AbilityScreen* abilities = AbilityScreen::Instance(*w);
    ASSERT_NE(abilities, nullptr);
    abilities->GetAbilityButtonClickEvent(0, 2);
    // Set by hand so that the next ability click counts as the second choice, the one that asks
    // for a video here.
    abilities->FirstAbilityChoosen = true;
    Die();
    w.Advance(1);
    services.ads->MakeReady(AdUnitKind::Rewarded);
    GameOver().ContinueClick();  // a revive asked for first...
    // The first show used up the loaded video, so another has to be ready before the ability can
    // ask for one.
    services.ads->MakeReady(AdUnitKind::Rewarded);
    abilities->GetAbilityButtonClickEvent(1, 4);  // ...then a second ability
    ASSERT_EQ(services.ads->Shows(AdUnitKind::Rewarded), 2);
    // Two videos were asked for but one is played to its end, and its reward must go to the later
    // request: ability 4 is granted and the player stays dead.
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    w.Advance(0.1);
    EXPECT_EQ(abilities->SecondAbilityNum(), 4);
    EXPECT_FALSE(PlayerHealthSystem::Instance(*w)->IsAlive());
}

// A missing part reads as the zero vector. Read twice, it gives equal positions, so the check that
// the panel moved would fail.
vt::Vec3 At(const vt::Ref<vt::Transform>& part) {
    return part ? part->LocalPosition() : vt::Vec3{};
}

// The same fixture with the ads switched off in the service settings.
class AdsOffScenarioTest : public SdkScenarioTest {
protected:
    AdsOffScenarioTest() : SdkScenarioTest(test::TestServiceSettings(false)) {}
};

TEST_F(AdsOffScenarioTest, NoVideoIsReadyAndTheGameGoesOn) {
    Open("Level1Room3", 1, 3);
    Die();
    w.Advance(1);
    GameOverScreen& screen = GameOver();
    // The resting position, read before the click, so that the notice is recognised by its
    // movement.
    const vt::Vec3 parked = At(screen._adNotReadyPanel);
    screen.ContinueClick();
    w.Advance(0.5);
    EXPECT_NE(At(screen._adNotReadyPanel), parked);  // the not-ready notice comes up
    EXPECT_FALSE(PlayerHealthSystem::Instance(*w)->IsAlive());
    w.Advance(30);  // past the interstitial gate
    // A restart past the gate must still reload the room, though no interstitial can be shown.
    screen.RestartClick();
    w.Advance(0.6);
    w.Frames(2);
    EXPECT_EQ(w->ActiveSceneName(), "Level1Room3");
    EXPECT_NE(GameManager::Instance(*w), nullptr);
    EXPECT_TRUE(services.ads->Requests().empty());
}

// One way a room can end. The placement decides both the number of shows and whether an
// availability report is looked for.
struct RoomEndCase {
    const char* name;
    const char* scene;
    int32_t level, room;
    const char* placement;  // the interstitial asked for, or null
};

void PrintTo(const RoomEndCase& c, std::ostream* out) {
    *out << c.name;
}

// SdkScenarioTest is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RoomEndTest : public SdkScenarioTest, public ::testing::WithParamInterface<RoomEndCase> {};

TEST_P(RoomEndTest, TheRoomIsReportedAndTheInterstitialAskedForOnlyBetweenRegularRooms) {
    const RoomEndCase& c = GetParam();
    Open(c.scene, c.level, c.room);
    // Numbers run on by five per level: room 2 of level 1 gives 7, room 5 gives 10, and the
    // tutorial's room 2, at level 0, gives 2.
    const auto n = static_cast<int64_t>(c.room + 5 * c.level);
    EXPECT_EQ(MetricsReports("level_start", "level_number", n), 1u);
    // With no delay and a video ready, neither time nor loading can hold the interstitial back, so
    // a missing show comes from the kind of room.
    sdk->_interstitialDelay = 0;
    services.ads->MakeReady(AdUnitKind::Interstitial);
    room->SetEnemyCount(0);
    room->PlayerOnFinish();
    EXPECT_EQ(MetricsReports("level_finish", "level_number", n), 1u);  // the room just finished
    EXPECT_EQ(MetricsReports("level_finish", "result", std::string("win")), 1u);
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Interstitial), c.placement ? 1 : 0);
    if (c.placement) {
        EXPECT_EQ(MetricsReports("video_ads_available", "placement", std::string(c.placement)), 1u);
    }
}

// Room 2 of level 1 asks for an interstitial on finishing, while a tutorial room and the fifth
// room of level 1 do not.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomEndTest,
                         ::testing::Values(RoomEndCase{"Regular", "Level1Room2", 1, 2, "BetweenLevels"},
                                           RoomEndCase{"TutorialLevel", "TutorialLevel2", 0, 2, nullptr},
                                           RoomEndCase{"LastRoom", "Level1Room5", 1, 5, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Declared ahead because the case holds a function taking the fixture, while the fixture is itself
// defined in terms of the case.
class EndScreenTest;

struct EndScreenCase {
    const char* name;
    const char* scene;
    int32_t room;
    bool hubToursPassed;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*leave)(EndScreenTest&);
    int shows;
};

void PrintTo(const EndScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// The two exits are public because the table's lambdas call them from outside the class.
class EndScreenTest : public SdkScenarioTest, public ::testing::WithParamInterface<EndScreenCase> {
public:
    void Restart() {
        Die();
        w.Advance(1);
        GameOver().RestartClick();
    }
    void FinishToHub() {
        room->SetEnemyCount(0);
        room->PlayerOnFinish();
        w.Advance(1);
        ASSERT_NE(FinishScreen::Instance(*w), nullptr);
        FinishScreen::Instance(*w)->GoToHubClick();
    }
};

TEST_P(EndScreenTest, TheEndScreensAskForTheirInterstitial) {
    const EndScreenCase& c = GetParam();
    // The flag is captured by reference from the case and written to the save data as the room is
    // opened.
    Open(c.scene, 1, c.room,
         [&](GlobalGameManager& g) { g.playerData.TutorialHubPassed1 = c.hubToursPassed; });
    sdk->_interstitialDelay = 0;
    services.ads->MakeReady(AdUnitKind::Interstitial);
    c.leave(*this);
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Interstitial), c.shows);
}

// The last two rows differ in the hub tour flag alone: the same room and exit show an interstitial
// once the tour is passed and none before.
INSTANTIATE_TEST_SUITE_P(Screens, EndScreenTest,
                         ::testing::Values(EndScreenCase{"Restart", "Level1Room3", 3, false,
                                                         [](EndScreenTest& t) { t.Restart(); }, 1},
                                           EndScreenCase{"FinishAfterTheHubTour", "Level1Room5", 5, true,
                                                         [](EndScreenTest& t) { t.FinishToHub(); }, 1},
                                           EndScreenCase{"FinishDuringTheHubTour", "Level1Room5", 5, false,
                                                         [](EndScreenTest& t) { t.FinishToHub(); }, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
