// The game's saved record types in their fixed order, which every save-all,
// load-all and the splash's loading steps follow, handed to the record set
// while the program starts.

#include <array>

#include "core/game_data.hpp"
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
#include "storage/storages_data.hpp"

namespace Gorlanveil {

namespace {

using Ondravex::Data::MakeRecord;

// The fixed order:
//   1 AquariumData    2 MainData     3 MarketData        4 SettingsData   5 ShipData
//   6 EnergyData      7 FishingData  8 GunData           9 PlayerLevelData
//  10 PearlData      11 UserData    12 StoragesData     13 QuestData
//  14 DecorationData 15 MoneyData
// A record type joins with one line at its number (and its header above).
constexpr std::array kRecordTypes{
    &MakeRecord<AquariumData>,     // 1
    &MakeRecord<MainData>,         // 2
    &MakeRecord<MarketData>,       // 3
    &MakeRecord<SettingsData>,     // 4
    &MakeRecord<ShipData>,         // 5
    &MakeRecord<EnergyData>,       // 6
    &MakeRecord<FishingData>,      // 7
    &MakeRecord<GunData>,          // 8
    &MakeRecord<PlayerLevelData>,  // 9
    &MakeRecord<PearlData>,        // 10
    &MakeRecord<UserData>,         // 11
    &MakeRecord<Ondravex::Storage::StoragesData>,  // 12
    &MakeRecord<Ondravex::Quest::QuestData>,  // 13
    // 14 DecorationData joins here.
    &MakeRecord<Ondravex::Currency::MoneyData>,  // 15
};

// While the program starts, so the table is there before any start-up hook
// builds a record set.
[[maybe_unused]] const bool kHandedOver = [] {
    Ondravex::Data::GameData::SetRecordTypes(kRecordTypes);
    return true;
}();

}  // namespace

}  // namespace Gorlanveil
