/*
 * Checks which folder `DataFolder` picks: one set by the program first, then `XDG_DATA_HOME` if it
 * is an absolute path, then a folder under `HOME`. The tests change the environment of the whole
 * process, so the fixture saves both variables before each test and puts them back after it,
 * clearing the program's choice as well.
 */
#include "engine/prefs/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Puts the environment and the override back as they were.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        xdg_ = Get("XDG_DATA_HOME");
        home_ = Get("HOME");
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", xdg_);
        Restore("HOME", home_);
        SetDataFolder({});
    }

    // Copies the text, because a later `setenv` may invalidate the pointer, and keeps unset apart
    // from set but empty.
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    // Also used by the tests to set or unset a variable for a case.
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> xdg_;
    std::optional<std::string> home_;
};

struct FolderCase {
    const char* xdg;  // nullptr: unset
    const char* expected;
};

TEST_F(DataFolderTest, FollowsXdgDataHomeOnlyWhenAbsolute) {
    const FolderCase cases[] = {
        {"/data/xdg", "/data/xdg/gorlanveil"},
        {nullptr, "/home/angler/.local/share/gorlanveil"},
        {"", "/home/angler/.local/share/gorlanveil"},
        {"relative/share", "/home/angler/.local/share/gorlanveil"},
    };
    // Fixed for all cases, so the fallback does not depend on who runs the test.
    setenv("HOME", "/home/angler", 1);
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.xdg != nullptr ? c.xdg : "unset");
        Restore("XDG_DATA_HOME",
                c.xdg != nullptr ? std::optional<std::string>(c.xdg) : std::nullopt);
        EXPECT_EQ(DataFolder(), std::filesystem::path(c.expected));
    }
}

TEST_F(DataFolderTest, ProgramChoiceWinsUntilCleared) {
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    SetDataFolder("/srv/saves");
    EXPECT_EQ(DataFolder(), std::filesystem::path("/srv/saves"));
    SetDataFolder("saves");
    // A relative choice is taken from the current directory.
    EXPECT_EQ(DataFolder(), std::filesystem::current_path() / "saves");
    SetDataFolder({});
    EXPECT_EQ(DataFolder(), std::filesystem::path("/data/xdg/gorlanveil"));
}

}  // namespace
}  // namespace engine
