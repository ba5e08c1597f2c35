#pragma once
// The ready-made storage settings asset.

#include "storage/storage_settings.hpp"

namespace Ondravex::Storage {

class OXStorageSettings : public StorageSettings {
public:
    using StorageSettings::StorageSettings;
};

}  // namespace Ondravex::Storage
