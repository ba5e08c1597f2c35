#pragma once
// How a run of dialogue text is dressed (TextStyle: rich-text tags around it)
// and how fast the typewriter writes a line (DialogueTextAnimateSpeed).

#include "engine/math/color.hpp"

namespace Ondravex::Dialogue {

struct TextStyle {
    TextStyle() = default;
    TextStyle(bool bold, bool italic, bool underline, float fontSize, float r, float g, float b,
              float a)
        : Bold(bold), Italic(italic), Underline(underline), FontSize(fontSize), Color(r, g, b, a) {}

    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // A factor of the label's font size; 1 leaves it as it is.
    float FontSize = 1.0f;
    // An alpha of 0 means no colour tag at all.
    engine::Color Color;
};

// Seconds, but for Speed, which divides the time per character.
struct DialogueTextAnimateSpeed {
    float Speed = 1.0f;
    float CommaDelay = 0.5f;
    float PeriodDelay = 1.0f;
    float QuestionDelay = 1.0f;
    float ExclamationDelay = 1.0f;
};

}  // namespace Ondravex::Dialogue
