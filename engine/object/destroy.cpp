/*
 * Checks requests to end an object or keep it across loads, then leaves the work to Lifecycle or
 * GameObject::MoveToScene. The destroy calls drop null first and refuse anything whose scene is
 * not live, so Lifecycle receives neither from here. Keeping an object works on the root of its
 * tree, whichever member was passed in.
 */
#include "engine/object/destroy.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

// A component is judged by its game object, so it must be attached. An object of neither kind is
// no template, which lets DestroyImmediate reach its own error for it.
bool IsTemplate(Object& object) {
    const GameObject* go = dynamic_cast<GameObject*>(&object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(&object)) go = &c->gameObject();
    }
    return go != nullptr && !go->scene().IsLive();
}

}  // namespace

void Destroy(Object* object) {
    Destroy(object, 0.0f);
}

void Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    if (IsTemplate(*object)) {
        Log::Error("A prefab cannot be destroyed; destroy a copy of it instead", object);
        return;
    }
    Lifecycle::RequestDestroy(*object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (IsTemplate(*object)) {
        Log::Error("A prefab cannot be destroyed; destroy a copy of it instead", object);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        Lifecycle::DestroyImmediate(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        Lifecycle::DestroyImmediate(*c);
    } else {
        Log::Error("Only game objects and components can be destroyed", object);
    }
}

void DontDestroyOnLoad(GameObject& object) {
    if (!object.scene().IsLive()) {
        Log::Error("A prefab cannot be kept across scene loads", &object);
        return;
    }
    GameObject& root = object.transform().root().gameObject();
    if (root.IsDying()) {
        Log::Error(
            "'" + root.name + "' cannot be kept across scene loads while it is being destroyed",
            &object);
        return;
    }
    Scene& kept = SceneManager::DontDestroyOnLoadScene();
    // Comes before the warning, so asking again for a child of a kept root stays silent.
    if (&root.scene() == &kept) return;
    if (&root != &object)
        Log::Warning(
            "DontDestroyOnLoad works on root objects; keeping the root '" + root.name + "'",
            &object);
    // MoveToScene searches the scene's roots only, which is why the root is passed and not the
    // object asked for.
    root.MoveToScene(kept);
}

void DontDestroyOnLoad(Component& component) {
    DontDestroyOnLoad(component.gameObject());
}

}  // namespace engine
