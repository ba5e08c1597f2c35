/*
 * Builds a settings record from a content file and moves values between records. Load settles the
 * name first, then fills a fresh record member by member over its defaults, and registers it last,
 * so other code can find it only once it is filled. CopyFrom carries over every value, while the
 * snapshot pair carries only the permission flags.
 */
#include "player/controller_settings.hpp"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_reader.hpp"
#include "engine/input/input_action_asset.hpp"

namespace Ondravex::PlayerController {

namespace {

using engine::ContentReader;

// The present value doubles as the fallback, so a member missing from the file keeps the default
// already in the record. The overloads below work the same way.
void Read(ContentReader& reader, std::string_view member, bool& value) {
    value = reader.Optional<bool>(member, value);
}
void Read(ContentReader& reader, std::string_view member, float& value) {
    value = reader.Optional<float>(member, value);
}
void Read(ContentReader& reader, std::string_view member, std::string& value) {
    value = reader.Optional<std::string>(member, value);
}

void ReadVisibility(ContentReader& reader, ControllerSetupVisibility& value) {
    const int raw = reader.Optional<int>("BodyVisibility", static_cast<int>(value));
    // Checked before the cast so that no value outside the enum gets in: 3 is reported and the old
    // value stays. The upper bound has to grow with the enum.
    if (raw < 0 || raw > 2) {
        reader.Report("BodyVisibility", fmt::format("expected 0, 1 or 2, found {}", raw));
        return;
    }
    value = static_cast<ControllerSetupVisibility>(raw);
}

void ReadGroundLayers(ContentReader& reader, engine::LayerMask& mask) {
    if (!reader.Has("GroundLayers")) return;
    // Layers are gathered apart from the record's mask, so a list in the file replaces the default
    // instead of adding to it. A bad entry is skipped and the others still count: with one known
    // and one unknown name, the mask holds just the known layer.
    engine::LayerMask read;
    for (ContentReader entry : reader.Array("GroundLayers")) {
        const auto name = entry.As<std::string>();
        if (!entry.Ok()) continue;
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            entry.Report("", fmt::format("no layer is named \"{}\"", name));
            continue;
        }
        read = read | engine::LayerMask::Of(layer);
    }
    mask = read;
}

// The input set is named; it is loaded from the content's input folder first.
void ReadInputAsset(ContentReader& reader, engine::Ref<engine::InputActionAsset>& asset) {
    if (!reader.Has("InputAsset")) return;
    const auto name = reader.Required<std::string>("InputAsset");
    if (!reader.Ok()) return;
    engine::InputActionAsset* found = engine::Assets::Find<engine::InputActionAsset>(name);
    if (found == nullptr) {
        reader.Report("InputAsset", fmt::format("no input action set is named \"{}\"", name));
        return;
    }
    asset = found;
}

}  // namespace

void ControllerSettingsSnapshot::UnsetAll() {
    *this = ControllerSettingsSnapshot{};
}

void ControllerSettings::CopyFrom(const ControllerSettings& other) {
    // Assigning through the values base leaves the asset part, and with it the name, untouched. A
    // field added to that struct is copied without a change here.
    static_cast<ControllerSettingsValues&>(*this) = other;
}

// A new permission flag has to be added here, in ApplySnapshot and in the snapshot struct. The
// initializers must follow the struct's order of declaration.
ControllerSettingsSnapshot ControllerSettings::GetSnapshot() const {
    return {.Freeze = Freeze,
            .CanMove = CanMove,
            .CanSprint = CanSprint,
            .CanJump = CanJump,
            .FirstPersonLook = FirstPersonLook,
            .ThirdPersonLook = ThirdPersonLook,
            .CanSwitchPOV = CanSwitchPOV,
            .UseGravity = UseGravity};
}

