/*
 * Exercises the static Localization store through loading, look-up, locale selection and reset,
 * and then its message formatting. The fixture tests load either the real content folder or a
 * temporary one written file by file, and query the result by table name and entry key. Load
 * problems are read back from the captured log, while locale changes are read from a list that an
 * event listener fills. The formatting tests need no loaded content, so they use plain TEST and
 * tables of cases.
 */
#include "engine/localization/localization.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

// Adds a recorder of locale changes to the engine fixture. Tests call Listen after loading, so the
// record holds only what the later steps raise.
class LocalizationTest : public testing_support::EngineTest {
protected:
    // Records every locale the changed event announces.
    void Listen() {
        // The lambda keeps a pointer to the fixture, so the listener must not be invoked after the
        // fixture is destroyed.
        Localization::SelectedLocaleChanged().AddListener(
            [this](const Locale& locale) { announced.push_back(locale.id); });
    }

    // Locale ids in the order they were announced; it stays empty when no change event fires.
    std::vector<std::string> announced;
};

TEST_F(LocalizationTest, RealContentLoadsEveryLocaleAndTable) {
    Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);

    // The real content has to load without a single error or warning, so a broken or missing file
    // there fails this test.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
    const std::vector<Locale> locales(Localization::AvailableLocales().begin(),
                                      Localization::AvailableLocales().end());
    EXPECT_EQ(locales, (std::vector<Locale>{{"en", "English"}, {"id", "Bahasa Indonesia"}}));
    EXPECT_EQ(Localization::ProjectLocale().id, "en");
    EXPECT_EQ(Localization::SelectedLocale().id, "en");
    for (std::string_view table :
         {Localization::kDefaultTable, std::string_view("Dialogues"), std::string_view("Items"),
          std::string_view("Quests"), std::string_view("Fishs"), std::string_view("Biomes"),
          std::string_view("Monsters"), std::string_view("Editor")})
        EXPECT_TRUE(Localization::HasTable(table)) << table;
    // "Fishs" in the list above is the table's actual name. Look-up needs the exact name, so the
    // shorter spelling finds nothing.
    EXPECT_FALSE(Localization::HasTable("Fish"));
    EXPECT_EQ(Localization::Find(Localization::kDefaultTable, "Fuel"), "Fuel");
}

TEST_F(LocalizationTest, BrokenFilesAreReportedByFileAndEntryAndTheRestLoads) {
    TempContentFolder content;
    const auto folder = content.Folder() / "localization";
    // Two of the five locales are invalid: "../en" contains characters an id may not have, and
    // "pt" has no name. Each is reported by its index in the array and dropped, leaving en, id and
    // fr.
    TempContentFolder::Write(folder / "locales.json", R"({
        "locales": [{"id": "en", "name": "English"},
                    {"id": "../en", "name": "Escape"},
                    {"id": "pt"},
                    {"id": "id", "name": "Bahasa Indonesia"},
                    {"id": "fr", "name": "Français"}],
        "projectLocale": "en"
    })");
    // Only Worm is lost, because its value is a number; Rod and Net in the same file still load.
    TempContentFolder::Write(folder / "en/Items.json",
                             R"({"entries": {"Rod": "Rod", "Worm": 3, "Net": "Net"}})");
    // No value follows the colon, so the whole file fails to parse. The unexpected brace is the
    // 26th character, which is the column the error reports.
    TempContentFolder::Write(folder / "en/Quests.json", R"({"entries": {"Q_Fish_T": }})");
    // This is well-formed JSON, but its pair is not wrapped in "entries", so the file yields no
    // table.
    TempContentFolder::Write(folder / "en/Biomes.json", R"({"Lake": "Lake"})");
    TempContentFolder::Write(folder / "id/Items.json",
                             R"({"entries": {"Rod": "Joran <b>{0}</b>"}})");
    // A file that is not JSON is passed over silently: it causes no log message and no table
    // called "notes".
    TempContentFolder::Write(folder / "id/notes.txt", "not a table");

    Localization::Load();

    // The whole list is compared, so order matters: problems in the locale list come first, then
    // those in the tables by file name. Biomes therefore precedes Quests although it was written
    // later.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "localization/locales.json: /locales/1/id: \"../en\" is not a locale id "
                  "(letters, digits, '-', '_')",
                  "localization/locales.json: /locales/2/name: missing required member",
                  "localization/en/Biomes.json: /entries: missing required member",
                  "localization/en/Items.json: /entries/Worm: expected a string, found a number",
                  "localization/en/Quests.json: parse error at line 1, column 26: syntax error "
                  "while parsing value - unexpected '}'; expected '[', '{', or a literal"}));
    // A locale without a folder is only a warning. It remains available, which is why three
    // locales are counted below.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "localization/fr: no folder for locale \"fr\"; its look-ups will miss"});

    ASSERT_EQ(Localization::AvailableLocales().size(), 3u);
    EXPECT_EQ(Localization::Find("Items", "Rod"), "Rod");
    EXPECT_EQ(Localization::Find("Items", "Net"), "Net");
    EXPECT_EQ(Localization::Find("Items", "Worm"), std::nullopt);
    // Find returns the stored text as it is, with markup and placeholder intact; filling in {0} is
    // left to Format.
    EXPECT_EQ(Localization::Find("Items", "Rod", "id"), "Joran <b>{0}</b>");
    EXPECT_TRUE(Localization::HasTable("Items"));
    // One bad entry leaves its table usable, but a file that cannot be parsed or has no "entries"
    // gives no table at all.
    EXPECT_FALSE(Localization::HasTable("Quests"));
    EXPECT_FALSE(Localization::HasTable("Biomes"));
    EXPECT_FALSE(Localization::HasTable("notes"));
}

