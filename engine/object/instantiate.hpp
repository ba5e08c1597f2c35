#pragma once
// Instantiate: a deep copy of an object tree, as it was when the call began.
// Every component is copied with its field values; Refs (and persistent event
// listeners) that point into the original tree are pointed at the matching
// copies, those pointing outside stay; run-time listeners and running routines
// are not copied. The copy's root is named "<Name>(Clone)" and its creation
// and enable callbacks run inside the call, in execution order. A tree with a
// component whose class cannot be copied is not copied at all: the error is
// logged and thrown (std::logic_error).

#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"

namespace engine {

class ObjectCopier {
public:
    using Map = std::unordered_map<const Object*, Object*>;
    // Copies the tree under the parent, or as a root of the active scene.
    // A pose given is set, in world space, before any callback of the copy runs.
    static GameObject& Copy(const GameObject& original, Transform* parent, Map& map,
                            const Vector3* position = nullptr,
                            const Quaternion* rotation = nullptr);

private:
    // A detached copy of the subtree, its objects already in the scene it will hang in.
    static std::unique_ptr<GameObject> CopyNode(const GameObject& original, Scene& scene, Map& map);
};

// A game object, or a component (whose object tree is copied; the copy's
// matching component is returned). With a parent the local pose is kept.
template <class T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    ObjectCopier::Map map;
    if constexpr (std::is_same_v<T, GameObject>) {
        return ObjectCopier::Copy(original, parent, map);
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "Instantiate copies game objects and components");
        ObjectCopier::Copy(original.gameObject(), parent, map);
        return static_cast<T&>(*map.at(&original));
    }
}

template <class T>
T& Instantiate(const T& original, Transform& parent) {
    return Instantiate(original, &parent);
}

// At a world position and rotation, optionally under a parent.
template <class T>
T& Instantiate(const T& original, Vector3 position, Quaternion rotation,
               Transform* parent = nullptr) {
    ObjectCopier::Map map;
    const GameObject* source = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        source = &original;
    } else {
        source = &original.gameObject();
    }
    GameObject& copy = ObjectCopier::Copy(*source, parent, map, &position, &rotation);
    if constexpr (std::is_same_v<T, GameObject>) {
        return copy;
    } else {
        return static_cast<T&>(*map.at(&original));
    }
}

}  // namespace engine
