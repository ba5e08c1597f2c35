/*
 * Answers saved-game requests from a local store as if they had crossed a network. Each
 * asynchronous request packs its arguments and callback into a closure queued by Enqueue; Tick
 * later runs that closure, which calls the matching Serve method and passes its status and result
 * to the callback. The Serve methods check input first, then Refusal, then touch the store, so
 * settings are judged at serving time. Changes to the store run inside a transaction, and the
 * cached listing is updated only after the commit succeeds. A commit may plant a second device's
 * version, which the next open of that name resolves.
 */
#include "engine/cloud/simulated_cloud_backend.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

using Side = SavedGameStore::Side;

// How far the second device's play time is from this device's.
constexpr std::chrono::milliseconds kSecondDevicePlayGap = std::chrono::hours(1);
// It saved just before this device, so on equal play time this device is later.
constexpr std::chrono::milliseconds kSecondDeviceLead = std::chrono::seconds(1);

// The limit counts bytes and is inclusive: 100 bytes pass, 101 do not, and 51 two-byte UTF-8
// characters (102 bytes) are refused too.
bool BadFilename(std::string_view filename) {
    return filename.empty() || filename.size() > SimulatedCloudBackend::kMaxFilenameLength;
}

// Builds the handle or listing entry without the saved bytes. ServeRead and ServeCommit refuse a
// handle whose isOpen is false, so true is passed only by a successful open; listing entries and
// committed results are closed.
SavedGameMetadata Describe(const std::string& filename, const SavedGameVersion& version,
                           bool isOpen) {
    return SavedGameMetadata{
        .filename = filename,
        .description = version.description,
        .totalTimePlayed = version.totalTimePlayed,
        .lastModified = version.lastModified,
        .isOpen = isOpen,
    };
}

// Whether the other device's version replaces the original.
bool UnmergedWins(ConflictResolutionStrategy strategy, const SavedGameVersion& original,
                  const SavedGameVersion& unmerged) {
    // Each comparison is strict, so a full tie keeps the original and the account's data is not
    // rewritten.
    switch (strategy) {
        case ConflictResolutionStrategy::UseLongestPlaytime:
            // Play time decides first: 2 h unmerged beats 1 h original even when it was saved
            // earlier. Only equal play times fall through to the save time.
            if (unmerged.totalTimePlayed != original.totalTimePlayed) {
                return unmerged.totalTimePlayed > original.totalTimePlayed;
            }
            return unmerged.lastModified > original.lastModified;
        case ConflictResolutionStrategy::UseMostRecentlySaved:
            return unmerged.lastModified > original.lastModified;
        case ConflictResolutionStrategy::UseOriginal:
            return false;
        case ConflictResolutionStrategy::UseUnmerged:
            return true;
    }
    // Reached only for a value outside the cases above; the original then stays.
    return false;
}

// The version the second device is found to have saved when this device
// commits `committed` over `replaced`.
SavedGameVersion SecondDeviceVersion(SecondDevice device, const SavedGameVersion& replaced,
                                     const SavedGameVersion& committed) {
    // Starts from the replaced version, so the other device keeps the old description and data, as
    // if it had played on from the save that both shared.
    SavedGameVersion version = replaced;
    // With a commit at 12:00:00 the other device saved at 11:59:59, so UseMostRecentlySaved keeps
    // this device's version.
    version.lastModified = committed.lastModified - kSecondDeviceLead;
    version.totalTimePlayed = committed.totalTimePlayed;
    // A commit with 90 min played gives 150 min for PlaysLonger and 30 min for PlaysShorter. Any
    // other device value keeps the equal 90 min, which leaves the save time to decide under
    // UseLongestPlaytime.
    if (device == SecondDevice::PlaysLonger) version.totalTimePlayed += kSecondDevicePlayGap;
    if (device == SecondDevice::PlaysShorter) {
        // Clamped because a commit with 30 min played would otherwise give the other device -30
        // min.
        version.totalTimePlayed = std::max(std::chrono::milliseconds(0),
                                           committed.totalTimePlayed - kSecondDevicePlayGap);
    }
    return version;
}

}  // namespace

