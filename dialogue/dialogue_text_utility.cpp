/*
 * Fills a line by running one pattern replacement after another over a pair of swapped buffers.
 * Marks are first wrapped in their style's tags but stay readable, then each link fills its own,
 * leftovers are replaced on request, and the player's name goes in last. A pass reads what the
 * passes before it wrote, so their order decides the result. ParseAnimatedRichText goes the other
 * way: it splits tagged text and carries the style in force from piece to piece. Between calls
 * only compiled patterns and constants are kept.
 */
#include "dialogue/dialogue_text_utility.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/currency_extension.hpp"
#include "core/ondravex_localizer.hpp"
#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_look_ups.hpp"
#include "dialogue/dialogue_text.hpp"
#include "engine/math/color32.hpp"
#include "engine/text/regex.hpp"
#include "storage/item.hpp"

namespace Ondravex::Dialogue {

namespace {

using engine::Regex;
using engine::RegexMatch;
using engine::RegexOptions;

// Every pattern is compiled once, on first use, and kept for the process.

// A mark with its suffix, as styling finds it. The dots are unescaped, so any
// character stands in for them; matched case-sensitively.
const Regex& MarkPattern() {
    static const Regex pattern(R"((@\w+(?:.price)?(?:.name)?(?:.short)?(?:.long)?(?:.money)?))");
    return pattern;
}

// The same, ignoring case, for the editor's preview.
const Regex& MarkPatternIgnoringCase() {
    static const Regex pattern(R"((@\w+(?:.price)?(?:.name)?(?:.short)?(?:.long)?(?:.money)?))",
                               RegexOptions::IgnoreCase);
    return pattern;
}

// Angle brackets are not word characters, so PLAYER is still found once tags stand around it, as
// in "<b>PLAYER</b>"; ApplyPlayerName depends on that.
const Regex& PlayerPattern() {
    static const Regex pattern(R"((?<![@\w])(?i)(PLAYER)(?!\w))");
    return pattern;
}

// A link's marks: "@" + name + suffix + "\b". Rather than compile a pattern
// per link from its name, one pattern per suffix finds every mark and the
// name is compared with the link's (as a caseless match would). A name is
// thus never read as a pattern. \w+ takes the whole word after "@", so these
// find exactly what the per-name patterns would.
enum class Suffix { Name, Price, Short, Long, Money, Plain };

// Plain also matches the front of a suffixed mark, because the dot ends the word: in "@gift.price"
// it takes "@gift". The suffixed marks of a link must therefore be filled before its plain ones,
// or "@gift.price" would turn into the plain value followed by ".price".
const Regex& LinkPattern(Suffix suffix) {
    static const Regex name(R"(@(\w+)\.name\b)", RegexOptions::IgnoreCase);
    static const Regex price(R"(@(\w+)\.price\b)", RegexOptions::IgnoreCase);
    static const Regex shortForm(R"(@(\w+)\.short\b)", RegexOptions::IgnoreCase);
    static const Regex longForm(R"(@(\w+)\.long\b)", RegexOptions::IgnoreCase);
    static const Regex money(R"(@(\w+)\.money\b)", RegexOptions::IgnoreCase);
    static const Regex plain(R"(@(\w+)\b)", RegexOptions::IgnoreCase);
    switch (suffix) {
        case Suffix::Name:
            return name;
        case Suffix::Price:
            return price;
        case Suffix::Short:
            return shortForm;
        case Suffix::Long:
            return longForm;
        case Suffix::Money:
            return money;
        case Suffix::Plain:
            break;
    }
    return plain;
}

const Regex& LeftoverWithSuffix() {
    static const Regex pattern(R"(@\w+\.\w+)", RegexOptions::IgnoreCase);
    return pattern;
}

const Regex& Leftover() {
    static const Regex pattern(R"(@\w+\b)", RegexOptions::IgnoreCase);
    return pattern;
}

// A colour tag needs exactly eight digits, so "<color=#FF8000FF>" is a tag while "<color=#ff600a>"
// stays text. The outer group makes Split return the tags along with the text between them.
const Regex& SegmentTags() {
    static const Regex pattern(
        R"((<color=#[0-9A-Fa-f]{8}>|</color>|<b>|</b>|<i>|</i>|<u>|</u>|<fontsize=\d+%>|</fontsize>))");
    return pattern;
}

// The text being worked on and a second buffer each pass writes into; they
// swap after every pass, so a line costs two growing buffers, not one string
// per pass.
struct Passes {
    std::string text;
    std::string scratch;

