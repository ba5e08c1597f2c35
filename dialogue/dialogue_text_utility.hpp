#pragma once
// Turns the text of one conversation line into what the player reads: the
// line's "@name" marks become the names and values they are linked to, those
// values and the word PLAYER (the player's name) are wrapped in the rich-text
// tags of their style, and styled text is cut into segments for the
// typewriter. It keeps no state.
//
// Rich text is the label's tag language: "<color=#RRGGBBAA>", "<b>", "<i>",
// "<u>", "<size=N%>" and their closing tags. Colours are written from the
// style's colour as Color32 rounds it, clamped and halves to even, like every
// other colour text of the game: (1, 0.5, 0, 1) is FF8000FF.
//
// Only the code's own patterns and templates are ever compiled or read as
// templates. Names, values and the player's name go in literally, and the
// player's name loses its angle brackets on the way, so a typed name cannot
// open tags of its own.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/text_style.hpp"
#include "dialogue/variable_override.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Regex;
}

namespace Ondravex::Dialogue {

class Conversation;
struct DialogueText;

// A run of text and the style in force for it. color is eight hexadecimal
// digits RRGGBBAA as the tag wrote them, or "clear" for none; fontsize is a
// factor, 1 when no size applies.
struct AnimatedTextSegment {
    std::string text;
    std::string color;
    bool isBold = false;
    bool isItalic = false;
    bool isUnderline = false;
    float fontsize = 1.0f;
};

class DialogueTextUtility {
public:
    static constexpr std::string_view kClear = "clear";
    static constexpr std::string_view kMissingParam = "MISSING_PARAM";
    static constexpr std::string_view kMissingItem = "MISSING_ITEM";
    static constexpr std::string_view kInvalidParam = "INVALID_PARAM";

    // The line as shown: each mark styled with variableStyle and replaced, for
    // each link of dialogueText.Variables in list order, by the linked actor's
    // (localized) name or the variable's value (its override in `overrides`
    // when there is one) by the variable's Type and the mark's suffix (.name,
    // .price, .short, .long, .money); with replaceMissingVariables, marks no
    // link filled become "MISSING_PARAM"; last, ReplacePlayerName. Marks match
    // their link's name in any letter case.
    static std::string ReplaceTextVariable(
        std::string_view text, const Conversation& conversation, const DialogueText& dialogueText,
        const VariableOverrides& overrides, std::string_view playerName,
        const TextStyle& playerStyle, const TextStyle& variableStyle, bool replaceMissingVariables);
    // The same as ReplaceTextVariable.
    static std::string GetDecoratedText(std::string_view text, const Conversation& conversation,
                                        const DialogueText& dialogueText,
                                        const VariableOverrides& overrides,
                                        std::string_view playerName, const TextStyle& playerStyle,
                                        const TextStyle& variableStyle,
                                        bool replaceMissingVariables);

    // Every match of `pattern` wrapped in the tags: colour (when its alpha is
    // not 0), bold, italic, underline, then size (when size is not exactly 1,
    // as a whole percent, truncated), closed in the reverse order. The text
    // between matches stays as it is.
    static std::string ApplyRichTag(std::string_view text, const engine::Regex& pattern, bool bold,
                                    bool italic, bool underline, engine::Color color, float size);

    // Each PLAYER (in any letter case, not after "@" or a letter and not
    // before one) styled, then replaced by the player's name without its
    // angle brackets. "@PLAYER" and "PLAYERS" stay.
    static std::string ReplacePlayerName(std::string_view text, std::string_view playerName,
                                         const TextStyle& playerStyle);

    // The editor's preview of a line: marks coloured #ff600a and PLAYER
    // #0a74ff; with useConnectedVariableValues, then filled as
    // ReplaceTextVariable does without overrides, leaving unfilled marks.
    static std::string GetColoredText(const Conversation& conversation,
                                      const DialogueText& dialogueText, std::string_view playerName,
                                      const TextStyle& playerStyle, const TextStyle& variableStyle,
                                      bool useConnectedVariableValues);

    // Cuts text at its colour, bold, italic, underline and "<fontsize=N%>"
    // tags into the runs between them. Tags switch the state (no nesting
    // count); anything else, a look-alike of a tag included, is text. Empty
    // runs are left out.
    static std::vector<AnimatedTextSegment> ParseAnimatedRichText(std::string_view text);

    // Whether the "." (",") at byte `position` stands between two ASCII
    // digits, as in 3.5 (1,000): the typewriter makes no pause there. A
    // position at either end, or outside the text, never does.
    static bool IsNumberDot(std::string_view text, int position);
    static bool IsNumberComma(std::string_view text, int position);
};

}  // namespace Ondravex::Dialogue
