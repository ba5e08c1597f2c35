/*
 * Checks how marks such as @fee and the word PLAYER become the text a player reads, how styles
 * wrap that text in rich-text tags, and how tagged text is cut back into styled segments. The
 * fixture links one mark of each kind to a line, and Shown sends a text through
 * ReplaceTextVariable with that line, its conversation and the current overrides. Tests change the
 * linked variables or the overrides in place and call Shown again, so the order of links made in
 * the constructor matters. The segment and number tests at the end work on plain strings without
 * the fixture.
 */
#include "dialogue/dialogue_text_utility.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/currency_extension.hpp"
#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "dialogue/dialogue_settings.hpp"
#include "engine/text/regex.hpp"
#include "storage/item.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Ondravex::Dialogue;
using Ondravex::Currency::CurrencyExtension;
using Ondravex::Storage::Item;

// A style that adds no tags: alpha 0, no flags, size 1.
const TextStyle kBare;

// A conversation with one linked name of every kind the substitution knows.
class DialogueTextUtilityTest : public testing_support::EngineTest {
protected:
    DialogueTextUtilityTest() {
        // A setting shared by the whole program, so it is fixed here before each test. The dollar
        // sign in the expected amounts comes from it.
        CurrencyExtension::DefaultFormat = "$<N>";
        salmon.Name = "Salmon";
        // With tuna at 25, the gift below is worth 2 * 10 + 1 * 25 = 45.
        salmon.Price = 10;
        tuna.Name = "Tuna";
        tuna.Price = 25;
        Link("captain", AddActor("Captain"));
        Link("fee", AddVariable(VariableType::Number, [](Variable& v) { v.NumValue = 1234567; }));
        Link("debt", AddVariable(VariableType::Number, [](Variable& v) { v.NumValue = -1500; }));
        Link("boat",
             AddVariable(VariableType::String, [](Variable& v) { v.StringValue = "Gull"; }));
        // The item list is written through a pointer that the new variable must already hold. It
        // keeps the addresses of the fixture's own items.
        Link("gift", AddVariable(VariableType::Item, [&](Variable& v) {
                 *v.ItemValue = {{.Item = &salmon, .Count = 2}, {.Item = &tuna, .Count = 1}};
             }));
        // The entry without an item spoils the whole list: the bare mark shows MISSING_ITEM, and
        // the name and price suffixes show INVALID_PARAM.
        Link("junk", AddVariable(VariableType::Item, [&](Variable& v) {
                 *v.ItemValue = {{.Item = &salmon, .Count = 1}, {.Item = nullptr, .Count = 3}};
             }));
        Link("ready", AddVariable(VariableType::Bool, [](Variable& v) { v.BoolValue = true; }));
        Link("lost", AddVariable(VariableType::Bool, [](Variable& v) { v.BoolValue = false; }));
        // A letter outside ASCII, to prove that such names count as words and match without regard
        // to case.
        Link("año", AddVariable(VariableType::String, [](Variable& v) { v.StringValue = "year"; }));
        // In the list but connected to nothing, unlike a name that is not in the list at all. Both
        // are expected to count as missing.
        line.Variables.push_back(Mark("orphan"));
    }

    static DialogueTextVariable Mark(std::string name) {
        return {
            .Name = std::move(name), .TargetActor = {}, .TargetVariable = {}, .ConnectionGUID = {}};
    }
    Actor::NodeView& AddActor(std::string name) {
        // The conversation owns the actor through a unique_ptr, so the reference stays valid when
        // the vector grows.
        Actor& actor = *conversation.Actors.emplace_back(std::make_unique<Actor>());
        actor.Name = std::move(name);
        return actor.CreateNode();
    }
    template <class F>
    Variable::NodeView& AddVariable(VariableType type, F&& fill) {
        Variable& variable = *conversation.Variables.emplace_back(std::make_unique<Variable>());
        variable.Type = type;
        // Runs after the type is set and before the node is made, so the callback sees a typed
        // variable.
        fill(variable);
        return variable.CreateNode();
    }
    template <class View>
    void Link(std::string name, View& view) {
        // Connected first and then copied into the line. Links are applied in the order of these
        // calls.
        DialogueTextVariable mark = Mark(std::move(name));
        mark.Connect(view);
        line.Variables.push_back(mark);
    }
    // Returns the live variable, so a test can change its value for later calls. The name must
    // belong to a variable link: captain and orphan have no target variable to dereference.
    Variable& VariableOf(const std::string& name) {
        for (const DialogueTextVariable& mark : line.Variables)
            if (mark.Name == name) return *mark.TargetVariable;
        // A misspelt name stops the test here instead of giving a misleading comparison later.
        throw std::logic_error(name);
    }

