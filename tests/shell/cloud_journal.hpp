/*
 * Lets tests see which requests reach the cloud and in what order. Calls made through CloudSaves
 * pass the journaling wrapper, which writes an entry and forwards to the simulated service that
 * does the work. The fixture installs the wrapper and keeps a pointer to it. Seeding goes straight
 * to the inner service and leaves no entry, while reading back goes through CloudSaves and then
 * cuts its own entries off, so the journal shows just the requests of the code being tested.
 */
#pragma once
// The simulated saved-game service with every request written down, and a
// fixture that puts it in use on a phone, with helpers that seed and read
// back the device's store and the cloud account.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/cloud/cloud_saves.hpp"
#include "engine/cloud/simulated_cloud_backend.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/time/time.hpp"
#include "shell/google_play_game_data_provider.hpp"
#include "shell/play_time.hpp"
#include "support/engine_test.hpp"

namespace shell_test {

using std::chrono::milliseconds;
using std::chrono::minutes;

// Forwards to a simulated service, noting "<request> <file name>" for each.
class JournaledCloud final : public engine::CloudBackend {
public:
    explicit JournaledCloud(engine::SimulatedCloudSettings settings)
        : service_(std::make_unique<engine::SimulatedCloudBackend>(std::move(settings))) {}

    // The service behind the journal. What is called on it directly is not written down.
    engine::SimulatedCloudBackend& Service() { return *service_; }
    // An entry is added before its request is forwarded, so the order is that of asking, not of
    // answering, and failed requests are listed too.
    std::vector<std::string> journal;

    // Sign-in, sign-out and list entries carry no file name, as these requests concern no single
    // game.
    void Authenticate(bool interactive, engine::SignInCallback answer) override {
        journal.push_back(interactive ? "sign-in interactive" : "sign-in silent");
        service_->Authenticate(interactive, std::move(answer));
    }
    // Passed on without an entry, as Tick is: tests compare the journal, and these calls would
    // fill it with noise.
    bool IsAuthenticated() const override { return service_->IsAuthenticated(); }
    void SignOut() override {
        journal.push_back("sign-out");
        service_->SignOut();
    }
    void FetchAllSavedGames(engine::DataSource source, engine::FetchAllCallback answer) override {
        journal.push_back("list");
        service_->FetchAllSavedGames(source, std::move(answer));
    }
    void Open(const std::string& filename, engine::DataSource source,
              engine::ConflictResolutionStrategy strategy, engine::OpenCallback answer) override {
        // The data source and the conflict strategy are left out of the entry, so a comparison of
        // journals does not notice a change in them.
        journal.push_back("open " + filename);
        service_->Open(filename, source, strategy, std::move(answer));
    }
    void ReadBinaryData(const engine::SavedGameMetadata& game,
                        engine::ReadCallback answer) override {
        journal.push_back("read " + game.filename);
        service_->ReadBinaryData(game, std::move(answer));
    }
    void CommitUpdate(const engine::SavedGameMetadata& game,
                      const engine::SavedGameMetadataUpdate& update, engine::SavedGameBytes data,
                      engine::CommitCallback answer) override {
        journal.push_back("commit " + game.filename);
        service_->CommitUpdate(game, update, std::move(data), std::move(answer));
    }
    void Delete(const engine::SavedGameMetadata& game, engine::DeleteCallback answer) override {
        journal.push_back("delete " + game.filename);
        service_->Delete(game, std::move(answer));
    }
    // Forwarded so that the simulated service gets its time steps although the engine knows only
    // the wrapper.
    void Tick() override { service_->Tick(); }

private:
    std::unique_ptr<engine::SimulatedCloudBackend> service_;
};

// A saved game as the account holds it.
struct CloudCopy {
    std::string text;
    milliseconds played{0};
    // Compares the text and the play time together, so one assertion checks both.
    friend bool operator==(const CloudCopy&, const CloudCopy&) = default;
};

// Used by the test framework to print a copy when a comparison fails, for example {"abc", 1500
// ms}.
inline std::ostream& operator<<(std::ostream& out, const CloudCopy& copy) {
    return out << "{\"" << copy.text << "\", " << copy.played.count() << " ms}";
}

class CloudFixture : public testing_support::EngineTest {
protected:
    CloudFixture() { Restart(); }

