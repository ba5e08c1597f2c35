#pragma once
// Base of the components that put something on screen, so level-of-detail
// groups and the game can hold any kind of renderer. A renderer draws with
// its shared materials, in order; a disabled one draws nothing.

#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/material.hpp"

namespace engine {

class Renderer : public Component {
public:
    std::vector<Ref<Material>> sharedMaterials;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    bool enabled_ = true;
};

}  // namespace engine
