/*
 * Checks how the parser turns tagged text into styled runs. Each case is parsed from a base style
 * of size 20, and each run is then written out as a short string that names only what differs from
 * that base, so whole results compare as lists. Runs hold offsets into the text, so the text that
 * was parsed must also be the one they are shown with. One table covers tags that become styles,
 * another those that stay as text.
 */
#include "engine/text/rich_text.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color32.hpp"

namespace engine {
namespace {

// A run as "text" followed by its style where it differs from the base
// (size 20, no colour): "[b i u #RRGGBBAA 10]".
std::string Show(std::string_view text, const TextRun& run) {
    std::string style;
    const auto add = [&](const std::string& part) { style += style.empty() ? part : " " + part; };
    if (run.style.bold) add("b");
    if (run.style.italic) add("i");
    if (run.style.underline) add("u");
    if (run.style.hasColor) {
        const Color32 c(run.style.color);
        add(fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a));
    }
    // The exact comparison works because a run without a size tag carries the base's 20 unchanged.
    if (run.style.size != 20.0f) add(fmt::format("{}", run.style.size));
    const std::string shown(text.substr(run.begin, run.end - run.begin));
    return style.empty() ? shown : shown + "[" + style + "]";
}

std::vector<std::string> Parsed(std::string_view text, bool rich = true) {
    RichText parser;
    TextStyle base;
    base.size = 20.0f;
    std::vector<TextRun> runs;
    parser.Parse(text, rich, base, runs);
    std::vector<std::string> shown;
    shown.reserve(runs.size());
    for (const TextRun& run : runs) shown.push_back(Show(text, run));
    return shown;
}

struct ParseCase {
    std::string text;
    std::vector<std::string> runs;
};

TEST(RichText, WellFormedTagsBecomeStyledRuns) {
    // A percentage applies to the enclosing size, not the base: 25% inside <size=40> gives 10,
    // where the base would give 5. Closing a tag brings back the outer value, as the nested
    // colours show. Six colour digits get full alpha, and a pair of tags with nothing between them
    // makes no run.
    const ParseCase cases[] = {
        {"plain", {"plain"}},
        {"a<b>b</b>c", {"a", "b[b]", "c"}},
        {"<i>x</i><u>y</u>", {"x[i]", "y[u]"}},
        {"<b>x<i>y</i>z</b>", {"x[b]", "y[b i]", "z[b]"}},
        {"<b></b>", {}},
        {"<color=#ff600a>$1</color>", {"$1[#FF600AFF]"}},
        {"<color=#0A74FF80>P</color>", {"P[#0A74FF80]"}},
        {"<color=red>r</color><color=lightblue>l</color>", {"r[#FF0000FF]", "l[#ADD8E6FF]"}},
        {"<color=#ff0000ff>a<color=#00ff00ff>b</color>c</color>",
         {"a[#FF0000FF]", "b[#00FF00FF]", "c[#FF0000FF]"}},
        {"<size=30>big</size>", {"big[30]"}},
        {"<size=50%>half</size>", {"half[10]"}},
        {"<size=12.5>x</size>", {"x[12.5]"}},
        {"<size=40><size=25%>q</size>w</size>", {"q[10]", "w[40]"}},
        {"a < b <b>c</b>", {"a < b ", "c[b]"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parsed(c.text), c.runs);
    }
}

TEST(RichText, TagsThatAreNotMarkupStayAsWritten) {
    // Tag names are case-sensitive and take no spaces, colours need six or eight hex digits or a
    // known name, and sizes allow no sign or exponent. In "<b><b>x</b>" the closing tag pairs with
    // the second <b>, so the first is never closed and stays as unstyled text.
    const ParseCase cases[] = {
        {"<b>never closed", {"<b>never closed"}},
        {"closed</b> only", {"closed</b> only"}},
        {"<q>unknown</q>", {"<q>unknown</q>"}},
        {"<B>upper case</B>", {"<B>upper case</B>"}},
        {"<b >spaced</b >", {"<b >spaced</b >"}},
        {"<color=#fff>short</color>", {"<color=#fff>short</color>"}},
        {"<color=#ff600>five</color>", {"<color=#ff600>five</color>"}},
        {"<color=#gg600a>bad digit</color>", {"<color=#gg600a>bad digit</color>"}},
        {"<color=crimson>unnamed</color>", {"<color=crimson>unnamed</color>"}},
        {"<size=-3>negative</size>", {"<size=-3>negative</size>"}},
        {"<size=>empty</size>", {"<size=>empty</size>"}},
        {"<size=1e2>exponent</size>", {"<size=1e2>exponent</size>"}},
        {"<b>open <", {"<b>open <"}},
        // A closing tag ends the nearest open tag of its kind; what was opened
        // inside it and is still open is text.
        {"<b>x<i>y</b>z</i>", {"x<i>y[b]", "z</i>"}},
        {"<b>x</i>y</b>", {"x</i>y[b]"}},
        {"<b><b>x</b>", {"<b>", "x[b]"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parsed(c.text), c.runs);
    }
}

TEST(RichText, WithoutRichTextEveryTagIsText) {
    EXPECT_EQ(Parsed("<b>x</b>", false), std::vector<std::string>{"<b>x</b>"});
    // Empty text gives no runs at all, not one empty run.
    EXPECT_EQ(Parsed("", false), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
