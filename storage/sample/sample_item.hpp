#pragma once
// The sample item kind: an item that adds nothing, authored as "SampleItem".

#include "storage/item.hpp"

namespace Ondravex::Storage::Sample {

class SampleItem : public ItemClass<SampleItem> {};

}  // namespace Ondravex::Storage::Sample
