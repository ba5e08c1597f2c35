#pragma once
// Settings for a whole UI subtree at once: its alpha, whether its selectables
// can be used and whether the pointer can hit it. Groups stack with the
// groups above them unless told to ignore them.

#include "engine/math/mathf.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the enabled groups on the object and above it let selectables there be used.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