    // The defaults show values without tags and replace missing marks, so a test names only what
    // it changes.
    std::string Shown(const std::string& text, const TextStyle& player = kBare,
                      const TextStyle& variable = kBare, bool replaceMissing = true,
                      const std::string& playerName = "Ana") {
        return DialogueTextUtility::ReplaceTextVariable(
            text, conversation, line, overrides, playerName, player, variable, replaceMissing);
    }

    // Declared before the conversation and the overrides and so destroyed after them, since both
    // hold pointers to these items.
    Item salmon;
    Item tuna;
    Conversation conversation{"Harbour"};
    DialogueText line;
    VariableOverrides overrides;
};

TEST_F(DialogueTextUtilityTest, EachVariableTypeAndSuffixShowsItsValue) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Marks match whole words in any case, so @fees is not @fee, and PLAYERS and xPLAYER stay
    // while player is replaced. A suffix such as .name asks for items, so on an actor it gives
    // MISSING_ITEM. @PLAYER is an ordinary mark with no link, not the player's name.
    const std::vector<Case> cases{
        {"@fee", "1.234.567"},
        {"@fee.long", "$1.234.567"},
        {"@fee.money", "$1.234.567"},
        {"@fee.short", "$1.2M"},
        {"@debt", "-1.500"},
        {"@boat", "Gull"},
        // A text has no suffixes: the name alone is replaced.
        {"@boat.name", "Gull.name"},
        {"@gift", "2 Salmon,1 Tuna"},
        {"@gift.name", "Salmon,Tuna"},
        {"@gift.price", "45"},
        {"@junk", "MISSING_ITEM"},
        {"@junk.name and @junk.price", "INVALID_PARAM and INVALID_PARAM"},
        {"@ready / @lost", "True / False"},
        {"@captain", "Captain"},
        {"@captain.name @captain.price", "MISSING_ITEM MISSING_ITEM"},
        {"@FEE.Money for @Boat", "$1.234.567 for Gull"},
        {"@AÑO", "year"},
        {"@orphan @fees @nothing.name", "MISSING_PARAM MISSING_PARAM MISSING_PARAM"},
        {"Hello PLAYER, meet @PLAYER", "Hello Ana, meet MISSING_PARAM"},
        {"PLAYERS, player. xPLAYER", "PLAYERS, Ana. xPLAYER"},
        {"No marks.", "No marks."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shown(c.text), c.shown);
    }
}

TEST_F(DialogueTextUtilityTest, UnfilledMarksStayWhenMissingOnesAreNotReplaced) {
    // An unconnected link and an unknown name both stay as typed, suffix included, while the
    // linked mark beside them is still filled.
    EXPECT_EQ(Shown("@orphan, @nothing.name and @boat", kBare, kBare, false),
              "@orphan, @nothing.name and Gull");
}

