/*
 * Drives the play-testing controller directly, without playing a room: the tests report made-up
 * attempts through SaveTestResult and look at its counters, its log and its result file. Attempts
 * add up to a block, and the end of a block raises the enemies' armour and starts the win and loss
 * counts again. Other tests cover the health given to enemies and a file that cannot be opened.
 * Each test has its own world and data folder, so no results carry over.
 */
#include "game/autotest/auto_training_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/enemies/enemy_health_system.h"
#include "support/test_world.h"

using namespace game;

namespace {

// The controller as a play-testing scene authors it, writing into the test's folder.
struct Controller {
    // The object stays inactive while its fields are filled, so the controller wakes with its file
    // name, health and armour already set.
    explicit Controller(int32_t tryCount = 10, int32_t armor = 12) {
        vt::GameObject& object = w.Create("AutoTrainingController");
        object.SetActive(false);
        c = &object.AddComponent<AutoTrainingController>();
        c->OutputFilename = (w.data / "results.csv").string();
        c->StartEnemyHealth = 30;
        c->StartEnemyArmor = armor;
        c->TryCount = tryCount;
        object.SetActive(true);
        w.Frames(1);
    }
    // Reads the file from disk while the controller is still alive, so a test sees only lines that
    // have really been written out.
    std::string File() const {
        std::ifstream in(w.data / "results.csv");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    test::TestWorld w;
    AutoTrainingController* c;
};

struct BlockCase {
    const char* name;
    int32_t tryCount;
    int wins;
    int losses;
    int32_t bestArmor;
    int32_t nextArmor;
    bool stopReport;
};

class PlayTestingBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PlayTestingBlock, EndsWithTheArmourRaisedAndTheEvenArmourRemembered) {
    const BlockCase& p = GetParam();
    Controller t(p.tryCount, 12);
    // Different from the current armour of 12, so the check below can tell a remembered value from
    // an untouched one.
    t.c->BestArmorValue = 9;
    // The log switch is static and outlives this test, so it is turned off again once the attempts
    // are done.
    vt::Log::SetEnabled(true);
    test::LogCapture log;
    for (int i = 0; i < p.wins + p.losses; ++i) {
        // Saving an attempt clears both counters, so they are set on every pass; 1 hit in 4 shots
        // gives the accuracy of 25 in the report.
        t.c->Shots = 4;
        t.c->Hits = 1;
        t.c->SaveTestResult(i < p.wins ? 8 : 3, 8, i >= p.wins, "Rifle4", 2);
    }
    vt::Log::SetEnabled(false);
    EXPECT_EQ(t.c->BestArmorValue, p.bestArmor);
    EXPECT_EQ(t.c->EnemyArmor, p.nextArmor);
    EXPECT_EQ(t.c->Wins, 0);
    EXPECT_EQ(t.c->GameOvers, 0);
    EXPECT_EQ(t.c->TrainingCounter, p.wins + p.losses);
    // Exactly one message means the attempts filled one block, neither fewer nor more.
    EXPECT_EQ(log.Count("Увеличиваем броню"), 1u);
    EXPECT_EQ(log.Count("Тест окончен, так как за последние 10 попыток не было ни одной победы"),
              p.stopReport ? 1u : 0u);
    // The totals are armour times the 8 enemies: 12 * 8 = 96 for the current value and 9 * 8 = 72
    // for the recommended one.
    if (p.stopReport) {
        EXPECT_EQ(log.Count("Жизнь игрока: 2"), 1u);
        EXPECT_EQ(log.Count("Всего врагов 8"), 1u);
        EXPECT_EQ(log.Count("Текущее значение брони врагов 12, на всех врагах сцены суммарно 96"), 1u);
        EXPECT_EQ(log.Count("Рекомендуемое значение брони врагов 9, на всех врагах сцены суммарно 72"), 1u);
        EXPECT_EQ(log.Count("Средняя меткость 25"), 1u);
    }
}

// Armour goes from 12 to 13 in every case, while the remembered value becomes 12 only when wins
// and losses differ by at most one: 2 to 1 counts, 6 to 4 does not and keeps 9.
INSTANTIATE_TEST_SUITE_P(PlayTesting, PlayTestingBlock,
                         ::testing::Values(BlockCase{"EvenBlock", 10, 5, 5, 12, 13, false},
                                           BlockCase{"SixToFour", 10, 6, 4, 9, 13, false},
                                           BlockCase{"NoWin", 10, 0, 10, 9, 13, true},
                                           // One attempt more than the other still counts as even.
                                           BlockCase{"WithinOne", 3, 2, 1, 12, 13, false},
                                           // No block length at all: every attempt ends a block.
                                           BlockCase{"NoTryCount", 0, 1, 0, 12, 13, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoTrainingController, WritesOneLineOfNineFieldsPerAttemptAndStartsTheNextCount) {
    Controller t;
    t.c->Shots = 14;
    t.c->Hits = 9;
    t.c->SaveTestResult(3, 8, true, "Rifle4", 2.5f);
    // Hits is left alone on purpose: the 0 in the second line shows that the first save cleared
    // it, while the overall sums keep growing, 14 + 2 = 16.
    t.c->Shots = 2;
    t.c->SaveTestResult(8, 8, false, "Rifle4", 5);
    EXPECT_EQ(t.File(), "Rifle4,True,3,8,30,12,14,9,2.5\nRifle4,False,8,8,30,12,2,0,5\n");
    EXPECT_EQ(t.c->Shots, 0);
    EXPECT_EQ(t.c->Hits, 0);
    EXPECT_FLOAT_EQ(t.c->overallShots, 16);
    EXPECT_FLOAT_EQ(t.c->overallHits, 9);
}

TEST(AutoTrainingController, GivesEveryEnemyTheCurrentHealthAndNamesTheModelUnderTest) {
    Controller t;
    vt::GameObject& enemy = t.w.Create("Enemy");
    enemy.tag = "Enemy";
    auto& health = enemy.AddComponent<EnemyHealthSystem>();
    t.w.Frames(1);
    t.c->EnemyArmor = 13;
    t.c->Type = WeaponType::Rifle;
    t.c->Rifle = RifleList::n4_SVD;
    // No frame runs after the armour changes to 13, so the health checks must stay below this
    // call, which also gives index 3 for n4_SVD.
    EXPECT_EQ(t.c->GetWeaponModelNum(), 3);
    EXPECT_FLOAT_EQ(health._health, 30);
    EXPECT_FLOAT_EQ(health._armorHealth, 13);
    t.c->Type = static_cast<WeaponType>(9);
    EXPECT_EQ(t.c->GetWeaponModelNum(), 0);
}

TEST(AutoTrainingController, ReportsAFileItCannotWrite) {
    Controller t;
    // The folder "missing" is never created, so the file cannot be opened.
    t.c->OutputFilename = (t.w.data / "missing" / "results.csv").string();
    std::string problem;
    EXPECT_FALSE(t.c->OpenWriter(problem));
    EXPECT_NE(problem.find("missing/results.csv"), std::string::npos) << problem;
    EXPECT_FALSE(t.c->WriterIsOpen());
}

}  // namespace
