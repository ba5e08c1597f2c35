/*
 * Checks game records in their stored form: keys, names, default JSON, and what a load makes of
 * partial or unfamiliar JSON. Most tests put text into the preferences under a record's key, load
 * a new record set through the local provider and read the result from the static GameData; the
 * first builds each record straight from its factory. The expected texts describe what players
 * already have on their devices, so a renamed key or member would no longer find its stored value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "core/ondravex_localizer.hpp"
#include "engine/localization/localization.hpp"
#include "engine/prefs/prefs.hpp"
#include "shell/aquarium_data.hpp"
#include "shell/energy_data.hpp"
#include "shell/fishing_data.hpp"
#include "shell/gun_data.hpp"
#include "shell/main_data.hpp"
#include "shell/market_data.hpp"
#include "shell/pearl_data.hpp"
#include "shell/player_level_data.hpp"
#include "shell/settings_data.hpp"
#include "shell/ship_data.hpp"
#include "shell/user_data.hpp"
#include "storage/storages_data.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::OndravexLocalizer;
using Ondravex::Data::BaseData;
using Ondravex::Data::GameData;
using Ondravex::Data::LocalDataProvider;
using Ondravex::Data::MakeRecord;

class GameRecordsTest : public testing_support::EngineTest {
protected:
    GameRecordsTest() { GameData::DataProvider() = std::make_shared<LocalDataProvider>(); }

    // A new record set loaded from the local store as it stands.
    static void LoadStoredRecords() {
        // The new set starts from the default values and the load lays the stored members over
        // them. Preferences must therefore be written before this helper is called.
        GameData::GetNewInstance(true);
        GameData::LoadAll();
    }
};

// The names are read through look-ups over the shipped string tables, so a
// word looked up in the wrong table, or missing from a locale, shows.
TEST_F(GameRecordsTest, KeysNamesInBothLocalesAndDefaultTexts) {
    engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
    // Record names are fetched through these two static hooks, one for the default table and one
    // for a named table. A word that is not found becomes the NotFound text, which then fails the
    // comparison with the expected name.
    OndravexLocalizer::KeyValue = [](const std::string& key) {
        return engine::Localization::Find(engine::Localization::kDefaultTable, key)
            .value_or(OndravexLocalizer::NotFound(key));
    };
    OndravexLocalizer::KeyGroupValue = [](const std::string& key, const std::string& group) {
        return engine::Localization::Find(group, key).value_or(OndravexLocalizer::NotFound(key));
    };
    struct Case {
        // Builds a record with its default values, independent of any record set, so neither the
        // store nor an earlier case can influence it.
        GameData::RecordFactory make;
        std::string key;
        std::string english;
        std::string indonesian;
        std::string json;
    };
    // The JSON is compared as exact text, so member order and number form count too: a sensitivity
    // of 2.0 must not become 2. Adjacent raw strings are joined without a line break.
    const std::vector<Case> cases = {
        {MakeRecord<MainData>, "Main1.0", "Main", "Utama",
         R"({"FirstCutsceneCompleted":false,"FirstOpen":true})"},
        {MakeRecord<MarketData>, "Market1.0", "Market", "Pasar",
         R"({"ClaimedFreeFuelCount":0,"ClaimedFreeMoneyCount":0,"LastOpenDay":"",)"
         R"("ShipLootboxOpenCount":0,"ShipLootboxLegendaryCount":0,"RodLootboxOpenCount":0,)"
         R"("RodLootboxLegendaryCount":0,"GunLootboxOpenCount":0,"GunLootboxLegendaryCount":0})"},
        {MakeRecord<SettingsData>, "GameSettings1.0", "Game Settings", "Pengaturan Game",
         R"({"CameraSensitivity":2.0,"SelectedLocale":"en","CurrentQuality":0})"},
        {MakeRecord<ShipData>, "Ship1.0", "Ship", "Kapal",
         R"({"SpeedLevel":1,"CapacityLevel":1,"StrengthLevel":1,"AreaLevel":1,"Health":1.0,)"
         R"("OwnedKits":[],"OwnedSkins":["DefaultShip"],"CurrentSkin":"DefaultShip"})"},
        {MakeRecord<AquariumData>, "Aquarium1.0", "Aquarium", "Akuarium", R"({"Aquariums":[]})"},
        {MakeRecord<EnergyData>, "Energy1.0", "Fuel", "Bahan Bakar",
         R"({"EnergyCount":10,"MaxEnergy":10,"RegenTime":0.0,"LastPlayTime":""})"},
        {MakeRecord<FishingData>, "Fishing1.0", "Fishing", "Memancing",
         R"({"RodLevel":1,"OwnedBaits":["WormBait"],"OwnedRods":["DefaultRod"],)"
         R"("CurrentRod":"DefaultRod"})"},
        {MakeRecord<GunData>, "Weapon1.0", "Weapon", "Senjata",
         R"({"DamageLevel":1,"FireRateLevel":1,"ReloadSpeedLevel":1,"CurrentGun":"DefaultGun",)"
         R"("OwnedGuns":["DefaultGun"]})"},
        {MakeRecord<PlayerLevelData>, "PlayerLevel1.0", "Player Level", "Level Pemain",
         R"({"Level":1,"Xp":0,"MaxXp":100,"UnclaimedLevels":[]})"},
        {MakeRecord<Gorlanveil::UserData>, "User1.0", "User", "Pengguna",
         R"({"UserName":"Player"})"},
        {MakeRecord<Ondravex::Storage::StoragesData>, "Storages1.0", "Storages", "Penyimpanan",
         R"({"BackpackData":{"StorageKey":"","Items":[]},"HoldableData":{"StorageKey":"",)"
         R"("Items":[]},"ExternalDatas":[],"HoldedItemIndex":-1})"},
        {MakeRecord<Gorlanveil::PearlData>, "Pearl", "Pearl", "Mutiara",
         R"({"Count":0,"Initialized":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::unique_ptr<BaseData> record = c.make();
        EXPECT_EQ(record->Key(), c.key);
        // Stops the test if the locale cannot be selected, since the name comparison would then
        // run in the wrong language.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale("en"));
        EXPECT_EQ(record->Name(), c.english);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale("id"));
        // The same record object gives both names, so the word is looked up at each call and must
        // not be kept from the first one.
        EXPECT_EQ(record->Name(), c.indonesian);
        // The selected locale is "id" here, yet the settings record still has to give "en": its
        // default is a fixed value, not the engine's current choice.
        EXPECT_EQ(record->ToJson(), c.json);
    }
}

TEST_F(GameRecordsTest, StoredTextWithoutAMemberLeavesItsDefault) {
    // Two of four members are stored. RodLevel goes from 1 to 4 and CurrentRod to GoldRod, while
    // both lists keep their defaults. The load does not require the current rod to be among the
    // owned ones.
    engine::Prefs::SetString("Fishing1.0", R"({"RodLevel":4,"CurrentRod":"GoldRod"})");
    LoadStoredRecords();
    const FishingData& fishing = GameData::Get<FishingData>();
    EXPECT_EQ(fishing.RodLevel, 4);
    EXPECT_EQ(fishing.CurrentRod, "GoldRod");
    EXPECT_EQ(fishing.OwnedBaits, std::vector<std::string>{"WormBait"});
    EXPECT_EQ(fishing.OwnedRods, std::vector<std::string>{"DefaultRod"});
}

TEST_F(GameRecordsTest, StoredEmptyListReplacesTheDefaultList) {
    // An empty list is a value, unlike a missing member: [] removes DefaultRod instead of leaving
    // it.
    engine::Prefs::SetString("Fishing1.0", R"({"OwnedRods":[]})");
    engine::Prefs::SetString("Ship1.0", R"({"OwnedSkins":[],"OwnedKits":["HullKit"]})");
    LoadStoredRecords();
    EXPECT_TRUE(GameData::Get<FishingData>().OwnedRods.empty());
    EXPECT_TRUE(GameData::Get<ShipData>().OwnedSkins.empty());
    EXPECT_EQ(GameData::Get<ShipData>().OwnedKits, std::vector<std::string>{"HullKit"});
    // Members load independently of each other, so the current skin keeps its default even though
    // the stored list of owned skins is empty.
    EXPECT_EQ(GameData::Get<ShipData>().CurrentSkin, "DefaultShip");
}

TEST_F(GameRecordsTest, UnknownStoredMembersAreIgnored) {
    engine::Prefs::SetString("User1.0", R"({"UserName":"Sari","Nickname":"Ri"})");
    // Unknown names appear both beside the list (Tanks) and inside an element (Glass). The empty
    // object still counts as an aquarium, one with no fish, which makes the size two.
    engine::Prefs::SetString("Aquarium1.0",
                             R"({"Aquariums":[{"Fishs":["Tuna"],"Glass":2},{}],"Tanks":3})");
    LoadStoredRecords();
    EXPECT_EQ(GameData::Get<Gorlanveil::UserData>().UserName, "Sari");
    const auto& tanks = GameData::Get<AquariumData>().Aquariums;
    // Has to hold before the elements are indexed below.
    ASSERT_EQ(tanks.size(), 2u);
    EXPECT_EQ(tanks[0].Fishs, std::vector<std::string>{"Tuna"});
    EXPECT_TRUE(tanks[1].Fishs.empty());
    // Read without complaint: nothing logged, nothing set aside as unreadable.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("User1.0.corrupt"));
    EXPECT_FALSE(engine::Prefs::HasKey("Aquarium1.0.corrupt"));
}

TEST_F(GameRecordsTest, RecordSetHoldsTheGameRecordsInTheFixedOrder) {
    // Nothing is loaded here; the set is inspected only through the returned pointer.
    const auto set = GameData::GetNewInstance(false);
    std::vector<std::string> keys;
    for (const auto& record : set->GetDatas()) keys.emplace_back(record->Key());
    // The decorations (after "Quest1.0") join later.
    const std::vector<std::string> expected = {
        "Aquarium1.0", "Main1.0",    "Market1.0", "GameSettings1.0", "Ship1.0",
        "Energy1.0",   "Fishing1.0", "Weapon1.0", "PlayerLevel1.0",  "Pearl",
        "User1.0",     "Storages1.0", "Quest1.0",  "Money"};
    // Comparing whole vectors also catches an extra or a missing record, so a new record must be
    // entered in this list at its place in the order.
    EXPECT_EQ(keys, expected);
}

}  // namespace
