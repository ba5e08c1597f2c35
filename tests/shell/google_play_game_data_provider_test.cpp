/*
 * Exercises a provider that keeps a record both on the device and in the cloud, against a test
 * service that can be told to fail and that journals its calls. A test fills the two stores, makes
 * a connected provider, sends a request and runs frames until the callback is heard; then it
 * compares the answer, the log, both stores and the journal. Play time decides between two copies:
 * the one played longer is loaded, and a save must not replace a cloud copy played longer. Stores,
 * log and play time are shared state, so tests that loop over cases call Restart for each one.
 */
#include "shell/google_play_game_data_provider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud_journal.hpp"
#include "core/game_data.hpp"
#include "core/money_data.hpp"
#include "engine/app/startup_hooks.hpp"
#include "shell/main_data.hpp"

namespace shell_test {
namespace {

using engine::CloudOperation;
using engine::LogLevel;
using Ondravex::Data::GameData;
using Ondravex::Data::StoredText;
using std::chrono::hours;

// The helpers below turn a request with a callback into a plain return value, so that a test can
// read as a sequence of steps.
class ProviderTest : public CloudFixture {
protected:
    using Provider = std::shared_ptr<GooglePlayGameDataProvider>;

    StoredText LoadVia(const Provider& provider, const std::string& key) {
        // Empty means that no answer has come yet, which differs from an answer without text. The
        // limit on the wait turns a lost answer into a failed check instead of an endless loop,
        // and the default value lets the test go on.
        std::optional<StoredText> heard;
        provider->Load(key, [&](StoredText answer) { heard = std::move(answer); });
        EXPECT_TRUE(RunUntil([&] { return heard.has_value(); }, 20)) << "no answer to the load";
        return heard.value_or(StoredText{});
    }
    // Also fits a provider that answers inside the call, as an unconnected one does: the result is
    // then already there when the wait begins. False may come from a refused save as well as from
    // a missing answer, but the latter is reported separately.
    bool SaveVia(const Provider& provider, const std::string& key, const std::string& value) {
        std::optional<bool> heard;
        provider->Save(key, value, [&](bool saved) { heard = saved; });
        EXPECT_TRUE(RunUntil([&] { return heard.has_value(); }, 20)) << "no answer to the save";
        return heard.value_or(false);
    }
    bool HasVia(const Provider& provider, const std::string& key) {
        std::optional<bool> heard;
        provider->HasData(key, [&](bool present) { heard = present; });
        EXPECT_TRUE(RunUntil([&] { return heard.has_value(); }, 20)) << "no answer to the check";
        return heard.value_or(false);
    }
    // Lets the commits a load makes by itself finish.
    void Settle() { RunFrames(5); }
};

TEST_F(ProviderTest, NotConnectedOnADeviceEveryOperationWarnsOnceAndUsesTheLocalStore) {
    const auto provider = GooglePlayGameDataProvider::Create();
    PutLocal("Main1.0", R"({"FirstOpen":false})");
    // No frame is run in this test, so only answers given inside the calls can end up here.
    // std::to_string turns a bool into 1 or 0, hence "has 1".
    std::vector<std::string> heard;
    provider->HasData("Main1.0",
                      [&](bool present) { heard.push_back("has " + std::to_string(present)); });
    provider->Load("Main1.0", [&](StoredText answer) {
        heard.push_back("load " + answer.text.value_or("null"));
    });
    provider->Save("Money", R"({"Count":5})",
                   [&](bool saved) { heard.push_back("save " + std::to_string(saved)); });
    provider->DeleteData(
        "Main1.0", [&](bool deleted) { heard.push_back("delete " + std::to_string(deleted)); });
    provider->DeleteAll([&](bool cleared) { heard.push_back("clear " + std::to_string(cleared)); });
    // Each answered inside its call, in order, from the device's store.
    EXPECT_EQ(heard, (std::vector<std::string>{"has 1", R"(load {"FirstOpen":false})", "save 1",
                                               "delete 1", "clear 1"}));
    // Five operations give five equal warnings: one for each call, not one for each provider.
    EXPECT_EQ(
        log.Messages(LogLevel::Warning),
        std::vector<std::string>(5, std::string(GooglePlayGameDataProvider::kNotConnectedWarning)));
    // Without a connection the clear empties the device's store, so the Money saved just before is
    // gone. A connected DeleteAll leaves the local copies alone.
    EXPECT_EQ(Local("Money"), std::nullopt);
    EXPECT_TRUE(cloud->journal.empty());
}

TEST_F(ProviderTest, InsideTheEditorAConnectedProviderUsesTheLocalStoreWithoutWarning) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    const auto provider = Connected();
    EXPECT_TRUE(provider->ShouldAutoLoad());
    EXPECT_TRUE(SaveVia(provider, "Money", R"({"Count":5})"));
    EXPECT_EQ(LoadVia(provider, "Money").text, R"({"Count":5})");
    // The provider is connected, so only the empty journal proves that the editor run stayed away
    // from the cloud. No warning is due, because the local store is the intended one there.
    EXPECT_TRUE(cloud->journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The same provider now answers differently, so the platform is consulted at the call and not
    // fixed when the provider is made.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_FALSE(provider->ShouldAutoLoad());
    EXPECT_EQ(provider->Name(), "Google Play Games");
}

TEST_F(ProviderTest, StartUpHookInstallsAnUnconnectedProviderOnPhonesOnly) {
    struct Case {
        engine::RuntimePlatform platform;
        bool installed;
    };
    for (const Case& c :
         {Case{engine::RuntimePlatform::Android, true}, Case{engine::RuntimePlatform::IPhone, true},
          Case{engine::RuntimePlatform::Desktop, false},
          Case{engine::RuntimePlatform::Editor, false}}) {
        SCOPED_TRACE(engine::ToString(c.platform));
        // The main provider is static. Without a restart, the one installed for a phone could
        // still be found when Desktop is checked.
        Restart();
        engine::Application::SetPlatform(c.platform);
        GooglePlayGameDataProvider::AssignAsMainProvider();
        // The pointer form of dynamic_cast gives null both for no provider and for one of another
        // type, so one test covers the two.
        auto* installed = dynamic_cast<GooglePlayGameDataProvider*>(GameData::DataProvider().get());
        EXPECT_EQ(installed != nullptr, c.installed);
        if (installed != nullptr) {
            EXPECT_FALSE(installed->ConnectedToGooglePlay);
        }
    }
}

// Each failure of the service is logged with its own text and answered with
// what keeps the player's progress: never "no data" where data may exist.
TEST_F(ProviderTest, EveryFailedRequestLogsItsTextAndAnswersWithoutLosingData) {
    struct Case {
        // Also steers the test: its first word selects the request in the loop below. A new case
        // must begin with check, load, save or clear; any other name runs a deletion.
        std::string name;
        CloudOperation failing;
        bool localCopy;
        std::string expectedAnswer;
        std::string expectedError;
    };
    // The check has no local copy because one would be answered without a listing, so the failure
    // would not be met. A failed load falls back to the local copy if there is one and otherwise
    // reports readFailed, which keeps a caller from taking the record for a new one.
    const Case cases[] = {
        {"check, listing fails", CloudOperation::List, false, "has 1",
         "Failed to fetch saved games for existence check."},
        {"load, open fails, no local copy", CloudOperation::Open, false, "load failed",
         "Failed to open saved game to load."},
        {"load, open fails, local copy", CloudOperation::Open, true, "load local",
         "Failed to open saved game to load."},
        {"load, read fails, no local copy", CloudOperation::Read, false, "load failed",
         "Failed to load game data."},
        {"save, open fails", CloudOperation::Open, true, "save 0",
         "Failed to open saved game to save."},
        {"save, commit fails", CloudOperation::Commit, true, "save 0", "Failed to save game data."},
        {"clear, listing fails", CloudOperation::List, true, "clear 0",
         "Failed to fetch saved games for deletion."},
        {"delete, open fails", CloudOperation::Open, true, "delete 0",
         "Failed to open saved game to delete."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The cloud copy was played 5 hours against 1 hour locally, so a load cannot settle for
        // the local copy before it has asked the cloud.
        PutCloud("Money", R"({"Count":9})", hours(5));
        if (c.localCopy) PutLocal("Money", R"({"Count":7})", hours(1));
        // This device has played longest, so only the failure can stop a save.
        PlayTime::Reach(hours(6));
        const auto provider = Connected();
        log.Clear();
        // Armed only after the provider is connected and the log is cleared, so the one error
        // compared below comes from the request itself.
        Service().FailAlways(c.failing);
        std::optional<std::string> heard;
        if (c.name.starts_with("check")) {
            provider->HasData("Money",
                              [&](bool present) { heard = "has " + std::to_string(present); });
        } else if (c.name.starts_with("load")) {
            provider->Load("Money", [&](StoredText answer) {
                // readFailed is looked at first, since an answer without text would otherwise read
                // "load null", the same as a record that does not exist.
                heard = answer.readFailed                 ? "load failed"
                        : answer.text == R"({"Count":7})" ? "load local"
                                                          : "load " + answer.text.value_or("null");
            });
        } else if (c.name.starts_with("save")) {
            provider->Save("Money", R"({"Count":8})",
                           [&](bool saved) { heard = "save " + std::to_string(saved); });
        } else if (c.name.starts_with("clear")) {
            provider->DeleteAll([&](bool cleared) { heard = "clear " + std::to_string(cleared); });
        } else {
            provider->DeleteData(
                "Money", [&](bool deleted) { heard = "delete " + std::to_string(deleted); });
        }
        // No frame has run since the request. A connected provider answers later even when it
        // fails, while an unconnected one answers inside the call.
        EXPECT_FALSE(heard.has_value()) << "answered inside the request";
        ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }, 20));
        EXPECT_EQ(*heard, c.expectedAnswer);
        // Comparing the whole list also shows that one failure does not set off further errors.
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{c.expectedError});
        Service().FailAlways(c.failing, false);
        // The cloud copy is never lost; a save still leaves its text on the device.
        EXPECT_EQ(Cloud("Money"), (CloudCopy{R"({"Count":9})", hours(5)}));
        if (c.name.starts_with("save")) {
            EXPECT_EQ(Local("Money"), R"({"Count":8})");
        }
    }
}

