#pragma once
// The simulated service's account on disk: one SQLite file (beside the
// device's key-value store, never inside it) holding every saved game and,
// for some, the version another device saved that has not been merged yet.
// The same care as the key-value store: a WAL journal, each change its own
// committed transaction (or one for a read-modify-write), statements prepared
// once and bound, so no file name, text or data can change what SQL runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/cloud_backend.hpp"
#include "engine/cloud/saved_game_metadata.hpp"

namespace engine {

// One version of a saved game as the service keeps it.
struct SavedGameVersion {
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    std::chrono::system_clock::time_point lastModified{};
    SavedGameBytes data;

    friend bool operator==(const SavedGameVersion&, const SavedGameVersion&) = default;
};

class SavedGameStore {
public:
    // The account's own version, and the one another device left beside it.
    enum class Side { Original, Unmerged };

    // An empty account in memory, gone when the store is.
    SavedGameStore();
    // Opens the file, creating it and its folder when missing. When it cannot
    // be opened (no permission, not a database, damaged), logs an error naming
    // the path and SQLite's message, leaves the file alone, and answers an
    // empty account in memory instead.
    static SavedGameStore Open(const std::filesystem::path& path);

    SavedGameStore(SavedGameStore&& other) noexcept;
    SavedGameStore& operator=(SavedGameStore&& other) noexcept;
    ~SavedGameStore();

    bool IsPersistent() const;
    const std::filesystem::path& Path() const;

    // Every method answers false, after logging why, when SQLite refused.

    // The original versions, by file name, closed.
    bool List(std::vector<SavedGameMetadata>& games);
    // `found` is left empty when the saved game has no such version.
    bool Find(Side side, std::string_view filename, std::optional<SavedGameVersion>& found);
    bool Write(Side side, std::string_view filename, const SavedGameVersion& version);
    bool Remove(Side side, std::string_view filename);

    // Groups the changes up to Commit into one transaction; Rollback drops them.
    bool Begin();
    bool Commit();
    void Rollback();

private:
    struct Connection;
    explicit SavedGameStore(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace engine
