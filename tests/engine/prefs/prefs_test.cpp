/*
 * Checks that the static Prefs store keeps its values on disk in SQLite, falls back to memory when
 * the file cannot be used, and reports failures without losing data. Prefs is shared by the whole
 * process, so the fixture puts it in a known state around each test, and a test that needs a file
 * calls Prefs::Open itself. Some tests go under Prefs and use KeyValueStore directly to build a
 * file or to write from a child process. CaptureSink collects what is logged while it is in scope,
 * so it is created just before the call whose errors are counted.
 */
#include "engine/prefs/prefs.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/prefs/key_value_store.hpp"
#include "support/store_lock.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string rather than as an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement and a caller can read or open the file straight away.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test gets its own folder and starts, and ends, on an in-memory store.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place with the name it chose, which is why the
        // pattern is a mutable string and is copied to folder_ only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Prefs::OpenInMemory();
    }
    void TearDown() override {
        // The store is closed before its folder is removed, so no database is open on files that
        // are being deleted. The error_code overload below makes a failed removal a return value
        // instead of an exception.
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
};

TEST_F(PrefsTest, StartsInMemoryWithTheBasicOperations) {
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_FALSE(Prefs::HasKey("Money"));
    EXPECT_EQ(Prefs::GetString("Money"), "");

    EXPECT_TRUE(Prefs::SetString("Money", R"({"Count":20000})"));
    EXPECT_TRUE(Prefs::SetString("Pearl", "7"));
    // A second write to the same key replaces the first: the read below gives Count 1, not 20000.
    EXPECT_TRUE(Prefs::SetString("Money", R"({"Count":1})"));
    EXPECT_EQ(Prefs::GetString("Money"), R"({"Count":1})");

    // The empty text is a value like any other, and so is the empty key.
    EXPECT_TRUE(Prefs::SetString("", ""));
    EXPECT_TRUE(Prefs::HasKey(""));

    EXPECT_TRUE(Prefs::DeleteKey("Money"));
    // Deleting a key that does not exist counts as success; false is left for a store that
    // refuses.
    EXPECT_TRUE(Prefs::DeleteKey("Never there"));
    EXPECT_FALSE(Prefs::HasKey("Money"));
    EXPECT_TRUE(Prefs::HasKey("Pearl"));

    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("Pearl"));
    EXPECT_FALSE(Prefs::HasKey(""));
}

TEST_F(PrefsTest, ValueSurvivesCloseAndReopen) {
    // Neither "not" nor "yet" exists at this point, so Open has to create both levels before
    // SQLite can create the file.
    const fs::path path = folder_ / "not" / "yet" / std::string(Prefs::kFileName);
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::IsPersistent());
    Prefs::SetString("Ship1.0", R"({"Level":3})");
    Prefs::SetString("Gone", "x");
    Prefs::DeleteKey("Gone");

    Prefs::Close();
    EXPECT_FALSE(Prefs::IsPersistent());
    // After Close the key is no longer visible although it is still in the file; the reopen below
    // finds it again.
    EXPECT_FALSE(Prefs::HasKey("Ship1.0"));
    // Bytes 18 and 19 of the header are 2 in a database kept in WAL mode.
    const std::string header = ReadFile(path).substr(0, 20);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetString("Ship1.0"), R"({"Level":3})");
    EXPECT_FALSE(Prefs::HasKey("Gone"));
}

// Each text is used once as a key and once as a value, then read back after a reopen, so what is
// compared has been through the file and not just through memory.
TEST_F(PrefsTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "'; DROP TABLE prefs; --",
        R"(" OR 1=1 --)",
        "x' OR '1'='1",
        "%",
        "_",
        "?1 :key @v $w",
        "line\nbreak\ttab \"quoted\" \\back\\",
        "\x01\x02\x7f\xfe\xff not valid UTF-8",
        "Ikan \xc3\xa9\xe2\x82\xac \xf0\x9f\x90\x9f",
        std::string(100000, 'v'),
    };
    const fs::path path = folder_ / std::string(Prefs::kFileName);
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetString("plain", "kept");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The index ties each text to its own entries: text 3 is the key of "value of 3" and the
        // value of "value 3". Two texts that were mixed up or cut short would show as a mismatch.
        Prefs::SetString(texts[i], "value of " + std::to_string(i));
        Prefs::SetString("value " + std::to_string(i), texts[i]);
    }
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Prefs::GetString(texts[i]), "value of " + std::to_string(i));
        EXPECT_EQ(Prefs::GetString("value " + std::to_string(i)), texts[i]);
    }
    EXPECT_EQ(Prefs::GetString("plain"), "kept");
    // A lookup by pattern would let "pla%" match "plain". In the same way the delete of "%" below
    // must remove just the literal "%" key stored by the loop and leave "plain" alone.
    EXPECT_FALSE(Prefs::HasKey("pla%"));
    EXPECT_TRUE(Prefs::DeleteKey("%"));
    EXPECT_TRUE(Prefs::HasKey("plain"));
}

