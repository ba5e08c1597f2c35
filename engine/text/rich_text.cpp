/*
 * Turns marked-up text into byte ranges that each carry one finished style. Parse works in passes
 * over scratch vectors: it collects the tags ReadTag accepts into tags_, pairs closing tags with
 * open ones through the index stack open_, then walks the tags again with a stack of styles,
 * writing a run for the text before each matched tag. Unpaired tags are passed over in that last
 * walk, so their characters end up inside the surrounding run.
 */
#include "engine/text/rich_text.hpp"

#include <array>
#include <charconv>
#include <utility>

#include "engine/math/color32.hpp"

namespace engine {

namespace {

// Packed as red, green, blue, alpha from the top byte down. The array size has to equal the number
// of entries: a spare slot would hold an empty name, and an empty color value would match it.
constexpr std::array<std::pair<std::string_view, uint32_t>, 22> kNamedColors{{
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},  {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},    {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},
    {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},   {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

Color FromRgba(uint32_t rgba) {
    return Color32(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                   static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba))
        .ToColor();
}

bool ReadColor(std::string_view value, Color& color) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return false;
        uint32_t rgba = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), rgba, 16);
        // from_chars stops at the first character that is no hex digit and still reports success,
        // so 12g456 is caught only by the end check.
        if (error != std::errc() || end != digits.data() + digits.size()) return false;
        // Six digits carry no alpha, so an opaque one is appended: ff8000 becomes 0xff8000ff.
        if (digits.size() == 6) rgba = (rgba << 8) | 0xffu;
        color = FromRgba(rgba);
        return true;
    }
    for (const auto& [name, rgba] : kNamedColors) {
        if (name == value) {
            color = FromRgba(rgba);
            return true;
        }
    }
    return false;
}

// Digits with at most one decimal point; no sign, no exponent.
bool ReadSize(std::string_view value, float& size, bool& percent) {
    percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    bool digit = false;
    bool point = false;
    // from_chars alone would also take a minus sign, an exponent, inf and nan; this scan keeps
    // them out. A value of .5 passes, while a lone point or a bare % has no digit and fails.
    for (char c : value) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digit) return false;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    return error == std::errc() && end == value.data() + value.size();
}

}  // namespace

// On failure the tag may already be partly written, so the caller has to drop it.
bool RichText::ReadTag(std::string_view inside, Tag& tag) {
    tag.closing = !inside.empty() && inside.front() == '/';
    if (tag.closing) inside.remove_prefix(1);
    static constexpr std::pair<std::string_view, Kind> kPlain[] = {
        {"b", Kind::Bold}, {"i", Kind::Italic}, {"u", Kind::Underline}};
    for (const auto& [word, kind] : kPlain) {
        if (inside == word) {
            tag.kind = kind;
            return true;
        }
    }
    if (tag.closing) {
        if (inside == "color") {
            tag.kind = Kind::Color;
            return true;
        }
        if (inside == "size") {
            tag.kind = Kind::Size;
            return true;
        }
        return false;
    }
    if (inside.starts_with("color=")) {
        tag.kind = Kind::Color;
        return ReadColor(inside.substr(6), tag.color);
    }
    if (inside.starts_with("size=")) {
        tag.kind = Kind::Size;
        return ReadSize(inside.substr(5), tag.size, tag.percent);
    }
    return false;
}

void RichText::Parse(std::string_view text, bool rich, const TextStyle& base,
                     std::vector<TextRun>& runs) {
    runs.clear();
    const auto length = static_cast<uint32_t>(text.size());
    const auto emit = [&](uint32_t begin, uint32_t end, const TextStyle& style) {
        if (end > begin) runs.push_back({begin, end, style});
    };
    if (!rich) {
        emit(0, length, base);
        return;
    }

    tags_.clear();
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        const std::size_t close = text.find('>', at + 1);
        // Without a > after this point no later < can have one either.
        if (close == std::string_view::npos) break;
        Tag tag;
        // Going on from the next < rather than from close finds a real tag behind a stray bracket,
        // as in 1 < 2 followed by a bold tag.
        if (!ReadTag(text.substr(at + 1, close - at - 1), tag)) continue;
        tag.begin = static_cast<uint32_t>(at);
        tag.end = static_cast<uint32_t>(close + 1);
        tags_.push_back(tag);
        at = close;
    }

    // Pair each closing tag with the nearest open tag of its kind.
    open_.clear();
    for (uint32_t i = 0; i < tags_.size(); ++i) {
        if (!tags_[i].closing) {
            open_.push_back(i);
            continue;
        }
        // For b, i, /b, /i the /b pairs with b and the resize drops i along with it, so /i finds
        // nothing open and both italic tags stay text.
        for (std::size_t depth = open_.size(); depth-- > 0;) {
            if (tags_[open_[depth]].kind != tags_[i].kind) continue;
            tags_[open_[depth]].matched = true;
            tags_[i].matched = true;
            open_.resize(depth);
            break;
        }
    }

    styles_.clear();
    styles_.push_back(base);
    uint32_t cursor = 0;
    for (const Tag& tag : tags_) {
        if (!tag.matched) continue;
        emit(cursor, tag.begin, styles_.back());
        cursor = tag.end;
        if (tag.closing) {
            // Matched tags nest strictly, so each pop removes the style its own opening tag pushed
            // and the base is never popped.
            styles_.pop_back();
            continue;
        }
        TextStyle style = styles_.back();
        switch (tag.kind) {
            case Kind::Bold:
                style.bold = true;
                break;
            case Kind::Italic:
                style.italic = true;
                break;
            case Kind::Underline:
                style.underline = true;
                break;
            case Kind::Color:
                style.hasColor = true;
                style.color = tag.color;
                break;
            case Kind::Size:
                // A percentage scales the size in force, so 150% inside a size of 20 gives 30.
                style.size = tag.percent ? style.size * tag.size / 100.0f : tag.size;
                break;
        }
        styles_.push_back(style);
    }
    emit(cursor, length, styles_.back());
}

}  // namespace engine
