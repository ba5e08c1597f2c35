#pragma once
// Places the player when a scene starts after a teleport: the teleporter of
// the last scene left a spawn key on the session board ("PlayerSpawn"), and
// the spawn point of that key takes the player a frame after the scene
// starts. Starts after nearly everything else, so the player is set up by
// then. A key that matches no point is logged and used up; the player then
// stays where the scene placed it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Transform;
}

namespace Ondravex::PlayerController {
class Player;
}

namespace Gorlanveil {

struct PlayerSpawnPoint {
    std::string Key;
    engine::Ref<engine::Transform> Point;
};

class PlayerSpawnManager : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 9999;
    static constexpr std::string_view kSpawnMessage = "PlayerSpawn";
    static constexpr std::string_view kInvalidMessage = "Invalid player spawn message found.";
    static constexpr std::string_view kNoMatch =
        "Spawn point message found but no point is match : ";

    std::vector<PlayerSpawnPoint> SpawnPoints;
    engine::Ref<Ondravex::PlayerController::Player> player;

    void Start() override;
};

}  // namespace Gorlanveil
