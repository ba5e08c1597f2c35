/*
 * Sends each record operation either to the device's store or to the cloud, depending on the
 * sign-in, the platform and the kind of key. A cloud load opens the saved game, compares play
 * times in LoadOpened and goes on to LoadRead only when the cloud copy is wanted. A save writes
 * locally first, then opens, checks in SaveOpened and commits. Loads and saves meet in
 * cloudUnread_, which a failed load fills and a save consults, and in PlayTime, whose values order
 * the two copies.
 */
#include "shell/google_play_game_data_provider.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/base_data.hpp"
#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/cloud/cloud_saves.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "shell/play_time.hpp"

namespace {

using engine::SavedGameRequestStatus;
using Ondravex::Data::StoredText;
using std::chrono::milliseconds;
using ReadStatus = engine::Prefs::ReadStatus;

constexpr auto kSource = engine::DataSource::ReadCacheOrNetwork;
constexpr auto kStrategy = engine::ConflictResolutionStrategy::UseLongestPlaytime;

// Nothing reads this constant: constructing it hands the function to the start-up phase.
const engine::StartupHook kAssign(engine::StartupPhase::BeforeSplashScreen,
                                  &GooglePlayGameDataProvider::AssignAsMainProvider);

// The play time sits under a key of its own: "Energy1.0" has its time at "Energy1.0.playtime".
std::string PlayTimeKey(std::string_view key) {
    return std::string(key) + std::string(GooglePlayGameDataProvider::kPlayTimeSuffix);
}

// The side copy of an unreadable text stays on this device: it is no record.
bool IsSideKey(std::string_view key) {
    return key.ends_with(Ondravex::Data::BaseData::kCorruptSuffix);
}

// Copies the bytes as they are, without a terminator, so LoadOpened can rebuild the same string
// from them.
engine::SavedGameBytes Bytes(const std::string& text) {
    return engine::SavedGameBytes(text.begin(), text.end());
}

// A cloud copy that is not even a JSON object would only wipe a good local copy.
bool LooksLikeRecord(const std::string& text) {
    // The last argument turns parse exceptions off, so broken text comes back as a discarded
    // value. "{}" passes, while "[1]" parses but is refused as no object.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object();
}

// The text and its play time, each its own committed change; false when the
// store refused the text.
bool StoreLocal(const std::string& key, const std::string& value, milliseconds played) {
    // The text goes first: when it is refused, the old text keeps its old play time, and a new
    // time never ends up beside old progress.
    if (!engine::Prefs::SetString(key, value)) return false;
    if (IsSideKey(key)) return true;
    engine::Prefs::SetString(PlayTimeKey(key), PlayTime::ToText(played));
    PlayTime::Store();
    return true;
}

}  // namespace

// A snapshot of one key's local text and the play time it counts as. The play time means something
// only when the status is Found; otherwise it stays 0.
struct GooglePlayGameDataProvider::LocalCopy {
    ReadStatus status = ReadStatus::Absent;
    std::string text;
    milliseconds played{0};

    static LocalCopy Read(const std::string& key) {
        LocalCopy copy;
        copy.status = engine::Prefs::GetString(key, copy.text);
        if (copy.status != ReadStatus::Found) return copy;
        std::string stored;
        std::optional<milliseconds> played;
        // A time that is absent, unreadable or not parseable leaves the optional empty, and the
        // fallback below applies.
        if (engine::Prefs::GetString(PlayTimeKey(key), stored) == ReadStatus::Found) {
            played = PlayTime::FromText(stored);
        }
        // Written without a play time, by the local provider or an older
        // build: it holds the progress of this device up to now.
        copy.played = played.value_or(PlayTime::Total());
        return copy;
    }
    // An absent copy is answered as a failed read, not as "no data". That fits the callers: they
    // come here with a copy found, or after the local store or the cloud has failed. LoadOpened
    // answers the true "no data" case itself.
    StoredText Answer() const {
        if (status == ReadStatus::Found) return StoredText{.text = text, .readFailed = false};
        return StoredText{.text = std::nullopt, .readFailed = true};
    }
};

std::shared_ptr<GooglePlayGameDataProvider> GooglePlayGameDataProvider::Create() {
    // make_shared needs a public constructor, so the key argument does the restricting. Without a
    // shared owner, shared_from_this in the requests would throw.
    return std::make_shared<GooglePlayGameDataProvider>(ConstructionKey{});
}