SimulatedCloudBackend::SimulatedCloudBackend(SimulatedCloudSettings settings)
    : SimulatedCloudBackend(SavedGameStore(), std::move(settings)) {}

SimulatedCloudBackend::SimulatedCloudBackend(SavedGameStore store, SimulatedCloudSettings settings)
    : store_(std::move(store)), settings_(std::move(settings)) {
    // Runs the configured latency through the setter, so a starting value of 0 or less becomes 1,
    // as it does for later changes. It reads settings_ because the parameter has already been
    // moved from.
    SetLatencyFrames(settings_.latencyFrames);
}

std::unique_ptr<SimulatedCloudBackend> SimulatedCloudBackend::Open(
    const std::filesystem::path& path, SimulatedCloudSettings settings) {
    return std::make_unique<SimulatedCloudBackend>(SavedGameStore::Open(path), std::move(settings));
}

// The closures capture this, so they must run while the object still exists. With abandoned set
// they skip the Serve methods and only answer a failure, leaving the store untouched.
SimulatedCloudBackend::~SimulatedCloudBackend() {
    // Moved out first: an answer may reach code that asks for more.
    std::deque<Pending> abandoned = std::move(pending_);
    // A moved-from deque has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    for (Pending& request : abandoned) request.serve(true);
}

// The listing must go with the sign-out: ServeFetch hands it out while disconnected without
// checking the sign-in, so a kept copy would still be shown to a signed-out player.
void SimulatedCloudBackend::SetSignedIn(bool signedIn) {
    settings_.signedIn = signedIn;
    if (!signedIn) cache_.reset();
}

void SimulatedCloudBackend::SetLatencyFrames(int frames) {
    settings_.latencyFrames = std::max(frames, 1);
}

// Independent of failOnce: switching this off leaves a pending single failure in place.
void SimulatedCloudBackend::FailAlways(CloudOperation operation, bool failing) {
    if (failing) {
        settings_.failAlways.insert(operation);
    } else {
        settings_.failAlways.erase(operation);
    }
}

// Works on the store at once, past the queue and Refusal, so a conflict can be planted while
// disconnected or signed out. The lookup and the write share one transaction, so the side chosen
// still fits what is stored.
bool SimulatedCloudBackend::PutConflict(const std::string& filename,
                                        const SavedGameVersion& version) {
    if (!store_.Begin()) return false;
    std::optional<SavedGameVersion> original;
    // The order matters: Find fills original before the ternary reads it, and a failed Find stops
    // before anything is written.
    const bool written =
        store_.Find(Side::Original, filename, original) &&
        store_.Write(original ? Side::Unmerged : Side::Original, filename, version);
    if (!written) {
        store_.Rollback();
        return false;
    }
    return store_.Commit();
}

void SimulatedCloudBackend::Enqueue(std::function<void(bool abandoned)> serve) {
    // A later request with a shorter latency waits behind the earlier ones in Tick.
    pending_.push_back(Pending{.due = ticks_ + settings_.latencyFrames, .serve = std::move(serve)});
}

// Each call advances the clock by one frame and serves what is due from the front only. A request
// made at tick 10 with latency 3 is due at 13; one made right after with latency 1 is due at 11
// but still waits for 13, behind it.
void SimulatedCloudBackend::Tick() {
    ++ticks_;
    while (!pending_.empty() && pending_.front().due <= ticks_) {
        // Taken out and popped before the call, because the answer may enqueue a new request and
        // change the deque. Such a request is due at least one tick later, so this loop cannot run
        // on forever.
        std::function<void(bool)> serve = std::move(pending_.front().serve);
        pending_.pop_front();
        serve(false);
    }
}

