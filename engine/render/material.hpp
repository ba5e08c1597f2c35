#pragma once
// A material as content: a named asset that renderers share, drawn by the
// front end.

#include "engine/assets/asset.hpp"

namespace engine {

class Material : public Asset {
public:
    using Asset::Asset;
};

}  // namespace engine
