#include "app/content_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/test_world.h"

namespace test {
namespace {

// Runs the check with its scratch folder under a temp folder of the test's own, so the test can see that
// nothing is left behind.
class ContentCheckTest : public ::testing::Test {
protected:
    ContentCheckTest() {
        if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
        ::setenv("TMPDIR", tmp.Path().c_str(), 1);
        content.Write("scenes/Empty.json", R"({ "objects": [] })");
    }
    ~ContentCheckTest() override {
        if (savedTmp_)
            ::setenv("TMPDIR", savedTmp_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // The check's exit code; its printed report in output.
    int Check() {
        ::testing::internal::CaptureStdout();
        int code = app::CheckContent(content.Path());
        output = ::testing::internal::GetCapturedStdout();
        return code;
    }
    bool ScratchRemoved() const { return std::filesystem::is_empty(tmp.Path()); }

    TempDir tmp;
    TempDir content;
    std::string output;

private:
    std::optional<std::string> savedTmp_;
};

TEST_F(ContentCheckTest, CleanContentPassesAndLeavesNoScratchFolder) {
    EXPECT_EQ(Check(), 0) << output;
    EXPECT_NE(output.find("1 scenes, 0 prefabs, 0 errors"), std::string::npos) << output;
    EXPECT_TRUE(ScratchRemoved());
}

// Paths the filesystem refuses to look at are content errors naming the path, and the check still
// finishes and cleans up after itself.
TEST_F(ContentCheckTest, UnreadablePathsAreReportedNotFatal) {
    const std::string tooLong = "prefabs/" + std::string(300, 'a') + "/gun.json";
    content.Write("scenes/Armory.json", R"({ "objects": [ { "prefab": ")" + tooLong + R"(" } ] })");
    std::filesystem::create_symlink("loop", content / "scenes/loop");
    std::filesystem::create_directories(content / "prefabs");
    std::filesystem::create_symlink("loop.json", content / "prefabs/loop.json");
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(output.find("scenes/Armory.json: Object: prefab '" + tooLong + "' cannot be read"),
              std::string::npos)
        << output;
    const std::string lines = "\n" + output;
    EXPECT_NE(lines.find("\nscenes/loop: cannot be read"), std::string::npos) << output;
    EXPECT_NE(lines.find("\nprefabs/loop.json: cannot be read"), std::string::npos) << output;
    EXPECT_TRUE(ScratchRemoved());
}

// The mistakes a screen or room author makes most: a value outside its enum, a button bound to a method
// that does not exist, and a reference to one of two objects of the same name.
TEST_F(ContentCheckTest, AuthoringMistakesAreEachReported) {
    content.Write("scenes/Room.json", R"({ "objects": [
        { "name": "Crate", "components": [ { "type": "MeshRenderer", "shape": 99 } ] },
        { "name": "Screen", "components": [ { "type": "Canvas" }, { "type": "RectTransform" }, { "type": "Image" },
            { "type": "Button", "onClick": [ { "target": "Screen#Button", "method": "NoSuchMethod" } ] } ],
          "children": [ { "name": "D", "components": [ { "type": "Button" } ] },
                        { "name": "D", "components": [ { "type": "Button" } ] },
                        { "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                            { "type": "Button", "onClick": [ { "target": "Screen/D#Button", "method": "Click" } ] } ] } ] }
    ] })");
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(output.find("scenes/Room.json: Crate: shape: 99 is not a PrimitiveShape: use one of Box (0)"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("scenes/Room.json: Screen: onClick[0].method: Button has no method 'NoSuchMethod'"),
              std::string::npos)
        << output;
    EXPECT_NE(
        output.find("scenes/Room.json: Screen/Bar: onClick[0].target: 'Screen/D' is ambiguous: children 1 "
                    "and 2 of 'Screen' are both named 'D'"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("2 scenes, 0 prefabs, 3 errors"), std::string::npos) << output;
}

}  // namespace
}  // namespace test