// Order matters: while disconnected or signed out the method returns before the erase, so a single
// injected failure is saved for the next request that gets this far.
std::optional<SavedGameRequestStatus> SimulatedCloudBackend::Refusal(CloudOperation operation) {
    if (!settings_.connected) return SavedGameRequestStatus::TimeOut;
    if (!settings_.signedIn) return SavedGameRequestStatus::AuthenticationError;
    // The erase comes first, so a single failure is used up even when the operation is also set to
    // fail always.
    if (settings_.failOnce.erase(operation) > 0 || settings_.failAlways.contains(operation)) {
        return SavedGameRequestStatus::InternalError;
    }
    return std::nullopt;
}

void SimulatedCloudBackend::Authenticate(bool interactive, SignInCallback answer) {
    Enqueue([this, interactive, answer = std::move(answer)](bool abandoned) {
        answer(abandoned ? SignInStatus::InternalError : ServeSignIn(interactive));
    });
}

// Does not use Refusal, since being signed out is no error here. An injected failure answers
// InternalError even for a player already signed in, and leaves that state as it was.
SignInStatus SimulatedCloudBackend::ServeSignIn(bool interactive) {
    if (!settings_.connected) return SignInStatus::NetworkError;
    if (settings_.failOnce.erase(CloudOperation::SignIn) > 0 ||
        settings_.failAlways.contains(CloudOperation::SignIn)) {
        return SignInStatus::InternalError;
    }
    if (settings_.signedIn) return SignInStatus::Success;
    // A silent attempt never signs in; only an interactive one can, and only when the configured
    // outcome is Success.
    if (!interactive) return SignInStatus::NotAuthenticated;
    if (settings_.interactiveSignIn == SignInStatus::Success) settings_.signedIn = true;
    return settings_.interactiveSignIn;
}

void SimulatedCloudBackend::SignOut() {
    SetSignedIn(false);
}

void SimulatedCloudBackend::FetchAllSavedGames(DataSource source, FetchAllCallback answer) {
    Enqueue([this, source, answer = std::move(answer)](bool abandoned) {
        std::vector<SavedGameMetadata> games;
        const SavedGameRequestStatus status =
            abandoned ? SavedGameRequestStatus::InternalError : ServeFetch(source, games);
        answer(status, std::move(games));
    });
}

SavedGameRequestStatus SimulatedCloudBackend::ServeFetch(DataSource source,
                                                         std::vector<SavedGameMetadata>& games) {
    // Checked before Refusal, which would answer TimeOut. A listing served from the copy therefore
    // uses up no injected failure. Without a copy, or with another source, the request goes on to
    // Refusal.
    if (!settings_.connected && source == DataSource::ReadCacheOrNetwork && cache_) {
        games = *cache_;
        return SavedGameRequestStatus::Success;
    }
    if (const auto refusal = Refusal(CloudOperation::List)) return *refusal;
    if (!store_.List(games)) return SavedGameRequestStatus::InternalError;
    cache_ = games;
    return SavedGameRequestStatus::Success;
}

void SimulatedCloudBackend::Open(const std::string& filename, DataSource /*source*/,
                                 ConflictResolutionStrategy strategy, OpenCallback answer) {
    // Only a listing is ever served from the cache: an open must see both
    // devices' versions, so the source changes nothing here.
    Enqueue([this, filename, strategy, answer = std::move(answer)](bool abandoned) {
        SavedGameMetadata game;
        const SavedGameRequestStatus status =
            abandoned ? SavedGameRequestStatus::InternalError : ServeOpen(filename, strategy, game);
        answer(status, std::move(game));
    });
}

