#pragma once
// The device's key-value store as the game sees it: a static service over one
// KeyValueStore. Until the program opens its file, the store is in memory.
//
// A change reaches the system before the call returns (it survives the process
// being killed) but not the disk: the file runs with synchronous = NORMAL, so a
// save costs no flush on the game thread. What a power cut can take is bounded
// by flushing the log instead: at the end of a frame when changes are pending
// and the last flush is at least kSyncInterval old, and at once when the
// application quits or loses focus (after their callbacks, which may save).

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/prefs/key_value_store.hpp"

namespace engine {

class Prefs {
public:
    using SyncClock = std::chrono::steady_clock;

    // The file's name inside the data folder.
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    // About the most saving a power cut can take.
    static constexpr SyncClock::duration kSyncInterval = std::chrono::seconds(1);

    // Switches to the file (see KeyValueStore::Open); answers IsPersistent().
    static bool Open(const std::filesystem::path& path);
    // Switches to a fresh, empty store in memory.
    static void OpenInMemory();
    // Closes the file; what follows runs on a fresh, empty store in memory.
    static void Close();
    static bool IsPersistent();

    using ReadStatus = KeyValueStore::ReadStatus;

    // False when the key is absent or the read failed.
    static bool HasKey(std::string_view key);
    // Tells an absent key from a read that failed (see KeyValueStore::ReadStatus).
    static ReadStatus FindKey(std::string_view key);
    // The empty text when the key is absent or the read failed.
    static std::string GetString(std::string_view key);
    // The text goes into value, which is emptied unless the key was Found.
    static ReadStatus GetString(std::string_view key, std::string& value);
    // Each change is committed before the call returns; false when it failed (logged).
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // True from a change to the file until the log is next flushed.
    static bool HasUnsyncedChanges();
    // Flushes pending changes to the disk now (KeyValueStore::SyncLog).
    static bool SyncLog();
    // Frame loop, last thing in a frame: flushes pending changes unless the
    // last flush was less than kSyncInterval ago.
    static void EndFrame();
    // Tests: the clock that spaces the flushes; an empty function goes back to
    // the steady clock.
    static void SetSyncClock(std::function<SyncClock::time_point()> clock);

private:
    static KeyValueStore& Store();
};

}  // namespace engine