void GooglePlayGameDataProvider::AssignAsMainProvider() {
    if (engine::Application::isMobilePlatform())
        Ondravex::Data::GameData::DataProvider() = Create();
}

bool GooglePlayGameDataProvider::ShouldAutoLoad() {
    return engine::Application::isEditor();
}

// Logs the warning as part of the check, so an operation asks once and keeps the answer if it
// needs it again. The editor stays local even when the connected flag is set.
bool GooglePlayGameDataProvider::UsesLocalStore() const {
    if (!ConnectedToGooglePlay) engine::Log::Warning(std::string(kNotConnectedWarning));
    return engine::Application::isEditor() || !ConnectedToGooglePlay;
}

// --- loading -----------------------------------------------------------------

void GooglePlayGameDataProvider::Load(const std::string& dataKey, LoadedCallback onLoaded) {
    // Side keys take the local path even while connected, so they never become saved games.
    if (UsesLocalStore() || IsSideKey(dataKey)) {
        Ondravex::Data::LocalDataProvider().Load(dataKey, std::move(onLoaded));
        return;
    }
    engine::CloudSaves::OpenWithAutomaticConflictResolution(
        dataKey, kSource, kStrategy,
        [self = shared_from_this(), dataKey, onLoaded = std::move(onLoaded)](
            SavedGameRequestStatus status, engine::SavedGameMetadata game) mutable {
            // The lambda is mutable so that the callback can be moved on instead of copied.
            self->LoadOpened(dataKey, status == SavedGameRequestStatus::Success, game,
                             std::move(onLoaded));
        });
}

void GooglePlayGameDataProvider::LoadOpened(const std::string& key, bool opened,
                                            const engine::SavedGameMetadata& game,
                                            LoadedCallback onLoaded) {
    // Read now, not at the request: a save may have come in between.
    const LocalCopy local = LocalCopy::Read(key);
    // The mark keeps later saves off a cloud copy whose progress nobody has seen. The caller still
    // gets the local copy if there is one.
    if (!opened) {
        engine::Log::Error("Failed to open saved game to load.");
        cloudUnread_.insert(key);
        if (onLoaded) onLoaded(local.Answer());
        return;
    }
    // With the local store unreadable the two copies cannot be compared, so the load fails rather
    // than picking the cloud copy unchecked. This comes before the erase, so an earlier mark
    // stays.
    if (local.status == ReadStatus::Failed) {
        if (onLoaded) onLoaded(local.Answer());
        return;
    }
    // The open succeeded, so an earlier failure no longer blocks saves. LoadRead sets the mark
    // again if the read then fails.
    cloudUnread_.erase(key);
    // A saved game still at the epoch is taken as one that holds nothing yet, although the open
    // itself succeeded.
    const bool inCloud = game.lastModified != std::chrono::system_clock::time_point{};
    const bool hasLocal = local.status == ReadStatus::Found;
    if (!inCloud && !hasLocal) {
        if (onLoaded) onLoaded(StoredText{.text = std::nullopt, .readFailed = false});
        return;
    }
    // With 120 s local and 90 s in the cloud, the local copy is answered and committed again. At
    // 90 s each, it is answered without a commit. With 60 s local, the cloud copy is read below.
    if (hasLocal && (!inCloud || local.played >= game.totalTimePlayed)) {
        // Comes before the callback, because a save made inside it takes its play time from
        // PlayTime.
        PlayTime::Reach(local.played);
        if (onLoaded) onLoaded(local.Answer());
        if (!inCloud || local.played > game.totalTimePlayed) CommitAgain(game, local);
        return;
    }
    // The local snapshot travels with the request, so LoadRead can fall back on it without reading
    // the store again.
    engine::CloudSaves::ReadBinaryData(
        game, [self = shared_from_this(), key, local, played = game.totalTimePlayed,
               onLoaded = std::move(onLoaded)](SavedGameRequestStatus status,
                                               engine::SavedGameBytes data) mutable {
            self->LoadRead(key, local, status == SavedGameRequestStatus::Success,
                           std::string(data.begin(), data.end()), played, std::move(onLoaded));
        });
}