// Which copy a connected load takes, and what the cloud holds afterwards.
TEST_F(ProviderTest, ConflictsAreResolvedByTheLongerPlayTimeAndNoProgressIsLost) {
    // Two save times 15 years of 365 days apart. They are there to show that the save time does
    // not decide: the newer but shorter cloud copy loses, and the older but longer one wins.
    const auto later = std::chrono::system_clock::time_point(hours(24 * 365 * 45));
    const auto earlier = std::chrono::system_clock::time_point(hours(24 * 365 * 30));
    struct Side {
        std::string text;
        std::optional<milliseconds> played;  // locally: none for a copy without one
        std::chrono::system_clock::time_point saved{};
    };
    struct Case {
        std::string name;
        // A local copy without a play time loses to a cloud copy played 2 hours. Against one
        // played 0 it wins, and is committed with the play time the device has reached by then.
        std::optional<Side> local;
        std::optional<Side> cloud;
        std::optional<std::string> loaded;
        // A cloud copy that was played longer but is no readable record is left as it is: the
        // local text is loaded, and nothing is committed over it.
        std::optional<CloudCopy> cloudAfter;
        std::vector<std::string> calls;
        // Committed with the play time reached by then, which the test does not fix.
        bool playedUntilNow = false;
    };
    // The two counts differ so that a loaded text tells its source: 1 is the device, 2 is the
    // cloud.
    const std::string L = R"({"Count":1})";
    const std::string C = R"({"Count":2})";
    // Opening a saved game already gives its play time, so the content is read only where the
    // cloud may win. Local 3 hours against 2: open, then commit the local text. Local 1 against 2:
    // open, then read. With 2 against 2, opening is enough: the local text is used and the cloud
    // stays as it was.
    const Case cases[] = {
        {"only local",
         Side{L, hours(1)},
         std::nullopt,
         L,
         CloudCopy{L, hours(1)},
         {"open Money", "commit Money"}},
        {"only cloud",
         std::nullopt,
         Side{C, hours(2), earlier},
         C,
         CloudCopy{C, hours(2)},
         {"open Money", "read Money"}},
        {"neither", std::nullopt, std::nullopt, std::nullopt, std::nullopt, {"open Money"}},
        {"local played longer",
         Side{L, hours(3)},
         Side{C, hours(2), earlier},
         L,
         CloudCopy{L, hours(3)},
         {"open Money", "commit Money"}},
        {"cloud played longer",
         Side{L, hours(1)},
         Side{C, hours(2), earlier},
         C,
         CloudCopy{C, hours(2)},
         {"open Money", "read Money"}},
        {"equal play time",
         Side{L, hours(2)},
         Side{C, hours(2), earlier},
         L,
         CloudCopy{C, hours(2)},
         {"open Money"}},
        {"cloud newer but shorter",
         Side{L, hours(3)},
         Side{C, hours(2), later},
         L,
         CloudCopy{L, hours(3)},
         {"open Money", "commit Money"}},
        {"cloud older but longer",
         Side{L, hours(1)},
         Side{C, hours(2), earlier},
         C,
         CloudCopy{C, hours(2)},
         {"open Money", "read Money"}},
        {"local copy without play time, cloud played",
         Side{L, std::nullopt},
         Side{C, hours(2), earlier},
         C,
         CloudCopy{C, hours(2)},
         {"open Money", "read Money"}},
        {"local copy without play time, cloud never played",
         Side{L, std::nullopt},
         Side{C, milliseconds(0), earlier},
         L,
         CloudCopy{L, milliseconds(0)},
         {"open Money", "commit Money"},
         true},
        {"cloud copy played longer but no record",
         Side{L, hours(1)},
         Side{"not json", hours(2), earlier},
         L,
         CloudCopy{"not json", hours(2)},
         {"open Money", "read Money"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.local) PutLocal("Money", c.local->text, c.local->played);
        // The play time is dereferenced, so every cloud side in the table has to give one. The
        // save time of a local side is not used.
        if (c.cloud) PutCloud("Money", c.cloud->text, *c.cloud->played, c.cloud->saved);
        const auto provider = Connected();
        cloud->journal.clear();
        const StoredText answer = LoadVia(provider, "Money");
        // A load that finds the local copy ahead sends it up by itself. Without these frames the
        // journal could still lack the commit and the cloud could hold the old text.
        Settle();
        EXPECT_FALSE(answer.readFailed);
        EXPECT_EQ(answer.text, c.loaded);
        EXPECT_EQ(cloud->journal, c.calls);
        std::optional<CloudCopy> after = Cloud("Money");
        // The committed time depends on how long the test has run, so only its range is checked:
        // above 0 and at most the current total. It is then set to 0 to match the table, which
        // leaves the text for the comparison below.
        if (c.playedUntilNow && after) {
            EXPECT_GT(after->played, milliseconds(0));
            EXPECT_LE(after->played, PlayTime::Total());
            after->played = milliseconds(0);
        }
        EXPECT_EQ(after, c.cloudAfter);
        // The local copy is only ever replaced by a save.
        EXPECT_EQ(Local("Money"), c.local ? std::optional(c.local->text) : std::nullopt);
        // What was loaded was played at least this long, so later saves claim no less.
        if (c.loaded == C) {
            EXPECT_GE(PlayTime::Total(), hours(2));
        }
    }
}

TEST_F(ProviderTest, ConnectedCheckCountsALocalCopyOrAListedSavedGame) {
    PutLocal("Main1.0", "{}", hours(1));
    PutCloud("Money", "{}", hours(1));
    const auto provider = Connected();
    EXPECT_TRUE(HasVia(provider, "Main1.0"));
    EXPECT_TRUE(HasVia(provider, "Money"));
    EXPECT_FALSE(HasVia(provider, "Quest1.0"));
    // A local copy needs no listing; the load that follows asks the cloud.
    EXPECT_EQ(cloud->journal, (std::vector<std::string>{"list", "list"}));

    // Three answers are possible: true, false, and empty when the cloud could not be asked.
    std::vector<std::optional<bool>> heard;
    const auto note = [&](std::optional<bool> found) { heard.push_back(found); };
    // Main1.0 exists only on the device, so this answer is false: unlike HasData, the call looks
    // at the cloud alone. In the next call one listed key, Money, is enough for true.
    provider->HasCloudData({"Main1.0", "Quest1.0"}, note);
    provider->HasCloudData({"Quest1.0", "Money"}, note);
    RunFrames(2);
    // Set after the first two listings have run, so that the single failure hits the third.
    Service().FailOnce(CloudOperation::List);
    provider->HasCloudData({"Money"}, note);
    RunFrames(2);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], false);
    EXPECT_EQ(heard[1], true);
    EXPECT_EQ(heard[2], std::nullopt);
    GooglePlayGameDataProvider::Create()->HasCloudData({"Money"}, note);
    EXPECT_EQ(heard.back(), std::nullopt) << "an unconnected provider cannot tell";
}

