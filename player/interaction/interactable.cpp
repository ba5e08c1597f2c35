/*
 * Makes a forgotten override fail loudly instead of doing nothing when used.
 */
#include "player/interaction/interactable.hpp"

#include <stdexcept>

namespace Ondravex::Interactable {

void Interactable::OnInteract() {
    throw std::logic_error("OnInteract is not implemented for this interactable");
}

}  // namespace Ondravex::Interactable
