#pragma once
// A material as content: a named asset that renderers share. The front end
// draws it as its colour, multiplied by its texture where it has one, lit by
// the scene's light. A transparent material is blended over what lies behind
// it by its alpha; an opaque one ignores its alpha.

#include "engine/assets/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/texture_2d.hpp"

namespace engine {

class Material : public Asset {
public:
    using Asset::Asset;
    Material(std::string materialName, Color materialColor, bool isTransparent = false)
        : Asset(std::move(materialName)), color(materialColor), transparent(isTransparent) {}

    Color color = Color::white;
    Ref<Texture2D> mainTexture;
    bool transparent = false;
};

}  // namespace engine
