#pragma once
// The storage back end of the saved records on phones: one saved game per
// record key in the cloud saved-game service (the record's JSON as UTF-8,
// with the game's play time in its metadata), and a copy of every record in
// the device's key-value store. While the player is not signed in, or inside
// the editor, it works on the local store alone, as LocalDataProvider does.
//
// Which copy a load takes while connected:
// - only one copy exists: that one; a local copy the cloud lacks is committed
//   again, so progress made offline reaches the cloud;
// - both exist: the one played longer (PlayTime); on equal play time, the
//   local one. A local copy played longer is committed again. A local copy
//   without a play time (written by LocalDataProvider) counts as played until
//   now;
// - the cloud could not be opened or read: the local copy when there is one,
//   else a failed read (never "no data"). Such a key is not committed over in
//   this provider's life: its saves write the local copy only, answered false.
// A save never replaces a cloud copy that was played longer than the save.
//
// Every request holds shared ownership of the provider until its answer has
// come, so replacing the current provider never drops an answer.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_provider.hpp"
#include "engine/cloud/saved_game_metadata.hpp"

class GooglePlayGameDataProvider final
    : public Ondravex::Data::DataProvider,
      public std::enable_shared_from_this<GooglePlayGameDataProvider> {
public:
    // Not connected.
    static std::shared_ptr<GooglePlayGameDataProvider> Create();

    // The start-up hook before the splash screen: on Android and iPhone a new
    // provider (not connected) becomes GameData's current one.
    static void AssignAsMainProvider();

    // Only inside the editor: on a device the splash builds and loads the
    // records after the sign-in.
    bool ShouldAutoLoad() override;
    void Load(const std::string& dataKey, LoadedCallback onLoaded) override;
    // Writes the local copy (and its play time) first, then commits the cloud
    // copy; true when both were stored.
    void Save(const std::string& dataKey, const std::string& dataValue,
              ResultCallback onSaved) override;
    // Whether a load finds something: a local copy, or a saved game the cloud
    // lists. A listing that failed answers true, so that the load reports the
    // failure instead of the record taking it for no data.
    void HasData(const std::string& dataKey, ResultCallback onValidated) override;
    // Deletes the cloud's saved games; the local store is not touched.
    void DeleteAll(ResultCallback onCleared) override;
    // Deletes the cloud's saved game; the local copy is not touched.
    void DeleteData(const std::string& dataKey, ResultCallback onDeleted) override;
    std::string Name() override { return "Google Play Games"; }

    // Whether the cloud lists a saved game under any of the keys; nothing when
    // that cannot be told (not connected, or the listing failed).
    void HasCloudData(std::vector<std::string> dataKeys,
                      std::function<void(std::optional<bool> found)> onChecked);

    // Set after a successful sign-in; a provider is replaced, never cleared.
    bool ConnectedToGooglePlay = false;

    // Beside each local copy: the play time it was saved at (PlayTime).
    static constexpr std::string_view kPlayTimeSuffix = ".playtime";
    // Logged by every operation while not connected on a device.
    static constexpr std::string_view kNotConnectedWarning =
        "Not connected to Google Play Games, using the local store instead";

    // Only Create makes providers, so that every request can share ownership.
    struct ConstructionKey {
    private:
        friend class GooglePlayGameDataProvider;
        ConstructionKey() = default;
    };
    explicit GooglePlayGameDataProvider(ConstructionKey) {}

private:
    struct LocalCopy;

    bool UsesLocalStore() const;
    void LoadOpened(const std::string& key, bool opened, const engine::SavedGameMetadata& game,
                    LoadedCallback onLoaded);
    void LoadRead(const std::string& key, const LocalCopy& local, bool read, std::string text,
                  std::chrono::milliseconds cloudPlayed, LoadedCallback onLoaded);
    void SaveOpened(const std::string& key, const std::string& value,
                    std::chrono::milliseconds played, bool opened,
                    const engine::SavedGameMetadata& game, ResultCallback onSaved);
    void CommitAgain(const engine::SavedGameMetadata& game, const LocalCopy& local);

    // Keys whose cloud copy could not be opened or read while loading.
    std::set<std::string, std::less<>> cloudUnread_;
};
