/*
 * Takes the regex engine from compiling a pattern through finding, grouping, replacing and
 * splitting, and checks the caseless string comparison that goes with it. Most tests run a pattern
 * over a literal text and compare the outcome with an exact list or string, so an extra match
 * fails as surely as a missing one. Accented and CJK letters and broken bytes appear among the
 * texts because matching has to respect whole characters.
 */
#include "engine/text/regex.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Gathers the whole-match text of each match, in order, as owned strings that compare directly
// with the expected lists.
std::vector<std::string> Values(const Regex& regex, std::string_view text) {
    std::vector<std::string> values;
    for (const RegexMatch& match : regex.FindAll(text)) values.emplace_back(match.Value());
    return values;
}

// The dialogue text rules are written as .NET patterns; each must compile as
// written and find what the rule expects of it.
TEST(Regex, TheDialoguePatternsCompileAndMatchAsWritten) {
    struct Case {
        std::string pattern;
        RegexOptions options;
        std::string text;
        std::vector<std::string> expected;
    };
    // Spliced into the patterns unescaped, which works because the name holds no pattern
    // characters.
    const std::string name = "gift";
    // Some texts hold near misses. The look-behind turns away @PLAYER and xPLAYER and the
    // look-ahead PLAYERS, while (?i) lets "player" match without the option. "@b.NAME" yields only
    // "@b", since its pattern is case-sensitive. A dot ends a word, so the bare-name pattern finds
    // "@gift" inside "@gift.name" but not in "@gifts".
    const std::vector<Case> cases{
        {R"(@(?<label>\w+)\b)",
         RegexOptions::IgnoreCase,
         "Take @gift, @Gift and @año.",
         {"@gift", "@Gift", "@año"}},
        // The dots are unescaped: any character stands in for them.
        {R"((@\w+(?:.price)?(?:.name)?(?:.short)?(?:.long)?(?:.money)?))",
         RegexOptions::None,
         "@fish.name costs @fish.price, @cash.short or @cash_long @a-price @b.NAME",
         {"@fish.name", "@fish.price", "@cash.short", "@cash_long", "@a-price", "@b"}},
        {R"((?<![@\w])(?i)(PLAYER)(?!\w))",
         RegexOptions::None,
         "PLAYER, player! @PLAYER PLAYERS xPLAYER Player.",
         {"PLAYER", "player", "Player"}},
        {"@" + name + R"(\.name\b)",
         RegexOptions::IgnoreCase,
         "@gift.name @GIFT.Name @gift.names",
         {"@gift.name", "@GIFT.Name"}},
        {"@" + name + R"(\.price\b)",
         RegexOptions::IgnoreCase,
         "@gift.price @gifts.price",
         {"@gift.price"}},
        {"@" + name + R"(\.short\b)", RegexOptions::IgnoreCase, "@gift.short", {"@gift.short"}},
        {"@" + name + R"(\.long\b)", RegexOptions::IgnoreCase, "@gift.long", {"@gift.long"}},
        {"@" + name + R"(\.money\b)", RegexOptions::IgnoreCase, "@gift.money", {"@gift.money"}},
        {"@" + name + R"(\b)",
         RegexOptions::IgnoreCase,
         "@gift @gift.name @gifts @GIFT",
         {"@gift", "@gift", "@GIFT"}},
        {R"(@\w+\.\w+)", RegexOptions::IgnoreCase, "@a.b @c @d.e.f", {"@a.b", "@d.e"}},
        {R"(@\w+\b)", RegexOptions::IgnoreCase, "@a.b @c", {"@a", "@c"}},
        {R"((<color=#[0-9A-Fa-f]{8}>|</color>|<b>|</b>|<i>|</i>|<u>|</u>|<fontsize=\d+%>|</fontsize>))",
         RegexOptions::None,
         "<color=#FF8000ff>x</color><b><B><fontsize=150%><size=2></fontsize>",
         {"<color=#FF8000ff>", "</color>", "<b>", "<fontsize=150%>", "</fontsize>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const Regex regex(c.pattern, c.options);
        EXPECT_EQ(Values(regex, c.text), c.expected);
    }
}

TEST(Regex, WordClassesAndCaseKnowLettersBeyondAscii) {
    // The hyphen splits "ikan-ikan" in two, while the underscore and the digit in "café_2" count
    // as word characters.
    const Regex word(R"(\b\w+\b)");
    EXPECT_EQ(Values(word, "Ñandú, ikan-ikan; 東京 café_2"),
              (std::vector<std::string>{"Ñandú", "ikan", "ikan", "東京", "café_2"}));
    const Regex caseless("ÉCOLE", RegexOptions::IgnoreCase);
    EXPECT_TRUE(caseless.IsMatch("une école"));
    const Regex inlineCase("(?i)straße");
    // The ß is the same in pattern and text, so this asks only for the other letters to fold, not
    // for ß to equal SS.
    EXPECT_TRUE(inlineCase.IsMatch("STRAßE"));
    EXPECT_FALSE(Regex("ÉCOLE").IsMatch("école"));
}

TEST(Regex, GroupsByNumberAndName) {
    const Regex regex(R"(@(?<label>\w+)(\.(?<suffix>name|price))?)");
    // Group 0, the whole match, is counted. The rest are numbered by opening bracket, named or
    // not: 1 is label, 2 the unnamed group around the dot and suffix, 3 suffix.
    ASSERT_EQ(regex.GroupCount(), 4);
    EXPECT_EQ(regex.GroupNumber("label"), 1);
    EXPECT_EQ(regex.GroupNumber("suffix"), 3);
    EXPECT_EQ(regex.GroupNumber("none"), -1);

    const std::vector<RegexMatch> matches = regex.FindAll("@salmon.price and @tuna");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Group("label"), "salmon");
    EXPECT_EQ(matches[0].Group("suffix"), "price");
    EXPECT_EQ(matches[0].Index(), 0u);
    EXPECT_EQ(matches[0].Length(), 13u);
    EXPECT_EQ(matches[1].Group(1), "tuna");
    // "@tuna" has no suffix, so group 3 took no part. Matched reports that, while Group gives
    // empty text both here and for a number past the last group.
    EXPECT_FALSE(matches[1].Matched(3));
    EXPECT_EQ(matches[1].Group("suffix"), "");
    EXPECT_EQ(matches[1].Group(9), "");
    // "@salmon.price" takes 13 characters and " and " another 5, so the second match starts at 18.
    EXPECT_EQ(matches[1].Index(), 18u);
}

// Look-behind reads the text before the place a search starts from.
TEST(Regex, ASearchFromAnOffsetStillSeesWhatComesBefore) {
    const Regex regex(R"((?<![@\w])PLAYER)");
    RegexMatch match;
    // The search starts right on PLAYER, but the look-behind still sees the @ before it and
    // rejects the match.
    EXPECT_FALSE(regex.Find("@PLAYER", match, 1));
    ASSERT_TRUE(regex.Find("@PLAYER PLAYER", match, 1));
    // The index counts from the start of the text, not from the offset: "@PLAYER " is 8 characters
    // long.
    EXPECT_EQ(match.Index(), 8u);
    // Offset 7 lies past the end of the six-character text; that is no match, not an error.
    EXPECT_FALSE(regex.Find("PLAYER", match, 7));
}

TEST(Regex, ReplacementTemplatesNameGroupsAndLiteralsStayLiteral) {
    const Regex regex(R"((?<word>\w+)-(\d))");
    struct Case {
        std::string replacement;
        std::string expected;
    };
    // "$$" stands for one dollar, so "$$1" gives "$1". A reference to a group that does not exist,
    // an unclosed brace and a lone dollar are copied as written.
    const std::vector<Case> cases{
        {"<$1>", "<ab> <cd>!"}, {"${2}${1}", "1ab 2cd!"}, {"[${word}]", "[ab] [cd]!"},
        {"$$1", "$1 $1!"},      {"$3$", "$3$ $3$!"},      {"${nope}", "${nope} ${nope}!"},
        {"${2", "${2 ${2!"},    {"$0", "ab-1 cd-2!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        EXPECT_EQ(regex.Replace("ab-1 cd-2!", c.replacement), c.expected);
        // The match covers the whole of "ab-1", so the result must be the replacement itself,
        // dollars included.
        EXPECT_EQ(regex.ReplaceLiteral("ab-1", c.replacement), c.replacement);
    }
}

TEST(Regex, ReplaceEachLetsTheCallerDecidePerMatch) {
    const Regex regex(R"(@(\w+))");
    // The text already here must survive: ReplaceEach appends to the caller's string and does not
    // clear it.
    std::string out = "> ";
    const bool any =
        regex.ReplaceEach("@a @b @c", out, [](const RegexMatch& match, std::string& into) {
            if (match.Group(1) == "b") {
                into += "B";
            } else {
                // The callback writes whatever stands in for the match, so keeping a match means
                // appending its own text.
                into.append(match.Value());
            }
        });
    EXPECT_TRUE(any);
    EXPECT_EQ(out, "> @a B @c");
    std::string none;
    // The result says whether anything matched; the text is copied to the output either way.
    EXPECT_FALSE(regex.ReplaceEach("no marks", none, [](const RegexMatch&, std::string&) {}));
    EXPECT_EQ(none, "no marks");
}

TEST(Regex, SplitKeepsTheCapturedDelimiters) {
    struct Case {
        std::string pattern;
        std::string text;
        std::vector<std::string> expected;
    };
    // Captured delimiters become pieces of their own, while the comma pattern has no group and its
    // delimiters vanish. Empty pieces are kept at the ends and between neighbouring delimiters,
    // and an empty text gives one empty piece.
    const std::vector<Case> cases{
        {"(<b>|</b>)", "a<b>b</b>c", {"a", "<b>", "b", "</b>", "c"}},
        {"(<b>|</b>)", "<b>x</b>", {"", "<b>", "x", "</b>", ""}},
        {"(<b>|</b>)", "plain", {"plain"}},
        {"(<b>|</b>)", "", {""}},
        {",", "a,b,,c", {"a", "b", "", "c"}},
        // A group that took no part in a match adds no piece.
        {"(x)|(y)", "1x2y3", {"1", "x", "2", "y", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + " on " + c.text);
        // The pieces are views and the Regex is a temporary that is gone after this statement, so
        // they have to point into c.text.
        const std::vector<std::string_view> pieces = Regex(c.pattern).Split(c.text);
        EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.expected);
    }
}

// An empty match moves the search on by a whole character, never into the
// middle of one.
TEST(Regex, EmptyMatchesStepOverWholeCharacters) {
    EXPECT_EQ(Regex("x*").ReplaceLiteral("aé東", "-"), "-a-é-東-");
    // The empty match before b, the run "aa" and the empty match at the end each give a dash, with
    // b copied between: "-b--".
    EXPECT_EQ(Regex("a*").ReplaceLiteral("baa", "-"), "-b--");
    // Boundaries at 0, 2, 3 and 5 cut the text into "", "hi", " ", "yo" and "".
    EXPECT_EQ(Regex(R"(\b)").Split("hi yo").size(), 5u);
}

TEST(Regex, ABrokenUtf8TextIsSearchedWithoutFailing) {
    // \xC3 opens a two-byte character that never finishes, and \xFF and \xFE cannot occur in UTF-8
    // at all. Replacing must carry these bytes over unchanged.
    const std::string text = std::string("@ok \xC3 @fine \xFF\xFE") + " PLAYER";
    EXPECT_EQ(Values(Regex(R"(@\w+)"), text), (std::vector<std::string>{"@ok", "@fine"}));
    EXPECT_EQ(Regex("PLAYER").ReplaceLiteral(text, "Ana"),
              std::string("@ok \xC3 @fine \xFF\xFE") + " Ana");
}

TEST(Regex, APatternThatDoesNotCompileIsRefusedWithTheReason) {
    // An unclosed group, a repeat range whose minimum exceeds its maximum, and a group name used
    // twice.
    for (const std::string pattern : {"(unclosed", "a{2,1}", "(?<x>a)(?<x>b)"}) {
        SCOPED_TRACE(pattern);
        try {
            const Regex regex(pattern);
            // Without this, a pattern that compiled would leave the loop body with nothing
            // checked.
            ADD_FAILURE() << "compiled";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(pattern), std::string::npos) << error.what();
        }
    }
    // Sixteen capturing groups are refused and fifteen accepted, which fixes the limit at fifteen
    // besides the whole match.
    EXPECT_THROW(Regex("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)(o)(p)"), std::invalid_argument);
    EXPECT_NO_THROW(Regex("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)(o)"));
}

TEST(Regex, EqualsIgnoringCaseFoldsLettersOneForOne) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
    };
    // The explicit length of 2 keeps the zero byte in the last string; built from the literal
    // alone, it would end at "x" and compare equal.
    const std::vector<Case> cases{
        {"gift", "GIFT", true},   {"Gift", "gifts", false},
        {"", "", true},           {"año", "AÑO", true},
        {"École", "éCOLE", true}, {"año", "ano", false},
        {"東京", "東京", true},   {"a\nb", "A\nB", true},
        {"a", "a\n", false},      {"x", std::string("x\0", 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal);
        EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.equal);
    }
}

}  // namespace
}  // namespace engine
