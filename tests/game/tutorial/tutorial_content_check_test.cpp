// A lesson authored with a hint missing or a single door is a load error naming what to give it.

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace game {
namespace {

// Both parts must occur in the same message, so an error about another object or scene doesn't
// count as a match.
bool HasError(const std::vector<std::string>& errors, std::string_view text) {
    for (const std::string& e : errors) {
        if (e.find("Lesson.json: Tutorial") != std::string::npos && e.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// All eight hint objects exist in both scenes, so the lengths of the two lists are the only faults
// in Lesson: seven hints and one door. Whole adds Hint7 and names the same door twice, which is
// enough because entries are counted, not distinct doors.
TEST(TutorialContentCheck, NeedsAHintPerStepAndTwoDoors) {
    test::TempDir content;
    std::string hints = "\"Hint0\"";
    for (int i = 1; i < 7; ++i) hints += ", \"Hint" + std::to_string(i) + "\"";
    std::string objects = R"({ "name": "Door", "components": [ { "type": "TutorialDoor" } ] })";
    for (int i = 0; i < 8; ++i) objects += R"(, { "name": "Hint)" + std::to_string(i) + "\" }";
    content.Write("scenes/Lesson.json", R"({ "objects": [ )" + objects + R"(,
      { "name": "Tutorial", "components": [ { "type": "Tutorial", "_doors": ["Door#TutorialDoor"],
                                              "_tutorialHints": [)" +
                                            hints + R"(] } ] } ] })");
    content.Write("scenes/Whole.json", R"({ "objects": [ )" + objects + R"(,
      { "name": "Tutorial", "components": [ { "type": "Tutorial", "_doors": ["Door#TutorialDoor", "Door#TutorialDoor"],
                                              "_tutorialHints": [)" +
                                           hints + R"(, "Hint7"] } ] } ] })");
    test::TestWorld w(content.Path());
    w->LoadScene("Lesson");
    EXPECT_TRUE(HasError(w->SceneErrors(), "8 in _tutorialHints, not 7")) << w->SceneErrors().size();
    EXPECT_TRUE(HasError(w->SceneErrors(), "_doors at least 2, not 1"));
    // Exactly two errors also proves that the references to the door and the hints resolved.
    EXPECT_EQ(w->SceneErrors().size(), 2u);
    w->LoadScene("Whole");
    // Loading Whole must leave none of Lesson's errors behind. The streamed front() is evaluated
    // only when the check fails, so it isn't called on an empty list.
    EXPECT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
}

}  // namespace
}  // namespace game