TEST_F(LocalizationTest, TargetedLookUpFallsBackAndLeavesTheSelectionAlone) {
    TempContentFolder content;
    const auto folder = content.Folder() / "localization";
    TempContentFolder::Write(folder / "locales.json", R"({
        "locales": [{"id": "en", "name": "English"}, {"id": "id", "name": "Bahasa Indonesia"}],
        "projectLocale": "en"
    })");
    TempContentFolder::Write(folder / "en/Default.json",
                             R"({"entries": {"Fuel": "Fuel", "Pearl": "Pearl"}})");
    TempContentFolder::Write(folder / "id/Default.json", R"({"entries": {"Fuel": "Bahan Bakar"}})");
    Localization::Load();
    Listen();

    EXPECT_EQ(Localization::Find("Default", "Fuel", "id"), "Bahan Bakar");
    // Pearl has no Indonesian entry, so the look-up falls back to English, which is both the
    // project locale and the selected one here.
    EXPECT_EQ(Localization::Find("Default", "Pearl", "id"), "Pearl");
    // An unlisted locale gets no fallback: the result is empty even though English has Fuel.
    EXPECT_EQ(Localization::Find("Default", "Fuel", "fr"), std::nullopt);
    // The table exists, but neither locale has this key, so the fallback misses as well.
    EXPECT_EQ(Localization::Find("Default", "Bait", "id"), std::nullopt);
    EXPECT_EQ(Localization::Find("Items", "Fuel", "id"), std::nullopt);

    // Asking for another locale by argument must neither change the selection nor raise the event,
    // and a look-up without a locale still answers in English.
    EXPECT_EQ(Localization::SelectedLocale().id, "en");
    EXPECT_EQ(Localization::Find("Default", "Fuel"), "Fuel");
    EXPECT_TRUE(announced.empty());
}

TEST_F(LocalizationTest, SelectingAnotherLocaleAnnouncesItOnce) {
    Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
    Listen();

    EXPECT_TRUE(Localization::SetSelectedLocale("id"));
    // Selecting the current locale again succeeds but is not a change, so the list below holds one
    // "id" rather than two.
    EXPECT_TRUE(Localization::SetSelectedLocale("id"));

    EXPECT_EQ(announced, std::vector<std::string>{"id"});
    EXPECT_EQ(Localization::SelectedLocale().displayName, "Bahasa Indonesia");
    EXPECT_EQ(Localization::Find(Localization::kDefaultTable, "Fuel"), "Bahan Bakar");
}

TEST_F(LocalizationTest, UnknownLocaleIsRefusedAndTheSelectionStays) {
    Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
    Listen();

    // A refused id returns false and logs an error naming the locale that stays selected;
    // listeners hear nothing.
    EXPECT_FALSE(Localization::SetSelectedLocale("fr"));

    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "Cannot select locale \"fr\": no available locale has that id; \"en\" stays "
                  "selected"});
    EXPECT_EQ(Localization::SelectedLocale().id, "en");
    EXPECT_TRUE(announced.empty());
}

