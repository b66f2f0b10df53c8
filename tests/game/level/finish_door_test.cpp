// The finish door as authored: shut at creation, opened by the room controller.

#include "game/level/finish_door.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/level/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/particle_effect.h"
#include "support/test_world.h"

namespace game {
namespace {

constexpr const char* kDoorPrefab = "prefabs/level/finish_door.json";

// Follows the real prefab from loading to fully open, so a broken reference or a part left
// switched on in the authored file fails here.
TEST(FinishDoorTest, ThePrefabIsShutUntilOpenedAndThenPlaysItsOpening) {
    test::TestWorld w;
    std::string error;
    vt::GameObject* tmpl = w->GetAssets().LoadPrefab(kDoorPrefab, &error);
    ASSERT_NE(tmpl, nullptr) << error;
    ASSERT_TRUE(w->GetAssets().Errors().empty()) << w->GetAssets().Errors().front();
    vt::GameObject& door = w->Instantiate(*tmpl);
    auto* finish = door.GetComponent<FinishDoor>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(FinishDoor::Instance(*w), finish);
    // The next line takes the first animator, so the test must stop here if the list is empty.
    ASSERT_EQ(finish->_finishAnimators.size(), 1u);
    vt::Animator& animator = *finish->_finishAnimators[0];
    vt::GameObject& trigger = finish->_finishCollider->GetGameObject();
    vt::GameObject& glow = finish->_finishParticle->GetGameObject();
    EXPECT_EQ(&animator.GetGameObject(), &door);  // the door's own copies, not the template's
    EXPECT_EQ(trigger.GetTransform().Parent(), &door.GetTransform());
    EXPECT_TRUE(trigger.CompareTag("Finish"));
    EXPECT_TRUE(finish->_finishCollider->isTrigger);
    // A disabled animator keeps the opening from playing on its own, and an inactive trigger
    // cannot be walked into before the room is cleared.
    EXPECT_FALSE(animator.Enabled());
    EXPECT_FALSE(trigger.ActiveSelf());
    EXPECT_FALSE(glow.ActiveSelf());

    finish->ActivateFinish();
    EXPECT_TRUE(animator.Enabled());
    EXPECT_TRUE(trigger.ActiveInHierarchy());
    EXPECT_TRUE(finish->_finishParticle->IsPlaying());
    EXPECT_EQ(animator.CurrentState(), "Open");
    // Long enough for the opening to run out, so the animator must have moved on to its resting
    // state by itself.
    w.Advance(0.7);
    EXPECT_EQ(animator.CurrentState(), "Opened");
}

// A room scene that names its door: an arena room without enemies is cleared at once, and finishing it
// plays the same scene again without holding it back.
TEST(FinishDoorTest, AnArenaRoomOpensItsDoorAndReplaysItsScene) {
    // A content folder of its own lets the test add a scene while still using the shipped door:
    // the prefab and its animation are copied in unchanged.
    test::TempDir content;
    for (const char* file : {kDoorPrefab, "animations/finish_door.json"}) {
        std::ifstream in(std::filesystem::path(VANTORRA_CONTENT_DIR) / file);
        std::stringstream text;
        text << in.rdbuf();
        content.Write(file, text.str());
    }
    // "Door#FinishDoor" names an object and the component on it, which is how the room finds the
    // door placed beside it.
    content.Write("scenes/Arena.json", R"({ "objects": [
        { "prefab": "prefabs/level/finish_door.json", "name": "Door" },
        { "name": "Room", "components": [ { "type": "GameManager", "State": "Arena", "_finishDoor": "Door#FinishDoor" } ] }
    ] })");
    test::TestWorld w(content.Path());
    w->LoadScene("Arena");
    ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
    // The reference becomes null when its room is destroyed, which is how the test later sees that
    // the scene was replaced. A plain pointer would be left dangling.
    vt::Ref<GameManager> room(GameManager::Instance(*w));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->_finishDoor.Get(), FinishDoor::Instance(*w));
    // The two advances stand on either side of the half second after which the room sets itself
    // up.
    w.Advance(0.45);
    EXPECT_FALSE(w->Find("Door/Trigger")->ActiveSelf());
    w.Advance(0.1);
    EXPECT_TRUE(w->Find("Door/Trigger")->ActiveSelf());

    room->PlayerOnFinish();
    w.Frames(1);
    EXPECT_FALSE(room);  // the scene was swapped in again
    ASSERT_NE(GameManager::Instance(*w), nullptr);
    EXPECT_EQ(w->ActiveSceneName(), "Arena");
    // The new room is only a frame old, so its own half second has not passed and its door is shut
    // again.
    EXPECT_FALSE(w->Find("Door/Trigger")->ActiveSelf());
}

}  // namespace
}  // namespace game
