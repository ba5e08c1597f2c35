/*
 * Builds scenes, lists their root objects and frees them, the destructor going through the same
 * FreeRoots as an explicit unload.
 */
#include "engine/scene/scene.hpp"

#include "engine/object/game_object.hpp"

namespace engine {

Scene::Scene(std::string name, int buildIndex, Kind kind)
    : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

Scene::~Scene() {
    FreeRoots();
}

void Scene::FreeRoots() {
    closed_ = true;
    while (!roots_.empty()) {
        // Taken out first, so that the object is off the list when its destructor runs.
        std::unique_ptr<GameObject> root = std::move(roots_.back());
        roots_.pop_back();
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) out.push_back(root.get());
    return out;
}

}  // namespace engine
