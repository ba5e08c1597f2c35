#include "core/record_types.hpp"

#include <array>

#include "core/money_data.hpp"
#include "quest/quest_data.hpp"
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

namespace Ondravex::Data {

namespace {

// The fixed order, which every save-all, load-all and the splash follow:
//   1 AquariumData    2 MainData     3 MarketData        4 SettingsData   5 ShipData
//   6 EnergyData      7 FishingData  8 GunData           9 PlayerLevelData
//  10 PearlData      11 UserData    12 StoragesData     13 QuestData
//  14 DecorationData 15 MoneyData
// A record type joins with one line at its number (and its header above).
constexpr std::array kRecordTypes{
    &MakeRecord<AquariumData>,           // 1
    &MakeRecord<MainData>,               // 2
    &MakeRecord<MarketData>,             // 3
    &MakeRecord<SettingsData>,           // 4
    &MakeRecord<ShipData>,               // 5
    &MakeRecord<EnergyData>,             // 6
    &MakeRecord<FishingData>,            // 7
    &MakeRecord<GunData>,                // 8
    &MakeRecord<PlayerLevelData>,        // 9
    &MakeRecord<Gorlanveil::PearlData>,  // 10
    &MakeRecord<Gorlanveil::UserData>,   // 11
    // 12 StoragesData joins here.
    &MakeRecord<Quest::QuestData>,  // 13
    // 14 DecorationData joins here.
    &MakeRecord<Currency::MoneyData>,  // 15
};

}  // namespace

std::span<const GameData::RecordFactory> RecordTypes() {
    return kRecordTypes;
}

}  // namespace Ondravex::Data
