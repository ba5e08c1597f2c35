/*
 * Keeps saved games in two SQLite tables with the same columns, one for original versions and one
 * for unmerged ones, each with at most one row per filename. Opening creates the tables and
 * prepares the statements; reads and writes then fetch a prepared statement, guard it with Using,
 * bind, step and copy out the results. Failures are logged and answered as false. Begin, Commit
 * and Rollback group several changes on the one connection they all share.
 */
#include "engine/cloud/saved_game_store.hpp"

#include <fmt/core.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/prefs/sqlite_connection.hpp"

namespace engine {

namespace {

// Large blobs live better in a table with row ids, hence no WITHOUT ROWID.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS saved_games (filename TEXT PRIMARY KEY NOT NULL, "
    "description TEXT NOT NULL, played_ms INTEGER NOT NULL, modified_ms INTEGER NOT NULL, "
    "data BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS unmerged (filename TEXT PRIMARY KEY NOT NULL, "
    "description TEXT NOT NULL, played_ms INTEGER NOT NULL, modified_ms INTEGER NOT NULL, "
    "data BLOB NOT NULL);";

// Each value is the index of its text in kStatementTexts, so both lists must keep the same order.
enum Statement {
    kList,
    kFindOriginal,
    kFindUnmerged,
    kWriteOriginal,
    kWriteUnmerged,
    kRemoveOriginal,
    kRemoveUnmerged,
    kBegin,
    kCommit,
    kRollback,
    kStatementCount
};

// Find and List read columns by position, so the order after SELECT matters: description is column
// 1 in the listing but 0 in the two finds. The inserts replace the other columns when the filename
// already has a row.
constexpr std::array<const char*, kStatementCount> kStatementTexts = {
    "SELECT filename, description, played_ms, modified_ms FROM saved_games ORDER BY filename",
    "SELECT description, played_ms, modified_ms, data FROM saved_games WHERE filename = ?1",
    "SELECT description, played_ms, modified_ms, data FROM unmerged WHERE filename = ?1",
    "INSERT INTO saved_games (filename, description, played_ms, modified_ms, data) "
    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (filename) DO UPDATE SET "
    "description = excluded.description, played_ms = excluded.played_ms, "
    "modified_ms = excluded.modified_ms, data = excluded.data",
    "INSERT INTO unmerged (filename, description, played_ms, modified_ms, data) "
    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (filename) DO UPDATE SET "
    "description = excluded.description, played_ms = excluded.played_ms, "
    "modified_ms = excluded.modified_ms, data = excluded.data",
    "DELETE FROM saved_games WHERE filename = ?1",
    "DELETE FROM unmerged WHERE filename = ?1",
    // Immediate, so a second copy of the game cannot slip a change in between
    // the read and the write of a resolution.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

std::int64_t ToMilliseconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromMilliseconds(std::int64_t ms) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::milliseconds(ms)));
}

// The size is asked for after the pointer, since fetching a value may convert it. The text is
// copied because SQLite's pointer dies at the next step or reset.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// SQLite answers a null pointer for a blob of length zero, so an empty save comes back as an empty
// vector.
SavedGameBytes ColumnBytes(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr ? SavedGameBytes(bytes, bytes + size) : SavedGameBytes();
}

// Resets and unbinds a statement however its use ends, which also ends its
// read transaction so the log can be checkpointed.
class Using {
public:
    explicit Using(sqlite3_stmt* statement) : statement_(statement) {}
    ~Using() {
        sqlite3_reset(statement_);
        // A reset alone keeps the bindings, and those made below point into the caller's memory,
        // which may be gone by the next use.
        sqlite3_clear_bindings(statement_);
    }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

