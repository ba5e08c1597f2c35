/*
 * Checks how a record moves between its fields, its JSON text and a key-value store, and what it
 * does when the store has nothing, holds damaged text or cannot be read. Load asks a provider for
 * the text under the record's key, then fills the fields, runs OnNoData or leaves the values
 * alone, and calls back last. RecordTest points the shared GameData provider at the local store
 * before a test body runs, while tests that need refusals or late answers use a ScriptedProvider.
 * The last fixture puts the store in a real file that can be locked.
 */
#include "core/base_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "core/money.hpp"
#include "core/money_data.hpp"
#include "core/ondravex_localizer.hpp"
#include "engine/prefs/prefs.hpp"
#include "quest/quest_data.hpp"
#include "scripted_provider.hpp"
#include "support/engine_test.hpp"
#include "support/store_lock.hpp"

namespace core_test {

// A small record that counts its OnNoData runs, so a test can tell a load that found no data from
// one that found text or failed.
class TallyData final : public Ondravex::Data::JsonRecord<TallyData> {
public:
    std::string_view Key() const override { return "Tally1.0"; }
    std::string Name() const override { return "Tally"; }
    void OnNoData() override {
        ++noDataRuns;
        // Copies the base class flag as it stands during the hook, to show whether it is set
        // before or after.
        flagWhileFillingIn = noDataInitialized;
        Fish = 3;
    }

    int Fish = 0;
    std::string Note = "fresh";
    int noDataRuns = 0;
    // Starts as true so that a false value later proves the hook ran and saw the flag unset.
    bool flagWhileFillingIn = true;
};
// Only the listed members go into the JSON, in this order; the two probe members stay out of the
// stored text.
ENGINE_FIELDS(TallyData, Fish, Note)

namespace {

using Ondravex::OndravexLocalizer;
using Ondravex::Currency::Money;
using Ondravex::Currency::MoneyData;
using Ondravex::Data::GameData;
using Ondravex::Data::LocalDataProvider;
using Ondravex::Quest::QuestData;

class RecordTest : public testing_support::EngineTest {
protected:
    // The provider is shared by the whole process and some tests replace or reset it, so it is set
    // again for each test.
    RecordTest() { GameData::DataProvider() = std::make_shared<LocalDataProvider>(); }

    // Loads through the current provider; true when onLoaded ran before the call returned.
    static bool LoadNow(Ondravex::Data::BaseData& record) {
        // The callback writes to this local, so the helper suits only loads that answer within the
        // call; a later answer would write to a variable that is gone.
        bool loaded = false;
        record.Load([&] { loaded = true; });
        return loaded;
    }

