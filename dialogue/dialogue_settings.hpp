#pragma once
// The dialogue runner's settings record: the styles of the player's name and
// of variable values, the typewriter's pace, the skip rules and how a line
// gives way to the next.

#include <string>
#include <utility>

#include "dialogue/dialogue_types.hpp"
#include "dialogue/text_style.hpp"
#include "engine/assets/asset.hpp"

namespace Ondravex::Dialogue {

class DialogueSettings : public engine::Asset {
public:
    static constexpr const char* kDefaultName = "New Dialogue Settings";

    DialogueSettings() : engine::Asset(kDefaultName) {}
    explicit DialogueSettings(std::string assetName) : engine::Asset(std::move(assetName)) {}

    // Styles
    TextStyle PlayerNameStyle{true, false, false, 1.0f, 0.0f, 0.3f, 1.0f, 1.0f};
    TextStyle VariableStyle{false, false, false, 1.0f, 1.0f, 0.5f, 0.0f, 1.0f};
    // Animations
    DialogueTextAnimateSpeed TextAnimateSpeed;
    // Skips
    bool Skippable = true;
    float DelayAfterSkip = 2.0f;
    // Next Dialogues
    float NextDialogueDelay = 3.0f;
    ::Ondravex::Dialogue::NextDialogueMode NextDialogueMode =
        ::Ondravex::Dialogue::NextDialogueMode::Click;
};

}  // namespace Ondravex::Dialogue
