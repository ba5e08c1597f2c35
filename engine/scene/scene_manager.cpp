/*
 * Keeps two sets of state: the registrations (builders, build list, load hooks) and the current
 * scenes (active, kept, prefabs). LoadScene merely checks a name and notes it; ProcessPendingLoad
 * later tears down the active scene, runs the unloaded hooks, builds the new one and runs the
 * built hooks. Unload destroys roots with callbacks, while Reset frees them without. The first
 * Reset draws the line between registrations that stay and those that the next one drops.
 */
#include "engine/scene/scene_manager.hpp"

#include <map>
#include <memory>
#include <optional>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"

namespace engine {

namespace {

// Registrations are code, made by static initialisers: they survive Reset.
// Those made later (by tests) are dropped by Reset.
struct Registry {
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<std::string> temporary;
    std::vector<std::string> buildList;
    std::vector<std::string> permanentBuildList;
    std::vector<SceneLoadHooks> loadHooks;
    std::size_t permanentLoadHooks = 0;
    bool sealed = false;
};

// Built on first use, so static initialisers in other files can register in whatever order they
// run.
Registry& Registered() {
    static Registry registry;
    return registry;
}

struct Scenes {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("", -1, Scene::Kind::Regular);
    std::unique_ptr<Scene> kept =
        std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::DontDestroyOnLoad);
    std::unique_ptr<Scene> prefabs = std::make_unique<Scene>("Prefabs", -1, Scene::Kind::Prefabs);
    std::optional<std::string> pending;
    // Not owned; the last one pushed receives new roots, and with an empty stack the active scene
    // does.
    std::vector<Scene*> creationStack;
};

Scenes& Current() {
    static Scenes scenes;
    return scenes;
}

void RunUnloadedHooks() {
    for (const SceneLoadHooks& hooks : Registered().loadHooks)
        if (hooks.unloaded) hooks.unloaded();
}

}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
    auto& builders = Registered().builders;
    if (builders.contains(name)) {
        Log::Error("Scene '" + name + "' is registered twice; the first one is kept");
        return;
    }
    // Noted before the name is moved into the map. A refused duplicate does not get here, so Reset
    // cannot erase the first registration on its account.
    if (Registered().sealed) Registered().temporary.push_back(name);
    builders.emplace(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Registered().builders.find(name) != Registered().builders.end();
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    auto& registry = Registered();
    if (!registry.sealed) registry.permanentBuildList = names;
    registry.buildList = std::move(names);
}

const std::vector<std::string>& SceneManager::BuildList() {
    return Registered().buildList;
}

int SceneManager::GetBuildIndex(std::string_view name) {
    const auto& list = BuildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded: no such scene is registered");
        return false;
    }
    // A later call before the load replaces the earlier one. The name is copied, as the caller's
    // view need not last until then.
    Current().pending = std::string(name);
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const auto& list = BuildList();
    // The sign is tested first, so the cast keeps the value: with 3 scenes, 0 to 2 pass, while -1
    // and 3 are refused.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: the build list has " + std::to_string(list.size()) +
                   " scenes");
        return false;
    }
    return LoadScene(list[static_cast<std::size_t>(buildIndex)]);
}

bool SceneManager::HasPendingLoad() {
    return Current().pending.has_value();
}

void SceneManager::AddLoadHooks(SceneLoadHooks hooks) {
    auto& registry = Registered();
    registry.loadHooks.push_back(std::move(hooks));
    // With 2 hooks before the first Reset and 1 after, the count stays at 2 and the next Reset
    // drops the third.
    if (!registry.sealed) registry.permanentLoadHooks = registry.loadHooks.size();
}

Scene& SceneManager::GetActiveScene() {
    return *Current().active;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    return *Current().kept;
}

Scene& SceneManager::PrefabScene() {
    return *Current().prefabs;
}

Scene& SceneManager::CreationScene() {
    auto& scenes = Current();
    return scenes.creationStack.empty() ? *scenes.active : *scenes.creationStack.back();
}

void SceneManager::PushCreationScene(Scene* scene) {
    Current().creationStack.push_back(scene);
}

