/*
 * Moves objects through the ownership tree and converts poses between local and world space. A
 * transform stores only local values; world values are worked out on each call by walking up the
 * parents, so moving a parent leaves its children's stored values as they are. The tree itself
 * lives in the game objects: a parent's children_ list, or the scene's roots_ list for an object
 * without a parent, owns the object, and reordering or re-parenting moves that owning pointer.
 * World setters solve for the local value against the current parent and then report through
 * OnPoseChanged.
 */
#include "engine/object/transform.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

// A zero scale flattens an axis; reading back through it gives 0, not infinity.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

Vector3 InverseScale(Vector3 v, Vector3 scale) {
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p != nullptr ? &p->transform() : nullptr;
}

Transform& Transform::root() const {
    GameObject* go = &gameObject();
    while (go->parent_ != nullptr) go = go->parent_;
    return go->transform();
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children_.size());
}

Transform& Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) + " of " +
                                std::to_string(children.size()) + " in '" + gameObject().name +
                                "'");
    return children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject& self = gameObject();
    // An object without a parent is ordered among its scene's roots.
    const auto& list = self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& list = self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots_;
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    // An index out of range is clamped, not refused: -5 means first, a too large one means last.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    // The pointer is taken out first so that the erase does not destroy the object. The index is
    // the final one even when moving right: in A, B, C, D, moving B from 1 to 3 leaves A, C, D
    // after the erase, and the insert at 3 gives A, C, D, B.
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    if (self.parent_ != nullptr) self.parent_->transform().OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
    // Far beyond the end on purpose; SetSiblingIndex clamps it to the last place.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child. SetParent relies on that
    // to refuse a transform as its own parent.
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

// Takes one name per step and goes down to the first child bearing it, without backtracking: with
// two children named Arm, only the first is searched for Arm/Hand. An empty path gives this
// transform, a trailing slash is ignored, and a missing name ends the walk with null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject().children_) {
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    GameObject* target = newParent != nullptr ? &newParent->gameObject() : nullptr;
    // Also covers a root asked to become a root; in both cases the sibling order stays as it is.
    if (target == self.parent_) return;
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("A transform cannot become a child of itself or of its own children", this);
        return;
    }
    if (self.released_) {
        Log::Error("'" + self.name + "' cannot be moved while it is being freed", this);
        return;
    }
    if (target != nullptr && target->IsDying() && !self.IsDying()) {
        Log::Error("'" + self.name + "' cannot become a child of '" + target->name +
                       "' while it is being destroyed",
                   this);
        return;
    }
    // Running means getting callbacks: moving into or out of the prefab store
    // or a dying tree starts or stops it as (de)activation does.
    const bool was = Lifecycle::IsRunning(self);
    const bool wasDying = self.IsDying();
    Transform* previous = parent();
    // World values are computed through the parent chain, so they must be read before parent_
    // changes.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    auto& from = self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    // Keeps the object alive while it is in neither list.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    if (target != nullptr) {
        self.parent_ = target;
        // The object arrives as the last sibling. It takes over the scene of a new parent, but
        // stays in its present scene when it becomes a root.
        target->children_.push_back(std::move(owned));
        self.SetSceneRecursive(target->scene_);
    } else {
        self.parent_ = nullptr;
        self.scene_->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides out the new parent's scale: a world scale of 2 under a parent scaled by 4 gives
        // a local scale of 0.5.
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one;
        localScale_ = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        OnPoseChanged();
    }
    if (wasDying && !self.IsDying()) Lifecycle::Revive(self);
    OnParentChanged(previous, worldPositionStays);
    if (previous != nullptr) previous->OnChildrenChanged();
    if (newParent != nullptr) newParent->OnChildrenChanged();
    // Lifecycle hears of the change only now, when lists, pose and hooks are settled. A move that
    // leaves the running state as it was calls neither function.
    const bool now = Lifecycle::IsRunning(self);
    if (was && !now) Lifecycle::Deactivated(self);
    if (!was && now) Lifecycle::Activated(self);
}

// Takes the last child first and appends it to the roots, so children A, B, C end up there as C,
// B, A, with their world poses kept.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1).SetParent(nullptr, true);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Written directly, not through SetLocalPosition, so that OnPoseChanged runs once, after both
    // values are in place.
    localPosition_ = position;
    SetLocalRotation(rotation);  // tells of both
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* p = parent();
    // The local position is expressed in the parent's space, so the parent's inverse is applied,
    // not this transform's own.
    localPosition_ = p != nullptr ? p->InverseTransformPoint(position) : position;
    OnPoseChanged();
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(p != nullptr ? Quaternion::Inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Either order gives the same pose, since both values are solved against the parent alone.
    // OnPoseChanged runs once for each.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    // The parent's matrix stands on the left so that the local step is applied first.
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // Each level scales, then rotates, then moves, from this transform up to the root. With scale
    // 2, position (1, 0, 0), no rotation and no parent, the point (3, 0, 0) becomes (7, 0, 0).
    for (const Transform* t = this; t != nullptr; t = t->parent())
        point = t->localRotation_ * Vector3::Scale(t->localScale_, point) + t->localPosition_;
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Transform* p = parent();
    // Recursion undoes the outermost level first, the reverse of TransformPoint; each level then
    // takes off its position, rotation and scale in that order.
    if (p != nullptr) point = p->InverseTransformPoint(point);
    return InverseScale(Quaternion::Inverse(localRotation_) * (point - localPosition_),
                        localScale_);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    // The same walk as TransformPoint, but positions are left out, since a vector has no place.
    for (const Transform* t = this; t != nullptr; t = t->parent())
        vector = t->localRotation_ * Vector3::Scale(t->localScale_, vector);
    return vector;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    const Transform* p = parent();
    if (p != nullptr) vector = p->InverseTransformVector(vector);
    return InverseScale(Quaternion::Inverse(localRotation_) * vector, localScale_);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // For Space::Self the step is rotated but not scaled, so its length is in world units whatever
    // the object's scale.
    SetPosition(position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A turn on the right is about the object's own axes; on the left, as below, it is about
        // the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point: half a turn about the Y axis through the origin takes (1,
    // 0, 0) to (-1, 0, 0). The object then turns by the same amount, so it keeps its side towards
    // the point.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - position();
    // Compares squared length, so targets nearer than about 0.00001 units count as being here and
    // the rotation stays.
    if (direction.SqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
