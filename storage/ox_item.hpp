#pragma once
// The ready-made item kind for content that needs nothing beyond an Item.

#include "storage/item.hpp"

namespace Ondravex::Storage {

class OXItem : public ItemClass<OXItem> {};

}  // namespace Ondravex::Storage
