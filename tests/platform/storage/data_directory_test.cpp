/*
 * Checks which folder DataDirectory() chooses from an override, XDG_DATA_HOME and HOME, and that
 * the folder exists afterwards. The variables are changed for the whole process, so a guard object
 * puts the old values back.
 */
#include "platform/storage/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/storage/storage_test_support.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Sets or clears an environment variable for the life of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because setenv() may invalidate the pointer that getenv() returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Holds no value if the variable was unset, so the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, ChoosesAndCreatesTheFolder) {
    TempFolder folder;
    std::string home = (folder / "home").string();
    std::string xdg = (folder / "xdg").string();
    // An override wins even over a usable XDG_DATA_HOME. When that variable is unset, empty or
    // relative, the folder under HOME is used.
    struct Case {
        const char* xdgDataHome;
        std::optional<fs::path> override;
        fs::path expected;
    } cases[] = {
        {xdg.c_str(), std::nullopt, folder / "xdg" / "vantorra"},
        {nullptr, std::nullopt, folder / "home" / ".local" / "share" / "vantorra"},
        {"", std::nullopt, folder / "home" / ".local" / "share" / "vantorra"},
        {"relative/ignored", std::nullopt, folder / "home" / ".local" / "share" / "vantorra"},
        {xdg.c_str(), folder / "given" / "deep", folder / "given" / "deep"},
    };
    // Keeps the fallback cases from creating folders in the real home.
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        DataFolder folder = DataDirectory(c.override);
        const fs::path& chosen = folder.path;
        EXPECT_EQ(chosen, c.expected) << (c.xdgDataHome ? c.xdgDataHome : "unset");
        EXPECT_EQ(folder.problem, "");
        EXPECT_TRUE(fs::is_directory(chosen));
    }
}

}  // namespace
}  // namespace vt
