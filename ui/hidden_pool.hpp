#pragma once
// The hidden pool a controller keeps its unused copies in: inactive, so what
// waits in it stays hidden, and stretched over its owner, so a copy keeps its
// layout when it comes back out.

#include "engine/object/game_object.hpp"

namespace Ondravex::UI {

engine::GameObject& CreateHiddenPool(engine::GameObject& owner);

}  // namespace Ondravex::UI
