#pragma once
// The contract of something the player can interact with: what the offered
// action says and shows, what happens when the player takes it, and whether
// it may be offered now. The detectors ask Interactable(); the player's
// interaction controller offers Label() and Icon() on "F" and calls
// OnInteract(). BindingKey() and ClickSound() belong to the contract for the
// implementers that want to name their own.

#include <string>

#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"

namespace Ondravex::Interactable {

class IInteractable {
public:
    virtual ~IInteractable() = default;

    virtual std::string Label() = 0;
    // None when the action has no picture of its own.
    virtual engine::Ref<engine::Sprite> Icon() = 0;
    virtual void OnInteract() = 0;
    virtual bool Interactable() = 0;
    virtual std::string BindingKey() = 0;
    virtual std::string ClickSound() = 0;
};

}  // namespace Ondravex::Interactable
