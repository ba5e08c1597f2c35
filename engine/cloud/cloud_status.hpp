#pragma once
// The answers and choices of the saved-game service: how a sign-in went, how
// a saved-game request went, where a request may read from, and which version
// an open keeps when two devices disagree.

#include <string_view>

namespace engine {

enum class SignInStatus {
    Success,
    // A silent sign-in found nobody signed in on this device; only an
    // interactive one can change that.
    NotAuthenticated,
    // The player closed the interactive sign-in.
    Canceled,
    // The service could not be reached.
    NetworkError,
    InternalError,
};

enum class SavedGameRequestStatus {
    Success,
    // The service could not be reached in time (a lost connection).
    TimeOut,
    InternalError,
    // Nobody is signed in.
    AuthenticationError,
    // The request itself is wrong: no file name, a closed saved game, a
    // negative play time.
    BadInputError,
};

enum class DataSource {
    // The device's copy of the service's answer when the network is gone.
    ReadCacheOrNetwork,
    ReadNetworkOnly,
};

// What an open keeps when the service holds a version from another device
// beside its own (the "original"); the other is dropped.
enum class ConflictResolutionStrategy {
    // The longer total play time; on a tie the later save, then the original.
    UseLongestPlaytime,
    // The later save; on a tie the original.
    UseMostRecentlySaved,
    UseOriginal,
    UseUnmerged,
};

std::string_view ToString(SignInStatus status);
std::string_view ToString(SavedGameRequestStatus status);
std::string_view ToString(DataSource source);
std::string_view ToString(ConflictResolutionStrategy strategy);

}  // namespace engine
