#include "core/local_data_provider.hpp"

#include "engine/prefs/prefs.hpp"

namespace Ondravex::Data {

void LocalDataProvider::Load(const std::string& dataKey, LoadedCallback onLoaded) {
    std::string text = engine::Prefs::GetString(dataKey);
    if (onLoaded) onLoaded(std::move(text));
}

void LocalDataProvider::Save(const std::string& dataKey, const std::string& dataValue,
                             ResultCallback onSaved) {
    const bool stored = engine::Prefs::SetString(dataKey, dataValue);
    if (onSaved) onSaved(stored);
}

void LocalDataProvider::HasData(const std::string& dataKey, ResultCallback onValidated) {
    const bool present = engine::Prefs::HasKey(dataKey);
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