void GooglePlayGameDataProvider::LoadRead(const std::string& key, const LocalCopy& local, bool read,
                                          std::string text, milliseconds cloudPlayed,
                                          LoadedCallback onLoaded) {
    const bool hasLocal = local.status == ReadStatus::Found;
    // Opening worked but the content is unknown, so the key is marked just as after a failed open.
    if (!read) {
        engine::Log::Error("Failed to load game data.");
        cloudUnread_.insert(key);
        if (onLoaded) onLoaded(local.Answer());
        return;
    }
    // The text is checked only when there is a local copy to prefer; without one it is passed on
    // as it is. The key is not marked, so a later save may replace this cloud copy if its play
    // time is no shorter.
    if (hasLocal && !LooksLikeRecord(text)) {
        engine::Log::Error(key + ": the cloud copy is not a record's text, so the local copy " +
                           "is loaded");
        if (onLoaded) onLoaded(local.Answer());
        return;
    }
    PlayTime::Reach(cloudPlayed);
    if (onLoaded) onLoaded(StoredText{.text = std::move(text), .readFailed = false});
}

// Brings the cloud level with the local copy after a load has been answered. A failure is only
// logged, since the load already succeeded; while the cloud stays behind, the next load tries
// again.
void GooglePlayGameDataProvider::CommitAgain(const engine::SavedGameMetadata& game,
                                             const LocalCopy& local) {
    // Uses the play time of the text, not the current total. A local copy of 120 s leaves the
    // cloud at 120 s too, so the next load sees a tie and commits nothing.
    const auto update =
        engine::SavedGameMetadataUpdate::Builder().WithUpdatedPlayedTime(local.played).Build();
    engine::CloudSaves::CommitUpdate(
        game, update, Bytes(local.text),
        [self = shared_from_this()](SavedGameRequestStatus status, engine::SavedGameMetadata) {
            if (status != SavedGameRequestStatus::Success)
                engine::Log::Error("Failed to save game data.");
        });
}

// --- saving ------------------------------------------------------------------

void GooglePlayGameDataProvider::Save(const std::string& dataKey, const std::string& dataValue,
                                      ResultCallback onSaved) {
    // Kept in a variable because asking again would log the warning twice.
    const bool localMode = UsesLocalStore();
    // Taken once, so the local and the cloud copy of this save carry the same play time.
    const milliseconds played = PlayTime::Total();
    const bool storedLocally = StoreLocal(dataKey, dataValue, played);
    if (localMode || IsSideKey(dataKey)) {
        if (onSaved) onSaved(storedLocally);
        return;
    }
    // The local write is already done here, so the change survives on this device although the
    // answer is false.
    if (cloudUnread_.contains(dataKey)) {
        engine::Log::Warning(dataKey + ": its cloud copy could not be read in this run, so it " +
                             "is not saved over; the local copy holds the change");
        if (onSaved) onSaved(false);
        return;
    }
    // A failed local write is still reported once the cloud has answered.
    ResultCallback answer = [storedLocally, onSaved = std::move(onSaved)](bool committed) {
        // Both parts must succeed: a refused local write with a successful commit still answers
        // false.
        if (onSaved) onSaved(storedLocally && committed);
    };
    engine::CloudSaves::OpenWithAutomaticConflictResolution(
        dataKey, kSource, kStrategy,
        [self = shared_from_this(), dataKey, dataValue, played, answer = std::move(answer)](
            SavedGameRequestStatus status, engine::SavedGameMetadata game) mutable {
            self->SaveOpened(dataKey, dataValue, played, status == SavedGameRequestStatus::Success,
                             game, std::move(answer));
        });
}

// The callback is called without a null check, because Save passes its own wrapper, which does
// that check.
void GooglePlayGameDataProvider::SaveOpened(const std::string& key, const std::string& value,
                                            milliseconds played, bool opened,
                                            const engine::SavedGameMetadata& game,
                                            ResultCallback onSaved) {
    if (!opened) {
        engine::Log::Error("Failed to open saved game to save.");
        onSaved(false);
        return;
    }
    // Only a strictly longer cloud copy blocks the save: 120 s in the cloud stops a save at 90 s,
    // while 90 s against 90 s goes through. Without the equal case, two saves at the same play
    // time would lose the second.
    if (game.totalTimePlayed > played) {
        engine::Log::Warning(key + ": the cloud copy was played longer than this save, so it " +
                             "is kept; the local copy holds the change");
        onSaved(false);
        return;
    }
    const auto update =
        engine::SavedGameMetadataUpdate::Builder().WithUpdatedPlayedTime(played).Build();
    engine::CloudSaves::CommitUpdate(game, update, Bytes(value),
                                     [self = shared_from_this(), onSaved = std::move(onSaved)](
                                         SavedGameRequestStatus status, engine::SavedGameMetadata) {
                                         const bool committed =
                                             status == SavedGameRequestStatus::Success;
                                         if (!committed)
                                             engine::Log::Error("Failed to save game data.");
                                         onSaved(committed);
                                     });
}

