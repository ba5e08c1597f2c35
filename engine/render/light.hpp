#pragma once
// A light that shines on the scene. The front end lights the scene with the
// first enabled directional light (on an active object), along its object's
// forward, plus RenderSettings' ambient light.
//
// An enabled light is listed; disabling or destroying it, by whatever path,
// takes it off the list in the same step.

#include "engine/math/color.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

enum class LightType { Directional };

class Light final : public Behaviour {
public:
    Light() = default;
    // A copy has the original's settings and is listed once it is enabled.
    Light(const Light& other) = default;
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1;

    // The directional light that was enabled first; null when there is none.
    static Light* directional();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
};

}  // namespace engine
