/*
 * Start loads before it saves, so stored items are read first.
 */
#include "storage/sample/chest.hpp"

namespace Ondravex::Storage::Sample {

void Chest::Start() {
    LoadItems();
    Save();
}

}  // namespace Ondravex::Storage::Sample