TEST_F(DialogueTextUtilityTest, ValuesAndNamesSitInsideTheirStylesTags) {
    // The default settings supply the styles: orange for variables, bold blue for the player's
    // name.
    const DialogueSettings settings;
    struct Case {
        std::string text;
        std::string shown;
    };
    // The placeholder for a missing mark takes the variable style as well, and punctuation next to
    // a mark stays outside the tags.
    const std::vector<Case> cases{
        {"Take @gift, PLAYER!",
         "Take <color=#FF8000FF>2 Salmon,1 Tuna</color>, <color=#004CFFFF><b>Ana</b></color>!"},
        {"@gift.name", "<color=#FF8000FF>Salmon,Tuna</color>"},
        {"@gift", "<color=#FF8000FF>2 Salmon,1 Tuna</color>"},
        {"@PLAYER", "<color=#FF8000FF>MISSING_PARAM</color>"},
        {"@nothing.name", "<color=#FF8000FF>MISSING_PARAM</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shown(c.text, settings.PlayerNameStyle, settings.VariableStyle), c.shown);
    }
}

TEST_F(DialogueTextUtilityTest, AShowsOverridesWinOverTheVariablesOwnValues) {
    overrides.Add(VariableOf("fee"), VariableOverride(int32_t{500}));
    // The price is worked out from the override's items: 3 tuna at 25 each give 75.
    overrides.Add(VariableOf("gift"), VariableOverride(ItemCollection{.Item = &tuna, .Count = 3}));
    overrides.Add(VariableOf("boat"), VariableOverride("Petrel"));
    EXPECT_EQ(Shown("@fee @gift @gift.price @boat"), "500 3 Tuna 75 Petrel");
    // Dropping the overrides brings the old values back, so they never wrote to the variables.
    overrides = VariableOverrides();
    EXPECT_EQ(Shown("@fee @boat"), "1.234.567 Gull");
}

TEST_F(DialogueTextUtilityTest, TheLookUpsNameActorsAndItems) {
    // Answers for one pair of conversation and actor only, so the test can tell a translated name
    // from the fallback.
    DialogueManager::GetLocalizedActor = [](const Conversation& of, const std::string& name) {
        return of.name == "Harbour" && name == "Captain" ? std::optional<std::string>("Kapten")
                                                         : std::nullopt;
    };
    DialogueManager::GetLocalizedItemName = [](const Item& item) { return "~" + item.Name; };
    // The item look-up serves both forms, the bare list of names and the list with counts.
    EXPECT_EQ(Shown("@captain: @gift.name, @gift"), "Kapten: ~Salmon,~Tuna, 2 ~Salmon,1 ~Tuna");
    // A look-up that answers none leaves the actor's own name.
    conversation.name = "Elsewhere";
    EXPECT_EQ(Shown("@captain"), "Captain");
}

TEST_F(DialogueTextUtilityTest, AnActorLinkWinsAndLinksApplyInListOrder) {
    DialogueText both;
    DialogueTextVariable mark = Mark("who");
    // Set by hand instead of through Connect, to give one mark both targets. The first actor is
    // the captain, the only one the fixture adds.
    mark.TargetActor = conversation.Actors[0].get();
    mark.TargetVariable = &VariableOf("boat");
    both.Variables = {mark};
    EXPECT_EQ(DialogueTextUtility::ReplaceTextVariable("@who", conversation, both, overrides, "Ana",
                                                       kBare, kBare, true),
              "Captain");
    // Each link works on the text as the links before it left it: a value that
    // reads as a mark is filled by a later link (gift) but not by an earlier one (fee).
    VariableOf("boat").StringValue = "@gift";
    EXPECT_EQ(Shown("@boat"), "2 Salmon,1 Tuna");
    // fee is linked before boat, so its turn has passed when this text appears. The mark left over
    // is then replaced as missing, although a link of that name exists.
    VariableOf("boat").StringValue = "@fee";
    EXPECT_EQ(Shown("@boat"), "MISSING_PARAM");
}

// Names, values and the player's name are never read as patterns or templates.
TEST_F(DialogueTextUtilityTest, TypedAndAuthoredTextGoesInLiterally) {
    struct Case {
        std::string playerName;
        std::string shown;
    };
    // Angle brackets are stripped from the player's name, so it cannot bring in tags. The names
    // PLAYER and @boat stay as typed, which shows that the name goes in after the marks are filled
    // and is not scanned again. An empty name leaves two spaces, and a lone @ is no mark.
    const std::vector<Case> cases{
        {"Ana", "Hi Ana @ Gull!"},
        {"$1 $$ ${0} $0", "Hi $1 $$ ${0} $0 @ Gull!"},
        {"<b>Bo</b>", "Hi bBo/b @ Gull!"},
        {"<color=#FF0000FF>Red", "Hi color=#FF0000FFRed @ Gull!"},
        {"PLAYER", "Hi PLAYER @ Gull!"},
        {"@boat", "Hi @boat @ Gull!"},
        {"", "Hi  @ Gull!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerName);
        EXPECT_EQ(Shown("Hi PLAYER @ @boat!", kBare, kBare, true, c.playerName), c.shown);
        // The same line with its mark already filled must give the same result, so both entry
        // points treat the name alike.
        EXPECT_EQ(DialogueTextUtility::ReplacePlayerName("Hi PLAYER @ Gull!", c.playerName, kBare),
                  c.shown);
    }
    // Looks like group references in two notations, yet must come out unchanged.
    VariableOf("boat").StringValue = "$1 ${0} \\1";
    EXPECT_EQ(Shown("@boat"), "$1 ${0} \\1");
    // A link name that is not a word is no pattern: it matches no mark.
    DialogueText odd;
    // Read as a pattern, this would match the word anything and put Gull in its place.
    DialogueTextVariable wild = Mark(".*");
    wild.Connect(VariableOf("boat").Nodes[0]);
    odd.Variables = {wild};
    // Missing marks are left alone here, so the untouched text proves that the link did not match.
    EXPECT_EQ(DialogueTextUtility::ReplaceTextVariable("@anything", conversation, odd, overrides,
                                                       "Ana", kBare, kBare, false),
              "@anything");
}

TEST_F(DialogueTextUtilityTest, ThePlayersNameTakesThePlayerStyle) {
    const DialogueSettings settings;
    // The brackets typed into the name are gone, while the tags of the style remain, so stripping
    // applies to the name before it is wrapped.
    EXPECT_EQ(DialogueTextUtility::ReplacePlayerName("PLAYER and @PLAYER, PLAYERS", "<Ana>",
                                                     settings.PlayerNameStyle),
              "<color=#004CFFFF><b>Ana</b></color> and @PLAYER, PLAYERS");
}

TEST_F(DialogueTextUtilityTest, ColourTagsFollowOneRoundingRule) {
    struct Case {
        engine::Color color;
        std::string shown;
    };
    // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and goes to the
    // even 128, which is 80, and 0.25 gives 63.75, so 64, which is 40. An alpha of 0.001 rounds to
    // 00 but still writes a tag. Only an alpha of exactly 0 among these cases leaves it out.
    const std::vector<Case> cases{
        {{1.0f, 0.5f, 0.0f, 1.0f}, "<color=#FF8000FF>x</color>"},
        // 0.3 of 255 is 76.5 in single precision: the half goes to the even 76.
        {{0.0f, 0.3f, 1.0f, 1.0f}, "<color=#004CFFFF>x</color>"},
        {{2.0f, -1.0f, 0.5f, 0.25f}, "<color=#FF008040>x</color>"},
        {{1.0f, 1.0f, 1.0f, 0.001f}, "<color=#FFFFFF00>x</color>"},
        {{1.0f, 0.0f, 0.0f, 0.0f}, "x"},
    };
    const engine::Regex x("(x)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(DialogueTextUtility::ApplyRichTag("x", x, false, false, false, c.color, 1.0f),
                  c.shown);
    }
}

TEST_F(DialogueTextUtilityTest, RichTagsWrapEveryMatchInTheirOrder) {
    struct Case {
        bool bold;
        bool italic;
        bool underline;
        engine::Color color;
        float size;
        std::string shown;
    };
    const engine::Color orange(1.0f, 0.5f, 0.0f, 1.0f);
    // Colour is outermost, then bold, italic, underline and size. A size of 1 writes no tag, while
    // 0 does. 0.29f lies just below 0.29, so cutting off its exact product with 100 would print
    // 28. The huge size stops at the largest 32-bit integer.
    const std::vector<Case> cases{
        {false, false, false, engine::Color(), 1.0f, "a x b x"},
        {true, false, false, engine::Color(), 1.0f, "a <b>x</b> b <b>x</b>"},
        {true, true, true, orange, 1.5f,
         "a <color=#FF8000FF><b><i><u><size=150%>x</size></u></i></b></color> b "
         "<color=#FF8000FF><b><i><u><size=150%>x</size></u></i></b></color>"},
        {false, true, false, engine::Color(), 0.29f,
         "a <i><size=29%>x</size></i> b "
         "<i><size=29%>x</size></i>"},
        {false, false, true, engine::Color(), 0.0f,
         "a <u><size=0%>x</size></u> b "
         "<u><size=0%>x</size></u>"},
        {false, false, false, engine::Color(), 1e20f,
         "a <size=2147483647%>x</size> b <size=2147483647%>x</size>"},
    };
    // Groups or none, every match is wrapped.
    for (const engine::Regex& pattern : {engine::Regex("(x)"), engine::Regex("x")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(pattern.Pattern() + " " + c.shown);
            EXPECT_EQ(DialogueTextUtility::ApplyRichTag("a x b x", pattern, c.bold, c.italic,
                                                        c.underline, c.color, c.size),
                      c.shown);
        }
    }
}

TEST_F(DialogueTextUtilityTest, TheEditorPreviewColoursMarksAndThePlayer) {
    // The preview reads the text from the line itself, so it has to be set here.
    line.Text = "Give @gift.name and @what to PLAYER";
    // With the last flag off, the marks and PLAYER keep their typed form and only gain colours.
    // Both styles passed in are bare, so these colours are the preview's own.
    EXPECT_EQ(DialogueTextUtility::GetColoredText(conversation, line, "Ana", kBare, kBare, false),
              "Give <color=#ff600a>@gift.name</color> and <color=#ff600a>@what</color> to "
              "<color=#0a74ff>PLAYER</color>");
    // With the flag on, values and the name are filled in, but an unknown mark still shows as
    // typed and not as MISSING_PARAM.
    EXPECT_EQ(DialogueTextUtility::GetColoredText(conversation, line, "Ana", kBare, kBare, true),
              "Give <color=#ff600a>Salmon,Tuna</color> and <color=#ff600a>@what</color> to "
              "<color=#0a74ff>Ana</color>");
}

TEST_F(DialogueTextUtilityTest, GetDecoratedTextIsReplaceTextVariable) {
    const DialogueSettings settings;
    // One text with a value and a name, one with a missing mark and one with nothing to replace.
    for (const std::string text : {"@gift for PLAYER", "@nothing", "plain"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DialogueTextUtility::GetDecoratedText(text, conversation, line, overrides, "Ana",
                                                        settings.PlayerNameStyle,
                                                        settings.VariableStyle, true),
                  Shown(text, settings.PlayerNameStyle, settings.VariableStyle));
    }
}

// A comparable copy of the parser's segment, so a whole result can be checked with one
// expectation.
struct Segment {
    std::string text;
    std::string color;
    bool bold;
    bool italic;
    bool underline;
    float size;
    // Compares the size exactly, which works here because 1.0 and 1.5 have exact float values.
    bool operator==(const Segment&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Segment. Without it a failure would print raw bytes.
void PrintTo(const Segment& s, std::ostream* out) {
    *out << "{" << s.text << ", " << s.color << (s.bold ? ", b" : "") << (s.italic ? ", i" : "")
         << (s.underline ? ", u" : "") << ", " << s.size << "}";
}

TEST(DialogueTextSegments, ParseAnimatedRichTextCutsAtTheTags) {
    struct Case {
        std::string text;
        std::vector<Segment> segments;
    };
    // Tags act as switches, not as a nested tree: closing bold leaves italic and underline on, one
    // closing tag ends two opening ones, and a stray closing tag does nothing. Colours keep their
    // typed case and lose the #, and clear means none is set. Tags with no text between them give
    // no segment.
    const std::vector<Case> cases{
        {"a<b>b</b>c",
         {{"a", "clear", false, false, false, 1.0f},
          {"b", "clear", true, false, false, 1.0f},
          {"c", "clear", false, false, false, 1.0f}}},
        {"<color=#FF8000FF>x</color>", {{"x", "FF8000FF", false, false, false, 1.0f}}},
        {"<color=#ff8000ff>x</color>y",
         {{"x", "ff8000ff", false, false, false, 1.0f}, {"y", "clear", false, false, false, 1.0f}}},
        {"<b><i><u>x</b>y</i></u>",
         {{"x", "clear", true, true, true, 1.0f}, {"y", "clear", false, true, true, 1.0f}}},
        {"</b>x<b><b>y</b>z",
         {{"x", "clear", false, false, false, 1.0f},
          {"y", "clear", true, false, false, 1.0f},
          {"z", "clear", false, false, false, 1.0f}}},
        {"<fontsize=150%>big</fontsize>n",
         {{"big", "clear", false, false, false, 1.5f}, {"n", "clear", false, false, false, 1.0f}}},
        // Look-alikes of tags are text, and nothing is thrown for them.
        {"<color=red>hi <B>x</B>",
         {{"<color=red>hi <B>x</B>", "clear", false, false, false, 1.0f}}},
        {"<color=#FF80>x", {{"<color=#FF80>x", "clear", false, false, false, 1.0f}}},
        {"<color=#FF8000FF><b></b>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Segment> segments;
        for (const AnimatedTextSegment& s : DialogueTextUtility::ParseAnimatedRichText(c.text))
            segments.push_back({s.text, s.color, s.isBold, s.isItalic, s.isUnderline, s.fontsize});
        EXPECT_EQ(segments, c.segments);
    }
}

// What the runner writes is what the typewriter reads.
TEST_F(DialogueTextUtilityTest, AShownLineParsesIntoItsStyledRuns) {
    const DialogueSettings settings;
    const std::string shown =
        Shown("Take @boat, PLAYER.", settings.PlayerNameStyle, settings.VariableStyle);
    const std::vector<AnimatedTextSegment> segments =
        DialogueTextUtility::ParseAnimatedRichText(shown);
    // The five runs are "Take ", "Gull", ", ", "Ana" and ".". The check stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[1].text, "Gull");
    EXPECT_EQ(segments[1].color, "FF8000FF");
    EXPECT_FALSE(segments[1].isBold);
    EXPECT_EQ(segments[3].text, "Ana");
    EXPECT_EQ(segments[3].color, "004CFFFF");
    EXPECT_TRUE(segments[3].isBold);
    EXPECT_EQ(segments[4].text, ".");
    // Back to no colour, so the player's style ends with its closing tags.
    EXPECT_EQ(segments[4].color, "clear");
}

TEST(DialogueTextNumbers, DotsAndCommasBetweenDigitsBelongToTheNumber) {
    struct Case {
        std::string text;
        int position;
        bool dot;
        bool comma;
    };
    // A separator counts only with a digit on both sides, so "5." and ".5" fail at the edges of
    // the text. Position 0 of "3,5" is a digit and not a separator. Positions of -1, the length or
    // 99 must answer false rather than read outside the text.
    const std::vector<Case> cases{
        {"3.5", 1, true, false},   {"1,000", 1, false, true}, {"costs 2.50 now", 7, true, false},
        {"end.", 3, false, false}, {"5.", 1, false, false},   {".5", 0, false, false},
        {"a.b", 1, false, false},  {"3.x", 1, false, false},  {"3,5", 0, false, false},
        {"3.5", -1, false, false}, {"3.5", 3, false, false},  {"3.5", 99, false, false},
        {"", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.position));
        EXPECT_EQ(DialogueTextUtility::IsNumberDot(c.text, c.position), c.dot);
        EXPECT_EQ(DialogueTextUtility::IsNumberComma(c.text, c.position), c.comma);
    }
}

}  // namespace
