// The ads facade on its own, with recording services: start-up, connectivity, the interstitial gate,
// the load back-off, refused requests and the reports of the ad flows.

#include "game/services/sdk.h"

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "platform/core/game_object.h"
#include "services_fixture.h"
#include "support/test_world.h"

namespace game {
namespace {

using vt::AdUnitKind;
using vt::AnalyticsCall;
using vt::AnalyticsFields;

// Drives one facade, created by the test itself, against recording ad, analytics and HTTP
// services. Most tests share a pattern: note how many analytics calls exist, act, then compare the
// calls sent since that mark with expected lists built by AdMap and AdEvent. AdMap gives the
// fields that metrics and the event log receive, AdEvent those of progression. Waiting periods are
// crossed by advancing the test world's clock, and answers from the services arrive when the test
// supplies them. Derived fixtures change the settings or add the ad unit as a parameter.
AnalyticsFields AdMap(const char* type, const char* placement, const char* result, const char* connection) {
    return {{"ad_type", std::string(type)},
            {"placement", std::string(placement)},
            {"result", std::string(result)},
            {"connection", std::string(connection)}};
}

// A rewarded video is named rewarded_video here but rewarded in AdMap, so the two spellings in the
// expected lists are both intended.
AnalyticsFields AdEvent(const char* action, const char* type) {
    return {{"action", std::string(action)},
            {"type", std::string(type)},
            {"network", std::string("TestNetwork")}};
}

class SdkTest : public ::testing::Test {
protected:
    explicit SdkTest(vt::ServiceSettings settings = test::TestServiceSettings())
        : services(w, std::move(settings)) {}

    // The first call creates the facade and runs one frame so that it starts up; later calls
    // return the same one. Settings and captures that must be in place at start-up therefore come
    // before the first call.
    SDK& Facade() {
        if (!sdk) {
            sdk = &w.Create("SDK").AddComponent<SDK>();
            w.Frames(1);
        }
        return *sdk;
    }

    // Calls sent from now on.
    std::vector<AnalyticsCall> CallsSince(size_t mark) const {
        // The mark is an earlier size of the recording, so the recording must not be cleared in
        // between. The calls are returned as a copy and stay valid when more are recorded.
        const auto& all = services.analytics.Calls();
        return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
    }

