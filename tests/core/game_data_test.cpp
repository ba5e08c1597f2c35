/*
 * Builds sets of saved records and runs them against two back ends, the local one over the engine
 * preferences and a scripted one that can fail, throw or answer late. A set made with true becomes
 * the main set, which static calls such as SaveAll, LoadAll and Get then work on; one made with
 * false is reached through its own pointer. The back end is shared static state, so a test that
 * needs the scripted one installs it before it builds its set. The startup tests at the end leave
 * the building to Init.
 */
#include "core/game_data.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/instance.hpp"
#include "core/local_data_provider.hpp"
#include "core/money_data.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/prefs/prefs.hpp"
#include "quest/quest_data.hpp"
#include "scripted_provider.hpp"
#include "support/engine_test.hpp"

namespace core_test {

// A record whose first values fail: its set must load on regardless.
class BrokenStartData final : public Ondravex::Data::JsonRecord<BrokenStartData> {
public:
    std::string_view Key() const override { return "BrokenStart1.0"; }
    std::string Name() const override { return "Broken start"; }
    // Runs when the store has nothing for this record. The throw has to stay inside this record's
    // load and end up in the error log.
    void OnNoData() override { throw std::runtime_error("no defaults today"); }
    int Value = 0;
};
ENGINE_FIELDS(BrokenStartData, Value)

namespace {

using Ondravex::Currency::MoneyData;
using Ondravex::Data::BaseData;
using Ondravex::Data::GameData;
using Ondravex::Data::LocalDataProvider;
using Ondravex::Data::MakeRecord;
using Ondravex::Quest::QuestData;

class GameDataTest : public testing_support::EngineTest {
protected:
    // googletest builds a new fixture for each test, so each one starts on the local back end,
    // whatever the test before it installed.
    GameDataTest() { GameData::DataProvider() = std::make_shared<LocalDataProvider>(); }

    // Copies the keys into strings, so the result does not depend on the set any more; the fixed
    // order test passes a set held by a temporary pointer.
    static std::vector<std::string> Keys(const GameData& set) {
        std::vector<std::string> keys;
        for (const auto& record : set.GetDatas()) keys.emplace_back(record->Key());
        return keys;
    }
};

// The game hands its table over at start; a new set holds exactly its records.
TEST_F(GameDataTest, RecordListFollowsTheFixedOrder) {
    // The decorations (after "Quest1.0") join later.
    const std::vector<std::string> fixedOrder = {
        "Aquarium1.0", "Main1.0",    "Market1.0", "GameSettings1.0", "Ship1.0",
        "Energy1.0",   "Fishing1.0", "Weapon1.0", "PlayerLevel1.0",  "Pearl",
        "User1.0",     "Storages1.0", "Quest1.0",  "Money"};
    EXPECT_EQ(Keys(*GameData::GetNewInstance(false)), fixedOrder);
}

TEST_F(GameDataTest, SaveAllRaisesEveryEventInOrderBeforeItReturns) {
    const auto set = GameData::GetNewInstance(true);
    std::vector<std::string> journal;
    for (const auto& record : set->GetDatas()) {
        const std::string key(record->Key());
        // The key is captured by value because the loop's variable is gone when the event fires;
        // the journal is shared, so it goes by reference.
        record->ListenOnSaved([&journal, key] { journal.push_back("OnSaved " + key); });
    }
    set->ListenOnDataSaved(
        [&](BaseData& record) { journal.push_back("OnSavedData " + std::string(record.Key())); });
    set->ListenOnAllDataSaved([&] { journal.push_back("OnSavedAll"); });

    GameData::SaveAll([&](bool allSaved) { journal.push_back(allSaved ? "saved" : "not saved"); });

    // For each record the set's event comes before the record's own, then two closing entries
    // follow. With the 14 records of the fixed order that makes 14 * 2 + 2 = 30 entries, starting
    // with "OnSavedData Aquarium1.0" and "OnSaved Aquarium1.0".
    std::vector<std::string> expected;
    for (const std::string& key : Keys(*set)) {
        expected.push_back("OnSavedData " + key);
        expected.push_back("OnSaved " + key);
    }
    expected.push_back("OnSavedAll");
    expected.push_back("saved");
    EXPECT_EQ(journal, expected);
    // No load came before, so the record is written with the values it was built with.
    EXPECT_EQ(engine::Prefs::GetString("Money"), R"({"Count":0,"Initialized":false})");
}

TEST_F(GameDataTest, SaveAllTellsTheCallerWhenARecordWasNotSaved) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->failingSaves.insert("Money");
    GameData::DataProvider() = provider;
    const auto set = GameData::GetNewInstance(true);
    std::vector<std::string> saved;
    set->ListenOnDataSaved([&](BaseData& record) { saved.emplace_back(record.Key()); });
    int allSavedEvents = 0;
    set->ListenOnAllDataSaved([&] { ++allSavedEvents; });

