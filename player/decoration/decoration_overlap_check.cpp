/*
 * Tracks touching colliders by the tag of their object, with a flag that mirrors whether the list
 * holds anything. Enter appends, exit removes one match and works the flag out again, and ResetAll
 * clears both together.
 */
#include "player/decoration/decoration_overlap_check.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"

namespace Ondravex::Decoration {

void DecorationOverlapCheck::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(DecorationTag)) return;
    CollidedDecoration.emplace_back(&other);
    CollideWithAnyDecoration = true;
}

void DecorationOverlapCheck::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(DecorationTag)) return;
    const auto found = std::find_if(
        CollidedDecoration.begin(), CollidedDecoration.end(),
        [&](const engine::Ref<engine::Collider>& entry) { return entry.Get() == &other; });
    // Removes a single entry: with two decorations touched, leaving one keeps the flag set.
    if (found != CollidedDecoration.end()) CollidedDecoration.erase(found);
    CollideWithAnyDecoration = !CollidedDecoration.empty();
}

void DecorationOverlapCheck::ResetAll() {
    CollidedDecoration.clear();
    CollideWithAnyDecoration = false;
}

}  // namespace Ondravex::Decoration