    test::TestWorld w;
    test::RecordedServices services;
    SDK* sdk = nullptr;
};

TEST_F(SdkTest, StartUpInitialisesTheServicesAndLoadsBothUnits) {
    SDK& facade = Facade();
    EXPECT_TRUE(services.ads->KeySet());
    EXPECT_TRUE(services.ads->Initialized());
    EXPECT_EQ(services.ads->Listener(), &facade);
    EXPECT_EQ(services.ads->LoadTimes(AdUnitKind::Interstitial).size(), 1u);
    EXPECT_EQ(services.ads->LoadTimes(AdUnitKind::Rewarded).size(), 1u);
    ASSERT_EQ(services.ads->Requests().size(), 2u);
    EXPECT_EQ(services.ads->Requests()[0].unitId, "00000000000000aa");
    EXPECT_EQ(services.ads->Requests()[1].unitId, "00000000000000bb");
    // Start-up begins the event log's dependency check and initialises progression, in that order,
    // and sends nothing to metrics.
    const std::vector<AnalyticsCall> expected{{"event_log", "check", "", {}},
                                              {"progression", "initialize", "", {}}};
    EXPECT_EQ(services.analytics.Calls(), expected);
    // The check has been asked for but not answered, so the event log does not count as ready
    // until the test completes it.
    EXPECT_FALSE(facade.EventLogReady());
    services.analytics.CompleteDependencyCheck(true);
    EXPECT_TRUE(facade.EventLogReady());
}

TEST_F(SdkTest, AFailedDependencyCheckLeavesTheEventLogUnsetAndSaysWhy) {
    // Capturing starts before the facade exists, so messages from its start-up are covered too.
    test::LogCapture log;
    SDK& facade = Facade();
    services.analytics.CompleteDependencyCheck(false, "UnavailableMissing");
    EXPECT_FALSE(facade.EventLogReady());
    EXPECT_EQ(log.Count("UnavailableMissing"), 1u);
}

TEST_F(SdkTest, ASecondFacadeStandsDownAndTheFirstKeepsTheNotifications) {
    SDK& first = Facade();
    // Created directly, because Facade would hand back the first one.
    auto& second = w.Create("SDK").AddComponent<SDK>();
    w.Frames(1);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_EQ(SDK::Instance(*w), &first);
    EXPECT_EQ(services.ads->Listener(), &first);
    EXPECT_EQ(services.ads->Requests().size(), 2u);  // no second round of loads
    // The listener must be withdrawn along with the facade, or the ad service would be left
    // pointing at a destroyed object. The frame after it lets the destruction take effect.
    w->Destroy(first.GetGameObject());
    w.Frames(1);
    EXPECT_EQ(services.ads->Listener(), nullptr);  // a destroyed facade hears nothing more
}

TEST_F(SdkTest, ConnectivityIsCheckedEveryTenSecondsAfterEachAnswer) {
    SDK& facade = Facade();
    ASSERT_EQ(services.http->Urls().size(), 1u);
    EXPECT_EQ(services.http->Urls()[0], "http://connectivity.test/");
    // Until the first answer arrives the connection reads as false.
    EXPECT_FALSE(facade.HasConnection());
    w.Advance(3);  // no second request while the first waits
    EXPECT_EQ(services.http->Urls().size(), 1u);
    services.http->Answer(true);
    w.Frames(1);
    EXPECT_TRUE(facade.HasConnection());
    // The ten seconds run from the answer and not from the request: the 3 s spent waiting do not
    // count. At 9.9 s there is still one request, and at 10.1 s there is a second.
    w.Advance(9.9);
    EXPECT_EQ(services.http->Urls().size(), 1u);
    w.Advance(0.2);
    ASSERT_EQ(services.http->Urls().size(), 2u);
    services.http->Answer(false);
    w.Frames(1);
    EXPECT_FALSE(facade.HasConnection());
    w.Advance(10.1);
    EXPECT_EQ(services.http->Urls().size(), 3u);  // a failure does not end the checks
}

TEST_F(SdkTest, TheInterstitialGateDropsRequestsWithinTheDelay) {
    SDK& facade = Facade();
    facade._interstitialDelay = 30;
    services.ads->MakeReady(AdUnitKind::Interstitial);
    size_t mark = services.analytics.Calls().size();
    facade.TryToShowInterstitial(InterstitialTypes::Finish);  // counted from the game's start
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Interstitial), 0);
    EXPECT_TRUE(CallsSince(mark).empty());

    // The clock now stands past the 30 s delay, so the same kind of request that was dropped goes
    // through.
    w.Advance(30.5);
    mark = services.analytics.Calls().size();
    facade.TryToShowInterstitial(InterstitialTypes::BetweenLevels);
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Interstitial), 1);
    // The connection reads False because the HTTP request was not answered in this test.
    const AnalyticsFields shown = AdMap("interstitial", "BetweenLevels", "success", "False");
    // An available interstitial is reported to the three services in this order, and the event log
    // receives it although its dependency check has not completed.
    const std::vector<AnalyticsCall> expected{
        {"metrics", "event", "video_ads_available", shown},
        {"progression", "ad", "BetweenLevels", AdEvent("show", "interstitial")},
        {"event_log", "log", "AD", shown}};
    EXPECT_EQ(CallsSince(mark), expected);

    // The show used up the loaded interstitial. With a new one ready, what happens next depends on
    // the delay alone.
    services.ads->MakeReady(AdUnitKind::Interstitial);
    // The delay now counts from the last show: 29.5 s is too early and the request vanishes
    // without a report, while one second more, at 30.5 s, lets it through.
    w.Advance(29.5);
    mark = services.analytics.Calls().size();
    facade.TryToShowInterstitial(InterstitialTypes::Restart);
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Interstitial), 1);
    EXPECT_TRUE(CallsSince(mark).empty());
    w.Advance(1);
    facade.TryToShowInterstitial(InterstitialTypes::Restart);
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Interstitial), 2);
}

