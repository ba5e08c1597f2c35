#pragma once
// The saved record of the player's settings ("GameSettings1.0"): look
// sensitivity, language and graphics level.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class SettingsData final : public Ondravex::Data::JsonRecord<SettingsData> {
public:
    std::string_view Key() const override { return "GameSettings1.0"; }
    std::string Name() const override;

    // Of the on-screen look joystick.
    float CameraSensitivity = 2.0f;
    // "en" or "id".
    std::string SelectedLocale = "en";
    // 0 low, 1 medium, 2 high.
    std::int32_t CurrentQuality = 0;
};
ENGINE_FIELDS(SettingsData, CameraSensitivity, SelectedLocale, CurrentQuality)
