/*
 * Gathers optional changes in a builder, so that a description set to an empty text stays distinct
 * from one never set.
 */
#include "engine/cloud/saved_game_metadata_update.hpp"

#include <utility>

namespace engine {

SavedGameMetadataUpdate::Builder& SavedGameMetadataUpdate::Builder::WithUpdatedDescription(
    std::string description) {
    description_ = std::move(description);
    return *this;
}

SavedGameMetadataUpdate::Builder& SavedGameMetadataUpdate::Builder::WithUpdatedPlayedTime(
    std::chrono::milliseconds totalTimePlayed) {
    playedTime_ = totalTimePlayed;
    return *this;
}

// Copies the fields, so the builder keeps its values and can build again.
SavedGameMetadataUpdate SavedGameMetadataUpdate::Builder::Build() const {
    SavedGameMetadataUpdate update;
    update.description_ = description_;
    update.playedTime_ = playedTime_;
    return update;
}

}  // namespace engine
