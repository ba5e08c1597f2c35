#pragma once
// A game object: a named node of a scene's hierarchy that owns its children
// and its components. Its first component is always its Transform (or a
// RectTransform). Objects are made with GameObject::Create or Instantiate and
// ended with Destroy; nothing else owns them. While its tree is being
// destroyed it takes no new components or children (object.hpp says why).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/component.hpp"
#include "engine/object/object.hpp"

namespace engine {

class Scene;
class Transform;
class RectTransform;

class GameObject final : public Object {
public:
    // Only the engine makes game objects; the key keeps the constructor to it.
    class Key {
        friend class GameObject;
        friend class ObjectCopier;
        Key() = default;
    };

    // An empty object with a Transform: a root of the active scene (the one
    // being built during a scene load), or a child of the given parent.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The same with a RectTransform, for UI.
    static GameObject& CreateUI(std::string name = "GameObject", GameObject* parent = nullptr);

    GameObject(Key, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    std::string_view ObjectName() const override { return name; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs enable or disable callbacks under this object when its state in
    // the hierarchy changes; setting the state it already has does nothing.
    void SetActive(bool active);

    Transform& transform() const;
    Scene& scene() const { return *scene_; }
    // True once Destroy was asked for it, before it is gone.
    bool IsDestroying() const { return destroyRequested_; }

    // Asking for a transform of the kind the object has answers its own.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object first, then its children depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object first, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component& GetComponentAt(int index) const {
        return *components_.at(static_cast<std::size_t>(index));
    }

private:
    friend class Component;
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class ObjectCopier;

    void SetSceneRecursive(Scene* scene);
    friend void DontDestroyOnLoad(GameObject& object);
    // A root moves, with its children, to another scene's roots.
    void MoveToScene(Scene& scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    // Its tree's teardown (or release) has begun: it is going, with what hangs under it.
    bool IsDying() const;
    // Logs the refusal of a component asked of a dying object.
    void ReportIfDying(const ComponentType& type) const;
    // On a dying object the component is kept inert: never woken, never
    // registered, ended with the object.
    void AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    void ReplaceTransform(std::unique_ptr<Component> transform, const ComponentType& type);
    void FreeComponent(Component& component);
    // Hangs a new object under its parent, or as a root of the creation scene,
    // then gives it its transform.
    static GameObject& Adopt(std::unique_ptr<GameObject> owned, GameObject* parent,
                             std::unique_ptr<Component> transform, const ComponentType& type);

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool destroying_ = false;  // its own teardown or release is under way
    bool released_ = false;    // its tree let go of every registration
};

// --- templates ---------------------------------------------------------------

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (!components_.empty())
            if (T* own = dynamic_cast<T*>(components_.front().get())) return *own;
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    ReportIfDying(ComponentTypeOf<T>());
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component), ComponentTypeOf<T>());
    } else {
        AttachComponent(std::move(component), ComponentTypeOf<T>());
    }
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->parent_) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