    template <class F>
    void Run(const Regex& pattern, F&& evaluator) {
        scratch.clear();
        pattern.ReplaceEach(text, scratch, evaluator);
        text.swap(scratch);
    }
    void Literal(const Regex& pattern, std::string_view value) {
        Run(pattern, [&](const RegexMatch&, std::string& out) { out.append(value); });
    }
    // The marks of `suffix` whose name is `name` become value.
    void Mark(Suffix suffix, std::string_view name, std::string_view value) {
        Run(LinkPattern(suffix), [&](const RegexMatch& match, std::string& out) {
            if (engine::EqualsIgnoringCase(match.Group(1), name)) {
                out.append(value);
            } else {
                // A mark of another link is written back as it stood, since a match the evaluator
                // adds nothing for would be dropped from the text.
                out.append(match.Value());
            }
        });
    }
};

void AppendHexByte(std::string& out, uint8_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += kDigits[value >> 4];
    out += kDigits[value & 0x0F];
}

// size times 100 in single precision, as the style holds it, then truncated;
// a factor beyond any whole number stops at the edge.
int SizePercent(float size) {
    const float percent = std::trunc(size * 100.0f);
    // The lowest int is a power of two and exact as a float, but the highest is not, so the upper
    // bound is written as -kLowest.
    constexpr auto kLowest = static_cast<float>(std::numeric_limits<int>::min());
    // The negated test also catches a NaN, which compares false with everything; casting it, or a
    // value outside the range, to int is undefined.
    if (!(percent > kLowest)) return std::numeric_limits<int>::min();
    if (!(percent < -kLowest)) return std::numeric_limits<int>::max();
    return static_cast<int>(percent);
}

struct Tags {
    bool bold;
    bool italic;
    bool underline;
    engine::Color color;
    float size;

