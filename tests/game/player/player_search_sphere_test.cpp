// The search sphere's list, kept by real trigger events of the physics step.

#include "game/player/player_search_sphere.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_test_world.h"
#include "platform/core/transform.h"

namespace game {
namespace {

using test_player::AddBox;

// Places boxes around a soldier whose search sphere starts at size 10, steps a few frames so the
// physics step can raise its trigger events, then compares the listed names in order. Positions
// are chosen to fall clearly inside or outside the current size.
class SearchSphereTest : public ::testing::Test {
protected:
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        // An emptied reference is printed as "<gone>" instead of being followed, so a stale entry
        // shows up in the comparison.
        for (const auto& e : search.sphere->ActiveEnemyList) names.push_back(e ? e->name : "<gone>");
        return names;
    }

    // Members are built in declaration order, and both helpers below need the world first.
    test::TestWorld w;
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    test_player::Search search = test_player::AddSearch(w, soldier, 10);
};

TEST_F(SearchSphereTest, ListsEnemiesInsideInTheOrderTheyCameOnceEachAndDropsThoseThatLeave) {
    AddBox(w, "Far", {0, 0, 30}, true);
    AddBox(w, "Wall", {0, 0, 4}, false);
    w.Frames(3);
    EXPECT_TRUE(Listed().empty());

    AddBox(w, "Near", {3, 0, 0}, true);
    w.Frames(3);
    vt::GameObject* far = w->Find("Far");
    // Far was created first but enters second, so it must come after Near.
    far->GetTransform().SetPosition({0, 0, -6});
    w.Frames(3);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Near", "Far"}));

    // Walking away leaves the nearer one behind.
    soldier.body->GetTransform().SetPosition({0, 0, -12});
    // From here Far is 6 away, while Near is about 12.4 away and drops out.
    w.Frames(3);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Far"}));
}

TEST_F(SearchSphereTest, ADeadEnemyIsRemovedOnceAndOthersStay) {
    vt::GameObject& a = AddBox(w, "A", {2, 0, 0}, true);
    AddBox(w, "B", {-2, 0, 0}, true);
    w.Frames(3);
    search.sphere->TryToRemoveDeadEnemy(a);
    // The repeated call must not take B out in A's place.
    search.sphere->TryToRemoveDeadEnemy(a);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B"}));
}

TEST_F(SearchSphereTest, SwitchedOffTheSphereAndItsCircleStopAndTheListEmpties) {
    AddBox(w, "A", {2, 0, 0}, true);
    w.Frames(3);
    ASSERT_EQ(Listed().size(), 1u);
    search.sphere->ChangeSearchStatus(false);
    w.Frames(3);
    EXPECT_FALSE(search.collider->Enabled());
    EXPECT_FALSE(search.circle->Enabled());
    EXPECT_TRUE(Listed().empty());
    search.sphere->ChangeSearchStatus(true);
    w.Frames(3);
    EXPECT_TRUE(search.circle->Enabled());
    // A never moved, so switching on has to find enemies already inside.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A"}));
}

TEST_F(SearchSphereTest, TheSphereSizeIsItsUniformScale) {
    AddBox(w, "A", {0, 0, 14}, true);
    w.Frames(3);
    // At 14 units the box lies between the old size of 10 and the new 15.
    EXPECT_TRUE(Listed().empty());
    search.sphere->SetSphereSize(15);
    EXPECT_EQ(search.sphere->GetTransform().LocalScale(), (vt::Vec3{15, 15, 15}));
    w.Frames(3);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace game
