// Search passes with real ray casts: which enemy is faced, the keep-check on the current target, the
// pass chain and the search mode, kills leaving the lists, and the kill reward's cap.

#include "game/player/player_enemies_searcher.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/player/player_test_world.h"
#include "platform/core/transform.h"

namespace game {
namespace {

using test_player::AddBox;
using vt::Vec3;

class SearcherTest : public ::testing::Test {
protected:
    // Lets the sphere see what is placed, then runs one pass.
    void Pass() {
        w.Frames(3);
        search.searcher->StartSearchingEnemies();
    }
    std::string Faced() const {
        vt::Transform* t = soldier.movement->CurrentTargetObject.Get();
        return soldier.movement->IsLookAtEnemy() && t ? t->GetGameObject().name : "";
    }
    std::string Closest() const {
        return search.searcher->closestEnemy ? search.searcher->closestEnemy->name : "";
    }

    test::TestWorld w;
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    test_player::Search search = test_player::AddSearch(w, soldier);
};

struct Box {
    const char* name;
    Vec3 at;
    bool enemy;
    Vec3 size{1, 2, 1};
};

struct ChoiceCase {
    const char* name;
    std::vector<Box> boxes;
    const char* faced;  // "" for none
};

class SearcherChoice : public SearcherTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SearcherChoice, FacesTheNearestEnemyThatNothingHides) {
    // Facing something beforehand shows that a pass that finds nobody lets it go.
    vt::GameObject& earlier = w.Create("Earlier");
    soldier.movement->SetEnemyTarget(earlier.GetTransform());
    for (const Box& b : GetParam().boxes) AddBox(w, b.name, b.at, b.enemy, b.size);
    Pass();
    EXPECT_EQ(Faced(), GetParam().faced);
    EXPECT_EQ(Closest(), GetParam().faced);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, SearcherChoice,
    ::testing::Values(
        ChoiceCase{
            "NearerOneBehindAWall",
            {{"Near", {0, 0, 5}, true}, {"Wall", {0, 0, 3}, false, {4, 2, 0.5f}}, {"Far", {9, 0, 0}, true}},
            "Far"},
        ChoiceCase{"NearestOfThree",
                   {{"A", {0, 0, 9}, true}, {"B", {-4, 0, -3}, true}, {"C", {7, 0, 0}, true}},
                   "B"},
        // Equal distances: the one that entered first (the lower collider id) stays chosen.
        ChoiceCase{"EqualDistances", {{"First", {6, 0, 0}, true}, {"Second", {-6, 0, 0}, true}}, "First"},
        ChoiceCase{"OnlyEnemyBehindAWall",
                   {{"Hidden", {0, 0, 6}, true}, {"Wall", {0, 0, 3}, false, {4, 2, 0.5f}}},
                   ""},
        ChoiceCase{"EmptySphere", {{"Wall", {0, 0, 3}, false}}, ""},
        ChoiceCase{"EnemyOutsideTheSphere", {{"Outside", {0, 0, 40}, true}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearcherTest, AnEnemyInFrontOfTheOneTestedIsTheOneChosen) {
    AddBox(w, "Back", {0, 0, 8}, true);
    vt::GameObject& front = AddBox(w, "Front", {0, 0, 4}, true);
    w.Frames(3);
    // Only the back one is on the list; its ray stops at the front one.
    search.sphere->TryToRemoveDeadEnemy(front);
    search.searcher->StartSearchingEnemies();
    EXPECT_EQ(Faced(), "Front");
}

TEST_F(SearcherTest, TheKeepCheckDropsAReachedTargetButKeepsItAndScansAgainOnceOutOfReach) {
    search.searcher->_searchDistanceWithAngle = 8;
    vt::GameObject& enemy = AddBox(w, "Enemy", {0, 0, 5}, true);
    Pass();
    EXPECT_EQ(Faced(), "Enemy");
    w.Advance(0.12);  // the next pass: the 8-unit ray reaches the target
    EXPECT_EQ(Faced(), "");
    EXPECT_EQ(Closest(), "Enemy");
    enemy.GetTransform().SetPosition({0, 0, 12});
    w.Advance(0.12);  // out of the ray's reach, still in the sphere: scanned and faced again
    EXPECT_EQ(Faced(), "Enemy");
    w.Advance(0.12);
    EXPECT_EQ(Faced(), "Enemy");
}

TEST_F(SearcherTest, PassesActOnlyInSearchModeButTheChainGoesOn) {
    AddBox(w, "Enemy", {0, 0, 5}, true);
    w.Frames(3);
    search.searcher->SearchEnemiesRaycast();
    EXPECT_FALSE(search.searcher->SearchMode());
    EXPECT_EQ(Faced(), "");
    search.searcher->ContinueSearchingEnemies();
    w.Advance(0.12);
    EXPECT_EQ(Faced(), "Enemy");
    search.searcher->StopSearchingEnemies();
    vt::GameObject& nearer = AddBox(w, "Nearer", {2, 0, 0}, true);
    w.Advance(0.3);
    EXPECT_EQ(Faced(), "Enemy");
    search.searcher->ContinueSearchingEnemies();
    w.Advance(0.12);
    EXPECT_EQ(Faced(), "Nearer");
    // A kill clears the choice and leaves the sphere's list; the next pass faces the other one.
    search.searcher->DeleteEnemyFromList(nearer);
    EXPECT_EQ(Closest(), "");
    EXPECT_EQ(search.sphere->ActiveEnemyList.size(), 1u);
    w.Advance(0.12);
    EXPECT_EQ(Faced(), "Enemy");
}

TEST(SearcherTutorial, TheFirstTutorialSceneStartsSearchingAfterFiveSeconds) {
    test::TestWorld w;
    test_player::MakeRoom(w, GameState::Tutorial);
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    test_player::Search search = test_player::AddSearch(w, soldier);
    AddBox(w, "Enemy", {0, 0, 5}, true);
    w.Advance(4.9);
    EXPECT_FALSE(search.searcher->SearchMode());
    EXPECT_FALSE(soldier.movement->IsLookAtEnemy());
    w.Advance(0.2);
    EXPECT_TRUE(search.searcher->SearchMode());
    EXPECT_TRUE(soldier.movement->IsLookAtEnemy());
}

struct KillCase {
    float health, add, total, after;
};

class KillReward : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillReward, RestoresHealthUpToTheTotalOnly) {
    const KillCase& c = GetParam();
    EXPECT_FLOAT_EQ(PlayerEnemiesSearcher::HealthAfterKill(c.health, c.add, c.total), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, KillReward,
                         ::testing::Values(KillCase{4.5f, 1, 5, 5}, KillCase{3, 1, 5, 4},
                                           KillCase{5, 1, 5, 5}, KillCase{1, 1e30f, 5, 5},
                                           KillCase{1, std::numeric_limits<float>::infinity(), 5, 5}));

}  // namespace
}  // namespace game