    // AppendClose repeats these tests in reverse order, so the two must change together. Bold with
    // size 1.5 and a colour of alpha 0 gives "<b><size=150%>" here and "</size></b>" there.
    void AppendOpen(std::string& out) const {
        if (color.a != 0.0f) {
            const engine::Color32 bytes(color);
            out += "<color=#";
            AppendHexByte(out, bytes.r);
            AppendHexByte(out, bytes.g);
            AppendHexByte(out, bytes.b);
            AppendHexByte(out, bytes.a);
            out += '>';
        }
        if (bold) out += "<b>";
        if (italic) out += "<i>";
        if (underline) out += "<u>";
        if (size != 1.0f) {
            out += "<size=";
            out += std::to_string(SizePercent(size));
            out += "%>";
        }
    }
    void AppendClose(std::string& out) const {
        if (size != 1.0f) out += "</size>";
        if (underline) out += "</u>";
        if (italic) out += "</i>";
        if (bold) out += "</b>";
        if (color.a != 0.0f) out += "</color>";
    }
};

Tags TagsOf(const TextStyle& style) {
    return {style.Bold, style.Italic, style.Underline, style.Color, style.FontSize};
}

// The match itself goes between the tags unchanged, so a later pass can still find the mark or
// PLAYER there. The result is appended to out, so a caller that reuses a buffer clears it first.
void AppendWrapped(std::string_view text, const Regex& pattern, const Tags& tags,
                   std::string& out) {
    pattern.ReplaceEach(text, out, [&](const RegexMatch& match, std::string& into) {
        tags.AppendOpen(into);
        into.append(match.Value());
        tags.AppendClose(into);
    });
}

// A typed name must not open tags of its own.
std::string WithoutAngleBrackets(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (c != '<' && c != '>') out += c;
    return out;
}

// Styling comes first because the word can no longer be found once the name has replaced it. The
// name goes in during a single pass, so one that is itself "Player" is not replaced again.
void ApplyPlayerName(Passes& passes, std::string_view playerName, const TextStyle& style) {
    passes.scratch.clear();
    AppendWrapped(passes.text, PlayerPattern(), TagsOf(style), passes.scratch);
    passes.text.swap(passes.scratch);
    passes.Literal(PlayerPattern(), WithoutAngleBrackets(playerName));
}

// A whole number in digit groups joined by "." (the English grouping with
// its commas turned into dots).
std::string GroupedNumber(int32_t number) {
    // The lowest int32_t has no positive counterpart in 32 bits, so the sign is flipped in 64 bits
    // before the digits are taken.
    const auto magnitude =
        static_cast<uint32_t>(number < 0 ? -static_cast<int64_t>(number) : number);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (number < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in when the count of digits left is a multiple of three: 1234567 gets one
        // before the 2 and one before the 5, giving "1.234.567". The test on i keeps 123 from
        // becoming ".123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

void FillActor(Passes& passes, const Conversation& conversation, const std::string& name,
               const Actor& actor) {
    passes.Mark(Suffix::Name, name, DialogueTextUtility::kMissingItem);
    passes.Mark(Suffix::Price, name, DialogueTextUtility::kMissingItem);
    passes.Mark(Suffix::Plain, name, DialogueLookUps::ActorName(conversation, actor.Name));
}

// An override replaces the variable's value as a whole: nothing falls back to the variable once
// one is found, not even for a null item list. A Type outside the four cases leaves the marks as
// they are.
void FillVariable(Passes& passes, const std::string& name, const Variable& variable,
                  const VariableOverrides& overrides) {
    const VariableOverride* found = overrides.Find(variable);
    const std::string& stringValue = found != nullptr ? found->StringValue : variable.StringValue;
    const int32_t numValue = found != nullptr ? found->NumValue : variable.NumValue;
    const bool boolValue = found != nullptr ? found->BoolValue : variable.BoolValue;
    static const ItemList kNoItems;
    const ItemList* items = found != nullptr ? found->ItemValue.get() : variable.ItemValue.get();
    // A null list is treated as empty, which for an Item fills .name and plain marks with nothing
    // and .price marks with 0.
    if (items == nullptr) items = &kNoItems;

    switch (variable.Type) {
        case VariableType::String:
            passes.Mark(Suffix::Plain, name, stringValue);
            return;
        case VariableType::Number: {
            using Currency::CurrencyExtension;
            const std::string longForm = CurrencyExtension::ToLongCurrency(numValue);
            passes.Mark(Suffix::Short, name, CurrencyExtension::ToShortCurrency(numValue));
            passes.Mark(Suffix::Long, name, longForm);
            passes.Mark(Suffix::Money, name, longForm);
            passes.Mark(Suffix::Plain, name, GroupedNumber(numValue));
            return;
        }
        case VariableType::Item: {
            const bool anyEmpty =
                std::any_of(items->begin(), items->end(),
                            [](const ItemCollection& stack) { return !stack.Item; });
            // One stack without an item spoils all three marks of the list, and returning here is
            // what lets the loop below dereference stack.Item without a test.
            if (anyEmpty) {
                passes.Mark(Suffix::Name, name, DialogueTextUtility::kInvalidParam);
                passes.Mark(Suffix::Price, name, DialogueTextUtility::kInvalidParam);
                passes.Mark(Suffix::Plain, name, DialogueTextUtility::kMissingItem);
                return;
            }
            std::string names;
            std::string stacks;
            // Wide enough that no count and price of 32 bits can overflow it.
            int64_t price = 0;
            // For 2 Rose at 5 and 1 Ring at 100, the .name mark becomes "Rose,Ring", the .price
            // mark 2 * 5 + 1 * 100 = 110 and the plain mark "2 Rose,1 Ring".
            for (const ItemCollection& stack : *items) {
                const std::string itemName = DialogueLookUps::ItemName(*stack.Item);
                if (!names.empty()) {
                    names += ',';
                    stacks += ',';
                }
                names += itemName;
                stacks += std::to_string(stack.Count);
                stacks += ' ';
                stacks += itemName;
                price += static_cast<int64_t>(stack.Count) * stack.Item->Price;
            }
            passes.Mark(Suffix::Name, name, names);
            passes.Mark(Suffix::Price, name, std::to_string(price));
            passes.Mark(Suffix::Plain, name, stacks);
            return;
        }
        case VariableType::Bool:
            passes.Mark(Suffix::Plain, name,
                        OndravexLocalizer::Localize(boolValue ? "True" : "False"));
            return;
    }
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBetweenDigits(std::string_view text, int position, char mark) {
    // Negatives have to go before the cast: -1 would become the largest size_t, at + 1 would wrap
    // to 0, and the end test would let it through.
    if (position <= 0) return false;
    const auto at = static_cast<std::size_t>(position);
    if (at + 1 >= text.size()) return false;
    return text[at] == mark && IsAsciiDigit(text[at - 1]) && IsAsciiDigit(text[at + 1]);
}

}  // namespace

// With bold as the only variable style, a plain player style, a gift priced 110 and the player
// Ann, "Take @gift.price, PLAYER" goes through "Take <b>@gift.price</b>, PLAYER" and "Take
// <b>110</b>, PLAYER" to "Take <b>110</b>, Ann".
std::string DialogueTextUtility::ReplaceTextVariable(
    std::string_view text, const Conversation& conversation, const DialogueText& dialogueText,
    const VariableOverrides& overrides, std::string_view playerName, const TextStyle& playerStyle,
    const TextStyle& variableStyle, bool replaceMissingVariables) {
    Passes passes;
    passes.text.reserve(text.size() * 2);
    passes.scratch.reserve(text.size() * 2);
    // Marks are wrapped before they are filled, since afterwards nothing tells a value from the
    // text around it. Marks that no link fills get the style too.
    AppendWrapped(text, MarkPattern(), TagsOf(variableStyle), passes.text);

    for (const DialogueTextVariable& link : dialogueText.Variables) {
        if (const Actor* actor = link.TargetActor.Get()) {
            FillActor(passes, conversation, link.Name, *actor);
        } else if (const Variable* variable = link.TargetVariable.Get()) {
            FillVariable(passes, link.Name, *variable, overrides);
        }
    }
    if (replaceMissingVariables) {
        // Suffixed marks go first: Leftover would take only "@gift" from "@gift.price" and leave
        // "MISSING_PARAM.price" in the line.
        passes.Literal(LeftoverWithSuffix(), kMissingParam);
        passes.Literal(Leftover(), kMissingParam);
    }
    // This comes last so that a PLAYER inside a filled value is replaced as well, and so that an
    // "@" in the player's name is not taken for a mark.
    ApplyPlayerName(passes, playerName, playerStyle);
    // A return does not move a member of a local by itself; without std::move the text would be
    // copied.
    return std::move(passes.text);
}

std::string DialogueTextUtility::GetDecoratedText(
    std::string_view text, const Conversation& conversation, const DialogueText& dialogueText,
    const VariableOverrides& overrides, std::string_view playerName, const TextStyle& playerStyle,
    const TextStyle& variableStyle, bool replaceMissingVariables) {
    return ReplaceTextVariable(text, conversation, dialogueText, overrides, playerName, playerStyle,
                               variableStyle, replaceMissingVariables);
}

std::string DialogueTextUtility::ApplyRichTag(std::string_view text, const engine::Regex& pattern,
                                              bool bold, bool italic, bool underline,
                                              engine::Color color, float size) {
    std::string out;
    out.reserve(text.size());
    AppendWrapped(text, pattern, Tags{bold, italic, underline, color, size}, out);
    return out;
}

std::string DialogueTextUtility::ReplacePlayerName(std::string_view text,
                                                   std::string_view playerName,
                                                   const TextStyle& playerStyle) {
    Passes passes;
    passes.text.assign(text);
    ApplyPlayerName(passes, playerName, playerStyle);
    return std::move(passes.text);
}

std::string DialogueTextUtility::GetColoredText(
    const Conversation& conversation, const DialogueText& dialogueText, std::string_view playerName,
    const TextStyle& playerStyle, const TextStyle& variableStyle, bool useConnectedVariableValues) {
    std::string colored =
        MarkPatternIgnoringCase().Replace(dialogueText.Text, "<color=#ff600a>$1</color>");
    colored = PlayerPattern().Replace(colored, "<color=#0a74ff>$1</color>");
    if (!useConnectedVariableValues) return colored;
    return ReplaceTextVariable(colored, conversation, dialogueText, VariableOverrides(), playerName,
                               playerStyle, variableStyle, false);
}

std::vector<AnimatedTextSegment> DialogueTextUtility::ParseAnimatedRichText(std::string_view text) {
    constexpr std::string_view kColorOpen = "<color=#";
    constexpr std::string_view kSizeOpen = "<fontsize=";
    std::vector<AnimatedTextSegment> segments;
    AnimatedTextSegment state{.text = {},
                              .color = std::string(kClear),
                              .isBold = false,
                              .isItalic = false,
                              .isUnderline = false,
                              .fontsize = 1.0f};
    // "<b>Hi</b> all" splits into "", "<b>", "Hi", "</b>" and " all", which gives a bold "Hi" and
    // a plain " all".
    const std::vector<std::string_view> pieces = SegmentTags().Split(text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        // Empty pieces still count in i, so text stays at even and tags at odd indexes even when
        // the line begins with a tag.
        if (piece.empty()) continue;
        // The pattern's one group spans the whole tag, so tags and text alternate.
        const bool isTag = i % 2 == 1;
        if (!isTag) {
            AnimatedTextSegment segment = state;
            segment.text = std::string(piece);
            segments.push_back(std::move(segment));
        } else if (piece.starts_with(kColorOpen)) {
            state.color = std::string(piece.substr(kColorOpen.size(), 8));
        } else if (piece == "</color>") {
            state.color = std::string(kClear);
        } else if (piece == "<b>" || piece == "</b>") {
            state.isBold = piece == "<b>";
        } else if (piece == "<i>" || piece == "</i>") {
            state.isItalic = piece == "<i>";
        } else if (piece == "<u>" || piece == "</u>") {
            state.isUnderline = piece == "<u>";
        } else if (piece.starts_with(kSizeOpen)) {
            // "<fontsize=" digits "%>"
            const std::string_view digits =
                piece.substr(kSizeOpen.size(), piece.size() - kSizeOpen.size() - 2);
            // For "<fontsize=150%>" the digits are 15 - 10 - 2 = 3 characters, "150", and the
            // factor becomes 1.5.
            float percent = 0.0f;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), percent);
            // from_chars leaves percent untouched when the number is too large for a float, so
            // without this a huge size would come out as 0.
            if (error == std::errc::result_out_of_range)
                percent = std::numeric_limits<float>::infinity();
            state.fontsize = percent / 100.0f;
        } else {
            state.fontsize = 1.0f;  // "</fontsize>"
        }
    }
    return segments;
}

bool DialogueTextUtility::IsNumberDot(std::string_view text, int position) {
    return IsBetweenDigits(text, position, '.');
}

bool DialogueTextUtility::IsNumberComma(std::string_view text, int position) {
    return IsBetweenDigits(text, position, ',');
}

}  // namespace Ondravex::Dialogue
