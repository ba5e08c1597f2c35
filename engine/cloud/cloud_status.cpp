/*
 * Turns the service's enum values into their enumerator names, as views of string literals that
 * stay valid for the whole run. The switches have no default label, so a compiler with switch
 * warnings on can point out an enumerator that was added without a name.
 */
#include "engine/cloud/cloud_status.hpp"

namespace engine {

std::string_view ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::NotAuthenticated:
            return "NotAuthenticated";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::NetworkError:
            return "NetworkError";
        case SignInStatus::InternalError:
            return "InternalError";
    }
    // Reached only by a value with no enumerator, such as one cast from the integer 99. Without
    // this return such a value would run off the end of the function, which is undefined
    // behaviour.
    return "?";
}

std::string_view ToString(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::TimeOut:
            return "TimeOut";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
        case SavedGameRequestStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
    }
    return "?";
}

std::string_view ToString(DataSource source) {
    switch (source) {
        case DataSource::ReadCacheOrNetwork:
            return "ReadCacheOrNetwork";
        case DataSource::ReadNetworkOnly:
            return "ReadNetworkOnly";
    }
    return "?";
}

std::string_view ToString(ConflictResolutionStrategy strategy) {
    switch (strategy) {
        case ConflictResolutionStrategy::UseLongestPlaytime:
            return "UseLongestPlaytime";
        case ConflictResolutionStrategy::UseMostRecentlySaved:
            return "UseMostRecentlySaved";
        case ConflictResolutionStrategy::UseOriginal:
            return "UseOriginal";
        case ConflictResolutionStrategy::UseUnmerged:
            return "UseUnmerged";
    }
    return "?";
}

}  // namespace engine