// Reads both versions, settles any conflict and returns an open handle. All of it is one
// transaction, so a failure midway leaves both versions in place for the next open.
SavedGameRequestStatus SimulatedCloudBackend::ServeOpen(const std::string& filename,
                                                        ConflictResolutionStrategy strategy,
                                                        SavedGameMetadata& game) {
    // Input is checked before Refusal, so a bad name does not use up a single injected failure.
    if (BadFilename(filename)) return SavedGameRequestStatus::BadInputError;
    if (const auto refusal = Refusal(CloudOperation::Open)) return *refusal;
    if (!store_.Begin()) return SavedGameRequestStatus::InternalError;
    std::optional<SavedGameVersion> original;
    std::optional<SavedGameVersion> unmerged;
    if (!store_.Find(Side::Original, filename, original) ||
        !store_.Find(Side::Unmerged, filename, unmerged)) {
        store_.Rollback();
        return SavedGameRequestStatus::InternalError;
    }
    bool resolved = true;
    if (unmerged) {
        // With no original the other version is taken whatever the strategy; the short circuit
        // also keeps the empty optional from being dereferenced.
        const bool replace = !original || UnmergedWins(strategy, *original, *unmerged);
        // The unmerged version is removed whichever side won, or the same conflict would come up
        // again at the next open.
        resolved = (!replace || store_.Write(Side::Original, filename, *unmerged)) &&
                   store_.Remove(Side::Unmerged, filename);
        if (resolved) {
            Log::Info(
                fmt::format("Cloud: \"{}\" had a version from another device; {} kept the {} one",
                            filename, ToString(strategy), replace ? "other device's" : "original"));
            if (replace) original = std::move(unmerged);
        }
    }
    if (!resolved || !store_.Commit()) {
        store_.Rollback();
        return SavedGameRequestStatus::InternalError;
    }
    // A name with no stored version still opens, with an empty description and zero play time.
    // Nothing is written for it, and it enters the cached listing only once it is committed.
    game = Describe(filename, original.value_or(SavedGameVersion()), true);
    if (original) Cache(Describe(filename, *original, false));
    return SavedGameRequestStatus::Success;
}

void SimulatedCloudBackend::ReadBinaryData(const SavedGameMetadata& game, ReadCallback answer) {
    Enqueue([this, game, answer = std::move(answer)](bool abandoned) {
        SavedGameBytes data;
        const SavedGameRequestStatus status =
            abandoned ? SavedGameRequestStatus::InternalError : ServeRead(game, data);
        answer(status, std::move(data));
    });
}

// Takes only the name and the open flag from the handle; the bytes come from the original as
// stored now, so a commit made since the open is seen.
SavedGameRequestStatus SimulatedCloudBackend::ServeRead(const SavedGameMetadata& game,
                                                        SavedGameBytes& data) {
    if (!game.isOpen || BadFilename(game.filename)) return SavedGameRequestStatus::BadInputError;
    if (const auto refusal = Refusal(CloudOperation::Read)) return *refusal;
    std::optional<SavedGameVersion> stored;
    if (!store_.Find(Side::Original, game.filename, stored)) {
        return SavedGameRequestStatus::InternalError;
    }
    // A saved game opened new holds nothing until its first commit.
    if (stored) data = std::move(stored->data);
    return SavedGameRequestStatus::Success;
}

void SimulatedCloudBackend::CommitUpdate(const SavedGameMetadata& game,
                                         const SavedGameMetadataUpdate& update, SavedGameBytes data,
                                         CommitCallback answer) {
    // Mutable so that the captured bytes can be moved on instead of copied; that holds because a
    // queued closure is run only once.
    Enqueue([this, game, update, data = std::move(data),
             answer = std::move(answer)](bool abandoned) mutable {
        SavedGameMetadata committed;
        const SavedGameRequestStatus status =
            abandoned ? SavedGameRequestStatus::InternalError
                      : ServeCommit(game, update, std::move(data), committed);
        answer(status, std::move(committed));
    });
}

