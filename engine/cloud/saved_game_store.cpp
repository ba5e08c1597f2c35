#include "engine/cloud/saved_game_store.hpp"

#include <fmt/core.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/log/log.hpp"

namespace engine {

namespace {

// Another copy of the game on the same account gets this long before a change gives up.
constexpr int kBusyTimeoutMs = 1000;
// Only the game thread uses the account, so SQLite's own locking is not needed.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
constexpr int kProblemsLogged = 3;

// Large blobs live better in a table with row ids, hence no WITHOUT ROWID.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS saved_games (filename TEXT PRIMARY KEY NOT NULL, "
    "description TEXT NOT NULL, played_ms INTEGER NOT NULL, modified_ms INTEGER NOT NULL, "
    "data BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS unmerged (filename TEXT PRIMARY KEY NOT NULL, "
    "description TEXT NOT NULL, played_ms INTEGER NOT NULL, modified_ms INTEGER NOT NULL, "
    "data BLOB NOT NULL);";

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

std::int64_t ToMilliseconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromMilliseconds(std::int64_t ms) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::milliseconds(ms)));
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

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
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    // Empty on success, else why the database cannot be used.
    std::string Setup(bool persistent);
    // Logs "cannot <what>" with SQLite's last message; answers false.
    bool Fail(std::string_view what);
    // Runs a statement that returns no row.
    bool Change(Statement which, std::string_view what, std::string_view filename);

    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, kStatementCount> statements{};
    std::filesystem::path path;
};

std::string SavedGameStore::Connection::Setup(bool persistent) {
    if (persistent) {
        if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // A damaged account must show itself now, before anything is written to it.
        std::string problems;
        int rows = 0;
        int rc = RunPragma(db, "PRAGMA quick_check", [&](std::string_view row) {
            if (row == "ok" || ++rows > kProblemsLogged) return;
            if (!problems.empty()) problems += "; ";
            for (char c : row) problems += c == '\n' ? std::string("; ") : std::string(1, c);
        });
        if (!problems.empty()) return "the database is damaged: " + problems;
        if (rc != SQLITE_OK) return sqlite3_errmsg(db);
        std::string mode;
        rc = RunPragma(db, "PRAGMA journal_mode = WAL", [&](std::string_view row) { mode = row; });
        if (rc != SQLITE_OK) return sqlite3_errmsg(db);
        if (mode != "wal") return "cannot use a WAL journal (journal mode " + mode + ")";
        // A commit survives the process being killed; the service it stands
        // for is remote, so a power cut on this machine is not its concern.
        rc = RunPragma(db, "PRAGMA synchronous = NORMAL", [](std::string_view) {});
        if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    }
    if (sqlite3_exec(db, kCreateTables, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    for (int i = 0; i < kStatementCount; ++i) {
        if (sqlite3_prepare_v3(db, kStatementTexts[i], -1, SQLITE_PREPARE_PERSISTENT,
                               &statements[i], nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
    }
    return {};
}

bool SavedGameStore::Connection::Fail(std::string_view what) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : "no database";
    if (path.empty()) {
        Log::Error(fmt::format("Cloud: cannot {} the in-memory account: {}", what, message));
    } else {
        Log::Error(fmt::format("Cloud: cannot {} \"{}\": {}", what, path.string(), message));
    }
    return false;
}

bool SavedGameStore::Connection::Change(Statement which, std::string_view what,
                                        std::string_view filename) {
    if (statements[which] == nullptr) return Fail(what);
    Using statement(statements[which]);
    if (sqlite3_bind_parameter_count(*statement) >= 1 && statement.Bind(1, filename) != SQLITE_OK) {
        return Fail(what);
    }
    if (sqlite3_step(*statement) != SQLITE_DONE) return Fail(what);
    return true;
}

SavedGameStore::SavedGameStore() : connection_(std::make_unique<Connection>()) {
    if (sqlite3_open_v2(":memory:", &connection_->db, kOpenFlags, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Cloud: cannot open an in-memory account: ") +
                   sqlite3_errmsg(connection_->db));
        return;
    }
    const std::string error = connection_->Setup(false);
    if (!error.empty()) Log::Error("Cloud: cannot set up an in-memory account: " + error);
}

SavedGameStore::SavedGameStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SavedGameStore::SavedGameStore(SavedGameStore&& other) noexcept = default;
SavedGameStore& SavedGameStore::operator=(SavedGameStore&& other) noexcept = default;
SavedGameStore::~SavedGameStore() = default;

SavedGameStore SavedGameStore::Open(const std::filesystem::path& path) {
    // An absolute path can never be read as ":memory:" or as a "file:" URI.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    std::string error;
    if (ec) {
        error = ec.message();
    } else if (absolute.has_parent_path()) {
        std::filesystem::create_directories(absolute.parent_path(), ec);
        if (ec) error = "cannot create its folder: " + ec.message();
    }
    auto connection = std::make_unique<Connection>();
    if (error.empty()) {
        connection->path = absolute;
        if (sqlite3_open_v2(absolute.c_str(), &connection->db, kOpenFlags, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(connection->db);
        } else {
            error = connection->Setup(true);
        }
    }
    if (error.empty()) return SavedGameStore(std::move(connection));
    Log::Error(
        fmt::format("Cloud: cannot open \"{}\": {}; keeping the saved games in memory for this run",
                    path.string(), error));
    return SavedGameStore();
}

bool SavedGameStore::IsPersistent() const {
    return !connection_->path.empty();
}

const std::filesystem::path& SavedGameStore::Path() const {
    return connection_->path;
}

bool SavedGameStore::List(std::vector<SavedGameMetadata>& games) {
    Connection& c = *connection_;
    games.clear();
    if (c.statements[kList] == nullptr) return c.Fail("list");
    Using statement(c.statements[kList]);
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
    if (rc != SQLITE_DONE) {
        games.clear();
        return c.Fail("list");
    }
    return true;
}

bool SavedGameStore::Find(Side side, std::string_view filename,
                          std::optional<SavedGameVersion>& found) {
    Connection& c = *connection_;
    found.reset();
    const Statement which = side == Side::Original ? kFindOriginal : kFindUnmerged;
    if (c.statements[which] == nullptr) return c.Fail("read");
    Using statement(c.statements[which]);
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

bool SavedGameStore::Write(Side side, std::string_view filename, const SavedGameVersion& version) {
    Connection& c = *connection_;
    const Statement which = side == Side::Original ? kWriteOriginal : kWriteUnmerged;
    if (c.statements[which] == nullptr) return c.Fail("save to");
    Using statement(c.statements[which]);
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

bool SavedGameStore::Remove(Side side, std::string_view filename) {
    return connection_->Change(side == Side::Original ? kRemoveOriginal : kRemoveUnmerged,
                               "delete from", filename);
}

bool SavedGameStore::Begin() {
    return connection_->Change(kBegin, "start a change of", {});
}

bool SavedGameStore::Commit() {
    if (connection_->Change(kCommit, "save to", {})) return true;
    Rollback();
    return false;
}

void SavedGameStore::Rollback() {
    // Nothing to undo when SQLite already rolled back on its own.
    if (connection_->db == nullptr || sqlite3_get_autocommit(connection_->db) != 0) return;
    connection_->Change(kRollback, "undo a change of", {});
}

}  // namespace engine