TEST_F(SdkTest, AnInterstitialPastTheGateButNotLoadedIsReportedAndNotReloaded) {
    SDK& facade = Facade();
    // Long enough to pass the delay, so the request gets as far as finding nothing loaded. A
    // request stopped by the delay would leave no report.
    w.Advance(31);
    const size_t mark = services.analytics.Calls().size();
    facade.TryToShowInterstitial(InterstitialTypes::Restart);
    const AnalyticsFields missing = AdMap("interstitial", "Restart", "not_available", "False");
    const std::vector<AnalyticsCall> expected{
        {"metrics", "event", "video_ads_available", missing},
        {"progression", "ad", "Restart", AdEvent("failed_show", "interstitial")},
        {"event_log", "log", "AD", missing}};
    EXPECT_EQ(CallsSince(mark), expected);
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Interstitial), 0);
    // The one load is that of start-up; a missed interstitial does not ask for another.
    EXPECT_EQ(services.ads->LoadTimes(AdUnitKind::Interstitial).size(), 1u);
}

// Runs the same back-off check for both ad units, adding the parameter to the existing fixture.
class BackOffTest : public SdkTest, public ::testing::WithParamInterface<AdUnitKind> {};

TEST_P(BackOffTest, FailedLoadsAreRetriedAfterDoublingDelaysUpTo64Seconds) {
    Facade();
    const AdUnitKind kind = GetParam();
    const size_t mark = services.analytics.Calls().size();
    // Each failure doubles the wait, starting from 2 s. The second 64 shows that the wait stops
    // growing there.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : expected) {
        const size_t loads = services.ads->LoadTimes(kind).size();
        const double failedAt = w->Time();
        services.ads->FailLoad(kind);
        // The two steps bracket the retry: for a delay of 8 s there must be no new load at 7.95 s
        // and exactly one by 8.05 s.
        w.Advance(delay - 0.05);
        ASSERT_EQ(services.ads->LoadTimes(kind).size(), loads) << "retried before " << delay << " s";
        w.Advance(0.1);
        ASSERT_EQ(services.ads->LoadTimes(kind).size(), loads + 1) << "not retried after " << delay << " s";
        // The retry happens on a frame, so its time may miss the exact delay by a little; one and
        // a half frames are allowed.
        EXPECT_NEAR(services.ads->LoadTimes(kind).back() - failedAt, delay, 1.5 * test::TestWorld::kFrame);
    }
    // A load that succeeds starts the count again.
    services.ads->MakeReady(kind);
    services.ads->FailLoad(kind);
    const size_t loads = services.ads->LoadTimes(kind).size();
    // Just over 2 s is enough only if the success has reset the count; otherwise the wait would
    // still be 64 s.
    w.Advance(2.05);
    EXPECT_EQ(services.ads->LoadTimes(kind).size(), loads + 1);
    // Only the interstitial's failures are reported.
    size_t failures = 0;
    // Index 2 is the result field, following ad_type and placement as in AdMap.
    for (const AnalyticsCall& c : CallsSince(mark))
        failures += c.name == "video_ads_watch" &&
                    c.fields[2].second == vt::AnalyticsValue(std::string("load_failed"));
    // Seven failures in the loop and one after the reset make 8 for the interstitial. The rewarded
    // unit fails as often but reports none.
    EXPECT_EQ(failures, kind == AdUnitKind::Interstitial ? 8u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Units, BackOffTest,
                         ::testing::Values(AdUnitKind::Interstitial, AdUnitKind::Rewarded),
                         [](const auto& info) {
                             return info.param == AdUnitKind::Interstitial ? "Interstitial" : "Rewarded";
                         });

