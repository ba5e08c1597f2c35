/*
 * Builds a settings asset from a content file and hands its values to a hub. Load settles the name
 * and the input actions first and gives up on the whole file if either fails; after that, the
 * helpers fill a fresh object one table at a time and skip only the entries that are broken.
 * Sprites are registered before the bindings and icons are read, because both look their pictures
 * up by name.
 */
#include "player/interaction/interaction_settings.hpp"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_reader.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/ui/sprite.hpp"

namespace Ondravex::Interactable {

namespace {

using engine::ContentReader;

constexpr float kPlaceholderSide = 128.0f;

// The member may be absent altogether, in which case every picture named later must already be
// registered.
void AddSprites(ContentReader& root) {
    if (!root.Has("Sprites")) return;
    for (ContentReader entry : root.Array("Sprites")) {
        const auto name = entry.As<std::string>();
        if (!entry.Ok()) continue;
        if (name.empty()) {
            entry.Fail("", "a sprite needs a name");
            continue;
        }
        if (engine::Assets::Find<engine::Sprite>(name) != nullptr) continue;
        engine::Assets::Add(std::make_unique<engine::Sprite>(
            name, engine::Vector2(kPlaceholderSide, kPlaceholderSide)));
    }
}

// The sprite an optional member names; a name that is no sprite fails the entry.
engine::Ref<engine::Sprite> SpriteNamed(ContentReader& entry, std::string_view member,
                                        bool required) {
    const auto name =
        required ? entry.Required<std::string>(member) : entry.Optional<std::string>(member, "");
    // An empty name, which is also what an absent optional member reads as, gives null without
    // failing the entry.
    if (!entry.Ok() || name.empty()) return nullptr;
    engine::Sprite* sprite = engine::Assets::Find<engine::Sprite>(name);
    if (sprite == nullptr) entry.Fail(member, fmt::format("no sprite is named \"{}\"", name));
    return sprite;
}

std::optional<Interaction::InteractButtonStyle> ReadStyle(ContentReader& root) {
    const auto style = root.Optional<std::string>("ButtonStyle", "Icon");
    if (style == "Icon") return Interaction::InteractButtonStyle::Icon;
    if (style == "InputKey") return Interaction::InteractButtonStyle::InputKey;
    root.Report("ButtonStyle",
                fmt::format("expected \"Icon\" or \"InputKey\", found \"{}\"", style));
    // Lets Load keep the style the settings object was constructed with.
    return std::nullopt;
}

void ReadBindings(ContentReader& root, const engine::InputActionAsset& actions,
                  InteractionSettings& settings) {
    std::set<std::string, std::less<>> keys;
    for (ContentReader entry : root.Array("Bindings")) {
        auto key = entry.Required<std::string>("BindingKey");
        const auto path = entry.Required<std::string>("Input");
        auto label = entry.Required<std::string>("Label");
        engine::Ref<engine::Sprite> icon = SpriteNamed(entry, "Icon", false);
        // One check covers all the reads above, including the sprite lookup, so an unknown picture
        // name drops the whole binding.
        if (!entry.Ok()) continue;
        entry.ReportUnknownMembers();
        if (key.empty()) {
            entry.Fail("BindingKey", "a binding needs a key");
            continue;
        }
        if (keys.contains(key)) {
            entry.Fail("BindingKey", fmt::format("the binding \"{}\" is listed twice", key));
            continue;
        }
        engine::InputAction* input = actions.FindAction(path);
        if (input == nullptr) {
            entry.Fail("Input", fmt::format("the input actions \"{}\" have no action \"{}\"",
                                            actions.name, path));
            continue;
        }
        // Recorded only once the entry has passed every check, so a rejected binding does not
        // block a later one with the same key. It must also stay ahead of the push below, which
        // moves the key away.
        keys.insert(key);
        settings.Bindings.push_back({.Input = input,
                                     .BindingKey = std::move(key),
                                     .Label = std::move(label),
                                     .Icon = std::move(icon)});
    }
}

void ReadIcons(ContentReader& root, InteractionSettings& settings) {
    bool hasDefault = false;
    for (ContentReader entry : root.Array("Icons")) {
        auto key = entry.Required<std::string>("Key");
        engine::Ref<engine::Sprite> icon = SpriteNamed(entry, "Icon", true);
        if (!entry.Ok()) continue;
        entry.ReportUnknownMembers();
        // Reached only by entries that read cleanly: if the sole "Default" names an unknown
        // sprite, the table still counts as having none. The comparison has to precede the move of
        // the key below.
        hasDefault = hasDefault || key == "Default";
        settings.Icons.push_back({.Key = std::move(key), .Icon = std::move(icon)});
    }
    if (!hasDefault) root.Report("Icons", "the icon table needs an entry \"Default\"");
}

}  // namespace

// Replaces the hub's values outright; nothing is merged with what it held before.
void InteractionSettings::ApplyTo(Interaction& hub) const {
    hub.DefaultBindings = Bindings;
    hub.DefaultIcons = Icons;
    hub.ButtonStyle = ButtonStyle;
    hub.LabelFormat = LabelFormat;
}

InteractionSettings* InteractionSettings::Load(const std::filesystem::path& relativePath) {
    const std::optional<engine::ContentFile> file = engine::ContentFile::Load(relativePath);
    if (!file) return nullptr;
    ContentReader root = file->Reader();
    auto name = root.Optional<std::string>("Name", std::string(kDefaultName));
    const auto actionsName = root.Required<std::string>("Actions");
    if (!root.Ok()) return nullptr;
    // Tested before AddSprites runs, so a file turned away for its name or its actions leaves no
    // sprites behind.
    if (engine::Assets::Find<InteractionSettings>(name) != nullptr) {
        root.Fail("Name",
                  fmt::format("interaction settings named \"{}\" are loaded already", name));
        return nullptr;
    }
    const auto* actions = engine::Assets::Find<engine::InputActionAsset>(actionsName);
    if (actions == nullptr) {
        root.Fail("Actions", fmt::format("no input actions are named \"{}\"", actionsName));
        return nullptr;
    }
    auto settings = std::make_unique<InteractionSettings>(std::move(name));
    AddSprites(root);
    if (const auto style = ReadStyle(root)) settings->ButtonStyle = *style;
    settings->LabelFormat = root.Optional<std::string>("LabelFormat", settings->LabelFormat);
    ReadBindings(root, *actions, *settings);
    ReadIcons(root, *settings);
    root.ReportUnknownMembers();
    // Registered last, once every table is filled. Ownership passes to the asset store and the
    // caller gets a plain pointer.
    return engine::Assets::Add(std::move(settings));
}

// A failed load is not remembered: the caller gets null and the next call tries the file again.
InteractionSettings* InteractionSettings::Default() {
    if (auto* loaded = engine::Assets::Find<InteractionSettings>(kDefaultName)) return loaded;
    return Load();
}

}  // namespace Ondravex::Interactable
