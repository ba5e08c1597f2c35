#pragma once
// The ready-made external storage.

#include "storage/external_storage.hpp"

namespace Ondravex::Storage {

class OXExternalStorage : public ExternalStorage {};

}  // namespace Ondravex::Storage
