#pragma once
// What the saved-game service says about one saved game. An open answers it
// with isOpen set: that copy is the handle that reading and committing take.

#include <chrono>
#include <string>

namespace engine {

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    // UTC; the epoch for a saved game that was never committed.
    std::chrono::system_clock::time_point lastModified{};
    bool isOpen = false;

    friend bool operator==(const SavedGameMetadata&, const SavedGameMetadata&) = default;
};

}  // namespace engine
