#pragma once
// The player's test yard with the things its body sets off ("WorldTest"):
// a door ahead at z = 8, a cull area at (-8, 0, 4), a ladder at (8, 0, 4)
// up a 3 m platform, a teleporter pad and a door to "WorldTestAnnex" behind
// the spawn point. Helpers place the player, push the move keys and collect
// the sounds that start.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "player_rig.hpp"

namespace player_testing {

class WorldRigTest : public PlayerRigTest {
protected:
    Player& LoadWorld(const char* scene = "WorldTest") {
        EXPECT_TRUE(engine::SceneManager::LoadScene(scene));
        RunFrames(2);
        Player* found = Instance::Get<Player>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Places the player and lets a physics step see it there.
    void Put(Player& player, engine::Vector3 position, float yaw = 0) {
        player.SnapTo(position, engine::Quaternion::Euler(0, yaw, 0));
        RunFrames(2);
    }

    // Frames run, noting each clip that starts playing, by name.
    std::vector<std::string> Listen(int frames) {
        std::vector<std::string> started;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            for (const engine::AudioVoice& voice : engine::AudioMixer::Voices()) {
                if (voice.clip == nullptr || voice.time > step * 1.5f) continue;
                started.emplace_back(voice.clip->name);
            }
        }
        return started;
    }

    // The scene's root object of that name.
    static engine::GameObject& Named(std::string_view name) {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name == name) return *root;
        ADD_FAILURE() << "no root object named " << name;
        return *engine::SceneManager::GetActiveScene().GetRootGameObjects().front();
    }
};

}  // namespace player_testing