TEST_F(SdkTest, ARewardedRequestWithoutAVideoIsRefusedReportedAndStartsALoad) {
    SDK& facade = Facade();
    const size_t mark = services.analytics.Calls().size();
    EXPECT_FALSE(facade.TryToShowRewardedVideo(RewardedTypes::ExtraAbility));
    const AnalyticsFields missing = AdMap("rewarded", "ExtraAbility", "not_available", "False");
    const std::vector<AnalyticsCall> expected{
        {"metrics", "event", "video_ads_available", missing},
        {"progression", "ad", "ExtraAbility", AdEvent("failed_show", "rewarded_video")},
        {"event_log", "log", "AD", missing}};
    EXPECT_EQ(CallsSince(mark), expected);
    // One load from start-up and one begun by the refused request, unlike the interstitial, which
    // does not load again after a miss.
    EXPECT_EQ(services.ads->LoadTimes(AdUnitKind::Rewarded).size(), 2u);
    EXPECT_EQ(services.ads->Shows(AdUnitKind::Rewarded), 0);
}

TEST_F(SdkTest, AWatchedRewardedVideoIsReportedUnderTheLatestRequestAndTheNextOneLoads) {
    SDK& facade = Facade();
    // With this answer delivered, the connection field in the expected calls becomes True.
    services.http->Answer(true);
    w.Frames(1);
    services.ads->MakeReady(AdUnitKind::Rewarded);
    ASSERT_TRUE(facade.TryToShowRewardedVideo(RewardedTypes::Revive));
    // The first request used up its video, so a second has to be made ready before the next
    // request can succeed.
    services.ads->MakeReady(AdUnitKind::Rewarded);
    ASSERT_TRUE(facade.TryToShowRewardedVideo(RewardedTypes::BonusWeapon));
    // Counted after both requests, so the difference below covers what the end of the video sets
    // off.
    const size_t loads = services.ads->LoadTimes(AdUnitKind::Rewarded).size();
    const size_t mark = services.analytics.Calls().size();
    services.ads->PlayToEnd(AdUnitKind::Rewarded);
    const AnalyticsFields watched = AdMap("rewarded", "BonusWeapon", "watched", "True");
    const std::vector<AnalyticsCall> expected{
        {"metrics", "event", "video_ads_watch", watched},
        {"progression", "ad", "BonusWeapon", AdEvent("reward_received", "rewarded_video")},
        {"event_log", "log", "AD", watched}};
    EXPECT_EQ(CallsSince(mark), expected);
    // One load after the reward, one after the video closed.
    EXPECT_EQ(services.ads->LoadTimes(AdUnitKind::Rewarded).size(), loads + 2);
}

TEST_F(SdkTest, ShownVideosReportTheirDisplayAndAFailedOneLoadsAgain) {
    SDK& facade = Facade();
    w.Advance(31);
    services.ads->MakeReady(AdUnitKind::Interstitial);
    facade.TryToShowInterstitial(InterstitialTypes::Finish);
    // Marked after the show, which leaves the availability report out of the list below.
    size_t mark = services.analytics.Calls().size();
    services.ads->PlayToEnd(AdUnitKind::Interstitial);
    // Playing an interstitial to its end is reported to metrics alone, first as started and then
    // as watched.
    const std::vector<AnalyticsCall> interstitial{
        {"metrics", "event", "video_ads_started", AdMap("interstitial", "Finish", "start", "False")},
        {"metrics", "event", "video_ads_watch", AdMap("interstitial", "Finish", "watched", "False")}};
    EXPECT_EQ(CallsSince(mark), interstitial);
    EXPECT_EQ(services.ads->LoadTimes(AdUnitKind::Interstitial).size(), 2u);  // after it closed

    services.ads->MakeReady(AdUnitKind::Rewarded);
    facade.TryToShowRewardedVideo(RewardedTypes::UpgradeArmor);
    mark = services.analytics.Calls().size();
    // The video was shown but could not be displayed. This is reported to the three services, and
    // a new load follows, the second after that of start-up.
    services.ads->FailDisplay(AdUnitKind::Rewarded);
    const AnalyticsFields failed = AdMap("rewarded", "UpgradeArmor", "failed_to_display", "False");
    const std::vector<AnalyticsCall> rewarded{
        {"metrics", "event", "video_ads_watch", failed},
        {"progression", "ad", "UpgradeArmor", AdEvent("failed_show", "rewarded_video")},
        {"event_log", "log", "AD", failed}};
    EXPECT_EQ(CallsSince(mark), rewarded);
    EXPECT_EQ(services.ads->LoadTimes(AdUnitKind::Rewarded).size(), 2u);
}