SavedGameRequestStatus SimulatedCloudBackend::ServeCommit(const SavedGameMetadata& game,
                                                          const SavedGameMetadataUpdate& update,
                                                          SavedGameBytes data,
                                                          SavedGameMetadata& committed) {
    const auto& playedTime = update.UpdatedPlayedTime();
    if (!game.isOpen || BadFilename(game.filename) ||
        (playedTime && *playedTime < std::chrono::milliseconds(0))) {
        return SavedGameRequestStatus::BadInputError;
    }
    if (const auto refusal = Refusal(CloudOperation::Commit)) return *refusal;
    if (!store_.Begin()) return SavedGameRequestStatus::InternalError;
    std::optional<SavedGameVersion> replaced;
    if (!store_.Find(Side::Original, game.filename, replaced)) {
        store_.Rollback();
        return SavedGameRequestStatus::InternalError;
    }
    // Fields the update leaves unset carry over from the replaced version, or start empty and at
    // zero on a first commit. The data is always replaced whole.
    SavedGameVersion version{
        .description = update.UpdatedDescription().value_or(replaced ? replaced->description : ""),
        .totalTimePlayed = playedTime.value_or(replaced ? replaced->totalTimePlayed
                                                        : std::chrono::milliseconds(0)),
        .lastModified = WallClock::UtcNow(),
        .data = std::move(data),
    };
    bool written = store_.Write(Side::Original, game.filename, version);
    // A first commit never makes a conflict, since the second device's version is derived from the
    // one replaced. Both writes share the transaction, so neither is kept without the other.
    if (written && replaced && settings_.secondDevice != SecondDevice::None) {
        written = store_.Write(Side::Unmerged, game.filename,
                               SecondDeviceVersion(settings_.secondDevice, *replaced, version));
    }
    if (!written || !store_.Commit()) {
        store_.Rollback();
        return SavedGameRequestStatus::InternalError;
    }
    committed = Describe(game.filename, version, false);
    Cache(committed);
    return SavedGameRequestStatus::Success;
}

void SimulatedCloudBackend::Delete(const SavedGameMetadata& game, DeleteCallback answer) {
    // Only the name is kept, so a closed handle from a listing will do. The callback may be empty
    // and is tested before the call.
    Enqueue([this, filename = game.filename, answer = std::move(answer)](bool abandoned) {
        const SavedGameRequestStatus status =
            abandoned ? SavedGameRequestStatus::InternalError : ServeDelete(filename);
        if (answer) answer(status);
    });
}

SavedGameRequestStatus SimulatedCloudBackend::ServeDelete(const std::string& filename) {
    if (BadFilename(filename)) return SavedGameRequestStatus::BadInputError;
    if (const auto refusal = Refusal(CloudOperation::Delete)) return *refusal;
    if (!store_.Begin()) return SavedGameRequestStatus::InternalError;
    // Both sides go together: an unmerged version left behind would become the saved game again at
    // the next open.
    if (!store_.Remove(Side::Original, filename) || !store_.Remove(Side::Unmerged, filename) ||
        !store_.Commit()) {
        store_.Rollback();
        return SavedGameRequestStatus::InternalError;
    }
    Uncache(filename);
    return SavedGameRequestStatus::Success;
}

// Without a listing there is nothing to update, and starting one here would pass a single game off
// as the whole account. The binary search relies on the list being sorted by file name, which
// inserting at the found position preserves.
void SimulatedCloudBackend::Cache(const SavedGameMetadata& game) {
    if (!cache_) return;
    auto at = std::lower_bound(cache_->begin(), cache_->end(), game.filename,
                               [](const SavedGameMetadata& entry, const std::string& filename) {
                                   return entry.filename < filename;
                               });
    if (at != cache_->end() && at->filename == game.filename) {
        *at = game;
    } else {
        cache_->insert(at, game);
    }
}

void SimulatedCloudBackend::Uncache(std::string_view filename) {
    if (!cache_) return;
    std::erase_if(*cache_,
                  [&](const SavedGameMetadata& entry) { return entry.filename == filename; });
}

}  // namespace engine
