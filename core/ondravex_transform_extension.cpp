/*
 * Destroys the objects of a run of children; the shorter forms fill in position 0 and the present
 * child count.
 */
#include "core/ondravex_transform_extension.hpp"

#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"

namespace Ondravex {

void OndravexTransformExtension::ClearChild(engine::Transform& transform) {
    ClearChild(transform, 0, transform.childCount());
}

void OndravexTransformExtension::ClearChild(engine::Transform& transform, int startIdx) {
    ClearChild(transform, startIdx, transform.childCount());
}

void OndravexTransformExtension::ClearChild(engine::Transform& transform, int startIdx,
                                            int endIdx) {
    // With startIdx 1 and endIdx 3, children 1 and 2 go; when startIdx is not below endIdx,
    // nothing does.
    for (int i = startIdx; i < endIdx; ++i) engine::Destroy(&transform.GetChild(i).gameObject());
}

}  // namespace Ondravex
