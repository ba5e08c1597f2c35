#pragma once
// Clips its whole subtree to its own rect: nothing under it can be hit by the
// pointer outside that rect (and the front end draws nothing maskable there).

#include "engine/object/behaviour.hpp"

namespace engine {

class Mask : public Behaviour {};

}  // namespace engine
