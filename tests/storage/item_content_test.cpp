/*
 * Exercises the reading of item definitions from the JSON files in a content folder's items
 * directory, and checks what lands in engine::Assets, the number Load returns, and the exact text
 * and order of the logged errors. A test points the content folder at the game's own directory or
 * writes small files into a TempContentFolder, calls ItemContent::Load, then reads back items and
 * log. The last two tests use no files: they work on the table of item types that RegisterType
 * fills and HasType queries.
 */
#include "storage/item_content.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "engine/ui/sprite.hpp"
#include "storage/complex_item.hpp"
#include "storage/ox_item.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Storage::Item;
using Ondravex::Storage::ItemContent;
using Ondravex::Storage::OXItem;

// Keeps the order in which Assets::All yields the items. The tests compare it with the order of
// the entries in the files, so sorting here would break them.
std::vector<std::string> LoadedKeys() {
    std::vector<std::string> keys;
    for (const Item* item : engine::Assets::All<Item>()) keys.push_back(item->Key);
    return keys;
}

class ItemContentTest : public testing_support::EngineTest {};

TEST_F(ItemContentTest, TheGamesItemsLoadCleanly) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    const int added = ItemContent::Load();
    // Reset before the checks, because a failing ASSERT leaves the function at once and the game's
    // folder would then stay set.
    engine::SetContentFolder({});

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    const std::vector<std::string> keys = LoadedKeys();
    // Holds only if no item was in Assets before Load, since keys covers all of them and not just
    // the new ones.
    EXPECT_EQ(added, static_cast<int>(keys.size()));
    EXPECT_GE(added, 1);
    for (const Item* item : engine::Assets::All<Item>()) {
        SCOPED_TRACE(item->Key);
        // name and Name are separate fields: the lower-case one must equal the key, the other just
        // has to be filled.
        EXPECT_EQ(item->name, item->Key);
        EXPECT_FALSE(item->Name.empty());
        EXPECT_GE(item->MaxStack, 1);
        // Must stop on a missing icon, as the next line reads through it. That line compares
        // pointers, so the icon has to be the very sprite registered under its name.
        ASSERT_TRUE(item->Icon);
        EXPECT_EQ(engine::Assets::Find<engine::Sprite>(item->Icon->name), item->Icon.Get());
    }
    // The cast gives null both when Rope is absent and when it loaded as a plain Item, so one
    // check covers both.
    const auto* rope = dynamic_cast<const OXItem*>(engine::Assets::Find<Item>("Rope"));
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->Name, "Rope");
    EXPECT_EQ(rope->Price, 4);
    EXPECT_EQ(rope->MaxStack, 32);
    EXPECT_EQ(rope->Tag, "Material");
    EXPECT_TRUE(rope->Throwable);
    EXPECT_EQ(rope->Icon->name, "Icon_Rope");
}

