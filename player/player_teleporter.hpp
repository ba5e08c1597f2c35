#pragma once
// A door the player walks through by interacting: it moves the player to a
// point in this scene, or loads another scene and leaves the spawn key for
// that scene's spawn manager, optionally behind a screen transition (the
// teleport then happens when the screen is fully covered).

#include <string>
#include <string_view>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"
#include "player/interaction/interactable.hpp"

namespace engine {
class Transform;
}

namespace Ondravex::PlayerController {
class Player;
}

namespace Gorlanveil {

enum class TeleportMode { Position = 0, Scene = 1 };

class PlayerTeleporter : public engine::Behaviour, public Ondravex::Interactable::Interactable {
public:
    PlayerTeleporter() = default;
    // A copy takes the authored fields and finds its player anew.
    PlayerTeleporter(const PlayerTeleporter& other);
    ~PlayerTeleporter() override = default;

    TeleportMode Mode = TeleportMode::Position;
    std::string SceneName;
    // Sent to the next scene under "PlayerSpawn"; empty sends nothing.
    std::string SpawnPoint = "Spawn_Point_Key";
    engine::Ref<engine::Transform> TargetPoint;
    bool FadeScreen = true;
    float TransitionDuration = 2;
    std::string InteractLabel = "Go";
    std::string InteractBinding = "F";
    engine::Ref<engine::Sprite> InteractIcon;
    bool IsInteractable = true;
    engine::Event<> OnInteracted;
    engine::Event<> OnTeleported;
    engine::Ref<Ondravex::PlayerController::Player> player;

    std::string Label() override { return InteractLabel; }
    engine::Ref<engine::Sprite> Icon() override { return InteractIcon; }
    bool Interactable() override { return IsInteractable; }
    std::string BindingKey() override { return InteractBinding; }
    void OnInteract() override;

private:
    void Teleport();
};

}  // namespace Gorlanveil
