#pragma once
// Shows the build's version ("v1.2.0") on its label.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Text;
}

class VersionText : public engine::Behaviour {
public:
    // Looked up on the same object when unset.
    engine::Ref<engine::Text> text;

    void Start() override;
};