struct UnopenableCase {
    const char* name;
    // Makes the path unopenable and answers it.
    fs::path (*prepare)(const fs::path& folder);
    // What the log must say after the path.
    const char* reason;
};

// A directory sits where the database file belongs.
fs::path MakeDirectory(const fs::path& folder) {
    fs::create_directory(folder / "prefs.sqlite3");
    return folder / "prefs.sqlite3";
}

// More than two 4096-byte pages of content that does not begin with SQLite's header, so the file
// is refused for what it holds and not for being short.
fs::path MakeGarbage(const fs::path& folder) {
    WriteFile(folder / "prefs.sqlite3", std::string(8192, '\x5a') + "not a database at all");
    return folder / "prefs.sqlite3";
}

// The parent of the returned path is a regular file, so the step that creates missing folders
// fails before SQLite is involved.
fs::path MakeFolderOfFile(const fs::path& folder) {
    WriteFile(folder / "plain-file", "x");
    return folder / "plain-file" / "prefs.sqlite3";
}

// A real store whose table page was overwritten: the header still looks right.
fs::path MakeDamaged(const fs::path& folder) {
    fs::path path = folder / "prefs.sqlite3";
    {
        // The inner block ends the store's life before the file is read back. SQLite moves the WAL
        // into the main file when the last connection closes; until then the rows might not be in
        // the bytes being damaged.
        KeyValueStore store = KeyValueStore::Open(path);
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), "value");
    }
    std::string bytes = ReadFile(path);
    // With 4096-byte pages, offset 4196 is byte 100 of the second page, so the file header on the
    // first page stays intact. Four bytes replace four bytes, which keeps the file length
    // unchanged.
    bytes.replace(4096 + 100, 4, "\x07\x07\x07\x07");
    WriteFile(path, bytes);
    return path;
}

TEST_F(PrefsTest, UnopenablePathFallsBackToMemoryWithAnError) {
    const UnopenableCase cases[] = {
        {"directory", MakeDirectory, "unable to open database file"},
        {"garbage", MakeGarbage, "file is not a database"},
        {"under a file", MakeFolderOfFile, "cannot create its folder: Not a directory"},
        {"damaged", MakeDamaged, "the database is damaged: *** in database main ***; "},
    };
    for (const UnopenableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseFolder = folder_ / c.name;
        fs::create_directory(caseFolder);
        const fs::path path = c.prepare(caseFolder);
        // True for the garbage and damaged cases only; the other two have no file whose content
        // could be compared.
        const bool wasFile = fs::is_regular_file(path);
        const std::string before = wasFile ? ReadFile(path) : "";

        CaptureSink log;
        EXPECT_FALSE(Prefs::Open(path));
        EXPECT_FALSE(Prefs::IsPersistent());
        // Fatal on purpose: the next line takes the first message, which must exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string message = log.Messages(LogLevel::Error)[0];
        const std::string start = "Prefs: cannot open \"" + path.string() + "\": " + c.reason;
        // rfind with position 0 is a prefix test. The end is tested separately because the damaged
        // case has SQLite's own details between the two parts.
        EXPECT_EQ(message.rfind(start, 0), 0u) << message;
        EXPECT_TRUE(message.ends_with("; keeping preferences in memory for this run")) << message;

        EXPECT_TRUE(Prefs::SetString("Money", "5"));
        EXPECT_EQ(Prefs::GetString("Money"), "5");
        // Neither the failed open nor the write that followed it may touch the file, so whatever
        // it still holds can be recovered.
        if (wasFile) {
            EXPECT_EQ(ReadFile(path), before);
        }
    }
}

