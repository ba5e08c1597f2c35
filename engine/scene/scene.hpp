#pragma once
// A scene owns its root game objects. Besides the loaded scene there are two
// standing ones: the objects kept across loads, and the prefab store, whose
// objects are templates that never run.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Regular, DontDestroyOnLoad, Prefabs };

    Scene(std::string name, int buildIndex, Kind kind);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Kind kind() const { return kind_; }
    // Objects of a live scene get lifecycle callbacks; prefab templates do not.
    bool IsLive() const { return kind_ != Kind::Prefabs; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& GetRoot(int index) const { return *roots_.at(static_cast<std::size_t>(index)); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    friend class SceneManager;

    // Closes the scene to new roots and frees the ones it has, last first;
    // each lets go of its registrations as it goes.
    void FreeRoots();

    std::string name_;
    int buildIndex_;
    Kind kind_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Being unloaded for good: roots made in it now are refused.
    bool closed_ = false;
};

}  // namespace engine
