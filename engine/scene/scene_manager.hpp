#pragma once
// Scenes by name and by build index. A scene is a builder function that
// makes its objects, as an editor would have authored them; LoadScene asks for
// one and the load happens at the start of the next frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.hpp"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// For the engine facilities that keep data made from the loaded scene's
// objects (the navigation mesh): `unloaded` runs once the loaded scene's
// objects are gone, `built` once a new scene's builder has run, before its
// creation callbacks, so that those already find the data.
struct SceneLoadHooks {
    std::function<void()> unloaded;
    std::function<void(Scene&)> built;
};

class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    // Index 0 is the scene the program opens with.
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }
    // -1 when the scene is not in the build list.
    static int GetBuildIndex(std::string_view name);

    // Take effect at the start of the next frame. An unknown scene is logged
    // and refused (false).
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static bool HasPendingLoad();

    // Hooks added before the first test reset stay for the process; those
    // added since go with the next reset.
    static void AddLoadHooks(SceneLoadHooks hooks);

    static Scene& GetActiveScene();
    static Scene& DontDestroyOnLoadScene();
    static Scene& PrefabScene();
    // Where GameObject::Create puts a new root: the active scene, or the
    // prefab store while a prefab is being built.
    static Scene& CreationScene();

    // Frame loop: the old scene's objects (all but those kept) are disabled and
    // destroyed, the new scene is built, then its creation callbacks run. What
    // the old scene's teardown makes in it goes too, for a few rounds; then the
    // scene closes to new objects (a warning says so) and the rest goes.
    static void ProcessPendingLoad();
    // Shutting down: every object destroyed, those of the loaded scene and the
    // kept ones with their callbacks, the prefab store's without.
    static void UnloadAll();
    // Tests: every scene dropped without callbacks. Registrations made by
    // static initialisers stay; those made since the first reset go.
    static void Reset();

private:
    friend class Prefabs;
    static void PushCreationScene(Scene* scene);
    static void PopCreationScene();
    static void Unload(Scene& scene);
};

// Registers a scene builder from a static initialiser of the scene's file.
struct SceneRegistration {
    SceneRegistration(std::string name, SceneBuilder builder);
};

// Adds load hooks from a static initialiser.
struct SceneLoadHookRegistration {
    explicit SceneLoadHookRegistration(SceneLoadHooks hooks);
};

// Declares the build list from a static initialiser.
struct BuildListRegistration {
    explicit BuildListRegistration(std::vector<std::string> names);
};

}  // namespace engine
