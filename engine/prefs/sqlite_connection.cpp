#include "engine/prefs/sqlite_connection.hpp"

#include <sqlite3.h>

#include <string_view>
#include <system_error>

namespace engine {

namespace {

// Another copy of the game holding the file gets this long before a change gives up.
constexpr int kBusyTimeoutMs = 1000;

// Only the game thread uses a store, so SQLite's own locking is not needed.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

// The first lines of a damage report say enough; the rest would flood the log.
constexpr int kProblemsLogged = 3;

// Runs one statement of ours and hands each row's first column to onRow.
template <class OnRow>
int RunPragma(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        onRow(std::string_view(text != nullptr ? text : ""));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SqliteConnection::~SqliteConnection() {
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

std::string SqliteConnection::OpenInMemory() {
    if (sqlite3_open_v2(":memory:", &db_, kOpenFlags, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db_);
    }
    return {};
}

std::string SqliteConnection::OpenFile(const std::filesystem::path& path, Synchronous synchronous) {
    // An absolute path can never be read as ":memory:" or as a "file:" URI.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) return ec.message();
    if (absolute.has_parent_path()) {
        std::filesystem::create_directories(absolute.parent_path(), ec);
        if (ec) return "cannot create its folder: " + ec.message();
    }
    if (sqlite3_open_v2(absolute.c_str(), &db_, kOpenFlags, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db_);
    }
    std::string error = Check(synchronous);
    if (error.empty()) path_ = absolute;
    return error;
}

std::string SqliteConnection::Check(Synchronous synchronous) {
    // Opening a write-protected file silently falls back to read-only; every
    // later save would then fail, so treat it as unopenable now.
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A damaged file must show itself now, not as a failed save later, and
    // before anything is written to it.
    std::string problems;
    int rows = 0;
    int rc = RunPragma(db_, "PRAGMA quick_check", [&](std::string_view row) {
        if (row == "ok" || ++rows > kProblemsLogged) return;
        if (!problems.empty()) problems += "; ";
        // One report may span lines; the log keeps to one.
        for (char c : row) problems += c == '\n' ? std::string("; ") : std::string(1, c);
    });
    if (!problems.empty()) return "the database is damaged: " + problems;
    if (rc != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string mode;
    rc = RunPragma(db_, "PRAGMA journal_mode = WAL", [&](std::string_view row) { mode = row; });
    if (rc != SQLITE_OK) return sqlite3_errmsg(db_);
    if (mode != "wal") return "cannot use a WAL journal (journal mode " + mode + ")";
    const char* pragma = synchronous == Synchronous::Full ? "PRAGMA synchronous = FULL"
                                                          : "PRAGMA synchronous = NORMAL";
    rc = RunPragma(db_, pragma, [](std::string_view) {});
    if (rc != SQLITE_OK) return sqlite3_errmsg(db_);
    return {};
}

std::string SqliteConnection::Prepare(const char* schema, std::span<const char* const> statements) {
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db_);
    }
    statements_.assign(statements.size(), nullptr);
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (sqlite3_prepare_v3(db_, statements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
    }
    return {};
}

sqlite3_stmt* SqliteConnection::Prepared(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= statements_.size()) return nullptr;
    return statements_[static_cast<std::size_t>(index)];
}

}  // namespace engine
