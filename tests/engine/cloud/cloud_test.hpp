/*
 * Turns the service's callback answers into plain return values, so a test reads as straight-line
 * steps. Each request helper passes a callback that fills a local optional, then hands it to
 * Await, which runs frames until it holds a value. Save and Load chain two such helpers and stop
 * at the first failure. The clock and the account folder belong to the fixture and outlast a
 * Restart, so a test can set the time through now and check what the file kept. The PrintTo
 * overloads sit in namespace engine because gtest finds them by argument-dependent lookup.
 */
#pragma once
// A fresh engine with the saved-game service activated on a simulated account
// in a folder of its own, and helpers that ask the service and run frames
// until the answer came.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/cloud/cloud_saves.hpp"
#include "engine/cloud/simulated_cloud_backend.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace engine {

// Readable failures: gtest would print these as bytes.
inline void PrintTo(SignInStatus status, std::ostream* out) {
    *out << ToString(status);
}
inline void PrintTo(SavedGameRequestStatus status, std::ostream* out) {
    *out << ToString(status);
}
// The date is printed in whole seconds since the clock's epoch: At(0) shows as 1709294400 s, and
// two dates less than a second apart can look the same.
inline void PrintTo(const SavedGameMetadata& game, std::ostream* out) {
    *out << "{\"" << game.filename << "\", \"" << game.description << "\", played "
         << game.totalTimePlayed.count() << " ms, modified "
         << std::chrono::duration_cast<std::chrono::seconds>(game.lastModified.time_since_epoch())
                .count()
         << " s, " << (game.isOpen ? "open" : "closed") << "}";
}

}  // namespace engine

namespace testing_support {

inline engine::SavedGameBytes Bytes(std::string_view text) {
    return engine::SavedGameBytes(text.begin(), text.end());
}

inline std::string Text(const engine::SavedGameBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Metadata naming a saved game, as a listing or an open answers it.
inline engine::SavedGameMetadata Game(std::string filename, bool isOpen = false) {
    engine::SavedGameMetadata game;
    game.filename = std::move(filename);
    // Setting the flag by hand lets a test pass metadata as open without calling Open first.
    game.isOpen = isOpen;
    return game;
}

// 2024-03-01 12:00:00 UTC plus the given seconds.
inline std::chrono::system_clock::time_point At(int seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1709294400 + seconds));
}

class CloudTest : public EngineTest {
protected:
    // The clock is replaced before the service opens, so that times it asks for come from now, and
    // the backend is installed before Activate, so that activation meets the simulated account.
    CloudTest() {
        // mkdtemp writes the unique name over the six X characters, so it needs a writable buffer,
        // and the string names the folder only after it succeeded.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cloud-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        // The lambda reads now at each call, so a test moves the clock by assigning to the field.
        engine::WallClock::Set([this] { return now; });
        Restart();
        engine::CloudSaves::Activate();
    }
    ~CloudTest() override {
        // The account file closes before its folder goes.
        engine::CloudSaves::Reset();
        // With an error code, a failed removal is reported there instead of being thrown out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path AccountPath() const {
        return folder / std::string(engine::SimulatedCloudBackend::kFileName);
    }
    // The service stops and starts again on the same account file.
    engine::SimulatedCloudBackend& Restart(engine::SimulatedCloudSettings settings = {}) {
        // Settings are not carried over: a call without them goes back to the defaults, whatever
        // the previous run had.
        return engine::CloudSaves::Use(
            engine::SimulatedCloudBackend::Open(AccountPath(), settings));
    }
    static engine::SimulatedCloudBackend& Service() {
        // The unchecked cast holds because Restart is the fixture's one way to install a backend,
        // and it installs this type.
        return static_cast<engine::SimulatedCloudBackend&>(engine::CloudSaves::Backend());
    }

    template <class T>
    T Await(const std::optional<T>& slot) {
        // A missing answer fails the test without stopping it. The caller then gets a
        // value-initialised T, so checks after "no answer came" may fail on a status that nobody
        // sent.
        EXPECT_TRUE(RunUntil([&] { return slot.has_value(); }, 100)) << "no answer came";
        return slot.value_or(T{});
    }

