/*
 * Keeps prefab builders by name and builds each prefab on its first lookup, inside the prefab
 * scene. Later lookups return the same root while it lives.
 */
#include "engine/object/prefabs.hpp"

#include <map>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

std::map<std::string, PrefabBuilder, std::less<>>& Builders() {
    static std::map<std::string, PrefabBuilder, std::less<>> builders;
    return builders;
}

// Prefabs registered after the first reset (by tests) are dropped by Reset.
struct Temporary {
    // The first Reset sets this: names registered before it stay for good, later ones are noted
    // and dropped by the next Reset.
    bool sealed = false;
    std::vector<std::string> names;
};

Temporary& Temporaries() {
    static Temporary temporary;
    return temporary;
}

std::map<std::string, Ref<GameObject>, std::less<>>& Built() {
    static std::map<std::string, Ref<GameObject>, std::less<>> built;
    return built;
}

}  // namespace

void Prefabs::Register(std::string name, PrefabBuilder builder) {
    if (Builders().contains(name)) {
        Log::Error("Prefab '" + name + "' is registered twice; the first one is kept");
        return;
    }
    if (Temporaries().sealed) Temporaries().names.push_back(name);
    Builders().emplace(std::move(name), std::move(builder));
}

bool Prefabs::IsRegistered(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

// Returns null, with an error logged, for an unknown name. A root that has been freed leaves a
// null Ref here and is built again.
GameObject* Prefabs::Find(std::string_view name) {
    auto& built = Built();
    if (auto it = built.find(name); it != built.end()) {
        if (GameObject* root = it->second.Get()) return root;
    }
    auto builder = Builders().find(name);
    if (builder == Builders().end()) {
        Log::Error("Missing prefab '" + std::string(name) + "'");
        return nullptr;
    }
    // Makes the prefab scene the creation scene while the builder runs; the pop must match it, or
    // later objects would land there too.
    SceneManager::PushCreationScene(&SceneManager::PrefabScene());
    GameObject& root = GameObject::Create(std::string(name));
    builder->second(root);
    SceneManager::PopCreationScene();
    built[std::string(name)] = Ref<GameObject>(&root);
    return &root;
}

void Prefabs::Reset() {
    // Forgets the roots without freeing them, so the next Find builds anew.
    Built().clear();
    auto& temporary = Temporaries();
    temporary.sealed = true;
    for (const std::string& name : temporary.names) Builders().erase(name);
    temporary.names.clear();
}

PrefabRegistration::PrefabRegistration(std::string name, PrefabBuilder builder) {
    Prefabs::Register(std::move(name), std::move(builder));
}

}  // namespace engine
