#pragma once
// The framework's ready-made dialogue settings record
// ("Ondravex/Dialogue/Settings"): the base record as it is.

#include <string>
#include <utility>

#include "dialogue/dialogue_settings.hpp"

namespace Ondravex::Dialogue {

class OXDialogueSettings : public DialogueSettings {
public:
    OXDialogueSettings() = default;
    explicit OXDialogueSettings(std::string assetName) : DialogueSettings(std::move(assetName)) {}
};

}  // namespace Ondravex::Dialogue