TEST_F(LocalizationTest, EngineResetForgetsTablesSelectionAndListeners) {
    Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
    Listen();

    // The reset also drops the listener added by Listen, so no callback into this fixture is left
    // behind. With nothing loaded, SelectedLocale gives a default Locale.
    Runtime::ResetAll();

    EXPECT_TRUE(Localization::AvailableLocales().empty());
    EXPECT_EQ(Localization::SelectedLocale(), Locale{});
    EXPECT_FALSE(Localization::HasTable(Localization::kDefaultTable));
    EXPECT_EQ(Localization::SelectedLocaleChanged().listenerCount(), 0);
}

TEST(LocalizationFormat, FollowsCompositeFormatting) {
    struct Case {
        std::string format;
        std::vector<std::string> args;
        std::string expected;
    };
    // Doubled braces become single ones, while malformed items and indexes without an argument
    // stay in the text unchanged. Inserted text is not scanned again, so an argument "{1}" comes
    // out literally. A positive width pads on the left and a negative one on the right, without
    // cutting longer text: "ab" at width 5 gains three spaces, at width 1 none. Width counts
    // characters rather than bytes, so "é" at width 3 gains two. A format suffix such as :N2 is
    // accepted but has no effect, and a width of 1000000 leaves the item as written.
    const std::vector<Case> cases = {
        {"{0} of {1}", {"3", "5"}, "3 of 5"},
        {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"}}{{", {}, "}{"},
        {"{2} and {0}", {"a"}, "{2} and a"},
        {"{5}}", {"a"}, "{5}}"},
        {"open { brace", {}, "open { brace"},
        {"close } brace", {}, "close } brace"},
        {"{0", {"a"}, "{0"},
        {"{x} { 0}", {"a"}, "{x} { 0}"},
        {"{0}", {"{1}", "no"}, "{1}"},
        {"[{0,5}] [{0,-5}] [{0 , 1}]", {"ab"}, "[   ab] [ab   ] [ab]"},
        {"[{0,3}]", {"é"}, "[  é]"},
        {"{0:N2} {0,4:D}", {"7"}, "7    7"},
        {"{0,1000000}", {"a"}, "{0,1000000}"},
        {"{1000000}", {"a"}, "{1000000}"},
        {"<color=#FFD700>{0}</color> ikan", {"Lele"}, "<color=#FFD700>Lele</color> ikan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::Format(c.format, c.args), c.expected) << c.format;
}

TEST(LocalizationFormat, WritesArgumentsAsCSharpDoes) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Doubles turn to exponent form between 1e14 and 1e15, and below 0.0001, with at least two
    // exponent digits. Floats turn earlier, at 1e7, yet 16777216 stays plain because it needs all
    // eight digits. Whole values lose their decimal point, and booleans are capitalised.
    const std::vector<Case> cases = {
        {Localization::ArgumentText(65), "65"},
        {Localization::ArgumentText(-3L), "-3"},
        {Localization::ArgumentText(std::numeric_limits<std::uint64_t>::max()),
         "18446744073709551615"},
        {Localization::ArgumentText(7.5f), "7.5"},
        {Localization::ArgumentText(0.1f), "0.1"},
        {Localization::ArgumentText(65.0), "65"},
        {Localization::ArgumentText(-2.25), "-2.25"},
        {Localization::ArgumentText(1e14), "100000000000000"},
        {Localization::ArgumentText(1e15), "1E+15"},
        {Localization::ArgumentText(1.5e-5), "1.5E-05"},
        {Localization::ArgumentText(0.0001), "0.0001"},
        {Localization::ArgumentText(1e7f), "1E+07"},
        {Localization::ArgumentText(16777216.0f), "16777216"},
        {Localization::ArgumentText(0.0), "0"},
        {Localization::ArgumentText(true), "True"},
        {Localization::ArgumentText(false), "False"},
        {Localization::ArgumentText('x'), "x"},
        {Localization::ArgumentText("text"), "text"},
        {Localization::ArgumentText(std::string("kept {0}")), "kept {0}"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);

    // Arguments can also be passed directly as mixed types; each is converted to the same text as
    // in the cases above.
    EXPECT_EQ(Localization::Format("{0} x {1} = {2}: {3}", 3, 2.5f, 7.5, true),
              "3 x 2.5 = 7.5: True");
}

}  // namespace
}  // namespace engine