    TallyData tally;
};

TEST(RecordJson, MoneyDataIsWrittenByteForByte) {
    MoneyData money;
    EXPECT_EQ(money.ToJson(), R"({"Count":0,"Initialized":false})");
    money.Count = 20000;
    money.Initialized = true;
    EXPECT_EQ(money.ToJson(), R"({"Count":20000,"Initialized":true})");
    // The largest 64-bit count must keep all its digits. A detour through double would round it up
    // to 18446744073709551616.
    money.Count = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(money.ToJson(), R"({"Count":18446744073709551615,"Initialized":true})");
}

TEST(RecordJson, FreshQuestDataIsFiveEmptyArrays) {
    EXPECT_EQ(
        QuestData().ToJson(),
        R"({"ClaimedQuests":[],"CurrentQuests":[],"SavedEvents":[],"UnlockedFeatures":[],"Spawns":[]})");
}

TEST(RecordJson, QuestDataIsWrittenByteForByte) {
    QuestData quest;
    quest.ClaimedQuests = {"Tutorial_1"};
    // Entries added with no arguments pin the default values as well: "QuestKey" with progress 0,
    // "QuestEventKey" with count 1, and a spawn that is not picked.
    quest.CurrentQuests.emplace_back();
    quest.CurrentQuests.push_back(
        {.QuestKey = "Catch_3", .Progress = 2, .Datas = {"Checkpoint_Dock"}});
    quest.SavedEvents.emplace_back();
    quest.SavedEvents.push_back({.EventKey = "Fish_Sell", .Count = 3});
    quest.UnlockedFeatures = {"Map", "Gun"};
    quest.Spawns.emplace_back();
    quest.Spawns.push_back({.ObjectKey = "Chest_1", .Picked = true});
    EXPECT_EQ(
        quest.ToJson(),
        R"({"ClaimedQuests":["Tutorial_1"],)"
        R"("CurrentQuests":[{"QuestKey":"QuestKey","Progress":0,"Datas":[]},)"
        R"({"QuestKey":"Catch_3","Progress":2,"Datas":["Checkpoint_Dock"]}],)"
        R"("SavedEvents":[{"EventKey":"QuestEventKey","Count":1},{"EventKey":"Fish_Sell","Count":3}],)"
        R"("UnlockedFeatures":["Map","Gun"],)"
        R"("Spawns":[{"ObjectKey":"","Picked":false},{"ObjectKey":"Chest_1","Picked":true}]})");
}

TEST(RecordJson, ReadingKeepsTheMembersTheTextLacks) {
    QuestData quest;
    quest.Spawns.push_back({.ObjectKey = "Chest_1", .Picked = false});
    // The text names two of the five arrays. Spawns is not among them, so its one entry must
    // survive instead of being cleared.
    const auto result = quest.FromJson(R"({"ClaimedQuests":["A"],"UnlockedFeatures":["Map"]})");
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(quest.ClaimedQuests, std::vector<std::string>{"A"});
    EXPECT_EQ(quest.UnlockedFeatures, std::vector<std::string>{"Map"});
    ASSERT_EQ(quest.Spawns.size(), 1u);
    EXPECT_EQ(quest.Spawns[0].ObjectKey, "Chest_1");
}

TEST_F(RecordTest, KeysAndLocalizedNames) {
    EXPECT_EQ(MoneyData().Key(), "Money");
    EXPECT_EQ(QuestData().Key(), "Quest1.0");
    EXPECT_EQ(MoneyData().Name(), "Money");
    EXPECT_EQ(QuestData().Name(), "Quest");
    // Until a lookup is installed, Name returns the plain word. This one joins both arguments,
    // which shows that records ask for their names in the group "Editor".
    OndravexLocalizer::KeyGroupValue = [](const std::string& key, const std::string& group) {
        return group + "/" + key;
    };
    EXPECT_EQ(MoneyData().Name(), "Editor/Money");
    EXPECT_EQ(QuestData().Name(), "Editor/Quest");
}

TEST_F(RecordTest, OnNoDataRunsAtMostOncePerRecordObject) {
    EXPECT_TRUE(LoadNow(tally));
    // Nothing was saved by the test in between, so the second load would run the hook again if the
    // record did not remember its first turn.
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_EQ(tally.noDataRuns, 1);
    EXPECT_TRUE(tally.noDataInitialized);

    // After a save and a delete the key is absent again, but the object has had its turn.
    tally.Save();
    tally.Delete();
    EXPECT_FALSE(engine::Prefs::HasKey("Tally1.0"));
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_EQ(tally.noDataRuns, 1);
    EXPECT_EQ(tally.Fish, 3);

    // The limit belongs to the object and not to the key: a new record under the same absent key
    // gets its own run.
    TallyData fresh;
    LoadNow(fresh);
    EXPECT_EQ(fresh.noDataRuns, 1);
}

TEST_F(RecordTest, OnNoDataRunsBeforeTheFlagIsSet) {
    LoadNow(tally);
    EXPECT_EQ(tally.noDataRuns, 1);
    // A hook that reads noDataInitialized can rely on it being false while the starting values are
    // filled in, and true once the load is done.
    EXPECT_FALSE(tally.flagWhileFillingIn);
    EXPECT_TRUE(tally.noDataInitialized);
}

TEST_F(RecordTest, SaveWritesTheRecordJsonAndLoadReadsItBack) {
    tally.Fish = 12;
    tally.Note = "big one";
    bool answer = false;
    tally.Save([&](bool stored) { answer = stored; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(engine::Prefs::GetString("Tally1.0"), R"({"Fish":12,"Note":"big one"})");

    TallyData other;
    EXPECT_TRUE(LoadNow(other));
    EXPECT_EQ(other.Fish, 12);
    EXPECT_EQ(other.Note, "big one");
    // Stored text was found, so the hook must stay out; otherwise it would have put 3 over the
    // loaded 12.
    EXPECT_EQ(other.noDataRuns, 0);
}

TEST_F(RecordTest, StoredTextWithoutAFieldLeavesItAsItWas) {
    engine::Prefs::SetString("Tally1.0", R"({"Fish":5})");
    tally.Note = "kept";
    // Loading merges into the object: Fish becomes 5 from the text, while Note, which the text
    // lacks, keeps the value set just before.
    LoadNow(tally);
    EXPECT_EQ(tally.Fish, 5);
    EXPECT_EQ(tally.Note, "kept");
}

TEST_F(RecordTest, OnSavedIsRaisedBeforeTheCallbackAndOnlyWhileListening) {
    std::vector<std::string> heard;
    const auto token = tally.ListenOnSaved([&] { heard.push_back("OnSaved"); });
    tally.Save([&](bool) { heard.push_back("callback"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"OnSaved", "callback"}));

    tally.UnlistenOnSaved(token);
    // Removing a token that was never handed out must be harmless. The save that follows adds
    // nothing to the list, which stays at two entries.
    tally.UnlistenOnSaved(engine::ListenerToken(12345));
    tally.Save();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(RecordTest, RefusedSaveRaisesNothingAndKeepsTheValues) {
    ScriptedProvider provider;
    provider.failingSaves.insert("Tally1.0");
    tally.Fish = 9;
    int saved = 0;
    tally.ListenOnSaved([&] { ++saved; });
    // An optional separates a callback that never ran from one that answered false.
    std::optional<bool> answer;
    tally.Save(provider, [&](bool stored) { answer = stored; });
    EXPECT_EQ(answer, false);
    // OnSaved stands for text that really reached the store, so a refusal must not raise it; the
    // caller learns of it through the callback alone.
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(tally.Fish, 9);
}

TEST_F(RecordTest, TextIsTakenAtTheCallNotAtTheAnswer) {
    ScriptedProvider provider;
    provider.answerLater = true;
    tally.Fish = 1;
    tally.Save(provider);
    // Changed while the save is still waiting for its answer. The stored text must hold 1, so the
    // JSON is built inside Save and not when the provider gets round to it.
    tally.Fish = 2;
    provider.AnswerAll();
    EXPECT_EQ(provider.stored.at("Tally1.0"), R"({"Fish":1,"Note":"fresh"})");
}

TEST_F(RecordTest, DeleteLeavesTheFieldsInMemory) {
    tally.Fish = 4;
    tally.Save();
    bool answer = false;
    tally.Delete([&](bool deleted) { answer = deleted; });
    EXPECT_TRUE(answer);
    EXPECT_FALSE(engine::Prefs::HasKey("Tally1.0"));
    // Delete clears the stored text only, so a later Save of the same object would write 4 back.
    EXPECT_EQ(tally.Fish, 4);
}

TEST_F(RecordTest, LocalStoreAnswersTheEmptyTextForAnAbsentKey) {
    Ondravex::Data::StoredText answer;
    LocalDataProvider().Load("Nothing1.0", [&](Ondravex::Data::StoredText a) { answer = a; });
    EXPECT_EQ(answer.text, std::optional<std::string>(""));
    // An absent key is a successful read. The separate flag is what lets a record tell this case
    // from a store that could not be read.
    EXPECT_FALSE(answer.readFailed);
}

TEST_F(RecordTest, EmptyTextCountsAsNoData) {
    engine::Prefs::SetString("Tally1.0", "");
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_EQ(tally.noDataRuns, 1);
    // Having no data is an ordinary state, as on a first launch, and is not logged as an error the
    // way damaged text is.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RecordTest, NullTextCountsAsNoData) {
    // Present, but the back end answers nothing for it.
    class NullText final : public Ondravex::Data::DataProvider {
    public:
        bool ShouldAutoLoad() override { return true; }
        // Answers with a default StoredText, which carries no text at all, although HasData says
        // the key is there.
        void Load(const std::string&, LoadedCallback onLoaded) override { onLoaded({}); }
        void Save(const std::string&, const std::string&, ResultCallback onSaved) override {
            onSaved(true);
        }
        void HasData(const std::string&, ResultCallback onValidated) override { onValidated(true); }
        void DeleteAll(ResultCallback onCleared) override { onCleared(true); }
        void DeleteData(const std::string&, ResultCallback onDeleted) override { onDeleted(true); }
        std::string Name() override { return "Null"; }
    };
    bool loaded = false;
    tally.Load(std::make_shared<NullText>(), [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(tally.noDataRuns, 1);
}

TEST_F(RecordTest, UnparsableTextIsKeptAsideAndTheRecordKeepsItsValues) {
    // Cut off inside the second member's name. The first member, 12, is complete, yet the record
    // must stay at 7: text that fails to parse is not applied in part.
    const std::string damaged = R"({"Fish":12,"No)";
    engine::Prefs::SetString("Tally1.0", damaged);
    tally.Fish = 7;
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_EQ(tally.Fish, 7);
    // Damaged text is not the same as no data. Running the hook here would replace the current
    // values with starting ones.
    EXPECT_EQ(tally.noDataRuns, 0);
    // The damaged text is copied under the key plus ".corrupt", so it outlives a later save to the
    // main key.
    EXPECT_EQ(engine::Prefs::GetString("Tally1.0.corrupt"), damaged);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tally1.0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Tally1.0.corrupt\""));
}

// Texts no save of ours writes, which would once have been cut short or
// crashed every launch: both are unreadable, kept whole, and change nothing.
TEST_F(RecordTest, TextWithANulOrNestedTooDeeplyIsKeptAsideWhole) {
    // Builds 100001 nested objects. The first loop opens the inner ones, the second adds a member
    // to each and closes it, and the last brace closes the outer object.
    std::string deep = R"({"Fish":)";
    for (int i = 0; i < 100000; ++i) deep += R"({"a":)";
    deep += "1";
    // Each object grows after its deep member, which copied that member whole.
    for (int i = 0; i < 100000; ++i) deep += R"(,"b":0})";
    deep += "}";
    // The length is passed explicitly because a plain literal would end at the NUL: 11 bytes of
    // the first object, the NUL at offset 11, and 11 more make 23.
    const std::string texts[] = {std::string("{\"Fish\":12}\0{\"Fish\":13}", 23), deep};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        engine::Prefs::SetString("Tally1.0", text);
        // A new record for each text, so values and hook counts from the first cannot hide a
        // failure in the second.
        TallyData record;
        record.Fish = 7;
        EXPECT_TRUE(LoadNow(record));
        EXPECT_EQ(record.Fish, 7);
        EXPECT_EQ(record.noDataRuns, 0);
        EXPECT_EQ(engine::Prefs::GetString("Tally1.0.corrupt"), text);
    }
    // Two texts give four error lines in all, so neither one may pass in silence or flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Tally1.0: unreadable JSON, nothing read: a NUL character at byte 11"));
    // The outer brace is at byte 0, the second at 8, and each further one 5 bytes on. The 129th,
    // the first beyond the limit, is at 8 + 127 * 5 = 643.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Tally1.0: unreadable JSON, nothing read: nested deeper than 128 "
                             "levels at byte 643"));
}

TEST_F(RecordTest, WrongTypedMemberIsSkippedAndTheTextKeptAside) {
    const std::string mixed = R"({"Fish":"lots","Note":"read"})";
    engine::Prefs::SetString("Tally1.0", mixed);
    tally.Fish = 7;
    EXPECT_TRUE(LoadNow(tally));
    // One member of the wrong type costs only that member: Fish keeps 7 while Note is still read.
    EXPECT_EQ(tally.Fish, 7);
    EXPECT_EQ(tally.Note, "read");
    // The whole text is kept even though part of it was usable, since the next save would write 7
    // over the value that was skipped.
    EXPECT_EQ(engine::Prefs::GetString("Tally1.0.corrupt"), mixed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tally1.0: member \"Fish\""));
}

