#pragma once
// The markup of rich-text labels, split into runs of one style. Tags are
// <b>, <i>, <u>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (aqua,
// black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime,
// magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
// yellow), <size=N> in pixels and <size=N%> of the size in force, each ended
// by its closing tag (</b>, </color>, ...). Tags nest. A tag is markup only
// when it is well formed and closed in order: an unknown tag, a bad value, a
// tag never closed and a closing tag with nothing open to close stay in the
// text as written. A closing tag ends the nearest open tag of its kind; tags
// opened inside it and still open then stay as written too.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"

namespace engine {

struct TextStyle {
    // Only a colour tag sets a colour; other text takes the label's.
    bool hasColor = false;
    Color color = Color::white;
    float size = 14.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct TextRun {
    // A range of bytes of the parsed text.
    uint32_t begin = 0;
    uint32_t end = 0;
    TextStyle style;
};

class RichText {
public:
    // Replaces `runs` with the runs of `text`, the markup taken out. Without
    // `rich` the whole text is one run of the base style. Empty runs are left out.
    void Parse(std::string_view text, bool rich, const TextStyle& base, std::vector<TextRun>& runs);

private:
    enum class Kind : uint8_t { Bold, Italic, Underline, Color, Size };
    struct Tag {
        uint32_t begin = 0;
        uint32_t end = 0;
        Kind kind = Kind::Bold;
        bool closing = false;
        bool matched = false;
        Color color;
        float size = 0.0f;
        bool percent = false;
    };

    static bool ReadTag(std::string_view inside, Tag& tag);

    // Kept between parses, so parsing again allocates nothing once they are big enough.
    std::vector<Tag> tags_;
    std::vector<uint32_t> open_;
    std::vector<TextStyle> styles_;
};

}  // namespace engine
