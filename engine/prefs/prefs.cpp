#include "engine/prefs/prefs.hpp"

namespace engine {

KeyValueStore& Prefs::Store() {
    static KeyValueStore store;
    return store;
}

bool Prefs::Open(const std::filesystem::path& path) {
    // The old store closes first, so reopening the same file starts clean.
    Store() = KeyValueStore();
    Store() = KeyValueStore::Open(path);
    return Store().IsPersistent();
}

void Prefs::OpenInMemory() {
    Store() = KeyValueStore();
}

void Prefs::Close() {
    Store() = KeyValueStore();
}

bool Prefs::IsPersistent() {
    return Store().IsPersistent();
}

bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

Prefs::ReadStatus Prefs::FindKey(std::string_view key) {
    return Store().FindKey(key);
}

std::string Prefs::GetString(std::string_view key) {
    return Store().GetString(key);
}

Prefs::ReadStatus Prefs::GetString(std::string_view key, std::string& value) {
    return Store().GetString(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Store().SetString(key, value);
}

bool Prefs::DeleteKey(std::string_view key) {
    return Store().DeleteKey(key);
}

bool Prefs::DeleteAll() {
    return Store().DeleteAll();
}

}  // namespace engine