// Overwrites all the flags, so a change made by someone else after the snapshot was taken is lost
// when it is applied.
void ControllerSettings::ApplySnapshot(const ControllerSettingsSnapshot& snapshot) {
    Freeze = snapshot.Freeze;
    CanMove = snapshot.CanMove;
    CanSprint = snapshot.CanSprint;
    CanJump = snapshot.CanJump;
    FirstPersonLook = snapshot.FirstPersonLook;
    ThirdPersonLook = snapshot.ThirdPersonLook;
    CanSwitchPOV = snapshot.CanSwitchPOV;
    UseGravity = snapshot.UseGravity;
}

ControllerSettings* ControllerSettings::Load(const std::filesystem::path& relativePath) {
    const std::optional<engine::ContentFile> file = engine::ContentFile::Load(relativePath);
    if (!file) return nullptr;
    ContentReader root = file->Reader();
    auto name = root.Required<std::string>("Name");
    if (!root.Ok()) return nullptr;
    // Assets are found by name, so a second record under the same name is refused before anything
    // is built.
    if (engine::Assets::Find<ControllerSettings>(name) != nullptr) {
        root.Fail("Name", fmt::format("controller settings named \"{}\" are already loaded", name));
        return nullptr;
    }
    auto record = std::make_unique<OXControllerSettings>(std::move(name));
    // Refers into the record, so it is used only before the record is handed over below.
    ControllerSettingsValues& v = *record;
    Read(root, "FirstPerson", v.FirstPerson);
    Read(root, "ThirdPerson", v.ThirdPerson);
    Read(root, "DestroyUnusedPOV", v.DestroyUnusedPOV);
    Read(root, "RecenterTPCameraOnPOVSwitch", v.RecenterTPCameraOnPOVSwitch);
    ReadVisibility(root, v.BodyVisibility);
    Read(root, "FPSprintFOVShift", v.FPSprintFOVShift);
    Read(root, "TPSprintFOVShift", v.TPSprintFOVShift);
    Read(root, "SprintFOVShiftFadeIn", v.SprintFOVShiftFadeIn);
    Read(root, "SprintFOVShiftFadeOut", v.SprintFOVShiftFadeOut);
    ReadInputAsset(root, v.InputAsset);
    Read(root, "MoveSpeed", v.MoveSpeed);
    Read(root, "SprintSpeed", v.SprintSpeed);
    Read(root, "SpeedChangeRate", v.SpeedChangeRate);
    Read(root, "LookSpeed", v.LookSpeed);
    Read(root, "LookAtDuration", v.LookAtDuration);
    Read(root, "JumpHeight", v.JumpHeight);
    Read(root, "Gravity", v.Gravity);
    Read(root, "TerminalVelocity", v.TerminalVelocity);
    Read(root, "JumpTimeout", v.JumpTimeout);
    Read(root, "FallTimeout", v.FallTimeout);
    Read(root, "GroundedOffset", v.GroundedOffset);
    Read(root, "GroundedLength", v.GroundedLength);
    Read(root, "GroundedRadius", v.GroundedRadius);
    ReadGroundLayers(root, v.GroundLayers);
    Read(root, "JumpSound", v.JumpSound);
    Read(root, "LandingSound", v.LandingSound);
    Read(root, "FootstepSound", v.FootstepSound);
    Read(root, "PlaySoundIn3D", v.PlaySoundIn3D);
    Read(root, "Freeze", v.Freeze);
    Read(root, "CanMove", v.CanMove);
    Read(root, "CanSprint", v.CanSprint);
    Read(root, "CanJump", v.CanJump);
    Read(root, "UseGravity", v.UseGravity);
    Read(root, "FirstPersonLook", v.FirstPersonLook);
    Read(root, "ThirdPersonLook", v.ThirdPersonLook);
    Read(root, "CanSwitchPOV", v.CanSwitchPOV);
    // Comes after all the reads, once each known member has been asked for. A new setting needs
    // its own read above, or it keeps its default whatever the file says.
    root.ReportUnknownMembers();
    // Ownership passes to the assets; the caller gets a plain pointer that it must not delete.
    return engine::Assets::Add(std::move(record));
}

}  // namespace Ondravex::PlayerController
