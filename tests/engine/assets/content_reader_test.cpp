/*
 * Parses small JSON texts, reads them through a ContentReader and checks both the values that come
 * back and the errors logged on the way. Each test sets up a CaptureSink before it parses, so the
 * messages can be compared word for word afterwards. A failed read logs the file name, the path to
 * the member and what was wrong, gives back a fallback, and makes Ok() false on that reader and on
 * the ones it was reached through. The tests go from single mistakes to clean reads, then to
 * errors that must not repeat and how far a failure spreads.
 */
#include "engine/assets/content_reader.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/content_file.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

// The numbers matter: an enum is read as an integer, so 2 in the JSON becomes Legendary, while the
// string "Rare" is refused.
enum class Rarity { Common = 0, Rare = 1, Legendary = 2 };

// One text, the read that goes wrong on it and the one message it must log. json is only a view,
// so a case has to point at text that outlives the loop, as string literals do.
struct MistakeCase {
    std::string_view json;
    std::function<void(ContentReader&)> read;
    std::string expected;
};

// Paths mix member names with positions counted from zero, so the fourth price is /Items/3/Price.
// A slash or tilde inside a name is written ~1 or ~0, which turns a/b~c into /a~1b~0c and keeps it
// a single step. Range messages take their limits from the type asked for, such as 0 to 255 for
// std::uint8_t. A mistake in the root value itself has no path.
TEST(ContentReader, MistakesAreReportedWithFileAndMemberPath) {
    const MistakeCase cases[] = {
        {R"({"Items": [{"Price": 1}, {"Price": 2}, {"Price": 3}, {"Price": "ten"}]})",
         [](ContentReader& r) { EXPECT_EQ(r.Array("Items")[3].Required<float>("Price"), 0.0f); },
         "items.json: /Items/3/Price: expected a number, found a string"},
        {R"({"Name": "Pike"})", [](ContentReader& r) { r.Required<float>("Price"); },
         "items.json: /Price: missing required member"},
        {R"({"Count": 2.5})", [](ContentReader& r) { EXPECT_EQ(r.Required<int>("Count"), 0); },
         "items.json: /Count: expected an integer, found 2.5"},
        {R"({"Level": 300})", [](ContentReader& r) { r.Required<std::uint8_t>("Level"); },
         "items.json: /Level: expected an integer from 0 to 255, found 300"},
        {R"({"Level": -1})", [](ContentReader& r) { r.Required<unsigned>("Level"); },
         "items.json: /Level: expected an integer from 0 to 4294967295, found -1"},
        {R"({"Scale": 1e300})", [](ContentReader& r) { r.Required<float>("Scale"); },
         "items.json: /Scale: expected a number from -3.4028235e+38 to 3.4028235e+38, found "
         "1e+300"},
        {R"({"Stackable": "yes"})", [](ContentReader& r) { r.Required<bool>("Stackable"); },
         "items.json: /Stackable: expected a boolean, found a string"},
        {R"({"Tag": 5})",
         [](ContentReader& r) { EXPECT_EQ(r.Optional<std::string>("Tag", "none"), "none"); },
         "items.json: /Tag: expected a string, found a number"},
        {R"({"Rarity": "Rare"})", [](ContentReader& r) { r.Required<Rarity>("Rarity"); },
         "items.json: /Rarity: expected an integer, found a string"},
        {R"({"Stats": []})", [](ContentReader& r) { r.Child("Stats"); },
         "items.json: /Stats: expected an object, found an array"},
        {R"({"Items": {}})", [](ContentReader& r) { EXPECT_TRUE(r.Array("Items").empty()); },
         "items.json: /Items: expected an array, found an object"},
        {R"({"Items": [4]})",
         [](ContentReader& r) { r.Array("Items")[0].Required<std::string>("Name"); },
         "items.json: /Items/0: expected an object, found a number"},
        {R"({"Tags": ["sea", 2]})", [](ContentReader& r) { r.Array("Tags")[1].As<std::string>(); },
         "items.json: /Tags/1: expected a string, found a number"},
        {R"({"a/b~c": "x"})", [](ContentReader& r) { r.Required<int>("a/b~c"); },
         "items.json: /a~1b~0c: expected an integer, found a string"},
        {R"([1, 2])", [](ContentReader& r) { r.Required<int>("Price"); },
         "items.json: expected an object, found an array"},
        {R"({"Type": "Boot"})", [](ContentReader& r) { r.Fail("Type", "unknown item type"); },
         "items.json: /Type: unknown item type"},
    };
    for (const MistakeCase& c : cases) {
        // Made anew for each case, so the list compared below does not hold messages from an
        // earlier one.
        CaptureSink log;
        const auto file = ContentFile::Parse(c.json, "items.json");
        ASSERT_TRUE(file) << c.json;
        ContentReader reader = file->Reader();
        c.read(reader);
        // The whole list is compared, so a second message for the same mistake fails just as a
        // missing one does.
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{c.expected}) << c.json;
        EXPECT_FALSE(reader.Ok()) << c.json;
    }
}

