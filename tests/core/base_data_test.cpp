#include "core/base_data.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "core/money_data.hpp"
#include "core/ondravex_localizer.hpp"
#include "engine/prefs/prefs.hpp"
#include "quest/quest_data.hpp"
#include "scripted_provider.hpp"
#include "support/engine_test.hpp"

namespace core_test {

class TallyData final : public Ondravex::Data::JsonRecord<TallyData> {
public:
    std::string_view Key() const override { return "Tally1.0"; }
    std::string Name() const override { return "Tally"; }
    void OnNoData() override {
        ++noDataRuns;
        Fish = 3;
    }

    int Fish = 0;
    std::string Note = "fresh";
    int noDataRuns = 0;
};
ENGINE_FIELDS(TallyData, Fish, Note)

namespace {

using Ondravex::OndravexLocalizer;
using Ondravex::Currency::MoneyData;
using Ondravex::Data::GameData;
using Ondravex::Data::LocalDataProvider;
using Ondravex::Quest::QuestData;

class RecordTest : public testing_support::EngineTest {
protected:
    RecordTest() { GameData::DataProvider() = std::make_shared<LocalDataProvider>(); }

    // Loads through the current provider; true when onLoaded ran before the call returned.
    static bool LoadNow(Ondravex::Data::BaseData& record) {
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
    OndravexLocalizer::KeyGroupValue = [](const std::string& key, const std::string& group) {
        return group + "/" + key;
    };
    EXPECT_EQ(MoneyData().Name(), "Editor/Money");
    EXPECT_EQ(QuestData().Name(), "Editor/Quest");
}

TEST_F(RecordTest, OnNoDataRunsAtMostOncePerRecordObject) {
    EXPECT_TRUE(LoadNow(tally));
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

    TallyData fresh;
    LoadNow(fresh);
    EXPECT_EQ(fresh.noDataRuns, 1);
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
    EXPECT_EQ(other.noDataRuns, 0);
}

TEST_F(RecordTest, StoredTextWithoutAFieldLeavesItAsItWas) {
    engine::Prefs::SetString("Tally1.0", R"({"Fish":5})");
    tally.Note = "kept";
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
    std::optional<bool> answer;
    tally.Save(provider, [&](bool stored) { answer = stored; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(tally.Fish, 9);
}

TEST_F(RecordTest, TextIsTakenAtTheCallNotAtTheAnswer) {
    ScriptedProvider provider;
    provider.answerLater = true;
    tally.Fish = 1;
    tally.Save(provider);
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
    EXPECT_EQ(tally.Fish, 4);
}

TEST_F(RecordTest, LocalStoreAnswersTheEmptyTextForAnAbsentKey) {
    std::optional<std::string> text;
    LocalDataProvider().Load("Nothing1.0", [&](std::optional<std::string> t) { text = t; });
    EXPECT_EQ(text, std::optional<std::string>(""));
}

TEST_F(RecordTest, EmptyTextCountsAsNoData) {
    engine::Prefs::SetString("Tally1.0", "");
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_EQ(tally.noDataRuns, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RecordTest, NullTextCountsAsNoData) {
    // Present, but the back end answers nothing for it.
    class NullText final : public Ondravex::Data::DataProvider {
    public:
        bool ShouldAutoLoad() override { return true; }
        void Load(const std::string&, LoadedCallback onLoaded) override { onLoaded(std::nullopt); }
        void Save(const std::string&, const std::string&, ResultCallback onSaved) override {
            onSaved(true);
        }
        void HasData(const std::string&, ResultCallback onValidated) override { onValidated(true); }
        void DeleteAll(ResultCallback onCleared) override { onCleared(true); }
        void DeleteData(const std::string&, ResultCallback onDeleted) override { onDeleted(true); }
        std::string Name() override { return "Null"; }
    } provider;
    bool loaded = false;
    tally.Load(provider, [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(tally.noDataRuns, 1);
}

TEST_F(RecordTest, UnparsableTextIsKeptAsideAndTheRecordKeepsItsValues) {
    const std::string damaged = R"({"Fish":12,"No)";
    engine::Prefs::SetString("Tally1.0", damaged);
    tally.Fish = 7;
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_EQ(tally.Fish, 7);
    EXPECT_EQ(tally.noDataRuns, 0);
    EXPECT_EQ(engine::Prefs::GetString("Tally1.0.corrupt"), damaged);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tally1.0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Tally1.0.corrupt\""));
}

TEST_F(RecordTest, WrongTypedMemberIsSkippedAndTheTextKeptAside) {
    const std::string mixed = R"({"Fish":"lots","Note":"read"})";
    engine::Prefs::SetString("Tally1.0", mixed);
    tally.Fish = 7;
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_EQ(tally.Fish, 7);
    EXPECT_EQ(tally.Note, "read");
    EXPECT_EQ(engine::Prefs::GetString("Tally1.0.corrupt"), mixed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tally1.0: member \"Fish\""));
}

TEST_F(RecordTest, UnreadableTextIsKeptBeforeTheLoadAnswers) {
    ScriptedProvider provider;
    provider.stored["Tally1.0"] = "[1,2";
    provider.answerLater = true;
    bool loaded = false;
    tally.Load(provider, [&] {
        loaded = true;
        EXPECT_EQ(provider.stored.at("Tally1.0.corrupt"), "[1,2");
    });
    provider.AnswerAll();
    EXPECT_TRUE(loaded);
}

TEST_F(RecordTest, LoadAnswersEvenWhenTheTextCannotBeKept) {
    ScriptedProvider provider;
    provider.stored["Tally1.0"] = "not json";
    provider.failingSaves.insert("Tally1.0.corrupt");
    bool loaded = false;
    tally.Load(provider, [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be kept"));
}

TEST_F(RecordTest, AnswersArrivingAfterTheRecordIsGoneTouchNothing) {
    ScriptedProvider provider;
    provider.answerLater = true;
    provider.stored["Tally1.0"] = R"({"Fish":1})";
    int answers = 0;
    {
        TallyData shortLived;
        shortLived.Save(provider, [&](bool) { ++answers; });
        shortLived.Load(provider, [&] { ++answers; });
    }
    provider.AnswerAll();
    EXPECT_EQ(answers, 2);
}

TEST_F(RecordTest, WithoutAProviderNothingIsSavedAndTheCallerHearsSo) {
    GameData::DataProvider().reset();
    std::optional<bool> answer;
    tally.Save([&](bool stored) { answer = stored; });
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(LoadNow(tally));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tally1.0: no data provider is set"));
}

}  // namespace
}  // namespace core_test
