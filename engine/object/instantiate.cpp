#include "engine/object/instantiate.hpp"

#include "engine/log/log.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/ref.hpp"

namespace engine {

GameObject& ObjectCopier::Copy(const GameObject& original, Transform* parent, Map& map,
                               const Vector3* position, const Quaternion* rotation) {
    // Callbacks wait until the whole copy exists and its Refs are remapped.
    Lifecycle::Batch batch;
    GameObject* copy = nullptr;
    {
        CopyContext context;
        copy = &CopyNode(original, parent != nullptr ? &parent->gameObject() : nullptr, map);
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

GameObject& ObjectCopier::CopyNode(const GameObject& original, GameObject* parent, Map& map) {
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, original.name);
    owned->tag = original.tag;
    owned->layer = original.layer;
    owned->activeSelf_ = original.activeSelf_;
    GameObject& copy =
        GameObject::Adopt(std::move(owned), parent, nullptr, original.components_.front()->type());
    map[&original] = &copy;
    for (const auto& component : original.components_) {
        const ComponentType& type = component->type();
        if (type.clone == nullptr) {
            Log::Error("Component " + type.name + " of '" + original.name +
                           "' cannot be copied: its class has no copy constructor",
                       &original);
            continue;
        }
        std::unique_ptr<Component> clone = type.clone(*component);
        map[component.get()] = clone.get();
        copy.AttachComponent(std::move(clone), type);
    }
    for (const auto& child : original.children_) CopyNode(*child, &copy, map);
    return copy;
}

}  // namespace engine
