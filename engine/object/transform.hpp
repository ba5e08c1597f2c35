#pragma once
// Where an object is and how it hangs in the hierarchy. Every game object has
// exactly one; the hierarchy itself (parent, ordered children, sibling index)
// is reached through it. The UI variant, RectTransform, is in engine/ui.
//
// A transform hears of every change that can move what hangs from it (its
// pose, its children, the behaviours on its object) through the protected
// hooks below, so that the UI can keep its layout and hit areas until
// something they depend on changes.

#include <string_view>

#include "engine/math/matrix4x4.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/component.hpp"

namespace engine {

// Whether a rotation or a move is taken in the object's own axes or the world's.
enum class Space { World, Self };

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

    // --- placement: local values relative to the parent, world values in the scene ---
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        OnPoseChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = rotation.Normalized();
        OnPoseChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        OnPoseChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale, ignoring the skew that rotated non-uniform parents give.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    // Turns the object so that its +Z points along the direction.
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // Points carry position, rotation and scale; directions only rotation;
    // vectors rotation and scale.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    // Points +Z at the target, +Y towards worldUp; nothing when the target is here.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up) {
        LookAt(target.position(), worldUp);
    }

protected:
    // Runs once the transform hangs under a parent other than the one its
    // pose was set against (SetParent, or a copy placed elsewhere), after the
    // pose was kept as asked; RectTransform re-hangs its rect here.
    virtual void OnParentChanged(const Transform* /*previousParent*/, bool /*worldPositionStays*/) {
    }
    // After the local position, rotation or scale was set.
    virtual void OnPoseChanged() {}
    // After a child was added, removed, moved among its siblings, activated or deactivated.
    virtual void OnChildrenChanged() {}
    // After a behaviour on the object was enabled or disabled, by itself or
    // with its object, including on the way to its destruction.
    virtual void OnBehavioursChanged() {}

private:
    friend class ObjectCopier;
    friend class GameObject;
    friend class Lifecycle;

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
};

}  // namespace engine
