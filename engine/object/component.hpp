#pragma once
// A component is attached to exactly one game object, which owns it. Copying
// a component (Instantiate) copies the derived class's fields; the copy gets
// an identity and an owner of its own.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/component_type.hpp"
#include "engine/object/object.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    std::string_view ObjectName() const override;
    const ComponentType& type() const { return *type_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // True once Destroy was asked for it (or its object), before it is gone.
    bool IsDestroying() const;

protected:
    // Its teardown (or its object's) has begun: it takes no routines and is
    // never enabled again.
    bool IsDying() const;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class BehaviourList;
    friend class ObjectCopier;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t creationSerial_ = 0;
    bool awoken_ = false;
    bool destroyRequested_ = false;
    bool tearingDown_ = false;    // its own DestroyImmediate is under way
    bool destroyCalled_ = false;  // OnDestroy has run
    bool released_ = false;       // per-frame lists and routines let go of it
};

}  // namespace engine
