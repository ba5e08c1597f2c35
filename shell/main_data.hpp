#pragma once
// The saved record of the game's start-up state ("Main1.0"): whether the
// opening cutscene has been seen and whether this is the very first run.

#include <string>
#include <string_view>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class MainData final : public Ondravex::Data::JsonRecord<MainData> {
public:
    std::string_view Key() const override { return "Main1.0"; }
    std::string Name() const override;

    // Chooses the first scene at start-up.
    bool FirstCutsceneCompleted = false;
    // Cleared once the first-run settings have been offered.
    bool FirstOpen = true;
};
ENGINE_FIELDS(MainData, FirstCutsceneCompleted, FirstOpen)
