#pragma once
// Base of the components that put something on screen, so level-of-detail
// groups and the game can hold any kind of renderer. A renderer draws with
// its shared materials, in order.

#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/material.hpp"

namespace engine {

class Renderer : public Component {
public:
    std::vector<Ref<Material>> sharedMaterials;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
};

}  // namespace engine
