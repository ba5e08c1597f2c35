#pragma once
// Scene queries over the loaded scene and the objects kept across loads, in
// hierarchy order. Prefab templates are never found.

#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (T* found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
