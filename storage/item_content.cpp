#include "storage/item_content.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/log/log.hpp"
#include "storage/ox_item.hpp"

namespace Ondravex::Storage {

namespace {

constexpr std::string_view kFolder = "items";

// Filled by static initialisers and kept for the whole process.
std::map<std::string, ItemContent::Factory, std::less<>>& Kinds() {
    static std::map<std::string, ItemContent::Factory, std::less<>> kinds;
    return kinds;
}

const ItemTypeRegistration<Item> kItem("Item");
const ItemTypeRegistration<OXItem> kOXItem("OXItem");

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
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void ItemContent::RegisterType(std::string tag, const Factory& factory) {
    const auto [at, added] = Kinds().try_emplace(std::move(tag), factory);
    if (!added)
        engine::Log::Error(fmt::format(
            "The item type \"{}\" is registered twice; the first registration stays", at->first));
}

bool ItemContent::HasType(std::string_view tag) {
    return Kinds().contains(tag);
}

int ItemContent::Load() {
    int added = 0;
    // Which file gave each key, so a second use can point at the first.
    std::map<std::string, std::string, std::less<>> keyFiles;
    for (const std::string& name : ItemFiles()) {
        const auto file = engine::ContentFile::Load(std::filesystem::path(kFolder) / name);
        if (!file) continue;
        for (engine::ContentReader entry : file->Reader().Array("Items")) {
            const auto tag = entry.Required<std::string>("type");
            if (!entry.Ok()) continue;
            const auto kind = Kinds().find(tag);
            if (kind == Kinds().end()) {
                entry.Fail("type", fmt::format("unknown item type \"{}\"", tag));
                continue;
            }
            std::unique_ptr<Item> item = kind->second();
            item->ReadContent(entry);
            if (!entry.Ok()) continue;
            if (const auto first = keyFiles.find(item->Key); first != keyFiles.end()) {
                entry.Fail("Key", fmt::format("the key \"{}\" is already used in {}", item->Key,
                                              first->second));
                continue;
            }
            if (engine::Assets::Find<Item>(item->Key) != nullptr) {
                entry.Fail("Key", fmt::format("the key \"{}\" is already loaded", item->Key));
                continue;
            }
            keyFiles.emplace(item->Key, file->FileName());
            engine::Assets::Add(std::move(item));
            ++added;
        }
    }
    return added;
}

}  // namespace Ondravex::Storage
