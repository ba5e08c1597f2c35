#pragma once
// A mesh as content: a named asset that renderers share. Its geometry is the
// front end's business; the game only hands meshes from one renderer to another.

#include "engine/assets/asset.hpp"

namespace engine {

class Mesh : public Asset {
public:
    using Asset::Asset;
};

}  // namespace engine
