#pragma once
// The description of a character's skeleton that an animator plays onto: a
// named asset, swapped along with a character's skin.

#include "engine/assets/asset.hpp"

namespace engine {

class Avatar : public Asset {
public:
    using Asset::Asset;
};

}  // namespace engine