TEST_F(RecordTest, UnreadableTextIsKeptBeforeTheLoadAnswers) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->stored["Tally1.0"] = "[1,2";
    provider->answerLater = true;
    bool loaded = false;
    // The check sits inside the callback because the order is the point: a caller may save as soon
    // as it is answered, so the copy must be stored by then.
    tally.Load(provider, [&] {
        loaded = true;
        EXPECT_EQ(provider->stored.at("Tally1.0.corrupt"), "[1,2");
    });
    provider->AnswerAll();
    EXPECT_TRUE(loaded);
}

TEST_F(RecordTest, LoadAnswersEvenWhenTheTextCannotBeKept) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->stored["Tally1.0"] = "not json";
    provider->failingSaves.insert("Tally1.0.corrupt");
    bool loaded = false;
    tally.Load(provider, [&] { loaded = true; });
    // Failing to keep the copy is logged but must not hold up the load, or code waiting for the
    // callback would never go on.
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be kept"));
}

TEST_F(RecordTest, AnswersArrivingAfterTheRecordIsGoneTouchNothing) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->answerLater = true;
    provider->stored["Tally1.0"] = R"({"Fish":1})";
    int answers = 0;
    {
        // Destroyed at the end of this block with a save and a load still unanswered. The
        // callbacks use only the outer counter, so both can run, but the answers must not reach
        // into the record.
        TallyData shortLived;
        shortLived.Save(*provider, [&](bool) { ++answers; });
        shortLived.Load(provider, [&] { ++answers; });
    }
    provider->AnswerAll();
    EXPECT_EQ(answers, 2);
}

