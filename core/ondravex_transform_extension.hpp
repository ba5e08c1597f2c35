#pragma once
// Empties a transform of its children, as menus do before they refill a list.
// Destruction is deferred to the end of the frame, so the children are still
// counted while the range is walked.

namespace engine {
class Transform;
}

namespace Ondravex {

class OndravexTransformExtension {
public:
    static void ClearChild(engine::Transform& transform);
    // From startIdx to the last child.
    static void ClearChild(engine::Transform& transform, int startIdx);
    // From startIdx up to, not including, endIdx. A position that is not a
    // child throws std::out_of_range, after the children before it are destroyed.
    static void ClearChild(engine::Transform& transform, int startIdx, int endIdx);
};

}  // namespace Ondravex
