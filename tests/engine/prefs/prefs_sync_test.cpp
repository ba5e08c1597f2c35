/*
 * Checks when saved preferences are flushed to disk: on request, at the end of a frame at most
 * once per second, and when the application quits or loses focus. `LogFlushCounter` registers
 * itself as SQLite's default file layer, so each sync of a write-ahead log passes through it and
 * is counted, or refused on request. The fixture opens the store after the counter exists, drives
 * time through `At`, and closes the store before the counter goes away. Tests then compare the
 * count before and after an action.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/object/game_object.hpp"
#include "engine/prefs/key_value_store.hpp"
#include "engine/prefs/prefs.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stands between SQLite and the system's files while it lives, counting the
// flushes SQLite asks of a write-ahead log, and failing them on request.
class LogFlushCounter {
public:
    // Starts as a copy of the default file layer, so whatever is not replaced here behaves as
    // before. Registering it as the default lets code that names no layer use it. `real_` is
    // declared before `vfs_` and so is ready when it is copied.
    LogFlushCounter() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        // SQLite calls plain functions with no pointer back to this object, so they find it
        // through this static; only one counter may live at a time.
        instance_ = this;
        vfs_.zName = "prefs-test-log-flush-counter";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // SQLite keeps the address of `vfs_`, so the object may not be copied elsewhere.
    LogFlushCounter(const LogFlushCounter&) = delete;
    LogFlushCounter& operator=(const LogFlushCounter&) = delete;
    // Files opened through this layer must be closed by now.
    ~LogFlushCounter() {
        sqlite3_vfs_unregister(&vfs_);
        instance_ = nullptr;
    }

    int flushes = 0;
    // While set, a log flush is still counted, but reports an I/O error and does not reach the
    // real file.
    bool fail = false;

private:
    // SQLite allocates szOsFile bytes per file: ours, then the real file's.
    struct File {
        // Has to come first, because SQLite handles the whole block through a pointer to this
        // member.
        sqlite3_file base;
        sqlite3_file* real;
        bool isLog;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Sync(sqlite3_file* file, int flags) {
        // Only the log is counted; flushes of the database file pass straight on.
        if (reinterpret_cast<File*>(file)->isLog && instance_ != nullptr) {
            ++instance_->flushes;
            if (instance_->fail) return SQLITE_IOERR_FSYNC;
        }
        return Real(file)->pMethods->xSync(Real(file), flags);
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* ours = reinterpret_cast<File*>(file);
        // The real file's state starts right behind ours, in the extra bytes asked for by
        // `szOsFile`.
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        ours->isLog = (flags & SQLITE_OPEN_WAL) != 0;
        sqlite3_vfs* real = instance_->real_;
        const int rc = real->xOpen(real, name, ours->real, flags, outFlags);
        // SQLite calls `xClose` whenever the methods are set, even if opening failed, so ours are
        // set exactly when the real layer set its own.
        ours->base.pMethods = ours->real->pMethods != nullptr ? &kMethods : nullptr;
        return rc;
    }

    // Everything except `xSync` is handed on unchanged. Version 3 tells SQLite that the
    // shared-memory and memory-mapping entries are there; a write-ahead log normally needs the
    // former.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), data, n, at);
        },
        [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xWrite(Real(f), data, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        },
        &Sync,
        [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        },
        [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); },
        [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); },
        [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), at, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 at, void* page) {
            return Real(f)->pMethods->xUnfetch(Real(f), at, page);
        },
    };

    static inline LogFlushCounter* instance_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

// Saves when the application quits or its focus changes, as the game's savers do.
class SavesOnLeaving : public Behaviour {
public:
    // Saving inside the callback means the change appears while the application is already
    // leaving, so a flush made before the callbacks would miss it.
    void OnApplicationQuit() override { Prefs::SetString("Quit", "saved"); }
    void OnApplicationFocus(bool hasFocus) override {
        Prefs::SetString("Focus", hasFocus ? "gained" : "lost");
    }
};

// A file store in a folder of its own, on a clock the test moves, with the log
// flushes counted from the moment it is open.
class PrefsSyncTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // `mkdtemp` writes the unique name over the X's in place, which is why the pattern is a
        // string that can be changed.
        std::string pattern = (fs::temp_directory_path() / "prefs-sync-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Prefs::SetSyncClock([this] { return now_; });
        ASSERT_TRUE(Prefs::Open(Path()));
        // Opening the store may flush the log itself; the tests count from here.
        counter_.flushes = 0;
    }
    // The store closes before the counter stops standing in for the files.
    void TearDown() override {
        Prefs::Close();
        std::error_code ec;
        // The error code form does not throw if the folder cannot be removed.
        fs::remove_all(folder_, ec);
    }

    fs::path Path() const { return folder_ / std::string(Prefs::kFileName); }
    // Sets the time rather than adding to it, in seconds from the clock's zero, where `now_`
    // starts.
    void At(double seconds) {
        now_ = Prefs::SyncClock::time_point(std::chrono::duration_cast<Prefs::SyncClock::duration>(
            std::chrono::duration<double>(seconds)));
    }

    // A member, so it is registered before `SetUp` opens the store and outlives the closing in
    // `TearDown`.
    LogFlushCounter counter_;
    Prefs::SyncClock::time_point now_{};
    fs::path folder_;
};

TEST_F(PrefsSyncTest, ChangesLeaveTheLogToFlushAndReadsDoNot) {
    struct Case {
        const char* name;
        std::function<void()> run;
        bool unsynced;
    };
    // The cases run in order on one store. By the third the key is already gone, yet deleting
    // everything still counts as a change.
    const Case cases[] = {
        {"save", [] { Prefs::SetString("Money", "5"); }, true},
        {"delete a key", [] { Prefs::DeleteKey("Money"); }, true},
        {"delete everything", [] { Prefs::DeleteAll(); }, true},
        {"has key", [] { Prefs::HasKey("Money"); }, false},
        {"read", [] { Prefs::GetString("Money"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with nothing pending, so what is pending afterwards comes from its own
        // action.
        ASSERT_TRUE(Prefs::SyncLog());
        ASSERT_FALSE(Prefs::HasUnsyncedChanges());
        const int before = counter_.flushes;
        c.run();
        EXPECT_EQ(Prefs::HasUnsyncedChanges(), c.unsynced);
        EXPECT_EQ(counter_.flushes, before) << "a change flushed the log on the game thread";
        EXPECT_TRUE(Prefs::SyncLog());
        EXPECT_FALSE(Prefs::HasUnsyncedChanges());
        // `SyncLog` also succeeds with nothing pending, but then does not touch the disk.
        EXPECT_EQ(counter_.flushes, before + (c.unsynced ? 1 : 0));
    }
}

TEST_F(PrefsSyncTest, StoresThatCannotLoseACommitAreNeverUnsynced) {
    struct Case {
        const char* name;
        KeyValueStore (*open)(const fs::path& path);
        // Flushes of the log each save makes itself.
        int flushesPerSave;
    };
    // A store in memory has no log to flush, and a full one flushes within each save, so after
    // three saves the counts are 0 and 3 and neither leaves anything pending.
    const Case cases[] = {
        {"in memory", [](const fs::path&) { return KeyValueStore(); }, 0},
        {"full",
         [](const fs::path& path) { return KeyValueStore::Open(path, KeyValueStore::Sync::Full); },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore store = c.open(folder_ / (std::string(c.name) + ".sqlite3"));
        // Drops whatever opening the file cost, leaving just the flushes made by the saves.
        counter_.flushes = 0;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.SetString("Money", std::to_string(i)));
        EXPECT_FALSE(store.HasUnsyncedChanges());
        EXPECT_EQ(counter_.flushes, 3 * c.flushesPerSave);
        EXPECT_TRUE(store.SyncLog());
        // The explicit flush adds nothing to the count.
        EXPECT_EQ(counter_.flushes, 3 * c.flushesPerSave);
    }
}

TEST_F(PrefsSyncTest, EndOfFrameFlushesPendingChangesAtMostOncePerSecond) {
    struct Step {
        double at;
        bool save;
        int flushes;  // so far, after this frame
    };
    // The second runs from the last flush, not from the last change. After the flush at 5.0,
    // changes at 5.2 and 5.999 wait; at 6.0 exactly one second has passed and a flush goes out.
    // The change at 6.5 then waits for 7.0, a frame that saves nothing.
    const Step steps[] = {
        {0.0, false, 0},  // nothing saved, nothing flushed
        {0.1, true, 1},   // the first change since opening goes at once
        {0.5, true, 1},  {0.9, true, 1},   {1.1, false, 2},  // a second after the last flush,
                                                             // though this frame saved nothing
        {1.5, false, 2}, {3.0, false, 2},  {5.0, true, 3},   // a change after a quiet spell goes at
                                                             // once
        {5.2, true, 3},  {5.999, true, 3}, {6.0, true, 4},  {6.5, true, 4},
        {7.0, false, 5}, {9.0, false, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        At(s.at);
        // Saved before the frame runs, so the end of that same frame already sees the change.
        if (s.save) {
            ASSERT_TRUE(Prefs::SetString("Clock", std::to_string(s.at)));
        }
        RunFrames(1);
        EXPECT_EQ(counter_.flushes, s.flushes);
    }
    EXPECT_FALSE(Prefs::HasUnsyncedChanges());
}

// `prepare` runs before counting begins; `flushes` covers what `leave` alone causes.
struct LeaveCase {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> leave;
    int flushes;
};

TEST_F(PrefsSyncTest, QuitAndFocusLossFlushWhatTheirCallbacksSaved) {
    const LeaveCase cases[] = {
        {"quit", [] {}, [] { Application::Quit(); }, 1},
        {"focus lost", [] {}, [] { Application::SetFocus(false); }, 1},
        // Coming back leaves the flush to the end of the frame.
        {"focus regained", [] { Application::SetFocus(false); },
         [] { Application::SetFocus(true); }, 0},
    };
    GameObject::Create("saver").AddComponent<SavesOnLeaving>();
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has quit the application or changed its focus, so each one begins from a
        // fresh, playing state.
        Application::Reset();
        Application::SetPlaying(true);
        c.prepare();
        // Just after a flush, so the end of a frame would not flush again yet.
        Prefs::SetString("Money", "5");
        // Clears the saves made so far, including any from `prepare`, so a flush during `leave`
        // can only be for what the callbacks save.
        ASSERT_TRUE(Prefs::SyncLog());
        const int before = counter_.flushes;
        c.leave();
        EXPECT_EQ(counter_.flushes - before, c.flushes);
        // Where leaving does not flush, the change saved by the callback must still be pending and
        // not lost.
        EXPECT_EQ(Prefs::HasUnsyncedChanges(), c.flushes == 0);
    }
    EXPECT_EQ(Prefs::GetString("Quit"), "saved");
    // The last case regains the focus, so its value replaces the earlier "lost".
    EXPECT_EQ(Prefs::GetString("Focus"), "gained");
}

TEST_F(PrefsSyncTest, LeavingWithNothingSavedFlushesNothing) {
    const LeaveCase cases[] = {
        {"quit", [] {}, [] { Application::Quit(); }, 0},
        {"focus lost", [] {}, [] { Application::SetFocus(false); }, 0},
    };
    // There is no saver in this scene, so after this flush nothing is pending when the application
    // leaves.
    Prefs::SetString("Money", "5");
    ASSERT_TRUE(Prefs::SyncLog());
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        Application::SetPlaying(true);
        const int before = counter_.flushes;
        c.leave();
        EXPECT_EQ(counter_.flushes - before, c.flushes);
    }
}

TEST_F(PrefsSyncTest, RefusedFlushIsLoggedAndAskedAgainAfterTheNextChange) {
    Prefs::SetString("Money", "5");
    counter_.fail = true;
    // Counted as the first flush although it fails, which is why the count below stands at 1.
    EXPECT_FALSE(Prefs::SyncLog());
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Prefs: cannot flush \"" + Path().string() +
                                       "\": disk I/O error"});
    // Not every frame after: a dead disk would fill the log.
    counter_.fail = false;
    // Well over a second later, so the once-per-second limit is not what keeps the frames from
    // trying again.
    At(5);
    RunFrames(3);
    EXPECT_EQ(counter_.flushes, 1);

    Prefs::SetString("Money", "6");
    // The new change makes the store ask again, and the flush that now succeeds covers the earlier
    // save too.
    RunFrames(1);
    EXPECT_EQ(counter_.flushes, 2);
    EXPECT_FALSE(Prefs::HasUnsyncedChanges());
    // Still the one message from the refused flush.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
