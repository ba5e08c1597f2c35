#pragma once
// Where the game keeps what it writes on this device: $XDG_DATA_HOME/gorlanveil/
// when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/gorlanveil/,
// unless the program chose another folder (its --data-dir option).

#include <filesystem>

namespace engine {

std::filesystem::path DataFolder();

// An empty path goes back to the default. A relative folder is taken from the
// working directory of the moment.
void SetDataFolder(const std::filesystem::path& folder);

}  // namespace engine
