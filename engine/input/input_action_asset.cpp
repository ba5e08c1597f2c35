/*
 * Builds input action assets from JSON files of the content folder and answers lookups on them by
 * name. LoadAll passes each file to Load, which has Read take the control schemes first, then the
 * maps with their actions and bindings, and hands the finished asset to Assets. A fault in one
 * entry is reported against that entry, and reading carries on with the next. The asset owns its
 * maps, keeps map names and scheme names unique, and passes enabling, disabling and the binding
 * mask down to the actions.
 */
#include "engine/input/input_action_asset.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/log/log.hpp"

namespace engine {

namespace {

constexpr std::string_view kFolder = "input";

// Nothing refers to this object; it exists so that its construction hooks LoadAll into the
// start-up phase. The count LoadAll returns is dropped here.
const StartupHook kLoad(StartupPhase::BeforeSplashScreen, [] { InputActionAsset::LoadAll(); });

template <class Enum>
struct Named {
    std::string_view name;
    Enum value;
};

constexpr std::array kActionTypes{
    Named<InputActionType>{"Button", InputActionType::Button},
    Named<InputActionType>{"Value", InputActionType::Value},
    Named<InputActionType>{"PassThrough", InputActionType::PassThrough},
};
constexpr std::array kControlTypes{
    Named<InputControlType>{"Button", InputControlType::Button},
    Named<InputControlType>{"Axis", InputControlType::Axis},
    Named<InputControlType>{"Vector2", InputControlType::Vector2},
};
constexpr std::array kDevices{
    Named<InputDevice>{"Keyboard", InputDevice::Keyboard},
    Named<InputDevice>{"Mouse", InputDevice::Mouse},
    Named<InputDevice>{"Touchscreen", InputDevice::Touchscreen},
};

// The match is exact, case included: "button" does not find "Button". Control paths, by contrast,
// ignore case.
template <class Enum, std::size_t N>
std::optional<Enum> Lookup(const std::array<Named<Enum>, N>& names, std::string_view name) {
    for (const auto& entry : names)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// Lists the accepted names for an error message, for example "Button, Value, PassThrough".
template <class Enum, std::size_t N>
std::string Choices(const std::array<Named<Enum>, N>& names) {
    std::string out;
    for (const auto& entry : names) {
        if (!out.empty()) out += ", ";
        out += entry.name;
    }
    return out;
}

// Reads a member naming one of `names`; nullopt, reported, when it names none.
template <class Enum, std::size_t N>
std::optional<Enum> ReadNamed(ContentReader& reader, std::string_view member,
                              const std::array<Named<Enum>, N>& names, std::string_view kind,
                              std::optional<std::string> fallback = std::nullopt) {
    // The fallback is given as text, so a default goes through the same lookup as an authored
    // name.
    const std::string text = fallback ? reader.Optional<std::string>(member, *fallback)
                                      : reader.Required<std::string>(member);
    // Stops before the lookup, so that a member that could not be read is not reported a second
    // time as an unknown name.
    if (!reader.Ok()) return std::nullopt;
    const std::optional<Enum> value = Lookup(names, text);
    if (!value)
        reader.Fail(member, fmt::format("unknown {} \"{}\" ({})", kind, text, Choices(names)));
    return value;
}

void ReadScheme(InputActionAsset& asset, ContentReader& entry) {
    InputControlScheme scheme{.name = entry.Required<std::string>("name"), .devices = {}};
    if (!entry.Ok()) return;
    for (ContentReader& device : entry.Array("devices")) {
        const auto name = device.As<std::string>();
        if (!device.Ok()) continue;
        const std::optional<InputDevice> value = Lookup(kDevices, name);
        // An unknown device costs only itself: ["Keyboard", "Gamepad"] still gives a scheme that
        // uses Keyboard.
        if (!value) {
            device.Report("", fmt::format("unknown device \"{}\" ({})", name, Choices(kDevices)));
            continue;
        }
        scheme.devices.push_back(*value);
    }
    entry.ReportUnknownMembers();
    // AddControlScheme refuses duplicates too, but checking here ties the error to the entry in
    // the file. The first scheme of a name wins.
    if (asset.FindControlScheme(scheme.name) != nullptr) {
        entry.Fail("name", fmt::format("the control scheme \"{}\" is listed twice", scheme.name));
        return;
    }
    asset.AddControlScheme(std::move(scheme));
}

void ReadBinding(const InputActionAsset& asset, InputAction& action, ContentReader& entry) {
    const bool hasPath = entry.Has("path");
    // Equal flags mean that both members are present or neither is; one test refuses both cases.
    if (hasPath == entry.Has("composite")) {
        entry.Fail("", "a binding names either a \"path\" or a \"composite\"");
        return;
    }
    InputBinding binding;
    if (hasPath) {
        binding.path = entry.Required<std::string>("path");
    } else {
        binding.composite = entry.Required<std::string>("composite");
        binding.up = entry.Required<std::string>("up");
        binding.down = entry.Required<std::string>("down");
        binding.left = entry.Required<std::string>("left");
        binding.right = entry.Required<std::string>("right");
    }
    binding.groups = entry.Optional<std::string>("groups", "");
    // One check covers all the reads above, so every missing direction of a composite can be
    // reported in one go.
    if (!entry.Ok()) return;
    std::string_view groups = binding.groups;
    // Walks the groups one at a time. "KeyboardMouse;Touch" finds ';' at 13, checks
    // "KeyboardMouse", drops 14 characters and checks "Touch", where no ';' is left and the loop
    // ends. Spaces are not trimmed, and a trailing ';' adds no empty group. The views point into
    // binding.groups, so this must finish before the binding is moved below.
    while (!groups.empty()) {
        const std::size_t end = groups.find(';');
        const std::string_view group = groups.substr(0, end);
        // An unknown group is reported, but the binding is still added with its groups as written.
        if (asset.FindControlScheme(group) == nullptr)
            entry.Report("groups", fmt::format("no control scheme is named \"{}\"", group));
        if (end == std::string_view::npos) break;
        groups.remove_prefix(end + 1);
    }
    // Control paths and the composite's name are judged by AddBinding, which also says which
    // member to blame.
    if (const auto problem = action.AddBinding(std::move(binding))) {
        entry.Fail(problem->member, problem->problem);
        return;
    }
    entry.ReportUnknownMembers();
}

void ReadAction(const InputActionAsset& asset, InputActionMap& map, ContentReader& entry) {
    const auto name = entry.Required<std::string>("name");
    const auto type = ReadNamed(entry, "type", kActionTypes, "action type");
    const auto controlType =
        ReadNamed(entry, "controlType", kControlTypes, "control type", std::string("Button"));
    if (!entry.Ok() || !type || !controlType) return;
    // Must precede AddAction, which returns nullptr for a duplicate; the pointer is used below
    // without a check.
    if (map.FindAction(name) != nullptr) {
        entry.Fail("name", fmt::format("the action \"{}\" is listed twice", name));
        return;
    }
    InputAction* action = map.AddAction(name, *type, *controlType);
    // Bindings are optional, and the action is already in the map by now, so a refused binding
    // leaves the action in place with its other bindings.
    if (entry.Has("bindings"))
        for (ContentReader& binding : entry.Array("bindings")) ReadBinding(asset, *action, binding);
    entry.ReportUnknownMembers();
}

std::vector<std::string> InputFiles() {
    const std::filesystem::path folder = ContentPath(kFolder);
    // No content path means nothing to load and is not an error; a missing folder inside the
    // content folder is logged below.
    if (folder.empty()) return {};
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error(fmt::format("{}: no such folder in the content folder", kFolder));
        return {};
    }
    std::vector<std::string> names;
    // Only files directly in the folder count, and the extension must be lower case.
    for (const auto& file : std::filesystem::directory_iterator(folder, error))
        if (file.is_regular_file(error) && file.path().extension() == ".json")
            names.push_back(file.path().filename().string());
    // Directory order is unspecified. Sorting fixes the load order, and with it which of two files
    // with the same asset name is registered: the first.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool InputControlScheme::Uses(InputDevice device) const {
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

// Destroys the maps and, through them, their actions, so pointers handed out by the Find and Add
// methods end here.
InputActionAsset::~InputActionAsset() = default;

InputActionMap* InputActionAsset::AddActionMap(std::string mapName) {
    if (FindActionMap(mapName) != nullptr) {
        Log::Error(fmt::format("The input actions \"{}\" have a map \"{}\" already", name, mapName),
                   this);
        return nullptr;
    }
    // Each map has its own allocation, so the returned pointer stays valid while maps_ grows.
    maps_.push_back(std::make_unique<InputActionMap>(std::move(mapName), this));
    return maps_.back().get();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view mapName) const {
    for (const auto& map : maps_)
        if (map->name() == mapName) return map.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) const {
    // Splits at the first slash: "Player/Jump" looks for "Jump" in the map "Player" only. A name
    // with a slash is never tried as a bare action name, even when no such map exists.
    if (const std::size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash));
        return map != nullptr ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    // For a bare name the maps are searched in the order they were added, so an earlier map hides
    // a same-named action in a later one.
    for (const auto& map : maps_)
        if (InputAction* action = map->FindAction(nameOrPath)) return action;
    return nullptr;
}

bool InputActionAsset::AddControlScheme(InputControlScheme scheme) {
    if (FindControlScheme(scheme.name) != nullptr) {
        Log::Error(fmt::format("The input actions \"{}\" have a control scheme \"{}\" already",
                               name, scheme.name),
                   this);
        return false;
    }
    // Schemes are stored by value, so adding one may move the others and invalidate pointers that
    // FindControlScheme returned earlier.
    schemes_.push_back(std::move(scheme));
    return true;
}

const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view schemeName) const {
    for (const InputControlScheme& scheme : schemes_)
        if (scheme.name == schemeName) return &scheme;
    return nullptr;
}

void InputActionAsset::SetBindingMask(std::string group) {
    // Kept as well as passed on, because InputActionMap::AddAction reads it for actions added
    // later.
    mask_ = std::move(group);
    for (const auto& map : maps_)
        for (const auto& action : map->actions()) action->ApplyBindingMask(mask_);
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
    // A cancel listener may end the asset.
    Ref<Object> self(this);
    // The index and the fresh size hold up when a listener adds a map, which could invalidate
    // iterators.
    for (std::size_t i = 0; i < maps_.size(); ++i) {
        maps_[i]->Disable();
        // Must come before maps_ is touched again, since it is gone along with the asset.
        if (!self) return;
    }
}

std::unique_ptr<InputActionAsset> InputActionAsset::Read(const ContentFile& file) {
    ContentReader root = file.Reader();
    auto asset = std::make_unique<InputActionAsset>(root.Required<std::string>("name"));
    if (!root.Ok()) return nullptr;
    // Schemes first: the bindings name them.
    if (root.Has("controlSchemes"))
        for (ContentReader& scheme : root.Array("controlSchemes")) ReadScheme(*asset, scheme);
    for (ContentReader& entry : root.Array("maps")) {
        const auto mapName = entry.Required<std::string>("name");
        // Without a name the map is skipped whole, its actions unread.
        if (!entry.Ok()) continue;
        if (asset->FindActionMap(mapName) != nullptr) {
            entry.Fail("name", fmt::format("the map \"{}\" is listed twice", mapName));
            continue;
        }
        InputActionMap* map = asset->AddActionMap(mapName);
        for (ContentReader& action : entry.Array("actions")) ReadAction(*asset, *map, action);
        entry.ReportUnknownMembers();
    }
    root.ReportUnknownMembers();
    // Faults in schemes, maps or actions do not prevent this; only a failed name gives nullptr.
    // The caller owns the asset, which is not yet registered.
    return asset;
}

InputActionAsset* InputActionAsset::Load(const std::filesystem::path& relativePath) {
    const std::optional<ContentFile> file = ContentFile::Load(relativePath);
    if (!file) return nullptr;
    std::unique_ptr<InputActionAsset> asset = Read(*file);
    if (asset == nullptr) return nullptr;
    // The name comes from inside the file, so a clash shows only after reading. The refused asset
    // is destroyed on return, and the registered one stays.
    if (Assets::Find<InputActionAsset>(asset->name) != nullptr) {
        Log::Error(fmt::format("{}: input actions named \"{}\" are loaded already",
                               file->FileName(), asset->name));
        return nullptr;
    }
    // Ownership passes to Assets; the caller gets a plain pointer.
    return Assets::Add(std::move(asset));
}

int InputActionAsset::LoadAll() {
    int loaded = 0;
    // A file that fails does not stop the rest: three files with one refused give 2.
    for (const std::string& fileName : InputFiles())
        if (Load(std::filesystem::path(kFolder) / fileName) != nullptr) ++loaded;
    return loaded;
}

}  // namespace engine