TEST_F(ProviderTest, SaveWritesThePlayTimeLocallyAndIntoTheCloudMetadata) {
    RunFor(2.0f);
    const auto provider = Connected();
    ASSERT_TRUE(SaveVia(provider, "Money", R"({"Count":3})"));
    // Read after the save, which makes it an upper limit for the time stored by the save. The
    // lower limit comes from the 2 seconds run at the start.
    const milliseconds played = PlayTime::Total();
    ASSERT_GE(played, milliseconds(2000));
    const std::optional<CloudCopy> stored = Cloud("Money");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->text, R"({"Count":3})");
    EXPECT_GE(stored->played, milliseconds(2000));
    EXPECT_LE(stored->played, played);
    EXPECT_EQ(Local("Money"), R"({"Count":3})");
    // The cloud metadata, the copy on the device and the overall total all get the same play time.
    // The next load then finds a tie and has no need to read or commit.
    EXPECT_EQ(Local("Money.playtime"), PlayTime::ToText(stored->played));
    EXPECT_EQ(Local(std::string(PlayTime::kKey)), PlayTime::ToText(stored->played));
    EXPECT_EQ(cloud->journal, (std::vector<std::string>{"open Money", "commit Money"}));
}

TEST_F(ProviderTest, PlayTimeContinuesFromTheStoredTotalAndNeverFallsBelowALoadedCopy) {
    // The total builds on the stored value: 60000 plus one second of running gives at least 61000
    // and stays below 62000.
    engine::Prefs::SetString(PlayTime::kKey, "60000");
    RunFor(1.0f);
    EXPECT_GE(PlayTime::Total(), milliseconds(61000));
    EXPECT_LT(PlayTime::Total(), milliseconds(62000));
    PlayTime::Reach(hours(3));
    EXPECT_GE(PlayTime::Total(), hours(3));
    // Reach only ever raises the total, so asking for 1 hour after 3 hours changes nothing.
    // Otherwise loading an older copy would let later saves claim too little.
    PlayTime::Reach(hours(1));
    EXPECT_GE(PlayTime::Total(), hours(3));
    // Empty, negative, partly numeric and non-numeric texts give no play time at all rather than 0
    // or the digits that could be read.
    for (const char* bad : {"", "-5", "12x", "x"})
        EXPECT_EQ(PlayTime::FromText(bad), std::nullopt) << bad;
    EXPECT_EQ(PlayTime::FromText("1500"), milliseconds(1500));
}