void SceneManager::PopCreationScene() {
    Current().creationStack.pop_back();
}

void SceneManager::ProcessPendingLoad() {
    auto& scenes = Current();
    if (!scenes.pending) return;
    const std::string name = std::move(*scenes.pending);
    // Moving the string out leaves the optional set, so it is cleared here, before callbacks run:
    // a LoadScene made by them is then kept for the next call.
    scenes.pending.reset();

    Unload(*scenes.active);
    RunUnloadedHooks();
    scenes.active = std::make_unique<Scene>(name, GetBuildIndex(name), Scene::Kind::Regular);

    // LoadScene accepts registered names only, and Reset, which removes builders, also clears
    // pending, so find has an entry to return.
    const SceneBuilder& builder = Registered().builders.find(name)->second;
    // Lives to the end of the function, past the built hooks, so those run before the callbacks.
    Lifecycle::Batch batch;  // creation callbacks run once every object exists
    builder(*scenes.active);
    for (const SceneLoadHooks& hooks : Registered().loadHooks)
        if (hooks.built) hooks.built(*scenes.active);
}

void SceneManager::Unload(Scene& scene) {
    // Every root is disabled and destroyed, with callbacks. Those callbacks may
    // make new roots in the scene; they go too, for a few rounds. Then the
    // scene closes: what the last round's callbacks make is refused, and
    // whatever is still there is freed (letting go of what it registered).
    constexpr int kRounds = 8;
    // Works on a copied list of Refs: destroying one root may take others with it, and those then
    // yield null.
    auto destroyRoots = [&scene] {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* root : scene.GetRootGameObjects()) roots.emplace_back(root);
        for (const Ref<GameObject>& ref : roots)
            if (GameObject* alive = ref.Get()) Lifecycle::DestroyImmediate(*alive);
    };
    // If the first round's callbacks make one new root, it is not in that round's list; the second
    // round takes it, and the loop stops at zero.
    for (int round = 0; round < kRounds && scene.rootCount() > 0; ++round) destroyRoots();
    if (scene.rootCount() > 0) {
        Log::Warning("Scene '" + scene.name() +
                     "' kept making objects while it was unloaded; what was left is destroyed");
        scene.closed_ = true;
        destroyRoots();
    }
    scene.FreeRoots();
}

void SceneManager::UnloadAll() {
    auto& scenes = Current();
    scenes.pending.reset();
    Unload(*scenes.active);
    RunUnloadedHooks();
    Unload(*scenes.kept);
    // Templates never ran: they are only freed.
    scenes.prefabs->FreeRoots();
}

void SceneManager::Reset() {
    auto& registry = Registered();
    // On the first call no registration is dropped: until sealed is set, temporary stays empty and
    // the permanent copies match the lists.
    registry.sealed = true;
    for (const std::string& name : registry.temporary) registry.builders.erase(name);
    registry.temporary.clear();
    registry.buildList = registry.permanentBuildList;
    registry.loadHooks.resize(registry.permanentLoadHooks);
    auto& scenes = Current();
    scenes.pending.reset();
    // Holds plain pointers, which must not outlast the scenes replaced further down.
    scenes.creationStack.clear();
    // Freed while still current and closed, so nothing their destructors make
    // lands in the fresh scenes.
    scenes.active->FreeRoots();
    scenes.kept->FreeRoots();
    scenes.prefabs->FreeRoots();
    scenes.active = std::make_unique<Scene>("", -1, Scene::Kind::Regular);
    scenes.kept = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::DontDestroyOnLoad);
    scenes.prefabs = std::make_unique<Scene>("Prefabs", -1, Scene::Kind::Prefabs);
}

SceneRegistration::SceneRegistration(std::string name, SceneBuilder builder) {
    SceneManager::Register(std::move(name), std::move(builder));
}

SceneLoadHookRegistration::SceneLoadHookRegistration(SceneLoadHooks hooks) {
    SceneManager::AddLoadHooks(std::move(hooks));
}

BuildListRegistration::BuildListRegistration(std::vector<std::string> names) {
    SceneManager::SetBuildList(std::move(names));
}

}  // namespace engine
