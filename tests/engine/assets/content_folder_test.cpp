/*
 * Checks how the content folder is chosen and how relative paths are resolved inside it. A refused
 * path comes back empty, with one logged error that gives the reason.
 */
#include "engine/assets/content_folder.hpp"

#include <gtest/gtest.h>

#include "engine/log/log.hpp"
#include "temp_content_folder.hpp"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(ContentFolder, ChosenFolderWinsUntilCleared) {
    // Compared with what was in force before, so the test does not depend on what the default
    // folder is.
    const std::filesystem::path before = ContentFolder();
    SetContentFolder("/srv/gorlanveil/content");
    EXPECT_EQ(ContentFolder(), "/srv/gorlanveil/content");
    SetContentFolder({});
    EXPECT_EQ(ContentFolder(), before);
}

TEST(ContentPath, ResolvesPathsInsideTheFolder) {
    TempContentFolder content;
    // Parent steps are allowed while the result stays inside: "tables/.." cancels out, and the
    // returned path is already simplified.
    const std::pair<std::string, std::filesystem::path> cases[] = {
        {"items.json", "items.json"},
        {"tables/rarity.json", "tables/rarity.json"},
        {"./tables/../items.json", "items.json"},
    };
    for (const auto& [relative, inside] : cases)
        EXPECT_EQ(ContentPath(relative), content.Folder() / inside) << relative;
}

TEST(ContentPath, RefusesPathsThatCouldLeaveTheFolder) {
    TempContentFolder content;
    // One case goes down one level and up two, so checking only the start of a path would miss it.
    // The s suffix keeps the text after the NUL, which would otherwise be cut to a plain
    // "items.json".
    const std::pair<std::string, std::string> cases[] = {
        {"", "Content path \"\" refused: it is empty"},
        {"/etc/passwd", "Content path \"/etc/passwd\" refused: it is absolute"},
        {"../secret.json",
         "Content path \"../secret.json\" refused: it climbs out of the content "
         "folder"},
        {"tables/../../secret.json",
         "Content path \"tables/../../secret.json\" refused: it "
         "climbs out of the content folder"},
        {"items.json\0/../.."s,
         "Content path \"items.json\\0/../..\" refused: it contains a NUL "
         "character"},
    };
    for (const auto& [relative, message] : cases) {
        // A new sink for each case keeps earlier messages out of the comparison.
        CaptureSink log;
        EXPECT_EQ(ContentPath(relative), std::filesystem::path()) << relative;
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{message});
    }
}

}  // namespace
}  // namespace engine