TEST_F(ProviderTest, KeyWhoseCloudCopyCouldNotBeReadIsNeverCommittedOver) {
    PutLocal("Money", R"({"Count":1})", hours(1));
    PutCloud("Money", R"({"Count":2})", hours(5));
    const auto provider = Connected();
    // The cloud copy is the longer one, so the load has to read it. That fails once, the local
    // text is answered instead, and the key is remembered as unread.
    Service().FailOnce(CloudOperation::Read);
    EXPECT_EQ(LoadVia(provider, "Money").text, R"({"Count":1})");
    cloud->journal.clear();
    log.Clear();
    EXPECT_FALSE(SaveVia(provider, "Money", R"({"Count":3})"));
    // The save is turned down before the cloud is even opened. The text is still kept on the
    // device, and a warning tells of it.
    EXPECT_TRUE(cloud->journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Local("Money"), R"({"Count":3})");
    EXPECT_EQ(Cloud("Money"), (CloudCopy{R"({"Count":2})", hours(5)}));
    // Once a load reads it, the key is saved as any other.
    EXPECT_EQ(LoadVia(provider, "Money").text, R"({"Count":2})");
    // Lifts the device above the 5 hours of the cloud copy, so the rule about longer play time
    // cannot be what stops this save.
    PlayTime::Reach(hours(6));
    EXPECT_TRUE(SaveVia(provider, "Money", R"({"Count":4})"));
    EXPECT_EQ(Cloud("Money")->text, R"({"Count":4})");
}

