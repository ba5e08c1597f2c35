/*
 * Sends the player to another scene or to a point in this one, either at once or halfway through a
 * screen fade. OnInteract announces the interaction and settles the timing; Teleport does the move
 * and then raises OnTeleported.
 */
#include "player/player_teleporter.hpp"

#include "core/delay.hpp"
#include "core/instance.hpp"
#include "core/session_message.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "player/player.hpp"
#include "player/player_spawn_manager.hpp"
#include "ui/transition/transition.hpp"

namespace Gorlanveil {

using Ondravex::PlayerController::Player;

// The cached player is not copied; a copy looks it up on its first interaction.
PlayerTeleporter::PlayerTeleporter(const PlayerTeleporter& other)
    : Behaviour(other),
      Ondravex::Interactable::Interactable(other),
      Mode(other.Mode),
      SceneName(other.SceneName),
      SpawnPoint(other.SpawnPoint),
      TargetPoint(other.TargetPoint),
      FadeScreen(other.FadeScreen),
      TransitionDuration(other.TransitionDuration),
      InteractLabel(other.InteractLabel),
      InteractBinding(other.InteractBinding),
      InteractIcon(other.InteractIcon),
      IsInteractable(other.IsInteractable),
      OnInteracted(other.OnInteracted),
      OnTeleported(other.OnTeleported) {}

void PlayerTeleporter::OnInteract() {
    if (!player && Instance::Has<Player>()) player = Instance::Get<Player>();
    // A listener may destroy this teleporter, so the reference is checked before any member is
    // read again.
    const engine::Ref<PlayerTeleporter> self(this);
    OnInteracted.Invoke();
    if (!self) return;
    if (FadeScreen) {
        Ondravex::UI::Transitions::Transition::Show(TransitionDuration)
            ->HideLabel()
            .HideProgressbar()
            .OnHalf(engine::BindToOwner(*this, [this] { Teleport(); }));
        return;
    }
    Teleport();
}

void PlayerTeleporter::Teleport() {
    if (Mode == TeleportMode::Scene) {
        // The key must be sent before the load, so it is waiting when the next scene starts. An
        // empty one sends nothing.
        if (!SpawnPoint.empty())
            SessionMessage::Send(PlayerSpawnManager::kSpawnMessage, SpawnPoint);
        engine::SceneManager::LoadScene(SceneName);
    } else if (!TargetPoint) {
        engine::Log::Error("The teleporter has no target point to send the player to", this);
        return;
    } else if (Player* rig = player.Get()) {
        rig->gameObject().SetActive(false);
        Delay::NextFrame(*rig, [rig, target = TargetPoint] {
            // Both the switch-on and the move wait a frame, so in this mode OnTeleported fires
            // before the player arrives.
            if (const engine::Transform* at = target.Get()) rig->SnapTo(*at);
            rig->gameObject().SetActive(true);
        });
    }
    OnTeleported.Invoke();
}

}  // namespace Gorlanveil