TEST_F(RecordTest, LoadKeepsItsProviderUntilItHasAnswered) {
    auto provider = std::make_shared<ScriptedProvider>();
    provider->answerLater = true;
    provider->stored["Tally1.0"] = R"({"Fish":8})";
    // A plain reference, because the pointer is moved away below. Once GameData gets another
    // provider, the pending load has to be what keeps this one alive.
    ScriptedProvider& answering = *provider;
    GameData::DataProvider() = std::move(provider);
    bool loaded = false;
    tally.Load([&] { loaded = true; });
    // Another back end takes over while the answers are on their way.
    GameData::DataProvider() = std::make_shared<LocalDataProvider>();
    answering.AnswerAll();
    EXPECT_TRUE(loaded);
    // The value comes from the provider that was asked, not from the one that is current when the
    // answer arrives.
    EXPECT_EQ(tally.Fish, 8);
}

TEST_F(RecordTest, FailedReadIsNotNoDataAndTheStoredTextIsNotSavedOver) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->stored["Tally1.0"] = R"({"Fish":40})";
    provider->failingReads.insert("Tally1.0");
    tally.Fish = 7;
    int savedEvents = 0;
    tally.ListenOnSaved([&] { ++savedEvents; });

    bool loaded = false;
    tally.Load(provider, [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(tally.Fish, 7);
    EXPECT_EQ(tally.noDataRuns, 0);
    // A failed read must not use up the record's one OnNoData turn, as it says nothing about
    // whether data exists.
    EXPECT_FALSE(tally.noDataInitialized);
    EXPECT_TRUE(tally.StoredTextUnread());
    // No text was obtained, so there is nothing to set aside.
    EXPECT_FALSE(provider->stored.contains("Tally1.0.corrupt"));

    std::optional<bool> answer;
    // The provider would accept this save, so the refusal comes from the record itself. Writing 7
    // here would lose the stored 40.
    tally.Save(*provider, [&](bool stored) { answer = stored; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(savedEvents, 0);
    EXPECT_EQ(provider->stored.at("Tally1.0"), R"({"Fish":40})");
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Error),
        std::vector<std::string>{"Tally1.0: the store could not be read; the record keeps its "
                                 "values and is not saved over the stored text in this run"});
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"Tally1.0: not saved, since the stored text could not be "
                                       "read in this run and may hold progress this record lacks"});

    // Once a load reads the store, the record saves as before.
    provider->failingReads.clear();
    // The successful read brings in 40 and lifts the block, after which a save is accepted and the
    // listener hears its first event.
    tally.Load(provider);
    EXPECT_FALSE(tally.StoredTextUnread());
    EXPECT_EQ(tally.Fish, 40);
    tally.Save(*provider, [&](bool stored) { answer = stored; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(savedEvents, 1);
}

TEST_F(RecordTest, WithoutAProviderNothingIsSavedAndTheCallerHearsSo) {
    GameData::DataProvider().reset();
    std::optional<bool> answer;
    tally.Save([&](bool stored) { answer = stored; });
    EXPECT_EQ(answer, false);
    // Load also has to call back without a provider, so that startup code waiting on it can
    // continue.
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tally1.0: no data provider is set"));
}

// The records over the file store, as the game keeps them on the device.
class RecordOnDiskTest : public RecordTest {
protected:
    // A constructor cannot use ASSERT macros, since they return from the function, so the result
    // of opening is stored for the test to check. mkdtemp writes the final name into the pattern
    // itself.
    RecordOnDiskTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "records-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        file_ = folder_ / std::string(engine::Prefs::kFileName);
        opened_ = engine::Prefs::Open(file_);
    }
    ~RecordOnDiskTest() override {
        // The store is closed before its folder is removed. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    bool opened_ = false;
};

TEST_F(RecordOnDiskTest, ReadRefusedByALockLeavesTheStoredMoneyForTheNextLaunch) {
    ASSERT_TRUE(opened_);
    const std::string stored = R"({"Count":5000,"Initialized":true})";
    engine::Prefs::SetString("Money", stored);
    // Stands for a new launch: the MoneyData fetched from it has not been loaded yet.
    GameData::GetNewInstance(true);
    {
        testing_support::StoreLock lock(file_);
        // Without this check the test could pass for the wrong reason, with a read that was never
        // refused.
        ASSERT_TRUE(lock.Held());
        // Must happen inside the lock's scope, so that this read fails and the record remembers
        // that the stored text was not seen.
        GameData::Get<MoneyData>().Load();
    }
    // The lock is gone by the first save. A record taken to have no data would
    // now get the starting amount and save it over the stored 5000.
    Money::Init(10);
    EXPECT_EQ(engine::Prefs::GetString("Money"), stored);

    // The second launch, now with no lock: a new record reads the untouched text and finds all
    // 5000.
    GameData::GetNewInstance(true);
    GameData::Get<MoneyData>().Load();
    EXPECT_EQ(GameData::Get<MoneyData>().Count, 5000u);
}

}  // namespace
}  // namespace core_test
