/*
 * Loads two one-object scenes from a temporary content folder, once with a blocking call and once
 * in the background, and checks when the active scene changes and which objects outlive the
 * change.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() : w(content.Path()) {
        content.Write("scenes/One.json", R"({ "objects": [ { "name": "InOne" } ] })");
        content.Write("scenes/Two.json", R"({ "objects": [ { "name": "InTwo" } ] })");
    }
    // Declared before `w` because the world is built from this folder's path and must be destroyed
    // before the folder.
    test::TempDir content;
    test::TestWorld w;
};

TEST_F(SceneLoadTest, BlockingLoadSwapsAtEndOfFrameAndKeepsPersistentObjects) {
    w->LoadScene("One");  // no frame running: at once
    EXPECT_NE(w->Find("InOne"), nullptr);
    auto& keeper = w.Create("Keeper");
    w->DontDestroyOnLoad(keeper);
    vt::Ref<vt::GameObject> inOne(w->Find("InOne"));
    w->LoadScene("Two");
    EXPECT_EQ(w->ActiveSceneName(), "Two");
    EXPECT_FALSE(inOne);
    EXPECT_NE(w->Find("Keeper"), nullptr);
    EXPECT_NE(w->Find("InTwo"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadActivatesOnlyWhenAllowed) {
    w->LoadScene("One");
    auto op = w->LoadSceneAsync("Two");
    op->allowSceneActivation = false;
    w.Frames(10);
    EXPECT_EQ(w->ActiveSceneName(), "One");
    EXPECT_FALSE(op->isDone);
    // While activation is held back, progress stops at 0.9 and `isDone` stays false, so waiting on
    // `isDone` here would never end.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    w.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w->ActiveSceneName(), "Two");
    EXPECT_NE(w->Find("InTwo"), nullptr);
}

}  // namespace
