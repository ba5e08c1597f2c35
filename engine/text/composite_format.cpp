/*
 * Expands numbered placeholders in a single pass from left to right. The main loop copies plain
 * bytes, folds doubled braces and hands each remaining opening brace to the item parser, which
 * yields an index, an alignment and an end position, or nothing. Argument text goes straight to
 * the output behind the scan position, so its braces are not looked at. Bad input only raises a
 * flag and the scan carries on.
 */
#include "engine/text/composite_format.hpp"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// C# refuses indices and widths from a million up; so do we, rather than pad
// a text out to gigabytes on a typo.
constexpr std::size_t kNumberLimit = 1000000;

struct FormatItem {
    std::size_t index = 0;
    long alignment = 0;
    std::size_t end = 0;  // one past the closing brace
};

// The item whose "{" is at `open`: {index[ ][,[ ][-]width[ ]][:format]}.
std::optional<FormatItem> ParseItem(std::string_view text, std::size_t open) {
    std::size_t pos = open + 1;
    const auto number = [&](std::size_t& value) {
        const std::size_t start = pos;
        value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + static_cast<std::size_t>(text[pos] - '0');
            // Tested after each digit, so the value is below the limit whenever it is multiplied
            // and cannot overflow: 999999 passes, 1000000 fails on its last digit.
            if (value >= kNumberLimit) return false;
            ++pos;
        }
        // At least one digit is required, which makes "{}" and "{0,}" malformed.
        return pos > start;
    };
    const auto spaces = [&] {
        while (pos < text.size() && text[pos] == ' ') ++pos;
    };

    FormatItem item;
    if (!number(item.index)) return std::nullopt;
    spaces();
    if (pos < text.size() && text[pos] == ',') {
        ++pos;
        spaces();
        const bool left = pos < text.size() && text[pos] == '-';
        if (left) ++pos;
        std::size_t width = 0;
        if (!number(width)) return std::nullopt;
        // The sign carries the side: "{0,-5}" gives -5, text first and padding after it.
        item.alignment = left ? -static_cast<long>(width) : static_cast<long>(width);
        spaces();
    }
    if (pos < text.size() && text[pos] == ':') {
        // A brace opening inside the suffix rejects the item, so in "{0:{1}}" the inner "{1}" is
        // still expanded later.
        for (++pos; pos < text.size() && text[pos] != '}'; ++pos)
            if (text[pos] == '{') return std::nullopt;
    }
    if (pos >= text.size() || text[pos] != '}') return std::nullopt;
    item.end = pos + 1;
    return item;
}

// Width as the reader sees it: one per code point, not per UTF-8 byte.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void AppendAligned(std::string& out, std::string_view text, long alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CodePoints(text);
    // The comparison keeps the unsigned subtraction from wrapping. Width 5 with "abc" pads by 2; a
    // longer text is not cut.
    const std::size_t padding = width > length ? width - length : 0;
    if (alignment > 0) out.append(padding, ' ');
    out += text;
    if (alignment < 0) out.append(padding, ' ');
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const std::string> args,
                            bool* faulty) {
    bool fault = false;
    std::string out;
    out.reserve(format.size());
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        const bool doubled = pos + 1 < format.size() && format[pos + 1] == c;
        if (c == '}') {
            out += '}';
            if (!doubled) fault = true;
            pos += doubled ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (doubled) {
            out += '{';
            pos += 2;
            continue;
        }
        const auto item = ParseItem(format, pos);
        if (!item) {
            fault = true;
            out += '{';
            // Only the brace is consumed, so a valid item further on still works: "{x {0}" expands
            // its "{0}".
            ++pos;
        } else if (item->index >= args.size()) {
            fault = true;
            out += format.substr(pos, item->end - pos);
            pos = item->end;
        } else {
            AppendAligned(out, args[item->index], item->alignment);
            pos = item->end;
        }
    }
    if (faulty != nullptr) *faulty = fault;
    return out;
}

}  // namespace engine
