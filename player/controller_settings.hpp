#pragma once
// The player's movement settings as authored, and the runtime copy every
// controller reads each frame. The last eight fields are the permission
// switchboard: rides, cutscenes and fishing change them on the player's copy
// and hand them back through a snapshot, never touching the authored record.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/asset.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::PlayerController {

// Which rig objects the editor's scene listing shows.
enum class ControllerSetupVisibility : int { Default = 0, UsedOnly = 1, ParentOnly = 2 };

// The eight permission flags, as a ride or the fishing rod saves and restores them.
struct ControllerSettingsSnapshot {
    bool Freeze = false;
    bool CanMove = true;
    bool CanSprint = true;
    bool CanJump = true;
    bool FirstPersonLook = true;
    bool ThirdPersonLook = true;
    bool CanSwitchPOV = true;
    bool UseGravity = true;

    // Back to the unrestricted state: not frozen, everything allowed.
    void UnsetAll();

    friend bool operator==(const ControllerSettingsSnapshot&,
                           const ControllerSettingsSnapshot&) = default;
};

// The values alone, so that copying them can never miss one.
struct ControllerSettingsValues {
    bool FirstPerson = true;
    bool ThirdPerson = true;
    // A disabled point of view's body is destroyed when the player is created.
    bool DestroyUnusedPOV = true;
    bool RecenterTPCameraOnPOVSwitch = true;
    ControllerSetupVisibility BodyVisibility = ControllerSetupVisibility::ParentOnly;
    // Degrees added to the view while sprinting, and the seconds of the ramps.
    float FPSprintFOVShift = 5;
    float TPSprintFOVShift = 5;
    float SprintFOVShiftFadeIn = 0.3f;
    float SprintFOVShiftFadeOut = 1;
    engine::Ref<engine::InputActionAsset> InputAsset;
    float MoveSpeed = 4;
    float SprintSpeed = 6;
    float SpeedChangeRate = 10;
    float LookSpeed = 1;
    float LookAtDuration = 1;
    float JumpHeight = 1.2f;
    float Gravity = -15;
    // The fastest fall, m/s (its absolute value is used).
    float TerminalVelocity = 15;
    float JumpTimeout = 0.5f;
    float FallTimeout = 0.15f;
    // The ground probe sits at height y - GroundedOffset.
    float GroundedOffset = -0.14f;
    float GroundedLength = 0.5f;
    float GroundedRadius = 0.28f;
    engine::LayerMask GroundLayers;
    std::string JumpSound;
    std::string LandingSound = "Player_Land";
    std::string FootstepSound = "Player_Footstep";
    bool PlaySoundIn3D = true;

    bool Freeze = false;
    bool CanMove = true;
    bool CanSprint = true;
    bool CanJump = true;
    bool UseGravity = true;
    bool FirstPersonLook = true;
    bool ThirdPersonLook = true;
    bool CanSwitchPOV = true;
};

class ControllerSettings : public engine::Asset, public ControllerSettingsValues {
public:
    ControllerSettings() = default;
    explicit ControllerSettings(std::string settingsName) : Asset(std::move(settingsName)) {}

    // Every value of the other record (the ground layers and the input set
    // included); the name stays.
    void CopyFrom(const ControllerSettings& other);
    ControllerSettingsSnapshot GetSnapshot() const;
    void ApplySnapshot(const ControllerSettingsSnapshot& snapshot);

    static constexpr std::string_view kDefaultFile = "player/controller_settings.json";

    // Reads a settings record from content and registers it with the assets:
    //   {"Name": "Player Controller Settings", "MoveSpeed": 4, ...,
    //    "BodyVisibility": 2, "InputAsset": "PlayerActions", "GroundLayers": ["Default"]}
    // Members left out keep their defaults; a member of the wrong kind, an
    // unknown member, layer or input set is reported by file and member and
    // the rest loads. The input set is one already loaded from the content's
    // input folder. Null when the file cannot be read or the name is taken.
    static ControllerSettings* Load(const std::filesystem::path& relativePath = kDefaultFile);
};

// The ready-made record type new settings are authored as.
class OXControllerSettings : public ControllerSettings {
public:
    using ControllerSettings::ControllerSettings;
};

}  // namespace Ondravex::PlayerController
