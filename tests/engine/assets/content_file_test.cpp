/*
 * Checks how JSON content files are read: a broken entry is reported and skipped alone, while a
 * file that cannot be opened, parsed or accepted yields no content at all. Tests write into a
 * temporary content folder, load from it and compare the captured errors. LoadItems takes the full
 * path from file through reader to the asset registry.
 */
#include "engine/assets/content_file.hpp"

#include <gtest/gtest.h>

#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "temp_content_folder.hpp"

namespace engine {
namespace {

struct Item : Asset {
    using Asset::Asset;
    float price = 0;
    int stack = 1;
};

// How a game loader is meant to use the reader: a broken entry is skipped, the rest load.
void LoadItems(const std::filesystem::path& file) {
    // A failed load has already logged its reason, so the loader just returns.
    const auto content = ContentFile::Load(file);
    if (!content) return;
    for (ContentReader entry : content->Reader().Array("Items")) {
        auto item = std::make_unique<Item>(entry.Required<std::string>("Name"));
        item->price = entry.Required<float>("Price");
        item->stack = entry.Optional<int>("Stack", 1);
        // A failed read marks the entry, so one check after all the reads is enough. A rejected
        // item is freed at the end of the iteration.
        if (entry.Ok()) Assets::Add(std::move(item));
    }
}

// The registry lists assets in the order added, so the names come out in file order.
std::vector<std::string> ItemNames() {
    std::vector<std::string> names;
    for (const Item* item : Assets::All<Item>()) names.push_back(item->name);
    return names;
}

class ContentFileTest : public ::testing::Test {
protected:
    ContentFileTest() { Assets::Reset(); }
    ~ContentFileTest() override { Assets::Reset(); }

    TempContentFolder content;
    CaptureSink log;
};

TEST_F(ContentFileTest, BrokenEntriesAreReportedAndTheRestLoad) {
    // Entry 1 has a price of the wrong type and entry 2 has no name; the paths in the messages
    // count entries from zero. Worm comes after both, which shows that loading carried on.
    TempContentFolder::Write(content.Folder() / "shop/items.json", R"({"Items": [
        {"Name": "Pike", "Price": 30},
        {"Name": "Carp", "Price": "cheap"},
        {"Price": 4},
        {"Name": "Worm", "Price": 0.5, "Stack": 20}
    ]})");

    LoadItems("shop/items.json");

    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Pike", "Worm"}));
    EXPECT_EQ(Assets::Find<Item>("Worm")->stack, 20);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "shop/items.json: /Items/1/Price: expected a number, found a string",
                  "shop/items.json: /Items/2/Name: missing required member"}));
}

TEST_F(ContentFileTest, FileThatDoesNotParseIsReportedWithWhereTheParserStopped) {
    // The parser stops at the brace after the trailing comma. Counting from 1 and including the
    // two leading spaces, that is column 19 of the second line.
    TempContentFolder::Write(content.Folder() / "items.json",
                             "{\"Items\": [\n"
                             "  {\"Name\": \"Pike\",}\n"
                             "]}\n");

    EXPECT_FALSE(ContentFile::Load("items.json"));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"items.json: parse error at line 2, column 19: syntax error "
                                       "while parsing object key - unexpected '}'; expected string "
                                       "literal"});
}

// Content files share the record parse: a file nested past its limit is
// refused rather than crashing the start-up, and so is one with a NUL inside.
TEST_F(ContentFileTest, FileNestedTooDeeplyOrHoldingANulIsRefused) {
    // The outer object and its array take two levels, so 126 of the nested objects still fit. The
    // next opening brace exceeds the limit at byte 11 + 126 * 8 = 1019, counted from zero.
    std::string deep = R"({"Items": [)";
    for (int i = 0; i < 100000; ++i) deep += R"({"Next":)";
    deep += "1";
    // Closes every object properly, so the depth is the only thing wrong with the text.
    for (int i = 0; i < 100000; ++i) deep += R"(,"b":0})";
    deep += "]}";
    // The explicit length keeps the text after the NUL; without it the string would end there and
    // be valid JSON. It is 13 + 1 + 14 = 28 bytes, which puts the NUL at byte 13.
    const std::string withNul("{\"Items\": []}\0{\"Items\": [1]}", 28);

    EXPECT_FALSE(ContentFile::Parse(deep, "deep.json"));
    EXPECT_FALSE(ContentFile::Parse(withNul, "cut.json"));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"deep.json: nested deeper than 128 levels at byte 1019",
                                        "cut.json: a NUL character at byte 13"}));
}

TEST_F(ContentFileTest, MissingFileIsReported) {
    EXPECT_FALSE(ContentFile::Load("fish.json"));
    // A directory exists under this name but cannot be read as a file, so it is reported just like
    // a missing one.
    std::filesystem::create_directories(content.Folder() / "tables");
    EXPECT_FALSE(ContentFile::Load("tables"));

    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "fish.json: cannot open " + (content.Folder() / "fish.json").string(),
                  "tables: cannot open " + (content.Folder() / "tables").string()}));
}

TEST_F(ContentFileTest, FileOutsideTheFolderIsNeverRead) {
    // The file exists and holds valid JSON, so only its location can be the reason for refusal,
    // whether it is reached by climbing or by an absolute path.
    TempContentFolder::Write(content.Outside() / "secret.json", R"({"Items": []})");

    EXPECT_FALSE(ContentFile::Load("../secret.json"));
    EXPECT_FALSE(ContentFile::Load(content.Outside() / "secret.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