    // Empty means no answer yet, which a plain bool could not tell from a refusal.
    std::optional<bool> answer;
    GameData::SaveAll([&](bool allSaved) { answer = allSaved; });
    EXPECT_EQ(answer, false);
    // The all-saved event fires although Money failed: it marks the end of the run, and only the
    // flag given to the callback tells success.
    EXPECT_EQ(allSavedEvents, 1);
    EXPECT_EQ(std::find(saved.begin(), saved.end(), "Money"), saved.end());
    EXPECT_EQ(saved.size(), set->GetDatas().size() - 1);
}

TEST_F(GameDataTest, SaveAllOverALateBackEndAnswersOnceEveryRecordHas) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->answerLater = true;
    GameData::DataProvider() = provider;
    const auto set = GameData::GetNewInstance(true);
    std::optional<bool> answer;
    set->SaveAllData([&](bool allSaved) { answer = allSaved; });
    // The back end holds its answers until AnswerAll, so an answer at this point would have come
    // too early.
    EXPECT_FALSE(answer.has_value());
    provider->AnswerAll(true);
    EXPECT_EQ(answer, true);
}

TEST_F(GameDataTest, AnswersForADroppedSetStillReachTheCaller) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->answerLater = true;
    GameData::DataProvider() = provider;
    // Made with false, so this is not the main set, and the reset below drops the test's pointer
    // while both requests are still open. The callbacks have to run without it.
    auto set = GameData::GetNewInstance(false);
    std::optional<bool> saved;
    bool loaded = false;
    set->SaveAllData([&](bool allSaved) { saved = allSaved; });
    set->LoadAllData([&] { loaded = true; });
    set.reset();
    provider->AnswerAll();
    EXPECT_EQ(saved, true);
    EXPECT_TRUE(loaded);
}

