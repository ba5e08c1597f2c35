/*
 * Looks the active settings up on each call, so a replaced Storage::Settings takes effect at once.
 */
#include "storage/storage_settings.hpp"

namespace Ondravex::Storage {

const StorageSettings& StorageSettings::Active() {
    static const StorageSettings kDefaults;
    const StorageSettings* settings = Storage::Settings.Get();
    return settings != nullptr ? *settings : kDefaults;
}

}  // namespace Ondravex::Storage
