#include "engine/object/transform.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/scene/scene.hpp"

namespace engine {


Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p != nullptr ? &p->transform() : nullptr;
}

Transform& Transform::root() const {
    GameObject* go = &gameObject();
    while (go->parent_ != nullptr) go = go->parent_;
    return go->transform();
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform& Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) + " of " +
                                std::to_string(children.size()) + " in '" + gameObject().name + "'");
    return children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject& self = gameObject();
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
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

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

void Transform::SetParent(Transform* newParent, bool /*worldPositionStays*/) {
    GameObject& self = gameObject();
    GameObject* target = newParent != nullptr ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) return;
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("A transform cannot become a child of itself or of its own children", this);
        return;
    }
    const bool was = self.activeInHierarchy();
    auto& from = self.parent_ != nullptr ? self.parent_->children_ : self.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    if (target != nullptr) {
        self.parent_ = target;
        target->children_.push_back(std::move(owned));
        self.SetSceneRecursive(target->scene_);
    } else {
        self.parent_ = nullptr;
        self.scene_->roots_.push_back(std::move(owned));
    }
    const bool now = self.activeInHierarchy();
    if (was && !now) Lifecycle::Deactivated(self);
    if (!was && now) Lifecycle::Activated(self);
}

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1).SetParent(nullptr, true);
}

}  // namespace engine
