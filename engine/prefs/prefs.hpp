#pragma once
// The device's key-value store as the game sees it: a static service over one
// KeyValueStore. Until the program opens its file, the store is in memory.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/key_value_store.hpp"

namespace engine {

class Prefs {
public:
    // The file's name inside the data folder.
    static constexpr std::string_view kFileName = "prefs.sqlite3";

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

private:
    static KeyValueStore& Store();
};

}  // namespace engine
