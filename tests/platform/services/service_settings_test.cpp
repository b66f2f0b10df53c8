/*
 * Checks how LoadServiceSettings() merges the game's settings file with an operator's file, whose
 * keys replace the game's one by one. Each test writes its files to a temporary folder, loads them
 * and examines both halves of the result: the merged settings and the list of problems. How bad
 * input ends depends on its kind: a malformed text value leaves its setting empty, a bad number
 * leaves the earlier value, and an operator file that does not parse leaves the game's settings in
 * force.
 */
#include "platform/services/service_settings.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace vt {
namespace {

// The length matters: 86 letters pass, while the cases below with 85 letters, or 86 characters
// ending in '!', are refused.
const std::string kKey(86, 'k');
// Must stay below kKey, because objects at namespace scope in one file are initialized in the
// order they are defined.
const std::string kGood = R"({"sdkKey": ")" + kKey + R"(", "interstitialUnitId": "0123456789abcdef",
    "rewardedUnitId": "fedcba9876543210", "networkName": "Net", "connectivityUrl": "http://example.com/",
    "collectorUrl": "", "adLoadSeconds": 1, "adLoadFailRate": 0.25, "adVideoSeconds": 3})";

TEST(ServiceSettingsTest, ReadsTheGameFileAndTheOperatorOverridesSomeKeys) {
    test::TempDir dir;
    const auto content = dir.Write("services.json", "// comments are allowed\n" + kGood);
    const auto operatorFile =
        dir.Write("data/services.json", R"({"networkName": "Real", "adLoadFailRate": 0.5,
        "collectorUrl": "http://127.0.0.1:8080/events"})");

    const LoadedServiceSettings loaded = LoadServiceSettings(content, operatorFile);

    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_TRUE(loaded.settings.AdsEnabled());
    EXPECT_EQ(loaded.settings.sdkKey, kKey);
    EXPECT_EQ(loaded.settings.networkName, "Real");
    EXPECT_EQ(loaded.settings.collectorUrl, "http://127.0.0.1:8080/events");
    // The operator file does not mention this key, so the game's value stands, as it does for
    // sdkKey and adVideoSeconds.
    EXPECT_EQ(loaded.settings.connectivityUrl, "http://example.com/");
    EXPECT_DOUBLE_EQ(loaded.settings.adLoadFailRate, 0.5);
    EXPECT_DOUBLE_EQ(loaded.settings.adVideoSeconds, 3);
}

// Each malformed operator value is refused with one message naming the file and the key; what it feeds is
// off, the rest stands, and the key's characters never reach the message.
TEST(ServiceSettingsTest, RefusesAMalformedValueWithOneClearMessage) {
    struct Case {
        std::string override;
        std::string key;
        // A bad key or unit id turns ads off; a bad URL leaves them on.
        bool adsEnabled;
        // A pointer to member, so that one loop can check a different setting in each case.
        std::string ServiceSettings::*cleared;
    };
    const std::string shortKey(85, 'q');
    // The unit ids fail on uppercase letters and on having 15 digits instead of 16. The URLs fail
    // on the https scheme, on port 99999, which is above the limit of 65535, and on having no
    // host.
    const std::vector<Case> cases = {
        {R"({"sdkKey": ")" + shortKey + R"("})", "sdkKey", false, &ServiceSettings::sdkKey},
        {R"({"sdkKey": ")" + std::string(85, 'q') + R"(!"})", "sdkKey", false, &ServiceSettings::sdkKey},
        {R"({"sdkKey": 12})", "sdkKey", false, &ServiceSettings::sdkKey},
        {R"({"interstitialUnitId": "0123456789ABCDEF"})", "interstitialUnitId", false,
         &ServiceSettings::interstitialUnitId},
        {R"({"rewardedUnitId": "0123456789abcde"})", "rewardedUnitId", false,
         &ServiceSettings::rewardedUnitId},
        {R"({"connectivityUrl": "https://example.com/"})", "connectivityUrl", true,
         &ServiceSettings::connectivityUrl},
        {R"({"collectorUrl": "http://host:99999/"})", "collectorUrl", true, &ServiceSettings::collectorUrl},
        {R"({"collectorUrl": "http:///x"})", "collectorUrl", true, &ServiceSettings::collectorUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override);
        test::TempDir dir;
        const auto content = dir.Write("services.json", kGood);
        const auto operatorFile = dir.Write("data/services.json", c.override);
        test::LogCapture log;

        const LoadedServiceSettings loaded = LoadServiceSettings(content, operatorFile);

        ASSERT_EQ(loaded.problems.size(), 1u);
        EXPECT_NE(loaded.problems[0].find(operatorFile.string()), std::string::npos);
        EXPECT_NE(loaded.problems[0].find("\"" + c.key + "\""), std::string::npos);
        // Both cases that carry a long key contain these 85 letters, so one search covers them.
        EXPECT_EQ(loaded.problems[0].find(shortKey), std::string::npos);
        EXPECT_EQ(log.Count(c.key), 1u);
        EXPECT_EQ(loaded.settings.AdsEnabled(), c.adsEnabled);
        // A refused override does not fall back to the value in kGood.
        EXPECT_TRUE((loaded.settings.*c.cleared).empty());
        EXPECT_EQ(loaded.settings.networkName, "Net");
    }
}

// Two bad numbers in one file give two problems, and the game's 0.25 and 3 stay in use.
TEST(ServiceSettingsTest, ABadNumberKeepsTheEarlierValue) {
    test::TempDir dir;
    const auto content = dir.Write("services.json", kGood);
    const auto operatorFile =
        dir.Write("data/services.json", R"({"adLoadFailRate": 2, "adVideoSeconds": -1})");

    const LoadedServiceSettings loaded = LoadServiceSettings(content, operatorFile);

    EXPECT_EQ(loaded.problems.size(), 2u);
    EXPECT_DOUBLE_EQ(loaded.settings.adLoadFailRate, 0.25);
    EXPECT_DOUBLE_EQ(loaded.settings.adVideoSeconds, 3);
}

TEST(ServiceSettingsTest, AMissingOrBrokenFileNeverStopsTheGame) {
    test::TempDir dir;
    const auto content = dir.Write("services.json", kGood);

    // The operator file is optional: its absence is not reported as a problem.
    const LoadedServiceSettings noOperator = LoadServiceSettings(content, dir / "data/none.json");
    EXPECT_TRUE(noOperator.problems.empty());
    EXPECT_TRUE(noOperator.settings.AdsEnabled());

    const auto broken = dir.Write("data/services.json", "{ not json");
    const LoadedServiceSettings brokenOperator = LoadServiceSettings(content, broken);
    ASSERT_EQ(brokenOperator.problems.size(), 1u);
    EXPECT_NE(brokenOperator.problems[0].find("game's own are used"), std::string::npos);
    EXPECT_TRUE(brokenOperator.settings.AdsEnabled());

    // Both files are absent, yet there is one problem, for the game's file. Loading still returns
    // settings, with ads off.
    const LoadedServiceSettings noContent = LoadServiceSettings(dir / "missing.json", dir / "data/none.json");
    ASSERT_EQ(noContent.problems.size(), 1u);
    EXPECT_FALSE(noContent.settings.AdsEnabled());
    EXPECT_TRUE(noContent.settings.connectivityUrl.empty());
}

}  // namespace
}  // namespace vt