// The same fixture with the ads switched off in the service settings.
class AdsOffTest : public SdkTest {
protected:
    AdsOffTest() : SdkTest(test::TestServiceSettings(false)) {}
};

TEST_F(AdsOffTest, RewardedRequestsAreRefusedAndInterstitialsSkippedWithoutTouchingTheMediation) {
    SDK& facade = Facade();
    EXPECT_FALSE(services.ads->Initialized());
    EXPECT_EQ(services.ads->Listener(), nullptr);
    // Both units are made ready and the delay is passed, so the setting is what keeps the facade
    // from showing them.
    services.ads->MakeReady(AdUnitKind::Rewarded);
    services.ads->MakeReady(AdUnitKind::Interstitial);
    w.Advance(31);
    size_t mark = services.analytics.Calls().size();
    facade.TryToShowInterstitial(InterstitialTypes::BetweenLevels);
    EXPECT_TRUE(CallsSince(mark).empty());
    // A refused rewarded request is still reported as not available, while the skipped
    // interstitial above leaves no trace.
    EXPECT_FALSE(facade.TryToShowRewardedVideo(RewardedTypes::Revive));
    const std::vector<AnalyticsCall> calls = CallsSince(mark);
    // A fatal check, since the next line reads the first element.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].fields, AdMap("rewarded", "Revive", "not_available", "False"));
    EXPECT_TRUE(services.ads->Requests().empty());
}

vt::ServiceSettings WithoutConnectivityAddress() {
    vt::ServiceSettings s = test::TestServiceSettings();
    // An empty address is what turns the connectivity checks off.
    s.connectivityUrl.clear();
    return s;
}

class NoAddressTest : public SdkTest {
protected:
    NoAddressTest() : SdkTest(WithoutConnectivityAddress()) {}
};

TEST_F(NoAddressTest, WithoutAnAddressNothingIsCheckedAndTheConnectionReadsFalse) {
    SDK& facade = Facade();
    // Long enough for two more checks at ten-second intervals, had there been any.
    w.Advance(25);
    EXPECT_TRUE(services.http->Urls().empty());
    EXPECT_FALSE(facade.HasConnection());
}

TEST_F(SdkTest, AFinishedGuidedTutorialRoomReportsItsExitAndNoLevel) {
    // The facade has to exist before the room finishes, since the finish is reported through it.
    Facade();
    const size_t mark = services.analytics.Calls().size();
    auto& room = w.Create("GameManager").AddComponent<GameManager>();
    // Set before the room's first frame, so the room is already in its tutorial state when it
    // starts.
    room.State = GameState::Tutorial;
    w.Frames(1);
    room.PlayerOnFinish();
    // The list is complete, so a level_finish report would fail the test. The event log is missing
    // because its dependency check has not completed here.
    const std::vector<AnalyticsCall> expected{
        {"metrics", "text", "tutorial", {{"text", std::string("tutorial_8_exit")}}},
        {"metrics", "send", "", {}},
        {"progression", "design", "tutorial_8_exit", {}}};
    EXPECT_EQ(CallsSince(mark), expected);
}

}  // namespace
}  // namespace game