TEST_F(ItemContentTest, BrokenEntriesAreReportedByFileAndMemberAndTheRestLoad) {
    engine::TempContentFolder content;
    // Entries 0 and 5 are sound. Entries 1 to 4 each break one rule: an unregistered type, text
    // where a number belongs, no key, a stack limit below 1. Shell comes last to show that loading
    // goes on after a bad entry.
    engine::TempContentFolder::Write(content.Folder() / "items/a.json",
                                     R"({"Icons": ["Icon_Rope"], "Items": [
        {"type": "OXItem", "Key": "Rope", "Price": 4, "Icon": "Icon_Rope"},
        {"type": "Gadget", "Key": "Widget"},
        {"type": "Item", "Key": "Cork", "Price": "cheap"},
        {"type": "Item", "Name": "Nameless"},
        {"type": "Item", "Key": "Sand", "MaxStack": 0},
        {"type": "Item", "Key": "Shell"}
    ]})");
    // The key Rope is taken by a.json, so this file adds only Net even though its Rope entry is
    // well formed.
    engine::TempContentFolder::Write(content.Folder() / "items/b.json",
                                     R"({"Items": [{"type": "OXItem", "Key": "Rope"},
                                                   {"type": "Item", "Key": "Net"}]})");
    engine::TempContentFolder::Write(content.Folder() / "items/c.json", "{\"Items\": [");
    // A file without the .json ending is passed over in silence: none of the six errors below
    // mentions it.
    engine::TempContentFolder::Write(content.Folder() / "items/notes.txt", "not content");

    // Two items from a.json, one from b.json and none from c.json.
    EXPECT_EQ(ItemContent::Load(), 3);

    EXPECT_EQ(LoadedKeys(), (std::vector<std::string>{"Rope", "Shell", "Net"}));
    EXPECT_NE(dynamic_cast<const OXItem*>(engine::Assets::Find<Item>("Rope")), nullptr);
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    // One unreadable file, four bad entries and one repeated key. The size must be right before
    // errors[0] and begin() + 1 are used. Only the start of the first message is compared, which
    // leaves the parser's own wording open.
    ASSERT_EQ(errors.size(), 6u);
    // Every file is read before any entry, so the file that does not parse comes first.
    EXPECT_EQ(errors[0].rfind("items/c.json: ", 0), 0u) << errors[0];
    EXPECT_EQ(std::vector<std::string>(errors.begin() + 1, errors.end()),
              (std::vector<std::string>{
                  "items/a.json: /Items/1/type: unknown item type \"Gadget\"",
                  "items/a.json: /Items/2/Price: expected an integer, found a string",
                  "items/a.json: /Items/3/Key: missing required member",
                  "items/a.json: /Items/4/MaxStack: must be at least 1, found 0",
                  "items/b.json: /Items/0/Key: the key \"Rope\" is already used in items/a.json",
              }));
}

TEST_F(ItemContentTest, UnknownMembersAndIconsAreReportedAndTheItemStillLoads) {
    engine::TempContentFolder content;
    // Two kinds of slip in the Rope entry: a misspelt member and one that differs from Price only
    // in case. Names are matched exactly, so both count as unknown.
    engine::TempContentFolder::Write(content.Folder() / "items/a.json", R"({"Items": [
        {"type": "OXItem", "Key": "Rope", "MaxStak": 10, "Icon": "Icon_Rope", "price": 4},
        {"type": "Item", "Key": "Cork", "Icon": "Icon_Crok"},
        {"type": "Item", "Key": "Net", "Icon": "Icon_Net"}
    ]})");
    // Icons may be listed in any items file, also one read after the entries naming them.
    engine::TempContentFolder::Write(content.Folder() / "items/b.json",
                                     R"({"Icons": ["Icon_Rope", "Icon_Net", "Icon_Rope"],
                                         "Items": []})");

    EXPECT_EQ(ItemContent::Load(), 3);

    EXPECT_EQ(LoadedKeys(), (std::vector<std::string>{"Rope", "Cork", "Net"}));
    const Item* rope = engine::Assets::Find<Item>("Rope");
    // Unknown members are not applied to the nearest real one: MaxStack stays at its default 64
    // instead of 10, and Price at 0 instead of 4.
    EXPECT_EQ(rope->MaxStack, 64);
    EXPECT_EQ(rope->Price, 0);
    ASSERT_TRUE(rope->Icon);
    EXPECT_EQ(rope->Icon->name, "Icon_Rope");
    EXPECT_FALSE(engine::Assets::Find<Item>("Cork")->Icon);
    EXPECT_EQ(engine::Assets::Find<Item>("Net")->Icon->name, "Icon_Net");
    // Looking for a misspelt icon must not create a sprite under that name.
    EXPECT_EQ(engine::Assets::Find<engine::Sprite>("Icon_Crok"), nullptr);
    // b.json lists Icon_Rope twice and no message mentions it, so repeating an icon name is no
    // error.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "items/a.json: /Items/0/MaxStak: unknown member",
                  "items/a.json: /Items/0/price: unknown member",
                  "items/a.json: /Items/1/Icon: no icon is named \"Icon_Crok\"",
              }));
}

