#pragma once
// The ready-made external storage panel.

#include "storage/external_storage_ui.hpp"

namespace Ondravex::Storage {

class OXExternalStorageUI : public ExternalStorageUI {};

}  // namespace Ondravex::Storage
