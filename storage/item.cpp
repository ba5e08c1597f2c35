/*
 * Matches and splits comma-separated tags, copies an item, and fills one from a content entry.
 * Reading runs in two stages, members first and then their ranges, and only an entry that passes
 * both gets its asset name and icon.
 */
#include "storage/item.hpp"

#include <fmt/format.h>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_reader.hpp"

namespace Ondravex::Storage {

// With Tag "Junk,Material" the first pass compares "Junk", cuts five characters and compares
// "Material". After the last comma, find gives npos, which substr takes as the whole rest. A tag
// that itself contains a comma never matches.
bool Item::HasTag(std::string_view tag) const {
    std::string_view rest = Tag;
    while (true) {
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) == tag) return true;
        if (comma == std::string_view::npos) return false;
        rest.remove_prefix(comma + 1);
    }
}

std::vector<std::string> Item::GetTags() const {
    std::vector<std::string> tags;
    std::string_view rest = Tag;
    while (true) {
        const std::size_t comma = rest.find(',');
        tags.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) return tags;
        rest.remove_prefix(comma + 1);
    }
}

std::shared_ptr<Item> Item::Clone() const {
    return std::make_shared<Item>(*this);
}

void Item::ReadContent(engine::ContentReader& entry) {
    Key = entry.Required<std::string>("Key");
    Name = entry.Optional<std::string>("Name", Name);
    Price = entry.Optional<int32_t>("Price", Price);
    const auto icon = entry.Optional<std::string>("Icon", {});
    Throwable = entry.Optional<bool>("Throwable", Throwable);
    Removable = entry.Optional<bool>("Removable", Removable);
    MaxStack = entry.Optional<int32_t>("MaxStack", MaxStack);
    Tag = entry.Optional<std::string>("Tag", Tag);
    // The range checks below run only when every member was read without a failure.
    if (!entry.Ok()) return;

    if (Key.empty()) entry.Fail("Key", "an item needs a key");
    // The planner places at most MaxStack per slot; below 1 nothing could ever be stored.
    if (MaxStack < 1) entry.Fail("MaxStack", fmt::format("must be at least 1, found {}", MaxStack));
    if (Price < 0) entry.Fail("Price", fmt::format("must not be negative, found {}", Price));
    if (!entry.Ok()) return;
    // The asset is named by its key, which is what the loader's duplicate test looks up.
    name = Key;
    if (icon.empty()) return;
    Icon = engine::Assets::Find<engine::Sprite>(icon);
    // A misspelt icon shows as no picture; the item is still worth having.
    if (!Icon) entry.Report("Icon", fmt::format("no icon is named \"{}\"", icon));
}

}  // namespace Ondravex::Storage
