#pragma once
// A component with an enabled flag and the lifecycle the engine drives:
// creation, enable, start, the per-frame steps, disable and destroy, plus
// application, GUI and contact hooks. Per-frame steps are opt-in: only a
// class that overrides FixedUpdate, Update, LateUpdate or OnGUI is ever
// called for it. A class sets its place in the frame with
// `static constexpr int kExecutionOrder = <n>;` (default 0, ties in creation order).

#include "engine/object/component.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override = default;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its enable callback has run.
    bool isActiveAndEnabled() const { return enableCalled_; }

    // Runs the routine up to its first suspension inside this call. Refused
    // (error logged, empty handle) when the object is inactive, a prefab
    // template, or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Safe from inside the routine itself: it then ends at its next suspension.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class Lifecycle;

    bool enabled_ = true;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name = ComponentTypeName(typeid(T));
        t.executionOrder = ExecutionOrderOf<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            using Plain = void (Behaviour::*)();
            t.isBehaviour = true;
            t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), Plain>;
            t.hasUpdate = !std::is_same_v<decltype(&T::Update), Plain>;
            t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Plain>;
            t.hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), Plain>;
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            t.clone = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
        return t;
    }();
    return type;
}

}  // namespace engine
