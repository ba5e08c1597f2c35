#pragma once
// The saved-game service behind CloudSaves: the simulated one of this build,
// or a client of a real service. The game never talks to it directly;
// CloudSaves checks the requests and hands every answer to its caller on a
// later frame.
//
// What a back end promises:
// - every request is answered exactly once, through its callback, on the game
//   thread (a back end with a network thread of its own hands its answers
//   over in Tick);
// - a back end destroyed while it still holds requests answers each of them
//   first, with a failure, so that no caller waits for ever.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/cloud/cloud_status.hpp"
#include "engine/cloud/saved_game_metadata.hpp"
#include "engine/cloud/saved_game_metadata_update.hpp"

namespace engine {

using SavedGameBytes = std::vector<std::uint8_t>;

using SignInCallback = std::function<void(SignInStatus status)>;
using FetchAllCallback =
    std::function<void(SavedGameRequestStatus status, std::vector<SavedGameMetadata> games)>;
// The open saved game on success; its handle for reading and committing.
using OpenCallback = std::function<void(SavedGameRequestStatus status, SavedGameMetadata game)>;
using ReadCallback = std::function<void(SavedGameRequestStatus status, SavedGameBytes data)>;
// The saved game as committed, closed: a further commit opens it again.
using CommitCallback = std::function<void(SavedGameRequestStatus status, SavedGameMetadata game)>;
using DeleteCallback = std::function<void(SavedGameRequestStatus status)>;

class CloudBackend {
public:
    virtual ~CloudBackend() = default;

    // Interactive: the player may be asked, and may refuse. Silent: only a
    // player already signed in on this device succeeds.
    virtual void Authenticate(bool interactive, SignInCallback answer) = 0;
    virtual bool IsAuthenticated() const = 0;
    // At once; requests still pending then are answered as signed out.
    virtual void SignOut() = 0;

    virtual void FetchAllSavedGames(DataSource source, FetchAllCallback answer) = 0;
    // Opening a name the service does not hold opens a new, empty saved game;
    // it is kept once something is committed to it.
    virtual void Open(const std::string& filename, DataSource source,
                      ConflictResolutionStrategy strategy, OpenCallback answer) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback answer) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              SavedGameBytes data, CommitCallback answer) = 0;
    virtual void Delete(const SavedGameMetadata& game, DeleteCallback answer) = 0;

    // Once a frame, on the game thread: answers what has fallen due.
    virtual void Tick() = 0;
};

}  // namespace engine
