#include "engine/object/game_object.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

GameObject::GameObject(Key, std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> owned, GameObject* parent,
                              std::unique_ptr<Component> transform, const ComponentType& type) {
    GameObject& object = *owned;
    if (parent != nullptr) {
        object.parent_ = parent;
        object.scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene& scene = SceneManager::CreationScene();
        object.scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    if (transform) object.AttachComponent(std::move(transform), type);
    if (parent != nullptr) parent->transform().OnChildrenChanged();
    return object;
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(Key{}, std::move(name)), parent,
                 std::make_unique<Transform>(), ComponentTypeOf<Transform>());
}

GameObject& GameObject::CreateUI(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(Key{}, std::move(name)), parent,
                 std::make_unique<RectTransform>(), ComponentTypeOf<RectTransform>());
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go != nullptr; go = go->parent_)
        if (!go->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    // Told before the callbacks, which may destroy this object.
    if (parent_ != nullptr) parent_->transform().OnChildrenChanged();
    const bool now = activeInHierarchy();
    if (was && !now) Lifecycle::Deactivated(*this);
    if (!was && now) Lifecycle::Activated(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::MoveToScene(Scene& target) {
    auto& from = scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    target.roots_.push_back(std::move(owned));
    SetSceneRecursive(&target);
}

Transform& GameObject::transform() const {
    return static_cast<Transform&>(*components_.front());
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    Lifecycle::Attached(c);
}

void GameObject::ReplaceTransform(std::unique_ptr<Component> transform, const ComponentType& type) {
    if (components_.empty()) {
        AttachComponent(std::move(transform), type);
        return;
    }
    if (components_.front()->type_ == &type) {
        Log::Error("This game object already has that transform", this);
        return;
    }
    transform->gameObject_ = this;
    transform->type_ = &type;
    components_.front() = std::move(transform);
    if (parent_ != nullptr) parent_->transform().OnChildrenChanged();
    Lifecycle::Attached(*components_.front());
}

}  // namespace engine