TEST_F(PrefsTest, RefusedWriteIsLoggedAndLeavesTheStoredValue) {
    const fs::path path = folder_ / std::string(Prefs::kFileName);
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetString("Money", "100");

    // Another process takes SQLite's WAL write lock (byte 120 of the -shm
    // file), as a second copy of the game in the middle of a save would.
    int ready[2];
    // The child uses the pipe to say whether it holds the lock, so the parent does not try its
    // write too early.
    ASSERT_EQ(pipe(ready), 0);
    // A separate process is needed because fcntl locks belong to a process: a lock taken here
    // would not conflict with this process's own connection.
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int shm = open((path.string() + "-shm").c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 120;
        lock.l_len = 1;
        // F_SETLK returns at once instead of waiting, so a lock that is already taken gives 'n'
        // and not a hang.
        const char answer = shm >= 0 && fcntl(shm, F_SETLK, &lock) == 0 ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        // Keeps the lock held until the parent kills the process. _exit is used so that the child
        // never returns into the test runner or runs the fixture's teardown.
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    close(ready[1]);

    CaptureSink log;
    const bool saved = Prefs::SetString("Money", "200");
    // The kill comes before the checks, so a failing one does not leave the child behind. Waiting
    // for it also ensures the lock is gone before the second write below.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_EQ(answer, 'y');

    EXPECT_FALSE(saved);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Prefs: cannot save to \"" + path.string() +
                                       "\": database is locked"});
    // The refused write left 100 in place, and the same open store accepts 200 once the lock is
    // free, without a reopen.
    EXPECT_EQ(Prefs::GetString("Money"), "100");
    EXPECT_TRUE(Prefs::SetString("Money", "200"));
    EXPECT_EQ(Prefs::GetString("Money"), "200");
}

TEST_F(PrefsTest, FailedReadIsToldFromAnAbsentKey) {
    using Status = Prefs::ReadStatus;
    const fs::path path = folder_ / std::string(Prefs::kFileName);
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetString("Money", "5000");
    // The output starts with leftover text so that the checks can tell a cleared value from one
    // that was not touched. Absent and Failed both leave it empty, so only the status separates
    // them.
    std::string value = "stale";
    EXPECT_EQ(Prefs::GetString("Money", value), Status::Found);
    EXPECT_EQ(value, "5000");
    EXPECT_EQ(Prefs::GetString("Pearl", value), Status::Absent);
    EXPECT_EQ(value, "");
    EXPECT_EQ(Prefs::FindKey("Money"), Status::Found);
    EXPECT_EQ(Prefs::FindKey("Pearl"), Status::Absent);

    testing_support::StoreLock lock(path);
    ASSERT_TRUE(lock.Held());
    CaptureSink log;
    value = "stale";
    EXPECT_EQ(Prefs::GetString("Money", value), Status::Failed);
    EXPECT_EQ(value, "");
    EXPECT_EQ(Prefs::FindKey("Money"), Status::Failed);
    const std::string refused = "Prefs: cannot read \"" + path.string() + "\": database is locked";
    // One message for the refused GetString and one for the refused FindKey.
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{refused, refused}));

    lock.Release();
    EXPECT_EQ(Prefs::GetString("Money", value), Status::Found);
    EXPECT_EQ(value, "5000");
}

TEST_F(PrefsTest, CommittedValuesSurviveTheProcessBeingKilled) {
    const fs::path path = folder_ / std::string(Prefs::kFileName);
    // Makes each value about 3 kB, so 700 commits write over 2 MB before the kill.
    const std::string padding(3000, 'p');
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With its own read end closed, the child gets an error or SIGPIPE on its next report if
        // the parent goes away, instead of filling the pipe and blocking.
        close(reports[0]);
        KeyValueStore store = KeyValueStore::Open(path);
        if (!store.IsPersistent()) _exit(1);
        for (int i = 0;; ++i) {
            if (!store.SetString("key" + std::to_string(i), std::to_string(i) + padding)) _exit(2);
            // Reported only after SetString has returned true, so an index read by the parent
            // stands for a commit that was already complete.
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent's copy of the write end has to go, or the reads below would never see end of file
    // once the child is dead.
    close(reports[1]);
    int committed = -1;
    int index = 0;
    while (committed < 700 && read(reports[0], &index, sizeof index) == sizeof index) {
        committed = index;
    }
    // SIGKILL cannot be caught, so the child's store is not closed and no destructor runs.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Whatever the child reported before it died was committed too.
    while (read(reports[0], &index, sizeof index) == sizeof index) committed = index;
    close(reports[0]);
    // Exit codes 1, 2 and 3 mean that the open, the save or the report failed in the child. Any of
    // them makes the test fail here instead of checking a shortened run.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);
    ASSERT_GE(committed, 700);

    ASSERT_TRUE(Prefs::Open(path));
    int missing = 0;
    // Indexes start at 0, so a last report of 700 stands for 701 values. They are counted instead
    // of checked one by one, so a loss gives a single message.
    for (int i = 0; i <= committed; ++i) {
        if (Prefs::GetString("key" + std::to_string(i)) != std::to_string(i) + padding) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << committed + 1 << " committed values";
}

}  // namespace
}  // namespace engine