TEST_F(ProviderTest, SaveNeverReplacesACloudCopyPlayedLonger) {
    PutCloud("Money", R"({"Count":2})", hours(5));
    const auto provider = Connected();
    // False says that the cloud was not updated, not that the text is lost: it is on the device.
    // The play time seen on opening, 5 hours against almost none here, is enough to stop before a
    // commit.
    EXPECT_FALSE(SaveVia(provider, "Money", R"({"Count":3})"));
    EXPECT_EQ(Cloud("Money"), (CloudCopy{R"({"Count":2})", hours(5)}));
    EXPECT_EQ(Local("Money"), R"({"Count":3})");
    EXPECT_EQ(cloud->journal, (std::vector<std::string>{"open Money"}));
}

TEST_F(ProviderTest, UnreadableSideCopyStaysOnTheDevice) {
    const auto provider = Connected();
    // The suffix marks text that could not be read as a record. The provider keeps such a key
    // local even when connected and stores no play time for it, since it is never compared with a
    // cloud copy.
    const std::string side = "Money" + std::string(Ondravex::Data::BaseData::kCorruptSuffix);
    EXPECT_TRUE(SaveVia(provider, side, "garbage"));
    EXPECT_EQ(Local(side), "garbage");
    EXPECT_EQ(Local(side + ".playtime"), std::nullopt);
    EXPECT_TRUE(cloud->journal.empty());
}