TEST(ContentReader, ReadsPresentValuesAndFallsBackForAbsentOptionals) {
    CaptureSink log;
    const auto file = ContentFile::Parse(R"({
        "Name": "Pike", "Price": 12.5, "Weight": 3, "Stock": -4, "Stackable": true,
        "Seed": 18446744073709551615, "Rarity": 2, "Tag": null,
        "Stats": {"Speed": 7}, "Tags": ["sea", "river"]
    })",
                                         "items.json");
    ASSERT_TRUE(file);
    ContentReader reader = file->Reader();

    EXPECT_EQ(reader.Required<std::string>("Name"), "Pike");
    EXPECT_EQ(reader.Required<float>("Price"), 12.5f);
    // A whole number may be read as a floating type; the other way round, 2.5 as an int, is a
    // mistake.
    EXPECT_EQ(reader.Required<double>("Weight"), 3.0);
    EXPECT_EQ(reader.Required<int>("Stock"), -4);
    EXPECT_TRUE(reader.Required<bool>("Stackable"));
    // This is 2^64 - 1, the largest std::uint64_t. It would not survive a detour through a signed
    // integer or a double.
    EXPECT_EQ(reader.Required<std::uint64_t>("Seed"), 18446744073709551615u);
    EXPECT_EQ(reader.Required<Rarity>("Rarity"), Rarity::Legendary);
    // Tag is present but null, which counts as absent: the fallback comes back without an error,
    // and Has() below answers false.
    EXPECT_EQ(reader.Optional<std::string>("Tag", "none"), "none");
    EXPECT_EQ(reader.Optional<int>("Missing", 9), 9);
    EXPECT_EQ(reader.Child("Stats").Required<int>("Speed"), 7);
    std::vector<std::string> tags;
    // As() reads the element itself, where Required() would look for a named member inside it.
    for (ContentReader tag : reader.Array("Tags")) tags.push_back(tag.As<std::string>());
    EXPECT_EQ(tags, (std::vector<std::string>{"sea", "river"}));
    EXPECT_TRUE(reader.Has("Stats"));
    EXPECT_FALSE(reader.Has("Tag"));

    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(ContentReader, ValueOfTheWrongKindIsReportedOnceNotPerMember) {
    CaptureSink log;
    const auto file = ContentFile::Parse(R"({"Items": ["Pike"]})", "items.json");
    ASSERT_TRUE(file);
    ContentReader root = file->Reader();
    ContentReader entry = root.Array("Items")[0];
    // The entry is a string, so this read and the next fail for the same reason, and one message
    // is expected for the two.
    entry.Required<std::string>("Name");
    entry.Required<float>("Price");
    // A missing child still gives a reader that can be used. Reads through it add no messages,
    // since the absence of /Stats is reported already.
    ContentReader stats = root.Child("Stats");
    stats.Required<int>("Speed");
    stats.Optional<int>("Range", 1);

    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"items.json: /Items/0: expected an object, found a string",
                                        "items.json: /Stats: missing required member"}));
}

TEST(ContentReader, FailureMarksTheEntryAndItsParentsButNotItsSiblings) {
    CaptureSink log;
    const auto file = ContentFile::Parse(R"({"Items": [
        {"Stats": {"Speed": "fast"}},
        {"Stats": {"Speed": 3}}
    ]})",
                                         "items.json");
    ASSERT_TRUE(file);
    ContentReader root = file->Reader();
    // The readers are kept in a vector so that Ok() is later asked of the same objects the reads
    // went through.
    std::vector<ContentReader> items = root.Array("Items");
    // The failure happens two levels down, in a temporary reader for Stats, and has to climb to
    // items[0] and on to root.
    items[0].Child("Stats").Required<int>("Speed");
    items[1].Child("Stats").Required<int>("Speed");

    EXPECT_FALSE(items[0].Ok());
    EXPECT_TRUE(items[1].Ok());
    EXPECT_FALSE(root.Ok());
}

}  // namespace
}  // namespace engine
