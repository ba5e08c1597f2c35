#pragma once
// A fresh engine with helpers to put up a main camera with a brain and
// virtual cameras, and a behaviour that runs test code from its callbacks.

#include <functional>
#include <string>

#include "engine/camera/camera.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "support/engine_test.hpp"

namespace engine::testing {

// Runs the given code from its callbacks, to destroy or query things inside them.
class Hook : public Behaviour {
public:
    std::function<void(Hook&)> onEnable;
    std::function<void(Hook&)> onDisable;
    std::function<void(Hook&)> onDestroy;
    std::function<void(Hook&)> lateUpdate;

    void OnEnable() override { Run(onEnable); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }
    void LateUpdate() override { Run(lateUpdate); }

private:
    void Run(const std::function<void(Hook&)>& fn) {
        if (fn) fn(*this);
    }
};

class CameraTest : public testing_support::EngineTest {
protected:
    // An object tagged "MainCamera" with a Camera and a brain that cuts.
    CameraBrain& MakeMainCamera(const std::string& name = "Main Camera") {
        GameObject& go = GameObject::Create(name);
        go.tag = "MainCamera";
        go.AddComponent<Camera>();
        CameraBrain& brain = go.AddComponent<CameraBrain>();
        brain.DefaultBlend = {.Style = CameraBlendStyle::Cut, .Duration = 0};
        return brain;
    }

    VirtualCamera& MakeVirtualCamera(const std::string& name, int priority,
                                     Vector3 position = Vector3::zero,
                                     Quaternion rotation = Quaternion::identity) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPositionAndRotation(position, rotation);
        VirtualCamera& camera = go.AddComponent<VirtualCamera>();
        camera.Priority = priority;
        return camera;
    }

    static std::string NameOf(const VirtualCamera* camera) {
        return camera != nullptr ? camera->gameObject().name : "none";
    }
};

}  // namespace engine::testing
