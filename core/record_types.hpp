#pragma once
// The list of saved record types, in the fixed order of every save-all,
// load-all and of the splash's loading steps.

#include <span>

#include "core/game_data.hpp"

namespace Ondravex::Data {

std::span<const GameData::RecordFactory> RecordTypes();

}  // namespace Ondravex::Data
