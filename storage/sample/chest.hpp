#pragma once
// The sample chest: an external storage that loads itself at start and saves
// at once, so its entry is in the storages record from its first run on.

#include "storage/external_storage.hpp"

namespace Ondravex::Storage::Sample {

class Chest : public ExternalStorage {
public:
    void Start() override;
};

}  // namespace Ondravex::Storage::Sample