    int Bind(int index, std::string_view text) {
        // An empty view may have no data pointer, and a null pointer binds SQL NULL.
        if (text.data() == nullptr) text = "";
        return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    int Bind(int index, std::int64_t value) { return sqlite3_bind_int64(statement_, index, value); }
    // An empty vector may have a null data pointer, which would bind NULL and break the NOT NULL
    // rule of the data column. A real address with length 0 binds an empty blob instead.
    int Bind(int index, const SavedGameBytes& bytes) {
        static constexpr std::uint8_t kNone = 0;
        return sqlite3_bind_blob64(statement_, index, bytes.empty() ? &kNone : bytes.data(),
                                   bytes.size(), SQLITE_STATIC);
    }

    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

}  // namespace

struct SavedGameStore::Connection {
    // Logs "cannot <what>" with SQLite's last message; answers false.
    bool Fail(std::string_view what);
    // Runs a statement that returns no row.
    bool Change(Statement which, std::string_view what, std::string_view filename);

    SqliteConnection sqlite;
};

// The message belongs to the latest SQLite call on this connection, so this has to run before
// another one replaces it.
bool SavedGameStore::Connection::Fail(std::string_view what) {
    sqlite3* db = sqlite.Db();
    const char* message = db != nullptr ? sqlite3_errmsg(db) : "no database";
    if (sqlite.Path().empty()) {
        Log::Error(fmt::format("Cloud: cannot {} the in-memory account: {}", what, message));
    } else {
        Log::Error(
            fmt::format("Cloud: cannot {} \"{}\": {}", what, sqlite.Path().string(), message));
    }
    return false;
}

bool SavedGameStore::Connection::Change(Statement which, std::string_view what,
                                        std::string_view filename) {
    sqlite3_stmt* prepared = sqlite.Prepared(which);
    if (prepared == nullptr) return Fail(what);
    Using statement(prepared);
    // BEGIN, COMMIT and ROLLBACK take no parameter, and binding index 1 on them would be an
    // out-of-range error.
    if (sqlite3_bind_parameter_count(*statement) >= 1 && statement.Bind(1, filename) != SQLITE_OK) {
        return Fail(what);
    }
    if (sqlite3_step(*statement) != SQLITE_DONE) return Fail(what);
    return true;
}

SavedGameStore::SavedGameStore() : connection_(std::make_unique<Connection>()) {
    std::string error = connection_->sqlite.OpenInMemory();
    if (!error.empty()) {
        Log::Error("Cloud: cannot open an in-memory account: " + error);
        return;
    }
    error = connection_->sqlite.Prepare(kCreateTables, kStatementTexts);
    if (!error.empty()) Log::Error("Cloud: cannot set up an in-memory account: " + error);
}

SavedGameStore::SavedGameStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

// Defaulted below Connection's definition because destroying the pointer needs the complete type.
// A moved-from store has no connection, and the methods do not check for that, so it may only be
// assigned to or destroyed.
SavedGameStore::SavedGameStore(SavedGameStore&& other) noexcept = default;
SavedGameStore& SavedGameStore::operator=(SavedGameStore&& other) noexcept = default;
SavedGameStore::~SavedGameStore() = default;

// Falls back to an in-memory store when the file cannot be opened or set up, so the caller gets a
// store either way and learns which from IsPersistent.
SavedGameStore SavedGameStore::Open(const std::filesystem::path& path) {
    auto connection = std::make_unique<Connection>();
    // A commit survives the process being killed; the service it stands for
    // is remote, so a power cut on this machine is not its concern.
    std::string error = connection->sqlite.OpenFile(path, SqliteConnection::Synchronous::Normal);
    if (error.empty()) error = connection->sqlite.Prepare(kCreateTables, kStatementTexts);
    if (error.empty()) return SavedGameStore(std::move(connection));
    Log::Error(
        fmt::format("Cloud: cannot open \"{}\": {}; keeping the saved games in memory for this run",
                    path.string(), error));
    return SavedGameStore();
}

bool SavedGameStore::IsPersistent() const {
    return !connection_->sqlite.Path().empty();
}

const std::filesystem::path& SavedGameStore::Path() const {
    return connection_->sqlite.Path();
}

bool SavedGameStore::List(std::vector<SavedGameMetadata>& games) {
    Connection& c = *connection_;
    games.clear();
    sqlite3_stmt* prepared = c.sqlite.Prepared(kList);
    if (prepared == nullptr) return c.Fail("list");
    Using statement(prepared);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(*statement)) == SQLITE_ROW) {
        games.push_back(SavedGameMetadata{
            .filename = ColumnText(*statement, 0),
            .description = ColumnText(*statement, 1),
            .totalTimePlayed = std::chrono::milliseconds(sqlite3_column_int64(*statement, 2)),
            .lastModified = FromMilliseconds(sqlite3_column_int64(*statement, 3)),
            .isOpen = false,
        });
    }
    // The loop ends on an error as well as after the last row; a partial list is dropped so that
    // it cannot pass for a complete one.
    if (rc != SQLITE_DONE) {
        games.clear();
        return c.Fail("list");
    }
    return true;
}

