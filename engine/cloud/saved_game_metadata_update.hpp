#pragma once
// The metadata a commit changes along with the data. What an update leaves
// unset keeps the value the saved game had; an empty update changes none.
//
//     auto update = SavedGameMetadataUpdate::Builder()
//                       .WithUpdatedDescription("Day 12")
//                       .WithUpdatedPlayedTime(std::chrono::minutes(95))
//                       .Build();

#include <chrono>
#include <optional>
#include <string>

namespace engine {

class SavedGameMetadataUpdate {
public:
    class Builder {
    public:
        Builder& WithUpdatedDescription(std::string description);
        // The new total play time, not an amount to add.
        Builder& WithUpdatedPlayedTime(std::chrono::milliseconds totalTimePlayed);
        SavedGameMetadataUpdate Build() const;

    private:
        std::optional<std::string> description_;
        std::optional<std::chrono::milliseconds> playedTime_;
    };

    SavedGameMetadataUpdate() = default;

    const std::optional<std::string>& UpdatedDescription() const { return description_; }
    const std::optional<std::chrono::milliseconds>& UpdatedPlayedTime() const {
        return playedTime_;
    }

private:
    std::optional<std::string> description_;
    std::optional<std::chrono::milliseconds> playedTime_;
};

}  // namespace engine
