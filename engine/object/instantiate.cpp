#include "engine/object/instantiate.hpp"

#include <stdexcept>
#include <string>

#include "engine/log/log.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

// The error for the first component under the original that cannot be copied;
// empty when every one can.
std::string FirstUncopyable(const GameObject& original) {
    for (int i = 0; i < original.componentCount(); ++i) {
        const ComponentType& type = original.GetComponentAt(i).type();
        if (type.clone == nullptr)
            return "Component " + type.name + " of '" + original.name +
                   "' cannot be copied: its class has no copy constructor";
    }
    const Transform& t = original.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        std::string fault = FirstUncopyable(t.GetChild(i).gameObject());
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace

GameObject& ObjectCopier::Copy(const GameObject& original, Transform* parent, Map& map,
                               const Vector3* position, const Quaternion* rotation) {
    // Half a copy would point into the original where its missing parts were.
    if (const std::string fault = FirstUncopyable(original); !fault.empty()) {
        Log::Error(fault, &original);
        throw std::logic_error(fault);
    }
    // Callbacks wait until the whole copy exists and its Refs are remapped.
    Lifecycle::Batch batch;
    GameObject* parentObject = parent != nullptr ? &parent->gameObject() : nullptr;
    Scene& scene = parentObject != nullptr ? parentObject->scene() : SceneManager::CreationScene();
    GameObject* copy = nullptr;
    {
        CopyContext context;
        // Copied whole before it hangs anywhere, so a parent inside the
        // original never sees its own copy while being copied.
        std::unique_ptr<GameObject> tree = CopyNode(original, scene, map);
        copy = &GameObject::Adopt(std::move(tree), parentObject, nullptr,
                                  original.components_.front()->type());
        for (const auto& [from, to] : map) context.Map(from, to);
        context.Remap();
    }
    copy->name = original.name + "(Clone)";
    // The copy's local pose was made against the original's parent.
    copy->transform().OnParentChanged(original.transform().parent(), false);
    if (position != nullptr) copy->transform().SetPosition(*position);
    if (rotation != nullptr) copy->transform().SetRotation(*rotation);
    return *copy;
}

std::unique_ptr<GameObject> ObjectCopier::CopyNode(const GameObject& original, Scene& scene,
                                                   Map& map) {
    auto copy = std::make_unique<GameObject>(GameObject::Key{}, original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    copy->scene_ = &scene;
    map[&original] = copy.get();
    for (const auto& component : original.components_) {
        const ComponentType& type = component->type();
        std::unique_ptr<Component> clone = type.clone(*component);
        map[component.get()] = clone.get();
        copy->AttachComponent(std::move(clone), type);
    }
    for (const auto& child : original.children_) {
        std::unique_ptr<GameObject> childCopy = CopyNode(*child, scene, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

}  // namespace engine
