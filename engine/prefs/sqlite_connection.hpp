#pragma once
// The SQLite handle behind the game's local stores: a file opened with care
// (by its absolute path, its folder made, refused when read-only or damaged,
// a WAL journal) or a database in memory, and the store's statements prepared
// once for the life of the handle. Each store keeps its own schema,
// statements and messages.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteConnection {
public:
    // PRAGMA synchronous in WAL mode.
    enum class Synchronous { Normal, Full };

    SqliteConnection() = default;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    // Each of the three answers the empty text on success, else why the
    // database cannot be used.

    // A fresh database in memory.
    std::string OpenInMemory();
    // Opens the file, creating it and its folder when missing, and checks it
    // before anything is written to it. Path() is set once it opened.
    std::string OpenFile(const std::filesystem::path& path, Synchronous synchronous);
    // Creates the tables when missing and prepares the statements, in order;
    // called once.
    std::string Prepare(const char* schema, std::span<const char* const> statements);

    // Null until a database was opened (and after a failed open may still
    // carry SQLite's message).
    sqlite3* Db() const { return db_; }
    // Null when Prepare did not get as far as that statement.
    sqlite3_stmt* Prepared(int index) const;
    // The file in use; empty in memory.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::string Check(Synchronous synchronous);

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    std::filesystem::path path_;
};

}  // namespace engine