TEST_F(ProviderTest, DeletionRemovesTheCloudCopiesAndLeavesTheLocalOnes) {
    PutLocal("Money", R"({"Count":1})", hours(1));
    PutCloud("Money", R"({"Count":1})", hours(1));
    PutCloud("Main1.0", "{}", hours(1));
    const auto provider = Connected();
    std::optional<bool> deleted;
    provider->DeleteData("Main1.0", [&](bool answer) { deleted = answer; });
    // The single deletion is finished before the clear starts, so each answer belongs to one
    // request.
    ASSERT_TRUE(RunUntil([&] { return deleted.has_value(); }, 20));
    EXPECT_TRUE(*deleted);
    std::optional<bool> cleared;
    provider->DeleteAll([&](bool answer) { cleared = answer; });
    ASSERT_TRUE(RunUntil([&] { return cleared.has_value(); }, 20));
    EXPECT_TRUE(*cleared);
    RunFrames(3);
    EXPECT_EQ(Cloud("Main1.0"), std::nullopt);
    EXPECT_EQ(Cloud("Money"), std::nullopt);
    // This copy is now the only one, and a connected load would send it up again, as the "only
    // local" conflict case shows.
    EXPECT_EQ(Local("Money"), R"({"Count":1})");
}

// A save-all whose connection drops midway, then the next start: every
// record's latest text is what loads, and the cloud catches up.
TEST_F(ProviderTest, CommitFailingMidwayLosesNothingOnTheNextStart) {
    GameData::DataProvider() = Connected();
    auto records = GameData::GetNewInstance(true);
    records->GetData<MainData>().FirstCutsceneCompleted = true;
    records->GetData<Ondravex::Currency::MoneyData>().Count = 777;
    std::optional<bool> allSaved;
    // The first record's commit fails; the others go through.
    Service().FailOnce(CloudOperation::Commit);
    records->SaveAllData([&](bool saved) { allSaved = saved; });
    // The limit is higher than for a single request, because each record in the set needs its own
    // open and commit.
    ASSERT_TRUE(RunUntil([&] { return allSaved.has_value(); }, 50));
    // One failed record makes the whole answer false, although the saving goes on with the others.
    EXPECT_FALSE(*allSaved);
    const std::string first(records->GetDatas().front()->Key());
    EXPECT_EQ(Cloud(first), std::nullopt);
    // The text was put on the device despite the failed commit. The next start depends on this, as
    // the cloud has nothing for the record.
    EXPECT_EQ(Local(first), records->GetDatas().front()->ToJson());

    // A new provider and a new record set play the part of the next start, while both stores keep
    // what the failed run left in them.
    GameData::DataProvider() = Connected();
    auto next = GameData::GetNewInstance(true);
    bool loaded = false;
    next->LoadAllData([&] { loaded = true; });
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 50));
    Settle();
    EXPECT_TRUE(next->GetData<MainData>().FirstCutsceneCompleted);
    EXPECT_EQ(next->GetData<Ondravex::Currency::MoneyData>().Count, 777u);
    for (const auto& record : next->GetDatas()) {
        SCOPED_TRACE(std::string(record->Key()));
        const std::optional<CloudCopy> copy = Cloud(std::string(record->Key()));
        // The record that failed before has a cloud copy now, because its load found only the
        // local one and committed it. Settle gave that commit the frames it needs.
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->text, record->ToJson());
    }
}

