#pragma once
// IInteractable with a default for each operation, so an implementer
// replaces only what differs: "Interact", no icon, always interactable, on
// "F" with "Click". OnInteract has no sensible default and throws.

#include <string>

#include "player/interaction/i_interactable.hpp"

namespace Ondravex::Interactable {

namespace detail {

// A class cannot declare a member named after itself, so the availability
// default sits one step below Interactable.
class AvailableByDefault : public IInteractable {
public:
    bool Interactable() override { return true; }
};

}  // namespace detail

class Interactable : public detail::AvailableByDefault {
public:
    std::string Label() override { return "Interact"; }
    engine::Ref<engine::Sprite> Icon() override { return nullptr; }
    // Throws std::logic_error: an implementer must say what interacting does.
    void OnInteract() override;
    std::string BindingKey() override { return "F"; }
    std::string ClickSound() override { return "Click"; }
};

}  // namespace Ondravex::Interactable
