#pragma once
// How the simulated saved-game service behaves: filled from the command line
// (--cloud options) or by tests, and changeable while it runs.

#include <optional>
#include <set>
#include <string_view>

#include "engine/cloud/cloud_status.hpp"

namespace engine {

// The kinds of request a failure can be injected into.
enum class CloudOperation { SignIn, List, Open, Read, Commit, Delete };

// Another device signed in to the same account. Each time this device commits
// over a saved game, the other one is found to have saved, just before, the
// version this commit replaced, with a longer, a shorter or the same play time
// as this commit's. The next open resolves the conflict.
enum class SecondDevice { None, PlaysLonger, PlaysShorter, PlaysAsLong };

struct SimulatedCloudSettings {
    // Whether the player is signed in on this device when the service starts.
    bool signedIn = true;
    // What an interactive sign-in answers while nobody is signed in; on
    // Success the player is signed in from then on.
    SignInStatus interactiveSignIn = SignInStatus::Success;
    // Frames from a request to its answer; 1 answers on the next frame.
    int latencyFrames = 1;
    // False: the connection is lost, and every request fails as unreachable.
    bool connected = true;
    // Every request of these kinds fails with an internal error.
    std::set<CloudOperation> failAlways{};
    // The next request of each of these kinds fails; the later ones do not.
    std::set<CloudOperation> failOnce{};
    SecondDevice secondDevice = SecondDevice::None;

    friend bool operator==(const SimulatedCloudSettings&, const SimulatedCloudSettings&) = default;
};

// "sign-in", "list", "open", "read", "commit", "delete".
std::string_view ToString(CloudOperation operation);
std::optional<CloudOperation> ParseCloudOperation(std::string_view name);

}  // namespace engine
