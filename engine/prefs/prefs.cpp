/*
 * Forwards preference calls to one process-wide store and decides when its log is flushed.
 * Opening, closing or going in-memory replaces the store and forgets the last flush time. EndFrame
 * spaces flushes out by that time, while a direct SyncLog call flushes pending changes without
 * waiting, and restarts the interval.
 */
#include "engine/prefs/prefs.hpp"

#include <optional>
#include <utility>

#include "engine/app/startup_hooks.hpp"

namespace engine {

namespace {

struct Flushes {
    std::function<Prefs::SyncClock::time_point()> clock;
    // Empty until the store in use was first flushed.
    std::optional<Prefs::SyncClock::time_point> last;
};

Flushes& Flushing() {
    static Flushes flushes;
    return flushes;
}

Prefs::SyncClock::time_point Now() {
    const auto& clock = Flushing().clock;
    return clock ? clock() : Prefs::SyncClock::now();
}

// Assigning a fresh value drops a replaced clock along with the last flush time.
const StaticReset kReset([] { Flushing() = Flushes(); });

}  // namespace

KeyValueStore& Prefs::Store() {
    static KeyValueStore store;
    return store;
}

bool Prefs::Open(const std::filesystem::path& path) {
    // The old store closes first, so reopening the same file starts clean.
    Store() = KeyValueStore();
    Store() = KeyValueStore::Open(path);
    // The time belonged to the previous store; kept, it could delay the first flush of this one.
    Flushing().last.reset();
    return Store().IsPersistent();
}

void Prefs::OpenInMemory() {
    Store() = KeyValueStore();
    Flushing().last.reset();
}

void Prefs::Close() {
    // Closing checkpoints the log into the file, and a checkpoint flushes both.
    Store() = KeyValueStore();
    Flushing().last.reset();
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

bool Prefs::HasUnsyncedChanges() {
    return Store().HasUnsyncedChanges();
}

bool Prefs::SyncLog() {
    if (!Store().HasUnsyncedChanges()) return true;
    // Stamped before the flush and whatever its outcome, so a failed attempt also holds EndFrame
    // back for a full interval.
    Flushing().last = Now();
    return Store().SyncLog();
}

void Prefs::EndFrame() {
    if (!Store().HasUnsyncedChanges()) return;
    const auto& last = Flushing().last;
    // With no earlier flush, changes go out at once; after one 0.4 s ago they stay pending until a
    // frame ends at least 1 s after it.
    if (last && Now() - *last < kSyncInterval) return;
    SyncLog();
}

void Prefs::SetSyncClock(std::function<SyncClock::time_point()> clock) {
    Flushing().clock = std::move(clock);
}

}  // namespace engine
