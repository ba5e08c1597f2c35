#pragma once
// The fishing framework's fish: an item the rod can catch. Every fish kind of
// the game derives from it, so filters by this type find all of them.

#include "storage/item.hpp"

namespace Ondravex::Fishing {

class FishItem : public Storage::ItemClass<FishItem> {};

}  // namespace Ondravex::Fishing
