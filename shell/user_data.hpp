#pragma once
// The saved record of the player ("User1.0"): the name villagers call the
// player by, edited in the settings menu.

#include <string>
#include <string_view>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

namespace Gorlanveil {

class UserData final : public Ondravex::Data::JsonRecord<UserData> {
public:
    std::string_view Key() const override { return "User1.0"; }
    std::string Name() const override;

    std::string UserName = "Player";
};
ENGINE_FIELDS(UserData, UserName)

}  // namespace Gorlanveil
