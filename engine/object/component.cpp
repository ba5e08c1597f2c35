/*
 * Answers questions about a component's name, transform and destruction by combining its own flags
 * with those of its game object, and passes enabling to Lifecycle and routines to
 * RoutineScheduler. The null checks let a component that is not yet attached be asked for its name
 * and state.
 */
#include "engine/object/component.hpp"

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/transform.hpp"
#include "engine/object/type_name.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

std::string ComponentTypeName(const std::type_info& type) {
    return SimpleTypeName(type);
}

// Only the Object base is copied; owner, type, serial and flags keep their defaults, so a clone
// starts unattached and not awoken.
Component::Component(const Component& other) : Object(other) {}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::IsDestroying() const {
    return destroyRequested_ || (gameObject_ != nullptr && gameObject_->IsDestroying());
}

// Unlike IsDestroying, a request alone does not count here, and the game object's answer takes in
// its ancestors.
bool Component::IsDying() const {
    return tearingDown_ || released_ || (gameObject_ != nullptr && gameObject_->IsDying());
}

std::string_view Component::ObjectName() const {
    return gameObject_ != nullptr ? std::string_view(gameObject_->name) : std::string_view();
}

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

void Behaviour::SetEnabled(bool enabled) {
    Lifecycle::SetEnabled(*this, enabled);
}

// The behaviour must be attached, since the scene and activity checks dereference its game object.
// A refused start returns a default handle.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // A routine's frame must never outlive its owner, nor run on a template.
    if (IsDying()) {
        Log::Error("A routine cannot start while its behaviour is being destroyed", this);
        return {};
    }
    if (!gameObject().scene().IsLive()) {
        Log::Error("A routine cannot start on a prefab; start it on a copy", this);
        return {};
    }
    if (!gameObject().activeInHierarchy()) {
        Log::Error("A routine cannot start while its game object is inactive", this);
        return {};
    }
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Stop(handle.Id());
}

void Behaviour::StopAllRoutines() {
    RoutineScheduler::StopAll(*this);
}

}  // namespace engine
