/*
 * Keeps a table from type tag to factory and turns the entries of the items files into registered
 * assets. Kinds enter the table during static initialisation, and a startup hook then runs the
 * load. Loading makes two passes over the files: the first registers icon sprites, the second
 * builds the items, which look their icons up by name. A failed entry is skipped and the loop goes
 * on with the next one.
 */
#include "storage/item_content.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/sprite.hpp"
#include "storage/complex_item.hpp"
#include "storage/ox_item.hpp"

namespace Ondravex::Storage {

namespace {

constexpr std::string_view kFolder = "items";

struct Kind {
    ItemContent::Factory factory;
    ItemType type;
};

// Filled by static initialisers and kept for the whole process.
std::map<std::string, Kind, std::less<>>& Kinds() {
    // Built on first use, so a registration in another source file can run before this file's own
    // statics are set up. The transparent comparison lets a string_view be looked up without
    // making a string.
    static std::map<std::string, Kind, std::less<>> kinds;
    return kinds;
}

const ItemTypeRegistration<Item> kItem("Item");
const ItemTypeRegistration<OXItem> kOXItem("OXItem");

// Loading waits for a startup phase because static initialisers of different source files run in
// no fixed order; run directly here, it could meet tags that are not registered yet.
const engine::StartupHook kLoad(engine::StartupPhase::BeforeSplashScreen,
                                [] { ItemContent::Load(); });

std::vector<std::string> ItemFiles() {
    const std::filesystem::path folder = engine::ContentPath(kFolder);
    if (folder.empty()) return {};
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        engine::Log::Error(fmt::format("{}: no such folder in the content folder", kFolder));
        return {};
    }
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder, error))
        if (file.is_regular_file(error) && file.path().extension() == ".json")
            names.push_back(file.path().filename().string());
    // Directory order is unspecified. Sorting makes it predictable which file keeps a key that two
    // files use: the first by name.
    std::sort(names.begin(), names.end());
    return names;
}

// The content has no pictures of its own yet: each listed icon stands in as
// an empty sprite of that name until the art arrives.
void AddIcons(engine::ContentReader root) {
    if (!root.Has("Icons")) return;
    constexpr float kPlaceholderSide = 128.0f;
    for (engine::ContentReader icon : root.Array("Icons")) {
        const auto name = icon.As<std::string>();
        if (!icon.Ok()) continue;
        if (name.empty()) {
            icon.Fail("", "an icon needs a name");
            continue;
        }
        // A name listed twice, or a sprite already loaded under it, keeps the existing sprite
        // instead of gaining a second one.
        if (engine::Assets::Find<engine::Sprite>(name) != nullptr) continue;
        engine::Assets::Add(std::make_unique<engine::Sprite>(
            name, engine::Vector2(kPlaceholderSide, kPlaceholderSide)));
    }
}

// A kind whose copies are of another type would lose its own members, and
// with them its data, when a saved slot is rebuilt.
bool CopiesAsItself(const Item& item) {
    // Only a ComplexItem is cloned when a saved slot is rebuilt; slots of plain items point at the
    // shared definition, so their copies need no test.
    if (dynamic_cast<const ComplexItem*>(&item) == nullptr) return true;
    const std::shared_ptr<Item> copy = item.Clone();
    const Item* made = copy.get();
    // typeid on the references gives the dynamic types. A class B derived from a kind A without
    // its own Clone would come back as an A, and the comparison fails.
    return made != nullptr && typeid(*made) == typeid(item);
}

}  // namespace

void ItemContent::RegisterType(std::string tag, const Factory& factory, ItemType type) {
    // An empty std::function would throw when called, so it is tested first. The probe exists only
    // for the checks here and is dropped on return, which means a factory runs once at
    // registration, before any file is read.
    const std::unique_ptr<Item> probe = factory ? factory() : nullptr;
    if (probe == nullptr) {
        engine::Log::Error(fmt::format("The item type \"{}\" is refused: it makes no item", tag));
        return;
    }
    if (!CopiesAsItself(*probe)) {
        engine::Log::Error(
            fmt::format("The item type \"{}\" is refused: its copies are not of its own kind "
                        "(derive it through ItemClass<Self, ComplexItem>)",
                        tag));
        return;
    }
    // try_emplace leaves an existing entry as it is. The message takes the tag from the map
    // because the parameter has been handed over by then.
    const auto [at, added] = Kinds().try_emplace(std::move(tag), Kind{factory, type});
    if (!added)
        engine::Log::Error(fmt::format(
            "The item type \"{}\" is registered twice; the first registration stays", at->first));
}

bool ItemContent::HasType(std::string_view tag) {
    return Kinds().contains(tag);
}

std::vector<ItemType> ItemContent::Types() {
    std::vector<ItemType> types;
    for (const auto& [tag, kind] : Kinds())
        if (kind.type) types.push_back(kind.type);
    return types;
}

ItemType ItemContent::FindType(std::string_view tag) {
    const auto found = Kinds().find(tag);
    // An empty answer can also mean a tag registered with a bare factory; HasType tells the two
    // apart.
    return found != Kinds().end() ? found->second.type : ItemType();
}

int ItemContent::Load() {
    int added = 0;
    // Which file gave each key, so a second use can point at the first.
    std::map<std::string, std::string, std::less<>> keyFiles;
    // Every file's icons first, so an entry may name one listed in any file.
    std::vector<engine::ContentFile> files;
    for (const std::string& name : ItemFiles()) {
        auto file = engine::ContentFile::Load(std::filesystem::path(kFolder) / name);
        if (!file) continue;
        AddIcons(file->Reader());
        // The parsed file is kept for the second pass, so each file is read from disk once.
        files.push_back(std::move(*file));
    }
    for (const engine::ContentFile& file : files) {
        for (engine::ContentReader entry : file.Reader().Array("Items")) {
            const auto tag = entry.Required<std::string>("type");
            if (!entry.Ok()) continue;
            const auto kind = Kinds().find(tag);
            if (kind == Kinds().end()) {
                entry.Fail("type", fmt::format("unknown item type \"{}\"", tag));
                continue;
            }
            // Each entry gets a fresh item, so members the entry leaves out start from the kind's
            // defaults and not from the previous entry's values.
            std::unique_ptr<Item> item = kind->second.factory();
            item->ReadContent(entry);
            if (!entry.Ok()) continue;
            entry.ReportUnknownMembers();
            // This test has to precede the registry lookup: items added earlier in this run are in
            // the registry too, and only keyFiles can say which file gave the key.
            if (const auto first = keyFiles.find(item->Key); first != keyFiles.end()) {
                entry.Fail("Key", fmt::format("the key \"{}\" is already used in {}", item->Key,
                                              first->second));
                continue;
            }
            // Catches keys that were in the registry before this run, such as those of an earlier
            // Load.
            if (engine::Assets::Find<Item>(item->Key) != nullptr) {
                entry.Fail("Key", fmt::format("the key \"{}\" is already loaded", item->Key));
                continue;
            }
            // The key is recorded before the item is moved into the registry, since the pointer is
            // null afterwards.
            keyFiles.emplace(item->Key, file.FileName());
            engine::Assets::Add(std::move(item));
            ++added;
        }
    }
    return added;
}

}  // namespace Ondravex::Storage
