#pragma once
// Put on a preview: remembers the placed decorations (colliders of objects
// with DecorationTag) that the preview's trigger touches, so that a preview
// inside another decoration counts as not placeable.

#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/physics/collider.hpp"

namespace Ondravex::Decoration {

class DecorationOverlapCheck : public engine::Behaviour {
public:
    bool CollideWithAnyDecoration = false;
    std::string DecorationTag = "Decorations";
    // In contact order; one entry per contact.
    std::vector<engine::Ref<engine::Collider>> CollidedDecoration;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void ResetAll();
};

}  // namespace Ondravex::Decoration
