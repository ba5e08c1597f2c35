#pragma once
// Prefabs: template object trees built once, on first use, by a registered
// function, and kept in the prefab store outside every scene. They never run
// and no scene query finds them; the game copies them with Instantiate.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

using PrefabBuilder = std::function<void(GameObject& root)>;

class Prefabs {
public:
    static void Register(std::string name, PrefabBuilder builder);
    static bool IsRegistered(std::string_view name);
    // The prefab's root object, built on the first request; null (and an
    // error logged) for an unknown name.
    static GameObject* Find(std::string_view name);
    // Tests: built prefabs are dropped; registrations made by static
    // initialisers stay, those made since the first reset go.
    static void Reset();
};

// Registers a prefab from a static initialiser of the file that builds it.
struct PrefabRegistration {
    PrefabRegistration(std::string name, PrefabBuilder builder);
};

}  // namespace engine
