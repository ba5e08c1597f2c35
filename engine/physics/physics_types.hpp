#pragma once
// Forward declarations of the contact types passed to trigger and collision
// callbacks; the physics facility defines them.

namespace engine {

class Collider;
struct Collision;

}  // namespace engine
