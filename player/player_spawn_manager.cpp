/*
 * Reads the spawn key once at scene start, finds its point and moves the player there a frame
 * later. Without a message it returns at once and the player is left untouched.
 */
#include "player/player_spawn_manager.hpp"

#include <any>
#include <string>

#include "core/delay.hpp"
#include "core/instance.hpp"
#include "core/session_message.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "player/player.hpp"

namespace Gorlanveil {

using Ondravex::PlayerController::Player;

void PlayerSpawnManager::Start() {
    if (!SessionMessage::Has(kSpawnMessage)) return;
    if (!player && Instance::Has<Player>()) player = Instance::Get<Player>();
    std::string key;
    try {
        // Taking the key also uses it up, so a later scene start does not repeat this placement.
        key = SessionMessage::Use<std::string>(kSpawnMessage);
    } catch (const std::bad_any_cast&) {
        // Something other than a key was left under the name: it places nobody.
        SessionMessage::Remove(kSpawnMessage);
    }
    if (key.empty()) {
        engine::Log::Info(kInvalidMessage, this);
        return;
    }
    // With duplicate keys the first point in the list wins.
    const PlayerSpawnPoint* match = nullptr;
    for (const PlayerSpawnPoint& point : SpawnPoints) {
        if (point.Key == key) {
            match = &point;
            break;
        }
    }
    if (match == nullptr) {
        engine::Log::Info(std::string(kNoMatch) + key, this);
        return;
    }
    Player* rig = player.Get();
    if (rig == nullptr) {
        engine::Log::Error("A spawn point was asked for but the scene has no player", this);
        return;
    }
    // Switched off until the move, so the rig's own components do not run in between.
    rig->gameObject().SetActive(false);
    // Bound to the player, so it comes back even if this manager goes first.
    Delay::NextFrame(*rig, [rig, point = match->Point] {
        // If the point has gone by then, the player is still switched back on, where it stood.
        if (const engine::Transform* at = point.Get()) rig->SnapTo(*at);
        rig->gameObject().SetActive(true);
    });
}

}  // namespace Gorlanveil
