#pragma once
// The saved-game service of this build: an account kept in its own SQLite
// file (cloud.sqlite3 beside the key-value store) or in memory, reached over
// a pretend network. Sign-in, failures, latency, a lost connection and a
// second device on the same account are set from the command line or by tests
// (SimulatedCloudSettings), so every path of the game's cloud saving can be
// played and tested.
//
// A request waits in a queue for the latency in frames and is carried out
// when its answer falls due, in Tick: a setting changed meanwhile (a lost
// connection, a sign-out, an injected failure) applies to it. Answers leave
// in the order of the requests, however the latency changed between them.
//
// - A lost connection answers every request TimeOut (sign-in NetworkError),
//   except a listing from the cache or network, which answers the device's
//   copy of the last listing while there is one. That copy follows this
//   device's own commits and deletes, and is dropped on sign-out.
// - Signed out: every saved-game request answers AuthenticationError.
// - An injected failure answers InternalError; a bad request BadInputError
//   (no file name or one longer than kMaxFilenameLength bytes, a closed
//   handle for a read or a commit, a negative play time).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/cloud_backend.hpp"
#include "engine/cloud/saved_game_store.hpp"
#include "engine/cloud/simulated_cloud_settings.hpp"

namespace engine {

class SimulatedCloudBackend final : public CloudBackend {
public:
    // The account file's name inside the data folder.
    static constexpr std::string_view kFileName = "cloud.sqlite3";
    static constexpr std::size_t kMaxFilenameLength = 100;

    // An account in memory.
    explicit SimulatedCloudBackend(SimulatedCloudSettings settings = {});
    SimulatedCloudBackend(SavedGameStore store, SimulatedCloudSettings settings);
    // The account in the file (see SavedGameStore::Open for a file that
    // cannot be used).
    static std::unique_ptr<SimulatedCloudBackend> Open(const std::filesystem::path& path,
                                                       SimulatedCloudSettings settings = {});
    // Answers every request still waiting with InternalError.
    ~SimulatedCloudBackend() override;
    SimulatedCloudBackend(const SimulatedCloudBackend&) = delete;
    SimulatedCloudBackend& operator=(const SimulatedCloudBackend&) = delete;

    void Authenticate(bool interactive, SignInCallback answer) override;
    bool IsAuthenticated() const override { return settings_.signedIn; }
    void SignOut() override;
    void FetchAllSavedGames(DataSource source, FetchAllCallback answer) override;
    void Open(const std::string& filename, DataSource source, ConflictResolutionStrategy strategy,
              OpenCallback answer) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback answer) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      SavedGameBytes data, CommitCallback answer) override;
    void Delete(const SavedGameMetadata& game, DeleteCallback answer) override;
    void Tick() override;

    // What the service does from now on; requests already waiting included.
    const SimulatedCloudSettings& Settings() const { return settings_; }
    void SetSignedIn(bool signedIn);
    void SetInteractiveSignIn(SignInStatus status) { settings_.interactiveSignIn = status; }
    // Below 1 counts as 1: an answer never comes in the frame of its request.
    void SetLatencyFrames(int frames);
    void SetConnected(bool connected) { settings_.connected = connected; }
    void FailAlways(CloudOperation operation, bool failing = true);
    void FailOnce(CloudOperation operation) { settings_.failOnce.insert(operation); }
    void SetSecondDevice(SecondDevice device) { settings_.secondDevice = device; }

    // Another device saved this version: the next open resolves it against
    // the account's own. Without one it simply becomes the saved game.
    // False when the account could not be written (logged).
    bool PutConflict(const std::string& filename, const SavedGameVersion& version);

    bool IsPersistent() const { return store_.IsPersistent(); }

private:
    struct Pending {
        std::int64_t due = 0;
        // Carries the request out and answers it; abandoned: answers a failure.
        std::function<void(bool abandoned)> serve;
    };

    void Enqueue(std::function<void(bool abandoned)> serve);
    // Why a request of this kind fails now, or nothing; uses up a failOnce.
    std::optional<SavedGameRequestStatus> Refusal(CloudOperation operation);

    SignInStatus ServeSignIn(bool interactive);
    SavedGameRequestStatus ServeFetch(DataSource source, std::vector<SavedGameMetadata>& games);
    SavedGameRequestStatus ServeOpen(const std::string& filename,
                                     ConflictResolutionStrategy strategy, SavedGameMetadata& game);
    SavedGameRequestStatus ServeRead(const SavedGameMetadata& game, SavedGameBytes& data);
    SavedGameRequestStatus ServeCommit(const SavedGameMetadata& game,
                                       const SavedGameMetadataUpdate& update, SavedGameBytes data,
                                       SavedGameMetadata& committed);
    SavedGameRequestStatus ServeDelete(const std::string& filename);

    void Cache(const SavedGameMetadata& game);
    void Uncache(std::string_view filename);

    SavedGameStore store_;
    SimulatedCloudSettings settings_;
    std::deque<Pending> pending_;
    std::int64_t ticks_ = 0;
    // The device's copy of the last listing.
    std::optional<std::vector<SavedGameMetadata>> cache_;
};

}  // namespace engine
