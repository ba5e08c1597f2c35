#pragma once
// The interaction hub's authored configuration, read from content: the
// bindings (key, input action, the key's name and picture), the icon table,
// the button style and the label pattern. A scene puts it into its hub.
//
//   interaction/interaction.json
//     {"Name": "Interaction", "Actions": "InteractionActions",
//      "ButtonStyle": "Icon", "LabelFormat": "Label (InputKey)",
//      "Sprites": ["Icon_Interact_Default", "Icon_Key_LMouse"],
//      "Bindings": [{"BindingKey": "LMouse", "Input": "Interaction/LMouse", "Label": "LMB",
//                    "Icon": "Icon_Key_LMouse"}],
//      "Icons": [{"Key": "Default", "Icon": "Icon_Interact_Default"}]}
//
// "Actions" names the input action asset the bindings' "Input" paths are
// looked up in (loaded from content/input at start-up). "ButtonStyle" is
// "Icon" or "InputKey". "Sprites" lists the pictures the bindings and icons
// may name; until the art arrives each stands in as an empty sprite. A
// broken entry is logged with its file and member and left out, the rest
// loads; an icon table without "Default" is reported.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.hpp"
#include "player/interaction/interaction.hpp"

namespace Ondravex::Interactable {

class InteractionSettings : public engine::Asset {
public:
    static constexpr std::string_view kDefaultFile = "interaction/interaction.json";
    static constexpr std::string_view kDefaultName = "Interaction";

    using engine::Asset::Asset;

    std::vector<Interaction::BindingKeys> Bindings;
    std::vector<Interaction::DefaultIcon> Icons;
    Interaction::InteractButtonStyle ButtonStyle = Interaction::InteractButtonStyle::Icon;
    std::string LabelFormat = "Label (InputKey)";

    // Into a hub that is not created yet.
    void ApplyTo(Interaction& hub) const;

    // The settings the file describes, registered as an asset; null when the
    // file cannot be read, names no usable input actions, or its name is taken.
    static InteractionSettings* Load(const std::filesystem::path& relativePath = kDefaultFile);
    // The settings under the default name, loaded from the default file the first time.
    static InteractionSettings* Default();
};

}  // namespace Ondravex::Interactable
