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

    static bool HasKey(std::string_view key);
    // The empty text when the key is absent.
    static std::string GetString(std::string_view key);
    // Each change is committed before the call returns; false when it failed (logged).
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

private:
    static KeyValueStore& Store();
};

}  // namespace engine
