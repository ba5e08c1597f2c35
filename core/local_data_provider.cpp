#include "core/local_data_provider.hpp"

#include "engine/prefs/prefs.hpp"

namespace Ondravex::Data {

using ReadStatus = engine::Prefs::ReadStatus;

void LocalDataProvider::Load(const std::string& dataKey, LoadedCallback onLoaded) {
    std::string text;
    const ReadStatus status = engine::Prefs::GetString(dataKey, text);
    if (!onLoaded) return;
    if (status == ReadStatus::Failed) {
        onLoaded(StoredText{.text = std::nullopt, .readFailed = true});
    } else {
        onLoaded(StoredText{.text = std::move(text), .readFailed = false});
    }
}

// Saves and deletes answer the store's real result, not always true, so a refused write shows.
void LocalDataProvider::Save(const std::string& dataKey, const std::string& dataValue,
                             ResultCallback onSaved) {
    const bool stored = engine::Prefs::SetString(dataKey, dataValue);
    if (onSaved) onSaved(stored);
}

void LocalDataProvider::HasData(const std::string& dataKey, ResultCallback onValidated) {
    // A failed check counts as present, so that the load reports the failed read.
    const bool present = engine::Prefs::FindKey(dataKey) != ReadStatus::Absent;
    if (onValidated) onValidated(present);
}

void LocalDataProvider::DeleteAll(ResultCallback onCleared) {
    const bool cleared = engine::Prefs::DeleteAll();
    if (onCleared) onCleared(cleared);
}

void LocalDataProvider::DeleteData(const std::string& dataKey, ResultCallback onDeleted) {
    const bool deleted = engine::Prefs::DeleteKey(dataKey);
    if (onDeleted) onDeleted(deleted);
}

}  // namespace Ondravex::Data
