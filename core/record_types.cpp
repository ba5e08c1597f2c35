#include "core/record_types.hpp"

#include <array>

#include "core/money_data.hpp"
#include "quest/quest_data.hpp"

namespace Ondravex::Data {

namespace {

// The fixed order, which every save-all, load-all and the splash follow:
//   1 AquariumData    2 MainData     3 MarketData        4 SettingsData   5 ShipData
//   6 EnergyData      7 FishingData  8 GunData           9 PlayerLevelData
//  10 PearlData      11 UserData    12 StoragesData     13 QuestData
//  14 DecorationData 15 MoneyData
// A record type joins with one line at its number (and its header above).
constexpr std::array kRecordTypes{
    &MakeRecord<Quest::QuestData>,     // 13
    &MakeRecord<Currency::MoneyData>,  // 15
};

}  // namespace

std::span<const GameData::RecordFactory> RecordTypes() {
    return kRecordTypes;
}

}  // namespace Ondravex::Data