    // A fresh engine (store, cloud account and play time too) on a phone, for
    // the next case of a table.
    void Restart(engine::SimulatedCloudSettings settings = {}) {
        // The reset comes first, so that platform, clock and cloud are set on the fresh engine.
        // The log is cleared last, so that messages from this preparation do not count in a test.
        engine::Runtime::ResetAll();
        engine::Application::SetPlaying(true);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // Commits stamp a time well after the epoch, which marks a saved game never committed.
        engine::WallClock::Set([] {
            // A fixed clock at 24 * 365 * 50 = 438000 hours after the epoch. PutCloud's default
            // stamp uses 40 in place of 50, so a seeded game is older than one committed during
            // the test.
            return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
        });
        UseCloud(std::move(settings));
        log.Clear();
    }
    // The backend is held outside the fixture, so it is dropped here to keep it from reaching the
    // next test.
    ~CloudFixture() override { engine::CloudSaves::Reset(); }

    // CloudSaves takes ownership and returns the installed wrapper. A further call within a test
    // points `cloud` at a new service with an empty journal.
    JournaledCloud& UseCloud(engine::SimulatedCloudSettings settings) {
        cloud = &engine::CloudSaves::Use(std::make_unique<JournaledCloud>(std::move(settings)));
        return *cloud;
    }
    engine::SimulatedCloudBackend& Service() { return cloud->Service(); }

    // Sets the connected flag by hand in place of a sign-in, so the test starts from a connected
    // provider without asking for one.
    static std::shared_ptr<GooglePlayGameDataProvider> Connected() {
        engine::CloudSaves::Activate();
        auto provider = GooglePlayGameDataProvider::Create();
        provider->ConnectedToGooglePlay = true;
        return provider;
    }

    void PutCloud(const std::string& key, const std::string& text, milliseconds played,
                  std::chrono::system_clock::time_point saved =
                      std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 40))) {
        // The text is stored byte for byte. Seeding this way needs no frames to be run, unlike a
        // commit through CloudSaves, which is answered later.
        ASSERT_TRUE(Service().PutConflict(key, engine::SavedGameVersion{
                                                   .description = "",
                                                   .totalTimePlayed = played,
                                                   .lastModified = saved,
                                                   .data = {text.begin(), text.end()},
                                               }));
    }
    static void PutLocal(const std::string& key, const std::string& text,
                         std::optional<milliseconds> played = std::nullopt) {
        engine::Prefs::SetString(key, text);
        // Without a play time none is written, and one stored earlier under the key with the
        // suffix stays as it was.
        if (played) {
            engine::Prefs::SetString(key + std::string(GooglePlayGameDataProvider::kPlayTimeSuffix),
                                     PlayTime::ToText(*played));
        }
    }
    static std::optional<std::string> Local(const std::string& key) {
        std::string text;
        // Only a found entry gives a value; any other read status gives nullopt, so a failed read
        // looks like an absent key.
        if (engine::Prefs::GetString(key, text) != engine::Prefs::ReadStatus::Found)
            return std::nullopt;
        return text;
    }

    // What the account holds under the key, asked without going through the journal.
    std::optional<CloudCopy> Cloud(const std::string& key) {
        // Works in two steps: the list tells whether the game exists and its play time, then open
        // and read fetch its text. A key that is not listed gives nullopt. The service stays
        // marked as signed in afterwards.
        engine::CloudSaves::Activate();
        // The account is read whoever is signed in on the device.
        Service().SetSignedIn(true);
        // The journal's length before the requests below. With 3 entries here, list, open and read
        // make 6, and the resize at the end goes back to 3. Requests that other code makes during
        // the waits are cut as well, so call this when that work is done.
        const std::size_t noted = cloud->journal.size();
        std::optional<CloudCopy> found;
        bool answered = false;
        engine::CloudSaves::FetchAllSavedGames(
            engine::DataSource::ReadNetworkOnly,
            [&](engine::SavedGameRequestStatus, std::vector<engine::SavedGameMetadata> games) {
                for (const auto& game : games)
                    if (game.filename == key) found = CloudCopy{"", game.totalTimePlayed};
                answered = true;
            });
        EXPECT_TRUE(RunUntil([&] { return answered; }, 20));
        if (found) {
            // Lowered again, or the second wait would end at once on the first request's answer.
            answered = false;
            engine::CloudSaves::OpenWithAutomaticConflictResolution(
                key, engine::DataSource::ReadNetworkOnly,
                engine::ConflictResolutionStrategy::UseOriginal,
                [&](engine::SavedGameRequestStatus, engine::SavedGameMetadata game) {
                    // The read is nested because it needs the metadata that the open delivers.
                    engine::CloudSaves::ReadBinaryData(
                        game, [&](engine::SavedGameRequestStatus, engine::SavedGameBytes data) {
                            found->text.assign(data.begin(), data.end());
                            answered = true;
                        });
                });
            EXPECT_TRUE(RunUntil([&] { return answered; }, 20));
        }
        cloud->journal.resize(noted);
        return found;
    }

    // Not owned: CloudSaves holds the wrapper, and UseCloud keeps this pointer current.
    JournaledCloud* cloud = nullptr;
};

}  // namespace shell_test
