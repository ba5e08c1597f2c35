#pragma once
// One SQLite database of text values under text keys: the device's local store
// behind Prefs. Every change is its own committed transaction; statements are
// prepared once and bound, so no key or value can change what SQL runs. Under
// Sync::Normal, SyncLog makes the commits so far survive a power loss too.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    // How long a commit waits for the disk (PRAGMA synchronous in WAL mode).
    // Normal: a commit survives the process being killed; a power loss may roll
    // back the last commits but never corrupts the file. Full: a commit also
    // survives a power loss, at the price of a flush per commit.
    enum class Sync { Normal, Full };

    // An empty store in memory, gone when the store is.
    KeyValueStore();

    // Opens the file, creating it and its folder when missing. When it cannot
    // be opened (no permission, not a database, damaged), logs an error naming
    // the path and SQLite's message, leaves the file alone, and answers an
    // in-memory store instead.
    static KeyValueStore Open(const std::filesystem::path& path, Sync sync = Sync::Normal);

    KeyValueStore(KeyValueStore&& other) noexcept;
    KeyValueStore& operator=(KeyValueStore&& other) noexcept;
    ~KeyValueStore();

    // False for an in-memory store, including one standing in for a failed file.
    bool IsPersistent() const;
    // The file in use; empty in memory.
    const std::filesystem::path& Path() const;

    // How a read went. A read that failed (another copy of the game holding
    // the file locked, a disk error) says nothing about the key: it is not
    // Absent, and taking it for Absent would put defaults over saved progress.
    enum class ReadStatus { Found, Absent, Failed };

    // False when the key is absent or the read failed (logged).
    bool HasKey(std::string_view key);
    ReadStatus FindKey(std::string_view key);
    // The empty text when the key is absent or the read failed (logged).
    std::string GetString(std::string_view key);
    // The text goes into value, which is emptied unless the key was Found.
    ReadStatus GetString(std::string_view key, std::string& value);
    // The three changes answer false, after logging why, when SQLite refused them.
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // True from a change committed to the file until the next SyncLog. Never
    // for an in-memory store, nor under Full: they have nothing to flush.
    bool HasUnsyncedChanges() const;
    // Flushes the write-ahead log to the disk, as a commit under Full would, so
    // every change committed so far survives a power loss. Does nothing when
    // nothing is unsynced; false, after logging why, when the disk refused.
    bool SyncLog();

private:
    struct Connection;
    explicit KeyValueStore(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace engine