// --- existence and deletion --------------------------------------------------

void GooglePlayGameDataProvider::HasData(const std::string& dataKey, ResultCallback onValidated) {
    if (UsesLocalStore() || IsSideKey(dataKey)) {
        Ondravex::Data::LocalDataProvider().HasData(dataKey, std::move(onValidated));
        return;
    }
    // A local copy always loads; a key the store cannot read counts as present,
    // so that the load reports the failed read.
    if (engine::Prefs::FindKey(dataKey) != ReadStatus::Absent) {
        if (onValidated) onValidated(true);
        return;
    }
    // Reached only when the device has no copy, so the cloud listing alone decides.
    engine::CloudSaves::FetchAllSavedGames(
        kSource, [self = shared_from_this(), dataKey, onValidated = std::move(onValidated)](
                     SavedGameRequestStatus status, std::vector<engine::SavedGameMetadata> games) {
            if (status != SavedGameRequestStatus::Success) {
                engine::Log::Error("Failed to fetch saved games for existence check.");
                if (onValidated) onValidated(true);
                return;
            }
            bool listed = false;
            for (const engine::SavedGameMetadata& game : games) listed |= game.filename == dataKey;
            if (onValidated) onValidated(listed);
        });
}

// Keeps "no saved game" (false) apart from "cannot tell" (nothing), so a caller need not take a
// failed listing for a new player. An empty key list gives false once the listing succeeds.
void GooglePlayGameDataProvider::HasCloudData(
    std::vector<std::string> dataKeys, std::function<void(std::optional<bool> found)> onChecked) {
    if (UsesLocalStore()) {
        if (onChecked) onChecked(std::nullopt);
        return;
    }
    engine::CloudSaves::FetchAllSavedGames(
        kSource, [self = shared_from_this(), dataKeys = std::move(dataKeys),
                  onChecked = std::move(onChecked)](SavedGameRequestStatus status,
                                                    std::vector<engine::SavedGameMetadata> games) {
            if (status != SavedGameRequestStatus::Success) {
                engine::Log::Error("Failed to fetch saved games for existence check.");
                if (onChecked) onChecked(std::nullopt);
                return;
            }
            bool found = false;
            for (const engine::SavedGameMetadata& game : games)
                for (const std::string& key : dataKeys) found |= game.filename == key;
            if (onChecked) onChecked(found);
        });
}

void GooglePlayGameDataProvider::DeleteAll(ResultCallback onCleared) {
    if (UsesLocalStore()) {
        Ondravex::Data::LocalDataProvider().DeleteAll(std::move(onCleared));
        return;
    }
    engine::CloudSaves::FetchAllSavedGames(
        kSource, [self = shared_from_this(), onCleared = std::move(onCleared)](
                     SavedGameRequestStatus status, std::vector<engine::SavedGameMetadata> games) {
            if (status != SavedGameRequestStatus::Success) {
                engine::Log::Error("Failed to fetch saved games for deletion.");
                if (onCleared) onCleared(false);
                return;
            }
            // Each listed game gets its own delete request; an empty listing also answers true.
            for (const engine::SavedGameMetadata& game : games) engine::CloudSaves::Delete(game);
            if (onCleared) onCleared(true);
        });
}

void GooglePlayGameDataProvider::DeleteData(const std::string& dataKey, ResultCallback onDeleted) {
    // Only this path removes the local text, and the play time goes with it, so that a later text
    // under the key cannot inherit an old time.
    if (UsesLocalStore() || IsSideKey(dataKey)) {
        bool deleted = engine::Prefs::DeleteKey(dataKey);
        if (!IsSideKey(dataKey))
            deleted = engine::Prefs::DeleteKey(PlayTimeKey(dataKey)) && deleted;
        if (onDeleted) onDeleted(deleted);
        return;
    }
    // Deletion works on a saved game's metadata, which only an open provides, so the key is opened
    // first.
    engine::CloudSaves::OpenWithAutomaticConflictResolution(
        dataKey, kSource, kStrategy,
        [self = shared_from_this(), onDeleted = std::move(onDeleted)](
            SavedGameRequestStatus status, engine::SavedGameMetadata game) {
            if (status != SavedGameRequestStatus::Success) {
                engine::Log::Error("Failed to open saved game to delete.");
                if (onDeleted) onDeleted(false);
                return;
            }
            engine::CloudSaves::Delete(game);
            if (onDeleted) onDeleted(true);
        });
}