TEST_F(GameDataTest, LoadAllCompletesOverTextsItCannotRead) {
    // The text breaks off after a complete ClaimedQuests list. That list must not leak into the
    // record: ClaimedQuests stays empty and UnlockedFeatures keeps "Map", so a broken text changes
    // neither field.
    engine::Prefs::SetString("Quest1.0", R"({"ClaimedQuests":["A"],"Spawns":)");
    engine::Prefs::SetString("Money", "");
    const auto set = GameData::GetNewInstance(true);
    set->GetData<QuestData>().UnlockedFeatures = {"Map"};
    int loaded = 0;
    EXPECT_NO_THROW(GameData::LoadAll([&] { ++loaded; }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(set->GetData<QuestData>().UnlockedFeatures, std::vector<std::string>{"Map"});
    EXPECT_TRUE(set->GetData<QuestData>().ClaimedQuests.empty());
    EXPECT_TRUE(engine::Prefs::HasKey("Quest1.0.corrupt"));
    EXPECT_TRUE(set->GetData<MoneyData>().noDataInitialized);
}

TEST_F(GameDataTest, LoadAllSurvivesFailingFirstValuesAndAFailingBackEnd) {
    const auto provider = std::make_shared<ScriptedProvider>();
    provider->throwingChecks.insert("Quest1.0");
    provider->stored["Money"] = R"({"Count":77,"Initialized":true})";
    GameData::DataProvider() = provider;
    // The order matters: the two records that fail come before Money, so reading 77 from it proves
    // that the load went on past both.
    constexpr std::array<GameData::RecordFactory, 3> types{
        &MakeRecord<BrokenStartData>, &MakeRecord<QuestData>, &MakeRecord<MoneyData>};
    const auto set = GameData::Create(true, types);
    int loaded = 0;
    EXPECT_NO_THROW(set->LoadAllData([&] { ++loaded; }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(set->GetData<MoneyData>().Count, 77u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BrokenStart1.0"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Quest1.0: loading failed: the disk is gone"));
}

TEST_F(GameDataTest, NewInstanceReplacesTheRegisteredRecordsAndMain) {
    const auto old = GameData::GetNewInstance(true);
    EXPECT_EQ(Instance::Get<MoneyData>(), &old->GetData<MoneyData>());
    // The old set is still held here, so the new records cannot land on the old addresses and the
    // pointer comparisons below can tell the two sets apart.
    const auto fresh = GameData::GetNewInstance(true);
    EXPECT_EQ(GameData::Main(), fresh);
    EXPECT_EQ(Instance::Get<MoneyData>(), &fresh->GetData<MoneyData>());
    EXPECT_EQ(Instance::Get<QuestData>(), &fresh->GetData<QuestData>());
    EXPECT_EQ(&GameData::Get<MoneyData>(), &fresh->GetData<MoneyData>());
}

TEST_F(GameDataTest, SetBuiltOutsidePlayRegistersNothing) {
    engine::Application::SetPlaying(false);
    const auto set = GameData::GetNewInstance(false);
    // What counts is the play state while the set is built; turning play back on afterwards
    // registers nothing late.
    engine::Application::SetPlaying(true);
    EXPECT_FALSE(Instance::Has<MoneyData>());
    EXPECT_EQ(GameData::Main(), nullptr);
}

TEST_F(GameDataTest, MissingRecordTypeIsALookupFailure) {
    constexpr std::array<GameData::RecordFactory, 1> types{&MakeRecord<QuestData>};
    const auto set = GameData::Create(false, types);
    EXPECT_THROW(set->GetData<MoneyData>(), std::out_of_range);
    // The set above does hold a QuestData, yet the static lookup fails, because that set was made
    // with false and there is no main set to ask.
    EXPECT_THROW(GameData::Get<QuestData>(), std::out_of_range);
}

TEST_F(GameDataTest, RecordSavedOnItsOwnIsHeardByItsSet) {
    const auto set = GameData::GetNewInstance(true);
    std::vector<std::string> heard;
    set->ListenOnDataSaved([&](BaseData& record) { heard.emplace_back(record.Key()); });
    GameData::Save<MoneyData>();
    EXPECT_EQ(heard, std::vector<std::string>{"Money"});
}

TEST_F(GameDataTest, DeleteAllEmptiesTheStore) {
    const auto set = GameData::GetNewInstance(true);
    // Fills the store first; on an empty one the checks for missing keys would pass without any
    // delete.
    GameData::SaveAll();
    bool answer = false;
    GameData::DeleteAll([&](bool deleted) { answer = deleted; });
    EXPECT_TRUE(answer);
    EXPECT_FALSE(engine::Prefs::HasKey("Money"));
    EXPECT_FALSE(engine::Prefs::HasKey("Quest1.0"));
}

// Installs no back end itself, unlike GameDataTest, so the one that is current afterwards was
// chosen by the startup code.
class StartupTest : public testing_support::EngineTest {};

TEST_F(StartupTest, InitMakesTheLocalStoreCurrentAndLoadsEveryRecord) {
    // Has to be stored before the hooks run, since they load the records. Quest1.0 is left out, so
    // that record falls back to its first values.
    engine::Prefs::SetString("Money", R"({"Count":42,"Initialized":true})");
    engine::StartupHooks::Run(engine::StartupPhase::BeforeFirstSceneLoad);
    ASSERT_NE(GameData::DataProvider(), nullptr);
    EXPECT_EQ(GameData::DataProvider()->Name(), "Local");
    ASSERT_NE(GameData::Main(), nullptr);
    EXPECT_EQ(GameData::Get<MoneyData>().Count, 42u);
    EXPECT_TRUE(GameData::Get<QuestData>().noDataInitialized);
}

TEST_F(StartupTest, InitKeepsABackEndThatLoadsLater) {
    const auto provider = std::make_shared<ScriptedProvider>();
    // With a back end that does not load by itself, Init leaves the provider in place and builds
    // no set, so Main stays null.
    provider->autoLoad = false;
    GameData::DataProvider() = provider;
    GameData::Init();
    EXPECT_EQ(GameData::DataProvider(), provider);
    EXPECT_EQ(GameData::Main(), nullptr);
}

}  // namespace
}  // namespace core_test