// True with `found` empty means there is no such saved game; false means the read failed. The
// filename is the primary key, so one step is enough.
bool SavedGameStore::Find(Side side, std::string_view filename,
                          std::optional<SavedGameVersion>& found) {
    Connection& c = *connection_;
    found.reset();
    const Statement which = side == Side::Original ? kFindOriginal : kFindUnmerged;
    sqlite3_stmt* prepared = c.sqlite.Prepared(which);
    if (prepared == nullptr) return c.Fail("read");
    Using statement(prepared);
    if (statement.Bind(1, filename) != SQLITE_OK) return c.Fail("read");
    const int rc = sqlite3_step(*statement);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) return c.Fail("read");
    found = SavedGameVersion{
        .description = ColumnText(*statement, 0),
        .totalTimePlayed = std::chrono::milliseconds(sqlite3_column_int64(*statement, 1)),
        .lastModified = FromMilliseconds(sqlite3_column_int64(*statement, 2)),
        .data = ColumnBytes(*statement, 3),
    };
    return true;
}

// Outside Begin and Commit a write is a transaction of its own; between them it stays pending
// until Commit.
bool SavedGameStore::Write(Side side, std::string_view filename, const SavedGameVersion& version) {
    Connection& c = *connection_;
    const Statement which = side == Side::Original ? kWriteOriginal : kWriteUnmerged;
    sqlite3_stmt* prepared = c.sqlite.Prepared(which);
    if (prepared == nullptr) return c.Fail("save to");
    Using statement(prepared);
    // The texts and the data outlive the step, so SQLite need not copy them.
    if (statement.Bind(1, filename) != SQLITE_OK ||
        statement.Bind(2, version.description) != SQLITE_OK ||
        statement.Bind(3, static_cast<std::int64_t>(version.totalTimePlayed.count())) !=
            SQLITE_OK ||
        statement.Bind(4, ToMilliseconds(version.lastModified)) != SQLITE_OK ||
        statement.Bind(5, version.data) != SQLITE_OK) {
        return c.Fail("save to");
    }
    if (sqlite3_step(*statement) != SQLITE_DONE) return c.Fail("save to");
    return true;
}

// A DELETE that matches no row still ends normally, so removing an absent saved game answers true.
bool SavedGameStore::Remove(Side side, std::string_view filename) {
    return connection_->Change(side == Side::Original ? kRemoveOriginal : kRemoveUnmerged,
                               "delete from", filename);
}

// SQLite refuses a BEGIN inside an open transaction, so these do not nest: each success needs a
// Commit or Rollback before the next.
bool SavedGameStore::Begin() {
    return connection_->Change(kBegin, "start a change of", {});
}

bool SavedGameStore::Commit() {
    if (connection_->Change(kCommit, "save to", {})) return true;
    // A failed COMMIT, for instance on a busy database, can leave the transaction open, and the
    // next Begin would then fail.
    Rollback();
    return false;
}

void SavedGameStore::Rollback() {
    // Nothing to undo when SQLite already rolled back on its own.
    sqlite3* db = connection_->sqlite.Db();
    // Autocommit is non-zero while no transaction is open, so a call without a Begin does nothing.
    if (db == nullptr || sqlite3_get_autocommit(db) != 0) return;
    connection_->Change(kRollback, "undo a change of", {});
}

}  // namespace engine
