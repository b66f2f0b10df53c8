/*
 * Checks how app::ParseCommandLine turns an argument list into an app::CommandLine. The tests hand
 * their flags to Parse, which builds the argc and argv a program would receive and passes back the
 * parser's verdict. Refused input must return false and leave a message in error; accepted input
 * is checked field by field. Nothing is shared between the tests.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// Takes args by value because argv points straight into its strings. The program name goes in
// before those pointers are taken, since a later insert could move the strings and leave the
// pointers dangling.
bool Parse(std::vector<std::string> args, app::CommandLine& cmd, std::string& error) {
    args.insert(args.begin(), "vantorra");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cmd, error);
}

TEST(CommandLineTest, RefusesBadValuesWithAMessage) {
    // Besides malformed, missing and out-of-range values, some cases fail only through their
    // combination: "--levels 3" lacks the --bot that the good-values test pairs it with, and
    // --playtest is refused together with --bot or --scene.
    const std::vector<std::vector<std::string>> cases = {
        {"--seconds", "nope"},
        {"--seconds", "-1"},
        {"--seconds", "inf"},
        {"--seconds", "1e300"},
        {"--seconds", "100000000"},
        {"--seed", "-1"},
        {"--size", "63x960"},
        {"--size", "540x"},
        {"--data-dir", ""},
        {"--screenshot", ""},
        {"--data-dir"},
        {"--bogus"},
        {"--scene", "../Hub"},
        {"--scene", "a/b"},
        {"--scene", ""},
        {"--bot-seed", "x"},
        {"--bot-seed"},
        {"--bot", "--levels", "0"},
        {"--bot", "--levels", "1001"},
        {"--bot", "--levels", "two"},
        {"--bot", "--levels"},
        {"--levels", "3"},
        {"--playtest", "../ArenaPlayTest"},
        {"--playtest", "ArenaPlayTest", "--attempts", "0"},
        {"--playtest", "ArenaPlayTest", "--attempts", "100001"},
        {"--playtest", "ArenaPlayTest", "--bot"},
        {"--playtest", "ArenaPlayTest", "--scene", "Arena1"},
        {"--attempts", "5"},
        {"--out", "results.csv"},
    };
    for (const auto& args : cases) {
        // A fresh cmd and error for each case, so a message left by one refusal can't satisfy the
        // next case's check.
        app::CommandLine cmd;
        std::string error;
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        EXPECT_FALSE(Parse(args, cmd, error)) << shown;
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLineTest, ReadsGoodValues) {
    app::CommandLine cmd;
    std::string error;
    ASSERT_TRUE(Parse({"--seconds", "86400", "--seed", "7", "--size", "100x200", "--data-dir", "d", "--scene",
                       "Level1Room5", "--bot-seed", "9", "--bot", "--levels", "3"},
                      cmd, error))
        << error;
    EXPECT_EQ(cmd.scene, "Level1Room5");
    EXPECT_EQ(cmd.seconds, 86400.0);
    EXPECT_EQ(cmd.seed, 7u);
    EXPECT_EQ(cmd.botSeed, 9u);
    EXPECT_EQ(cmd.levels, 3);
    EXPECT_EQ(cmd.width, 100);
    EXPECT_EQ(cmd.height, 200);
    EXPECT_EQ(cmd.dataDir, std::filesystem::path("d"));
}

TEST(CommandLineTest, PlaytestRunsHeadlessWithItsAttemptsAndFile) {
    app::CommandLine cmd;
    std::string error;
    ASSERT_TRUE(Parse({"--playtest", "ArenaPlayTest", "--attempts", "7", "--out", "r.csv"}, cmd, error))
        << error;
    EXPECT_EQ(cmd.playtest, "ArenaPlayTest");
    EXPECT_EQ(cmd.attempts, 7);
    EXPECT_EQ(cmd.out, std::filesystem::path("r.csv"));
    // No argument asked for this: --playtest turns it on by itself.
    EXPECT_TRUE(cmd.headless);
}

}  // namespace
}  // namespace test
