#pragma once
// The saved-game service as the game sees it: activation, silent and
// interactive sign-in, sign-out, and saved games listed, opened (with
// automatic conflict resolution), read, committed and deleted. A static client
// over the CloudBackend in use; after start-up and after every test reset that
// is a SimulatedCloudBackend in memory, signed in.
//
// Answers:
// - every request is answered exactly once, always on the game thread at the
//   frame step after the input (Runtime::Frame), never inside the request and
//   never in the frame that made it: a caller may request from anywhere,
//   answers included, and finds its own state as it left it;
// - answers are handed over in the order the service gave them (the simulated
//   one gives them in the order of the requests);
// - a callback is kept until its answer has been delivered and is released
//   right after. One that touches an engine object is bound to it with
//   BindToOwner: its answer is dropped when the owner has died meanwhile. A
//   caller that must live until its answer, such as a data provider the game
//   may replace at any time, captures shared ownership of itself: the pending
//   request then keeps it alive, and lets go after the answer.
//
// Before Activate, and while no one is signed in, requests are answered with
// a failure. Nothing here uses a thread or the device's key-value store.

#include <memory>
#include <string>
#include <utility>

#include "engine/cloud/cloud_backend.hpp"

namespace engine {

class CloudSaves {
public:
    // Makes the service usable; doing it again changes nothing.
    static void Activate();
    static bool IsActivated();

    // Silent sign-in of the player of this device.
    static void Authenticate(SignInCallback answer);
    // Interactive sign-in: the player is asked when not signed in yet.
    static void ManuallyAuthenticate(SignInCallback answer);
    static bool IsAuthenticated();
    static void SignOut();

    static void FetchAllSavedGames(DataSource source, FetchAllCallback answer);
    static void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                    ConflictResolutionStrategy strategy,
                                                    OpenCallback answer);
    // `game` is the handle an open answered.
    static void ReadBinaryData(const SavedGameMetadata& game, ReadCallback answer);
    static void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                             SavedGameBytes data, CommitCallback answer);
    // Any metadata naming the saved game will do, a listed one too. Without a
    // callback the outcome is not reported.
    static void Delete(const SavedGameMetadata& game, DeleteCallback answer = {});

    // Puts a back end (not null) in use, for the program's start-up and for
    // tests; the one it replaces is destroyed, answering what it still held
    // (next frame). Answers the new one for the duration of the caller's call.
    template <class Backend>
    static Backend& Use(std::unique_ptr<Backend> backend) {
        Backend& installed = *backend;
        Install(std::move(backend));
        return installed;
    }
    // The back end in use, for the duration of the caller's call.
    static CloudBackend& Backend();

    // The frame loop only: the back end answers what fell due, then every
    // answer queued before this call is handed to its caller in order.
    static void DeliverAnswers();

    // Not activated, on a fresh simulated back end in memory, with every
    // pending answer dropped unheard (the account file in use is closed).
    static void Reset();

private:
    static void Install(std::unique_ptr<CloudBackend> backend);
};

}  // namespace engine
