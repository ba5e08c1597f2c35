#pragma once
// Where an object is and how it hangs in the hierarchy. Every game object has
// exactly one; the hierarchy itself (parent, ordered children, sibling index)
// is reached through it.

#include <string_view>

#include "engine/object/component.hpp"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other) = default;
    ~Transform() override = default;

    // --- hierarchy ---
    Transform* parent() const;
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root() const;
    int childCount() const;
    // Throws std::out_of_range for an index outside [0, childCount).
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();
};

// The UI variant; its layout state is added by the UI facility.
class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;
    ~RectTransform() override = default;
};

}  // namespace engine