    engine::SignInStatus SignIn(bool interactive) {
        std::optional<engine::SignInStatus> heard;
        const auto answer = [&](engine::SignInStatus status) { heard = status; };
        if (interactive) {
            engine::CloudSaves::ManuallyAuthenticate(answer);
        } else {
            engine::CloudSaves::Authenticate(answer);
        }
        return Await(heard);
    }

    using Listing =
        std::tuple<engine::SavedGameRequestStatus, std::vector<engine::SavedGameMetadata>>;
    // By default the listing bypasses the device's own copy; a test of that copy has to pass
    // ReadCacheOrNetwork.
    Listing List(engine::DataSource source = engine::DataSource::ReadNetworkOnly) {
        std::optional<Listing> heard;
        engine::CloudSaves::FetchAllSavedGames(
            source, [&](auto status, auto games) { heard.emplace(status, std::move(games)); });
        return Await(heard);
    }
    // The listed names, or the status when the listing failed.
    std::vector<std::string> ListedNames() {
        const auto [status, games] = List();
        if (status != engine::SavedGameRequestStatus::Success) {
            // As an entry in the list, the failure shows up when names are compared, instead of
            // passing for an account without games.
            return {std::string("failed: ") + std::string(engine::ToString(status))};
        }
        std::vector<std::string> names;
        for (const auto& game : games) names.push_back(game.filename);
        return names;
    }

    using Opened = std::tuple<engine::SavedGameRequestStatus, engine::SavedGameMetadata>;
    Opened Open(const std::string& filename,
                engine::ConflictResolutionStrategy strategy =
                    engine::ConflictResolutionStrategy::UseLongestPlaytime) {
        std::optional<Opened> heard;
        engine::CloudSaves::OpenWithAutomaticConflictResolution(
            filename, engine::DataSource::ReadCacheOrNetwork, strategy,
            [&](auto status, auto game) { heard.emplace(status, std::move(game)); });
        return Await(heard);
    }

    using Read = std::tuple<engine::SavedGameRequestStatus, std::string>;
    Read ReadText(const engine::SavedGameMetadata& game) {
        std::optional<Read> heard;
        engine::CloudSaves::ReadBinaryData(
            game, [&](auto status, auto data) { heard.emplace(status, Text(data)); });
        return Await(heard);
    }

    // The metadata is a const reference, so the caller's copy still says open after a commit that
    // closed the game, and a test can commit through it again.
    Opened CommitText(const engine::SavedGameMetadata& game, std::string_view text,
                      const engine::SavedGameMetadataUpdate& update = {}) {
        std::optional<Opened> heard;
        engine::CloudSaves::CommitUpdate(
            game, update, Bytes(text),
            [&](auto status, auto committed) { heard.emplace(status, std::move(committed)); });
        return Await(heard);
    }

    engine::SavedGameRequestStatus DeleteGame(const engine::SavedGameMetadata& game) {
        std::optional<engine::SavedGameRequestStatus> heard;
        engine::CloudSaves::Delete(game, [&](auto status) { heard = status; });
        return Await(heard);
    }

    // Open, then commit: how the game saves.
    engine::SavedGameRequestStatus Save(const std::string& filename, std::string_view text,
                                        const engine::SavedGameMetadataUpdate& update = {}) {
        // This opens with the default strategy, so a conflict still waiting is settled by longest
        // play time before the new data is written.
        const auto [opened, game] = Open(filename);
        if (opened != engine::SavedGameRequestStatus::Success) return opened;
        return std::get<0>(CommitText(game, text, update));
    }
    // Open, then read: how the game loads. The status of the first step that failed.
    Read Load(const std::string& filename,
              engine::ConflictResolutionStrategy strategy =
                  engine::ConflictResolutionStrategy::UseLongestPlaytime) {
        const auto [opened, game] = Open(filename, strategy);
        if (opened != engine::SavedGameRequestStatus::Success) return {opened, ""};
        return ReadText(game);
    }

    std::filesystem::path folder;
    std::chrono::system_clock::time_point now = At(0);
};

}  // namespace testing_support
