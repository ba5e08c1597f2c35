#include "engine/prefs/key_value_store.hpp"

#include <fmt/core.h>
#include <sqlite3.h>

#include <array>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/prefs/sqlite_connection.hpp"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
    "WITHOUT ROWID";

enum Statement { kHas, kGet, kSet, kDelete, kDeleteAll, kStatementCount };

constexpr std::array<const char*, kStatementCount> kStatementTexts = {
    "SELECT 1 FROM prefs WHERE key = ?1",
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// The answer of a read step: a row, no row, or a failure.
KeyValueStore::ReadStatus StatusOf(int rc) {
    if (rc == SQLITE_ROW) return KeyValueStore::ReadStatus::Found;
    if (rc == SQLITE_DONE) return KeyValueStore::ReadStatus::Absent;
    return KeyValueStore::ReadStatus::Failed;
}

}  // namespace

struct KeyValueStore::Connection {
    void Fail(std::string_view what) const;
    // Binds the texts in order, steps once, and resets; the answer of sqlite3_step.
    // On failure, lastError keeps SQLite's message.
    int Run(Statement which, std::string_view first = {}, std::string_view second = {},
            std::string* column = nullptr);
    // Runs a statement that changes the store; on failure logs "cannot <what>".
    bool Change(Statement which, std::string_view what, std::string_view first = {},
                std::string_view second = {});

    SqliteConnection sqlite;
    std::string lastError;
    Sync sync = Sync::Normal;
    bool unsynced = false;
};

void KeyValueStore::Connection::Fail(std::string_view what) const {
    if (sqlite.Path().empty()) {
        Log::Error(fmt::format("Prefs: cannot {} the in-memory store: {}", what, lastError));
    } else {
        Log::Error(
            fmt::format("Prefs: cannot {} \"{}\": {}", what, sqlite.Path().string(), lastError));
    }
}

int KeyValueStore::Connection::Run(Statement which, std::string_view first, std::string_view second,
                                   std::string* column) {
    sqlite3_stmt* statement = sqlite.Prepared(which);
    if (statement == nullptr) {
        lastError = "the store was never set up";
        return SQLITE_MISUSE;
    }
    // An empty view may have no data pointer, and a null pointer binds SQL NULL.
    if (first.data() == nullptr) first = "";
    if (second.data() == nullptr) second = "";
    const int parameters = sqlite3_bind_parameter_count(statement);
    // The texts outlive the step, so SQLite need not copy them.
    int rc = SQLITE_OK;
    if (parameters >= 1) {
        rc = sqlite3_bind_text64(statement, 1, first.data(), first.size(), SQLITE_STATIC,
                                 SQLITE_UTF8);
    }
    if (rc == SQLITE_OK && parameters >= 2) {
        rc = sqlite3_bind_text64(statement, 2, second.data(), second.size(), SQLITE_STATIC,
                                 SQLITE_UTF8);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && column != nullptr) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            const int size = sqlite3_column_bytes(statement, 0);
            column->assign(text != nullptr ? text : "", static_cast<std::size_t>(size));
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastError = sqlite3_errmsg(sqlite.Db());
    // Resetting at once ends the read transaction, so the WAL can be checkpointed.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

bool KeyValueStore::Connection::Change(Statement which, std::string_view what,
                                       std::string_view first, std::string_view second) {
    if (Run(which, first, second) != SQLITE_DONE) {
        Fail(what);
        return false;
    }
    // A Full commit was flushed before it returned.
    if (!sqlite.Path().empty() && sync == Sync::Normal) unsynced = true;
    return true;
}

KeyValueStore::KeyValueStore() : connection_(std::make_unique<Connection>()) {
    std::string error = connection_->sqlite.OpenInMemory();
    if (!error.empty()) {
        Log::Error("Prefs: cannot open an in-memory store: " + error);
        return;
    }
    error = connection_->sqlite.Prepare(kCreateTable, kStatementTexts);
    if (!error.empty()) Log::Error("Prefs: cannot set up an in-memory store: " + error);
}

KeyValueStore::KeyValueStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

KeyValueStore KeyValueStore::Open(const std::filesystem::path& path, Sync sync) {
    auto connection = std::make_unique<Connection>();
    connection->sync = sync;
    std::string error = connection->sqlite.OpenFile(
        path, sync == Sync::Full ? SqliteConnection::Synchronous::Full
                                 : SqliteConnection::Synchronous::Normal);
    if (error.empty()) error = connection->sqlite.Prepare(kCreateTable, kStatementTexts);
    if (error.empty()) return KeyValueStore(std::move(connection));
    Log::Error(
        fmt::format("Prefs: cannot open \"{}\": {}; keeping preferences in memory for this run",
                    path.string(), error));
    return KeyValueStore();
}

bool KeyValueStore::IsPersistent() const {
    return !connection_->sqlite.Path().empty();
}

const std::filesystem::path& KeyValueStore::Path() const {
    return connection_->sqlite.Path();
}

bool KeyValueStore::HasKey(std::string_view key) {
    return FindKey(key) == ReadStatus::Found;
}

KeyValueStore::ReadStatus KeyValueStore::FindKey(std::string_view key) {
    const ReadStatus status = StatusOf(connection_->Run(kHas, key));
    if (status == ReadStatus::Failed) connection_->Fail("read");
    return status;
}

std::string KeyValueStore::GetString(std::string_view key) {
    std::string value;
    GetString(key, value);
    return value;
}

KeyValueStore::ReadStatus KeyValueStore::GetString(std::string_view key, std::string& value) {
    value.clear();
    const ReadStatus status = StatusOf(connection_->Run(kGet, key, {}, &value));
    if (status == ReadStatus::Failed) connection_->Fail("read");
    return status;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return connection_->Change(kSet, "save to", key, value);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    return connection_->Change(kDelete, "delete from", key);
}

bool KeyValueStore::DeleteAll() {
    return connection_->Change(kDeleteAll, "delete everything from");
}

bool KeyValueStore::HasUnsyncedChanges() const {
    return connection_->unsynced;
}

bool KeyValueStore::SyncLog() {
    Connection& c = *connection_;
    if (!c.unsynced) return true;
    // Not retried until the next change: after a failed flush the kernel may
    // have dropped the pages' dirty state, so a retry could report a success
    // that wrote nothing, and a dead disk would fill the log.
    c.unsynced = false;
    // SQLite's own handle on its log, flushed the way a Full commit flushes it:
    // no second descriptor or guessed file name, and the folder is flushed too
    // the first time after the log was created. A checkpoint is no substitute:
    // it flushes nothing when a reader keeps it from copying.
    sqlite3_file* log = nullptr;
    const int rc = sqlite3_file_control(c.sqlite.Db(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (rc != SQLITE_OK) {
        c.lastError = sqlite3_errstr(rc);
    } else if (log == nullptr || log->pMethods == nullptr) {
        c.lastError = "the write-ahead log is not open";
    } else if (const int synced = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
               synced != SQLITE_OK) {
        c.lastError = sqlite3_errstr(synced);
    } else {
        return true;
    }
    c.Fail("flush");
    return false;
}

}  // namespace engine
