#pragma once
// Where the game's authored data lives, and the only way to turn a path named
// in content (or in code) into a file inside it.

#include <filesystem>

namespace engine {

// The folder given to SetContentFolder, else a "content" folder beside the
// running program, else an empty path.
std::filesystem::path ContentFolder();

// The program's --content-dir; an empty path goes back to the default.
void SetContentFolder(const std::filesystem::path& folder);

// The file a content-relative path names. Refuses, with an error logged and an
// empty answer, a path that is empty, absolute, contains a NUL or climbs out of
// the folder with "..", and any path while there is no content folder.
std::filesystem::path ContentPath(const std::filesystem::path& relative);

}  // namespace engine