TEST_F(ProviderTest, GuestProgressReachesTheCloudOnceSignedIn) {
    PutCloud("Money", R"({"Count":10,"Initialized":true})", hours(1));
    // Brings the device level with the cloud's 1 hour. The 2 seconds run next put the guest ahead,
    // so the guest's copy wins after signing in.
    PlayTime::Reach(hours(1));
    RunFor(2.0f);
    // Played as a guest: the provider is not connected.
    const auto guest = GooglePlayGameDataProvider::Create();
    // Even without a connection the local copy is stored with its play time. Without one it would
    // count as never played and lose to the cloud's 10.
    EXPECT_TRUE(SaveVia(guest, "Money", R"({"Count":50,"Initialized":true})"));
    EXPECT_EQ(Cloud("Money")->text, R"({"Count":10,"Initialized":true})");

    const auto signedIn = Connected();
    EXPECT_EQ(LoadVia(signedIn, "Money").text, R"({"Count":50,"Initialized":true})");
    Settle();
    const std::optional<CloudCopy> copy = Cloud("Money");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->text, R"({"Count":50,"Initialized":true})");
    EXPECT_GT(copy->played, hours(1));
}

TEST_F(ProviderTest, ReplacedProviderStillAnswersWhatItWasAsked) {
    PutCloud("Money", R"({"Count":2})", hours(1));
    std::optional<StoredText> heard;
    {
        // The test's pointer goes away before any frame has run, so the pending request itself
        // must keep alive what it needs to answer. The result is stored outside the block because
        // the callback writes to it later.
        auto provider = Connected();
        provider->Load("Money", [&](StoredText answer) { heard = std::move(answer); });
    }
    ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }, 20));
    EXPECT_EQ(heard->text, R"({"Count":2})");
}

}  // namespace
}  // namespace shell_test
