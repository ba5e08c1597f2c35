/*
 * Checks what QuestManager::RegisterEvent does to the stored quest record. The fixture installs a
 * local data provider, creates a fresh data set and counts saves, and the tests then compare the
 * record with the JSON kept in Prefs. The last test uses a bare fixture, so it meets the case of
 * no record at all.
 */
#include "quest/quest_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "engine/prefs/prefs.hpp"
#include "quest/quest_data.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Data::GameData;
using Ondravex::Data::LocalDataProvider;
using Ondravex::Quest::QuestData;
using Ondravex::Quest::QuestManager;

class QuestEventTest : public testing_support::EngineTest {
protected:
    QuestEventTest() {
        // The provider has to be in place before the new data set is created, and the save
        // listener comes last because it attaches to the record in that set.
        GameData::DataProvider() = std::make_shared<LocalDataProvider>();
        GameData::GetNewInstance(true);
        Record().ListenOnSaved([this] { ++saves; });
    }

    static QuestData& Record() { return GameData::Get<QuestData>(); }
    static std::string Stored() { return engine::Prefs::GetString("Quest1.0"); }

    int saves = 0;
};

TEST_F(QuestEventTest, SavedEventJoinsOnceWithACountOfOneAndTheRecordIsSaved) {
    // Starts at 3 to show that reporting a known event again does not raise its count.
    Record().SavedEvents.push_back({.EventKey = "Upgrade_Rod", .Count = 3});
    const std::vector<std::string> reported = {"Fish_Sell", "Upgrade_Rod", "Fish_Sell", "fish_sell",
                                               ""};
    for (const std::string& key : reported) QuestManager::RegisterEvent(key, true);

    // Each call saves, including the repeats that change nothing. Keys are matched by case, and an
    // empty key is stored like any other.
    EXPECT_EQ(saves, 5);
    EXPECT_EQ(Stored(),
              R"({"ClaimedQuests":[],"CurrentQuests":[],"SavedEvents":[)"
              R"({"EventKey":"Upgrade_Rod","Count":3},{"EventKey":"Fish_Sell","Count":1},)"
              R"({"EventKey":"fish_sell","Count":1},{"EventKey":"","Count":1}],)"
              R"("UnlockedFeatures":[],"Spawns":[]})");
}

TEST_F(QuestEventTest, EventNotToBeSavedLeavesTheRecordAlone) {
    QuestManager::RegisterEvent("Buy_Repair_Kit_Small");
    QuestManager::RegisterEvent("Buy_Repair_Kit_Large", false);
    EXPECT_TRUE(Record().SavedEvents.empty());
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Quest1.0"));
}

using QuestEventWithoutRecordTest = testing_support::EngineTest;

TEST_F(QuestEventWithoutRecordTest, EventIsOnlyLoggedWhenThereIsNoQuestRecord) {
    EXPECT_NO_THROW(QuestManager::RegisterEvent("Fish_Sell", true));
    GameData::DataProvider() = std::make_shared<LocalDataProvider>();
    GameData::GetNewInstance(true);
    // The set goes and its records with it; the registry entry stays, dead.
    GameData::Main().reset();
    EXPECT_NO_THROW(QuestManager::RegisterEvent("Fish_Sell", true));
    // One message for each of the two calls: before any set existed and after the set was reset.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>(
                  2, "No quest record is registered, so the event \"Fish_Sell\" was not saved"));
    EXPECT_FALSE(engine::Prefs::HasKey("Quest1.0"));
}

}  // namespace
