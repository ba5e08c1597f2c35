/*
 * Builds, links, moves and frees the nodes of the object tree, in which a parent owns its children
 * and a scene its roots. Create, CreateUI and the root of a copied tree go through Adopt, which
 * links the object before attaching a transform, so Lifecycle meets it with parent and scene set.
 * Changes to activity and components are stored first and reported to Lifecycle afterwards. A
 * dying tree still takes ownership of what is added, but Lifecycle is not told of it.
 */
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

GameObject::~GameObject() {
    if (!released_) Lifecycle::Release(*this);
    // Children go before components and the transform goes last, so whatever a
    // destructor reaches is still whole; anything hung on meanwhile goes too.
    while (!children_.empty()) {
        // Moved out before the pop, so the child is destroyed at the end of the loop body, when
        // the vector no longer holds it and its destructor may change the list.
        std::unique_ptr<GameObject> child = std::move(children_.back());
        children_.pop_back();
    }
    while (!components_.empty()) {
        std::unique_ptr<Component> component = std::move(components_.back());
        components_.pop_back();
    }
}

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> owned, GameObject* parent,
                              std::unique_ptr<Component> transform, const ComponentType& type) {
    // Taken before the move, because the pointer is empty once the parent or scene owns the
    // object.
    GameObject& object = *owned;
    // Refused objects are still made, dying from the start, so the caller's
    // reference holds until they end with the tree or scene they were asked of.
    if (parent != nullptr) {
        if (parent->IsDying()) {
            Log::Error("'" + object.name + "' cannot become a child of '" + parent->name +
                           "' while it is being destroyed",
                       parent);
            object.destroying_ = true;
            object.destroyRequested_ = true;
        }
        object.parent_ = parent;
        object.scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene& scene = SceneManager::CreationScene();
        if (scene.closed_) {
            Log::Error("'" + object.name + "' cannot be made in scene '" + scene.name() +
                       "' while it is unloaded");
            object.destroying_ = true;
            object.destroyRequested_ = true;
        }
        object.scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    // A copied tree passes null here, since its components were attached while it was being
    // copied; the type is then unused.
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

// An ancestor's teardown counts as this object's own. A pending Destroy request does not, so until
// teardown begins the object still takes components and children.
bool GameObject::IsDying() const {
    for (const GameObject* go = this; go != nullptr; go = go->parent_)
        if (go->destroying_) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Sampled on both sides of the flag change, so callbacks run only when the running state
    // really differs. If both answers are false, only the flag changes and the parent is told.
    const bool was = Lifecycle::IsRunning(*this);
    activeSelf_ = active;
    // Told before the callbacks, which may destroy this object.
    if (parent_ != nullptr) parent_->transform().OnChildrenChanged();
    const bool now = Lifecycle::IsRunning(*this);
    if (was && !now) Lifecycle::Deactivated(*this);
    if (!was && now) Lifecycle::Activated(*this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Does nothing for an object that is not among its scene's roots. The local pointer keeps the
// object alive between the two lists, and the scene pointer is then rewritten through the whole
// subtree. Moving to the scene it is already in would just put it last.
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

// The cast is unchecked: the first slot must hold a Transform or a class derived from it, so this
// cannot be called before the first component is attached.
Transform& GameObject::transform() const {
    return static_cast<Transform&>(*components_.front());
}

void GameObject::ReportIfDying(const ComponentType& type) const {
    if (IsDying())
        Log::Error("Component " + type.name + " cannot be added to '" + name +
                       "' while it is being destroyed",
                   this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    if (!IsDying()) Lifecycle::Attached(c);
}

// An object without components simply gets this one as its first. On a dying object the new
// transform is appended behind the old one, which stays in front and remains the answer of
// transform(). Otherwise the front slot is overwritten, which destroys the old transform and ends
// every reference to it.
void GameObject::ReplaceTransform(std::unique_ptr<Component> transform, const ComponentType& type) {
    if (components_.empty() || IsDying()) {
        AttachComponent(std::move(transform), type);
        return;
    }
    transform->gameObject_ = this;
    transform->type_ = &type;
    components_.front() = std::move(transform);
    if (parent_ != nullptr) parent_->transform().OnChildrenChanged();
    Lifecycle::Attached(*components_.front());
}

void GameObject::FreeComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it == components_.end()) return;
    // Held here so that the component is destroyed on return, after its slot is erased, and its
    // destructor sees a list without it. Later components move down one index.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
}

}  // namespace engine