TEST_F(ItemContentTest, ABrokenIconListIsReportedByFileAndMember) {
    engine::TempContentFolder content;
    // One good name stands beside a number and an empty string. The bad elements are reported by
    // index and the good one is still usable by the item.
    engine::TempContentFolder::Write(content.Folder() / "items/a.json",
                                     R"({"Icons": ["Icon_Rope", 3, ""],
                                         "Items": [{"type": "Item", "Key": "Rope",
                                                    "Icon": "Icon_Rope"}]})");
    engine::TempContentFolder::Write(content.Folder() / "items/b.json",
                                     R"({"Icons": "Icon_Net", "Items": []})");

    EXPECT_EQ(ItemContent::Load(), 1);

    EXPECT_EQ(engine::Assets::Find<Item>("Rope")->Icon->name, "Icon_Rope");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "items/a.json: /Icons/1: expected a string, found a number",
                  "items/a.json: /Icons/2: an icon needs a name",
                  "items/b.json: /Icons: expected an array, found a string",
              }));
}

TEST_F(ItemContentTest, AMissingItemsFolderIsReported) {
    engine::TempContentFolder content;
    // The temporary folder is left empty, so items itself does not exist. That gives a single
    // error and a count of 0.
    EXPECT_EQ(ItemContent::Load(), 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"items: no such folder in the content folder"}));
}

// Complex kinds that do not copy as themselves: a copy made for a saved slot
// would lose what they add.
class PlainRing : public Ondravex::Storage::ComplexItem {
public:
    void SetData(const std::string& /*data*/) override {}
};
// Names itself as Self, so its copies are Rings. It is here as the base of GildedRing and is not
// registered.
class Ring : public Ondravex::Storage::ItemClass<Ring, Ondravex::Storage::ComplexItem> {
public:
    void SetData(const std::string& /*data*/) override {}
};
// Inherits the copying of Ring, whose Self is Ring, so a copy of a GildedRing would come out as a
// plain Ring.
class GildedRing : public Ring {};

TEST_F(ItemContentTest, AComplexKindThatDoesNotCopyAsItselfIsRefusedWhenRegistered) {
    struct Case {
        std::string tag;
        ItemContent::Factory factory;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"PlainRing", [] { return std::unique_ptr<Item>(std::make_unique<PlainRing>()); },
         "The item type \"PlainRing\" is refused: its copies are not of its own kind (derive it "
         "through ItemClass<Self, ComplexItem>)"},
        {"GildedRing", [] { return std::unique_ptr<Item>(std::make_unique<GildedRing>()); },
         "The item type \"GildedRing\" is refused: its copies are not of its own kind (derive it "
         "through ItemClass<Self, ComplexItem>)"},
        {"NoRing", [] { return std::unique_ptr<Item>(); },
         "The item type \"NoRing\" is refused: it makes no item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The log is compared whole for each case, so messages of the case before must go first.
        log.Clear();
        // Whether copies keep their kind can only be seen on a made item, so the factory has to
        // run during registration. The NoRing case returns null there and must be refused, not
        // copied.
        ItemContent::RegisterType(c.tag, c.factory);
        EXPECT_FALSE(ItemContent::HasType(c.tag));
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.error});
    }
}

// Needs no fixture, Load or registration of its own: both tags must already be in the table when
// the test starts.
TEST(ItemTypes, KindsRegisterTheirTagsFromOutsideTheLoader) {
    EXPECT_TRUE(ItemContent::HasType("Item"));
    EXPECT_TRUE(ItemContent::HasType("OXItem"));
    EXPECT_FALSE(ItemContent::HasType("Gadget"));
}

}  // namespace
