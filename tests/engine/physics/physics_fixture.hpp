/*
 * Supplies the shared setup for physics tests: a fixture that ties frames to fixed steps and
 * creates named, placed colliders, and a listener that records what those colliders report. The
 * object names given to the helpers reappear in the journal entries, so tests can compare whole
 * lists of strings. The journal belongs to the test, and the listeners only point to it.
 */
#pragma once
// Physics tests: one fixed step per frame, helpers that place colliders, and
// a behaviour that writes every contact callback into a journal.

#include <functional>
#include <string>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"
#include "support/recorder.hpp"

namespace testing_support {

class PhysicsTest : public EngineTest {
protected:
    // A frame as long as the fixed delta is what lets tests count steps by counting frames.
    PhysicsTest() { step = engine::Time::kFixedDeltaTime; }

    // Each frame runs exactly one physics step.
    void Steps(int count) { RunFrames(count); }

    // The object is placed before the collider is added, so the collider starts at its final
    // position. The returned reference is good only as long as the object lives.
    static engine::BoxCollider& Box(const std::string& name, engine::Vector3 position,
                                    engine::Vector3 size, int layer = 0) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.layer = layer;
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // The radius is given before any scale; tests that stretch the object do so afterwards.
    static engine::SphereCollider& Sphere(const std::string& name, engine::Vector3 position,
                                          float radius, int layer = 0) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.layer = layer;
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
};

// Writes "<label>.<Callback>(<other object>)" for every contact callback it
// hears, and runs the hook given for a callback, if any, afterwards.
class ContactLog : public engine::Behaviour {
public:
    // Without a journal nothing is written, but the hooks, lastCollision and exitContacts still
    // work.
    ContactLog() = default;
    // The journal is not owned and must outlive this component.
    ContactLog(Journal& j, std::string l) : journal(&j), label(std::move(l)) {}

    Journal* journal = nullptr;
    std::string label;
    std::function<void(engine::Collider&)> onTriggerEnter;
    std::function<void(const engine::Collision&)> onCollisionEnter;
    engine::Collision lastCollision;  // of the last enter
    // Stays at -1 until an exit is heard, which tells "no exit yet" from an exit with 0 contacts.
    int exitContacts = -1;            // contacts of the last exit

    void OnTriggerEnter(engine::Collider& other) override {
        Note("TriggerEnter", other);
        // The hook comes last because it may destroy or add objects, and the note above still
        // needs the other object's name.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        // Kept as a copy so that tests can inspect the contact after the callback has returned.
        lastCollision = collision;
        Note("CollisionEnter", collision);
        if (onCollisionEnter) onCollisionEnter(collision);
    }
    void OnCollisionStay(const engine::Collision& collision) override {
        Note("CollisionStay", collision);
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        exitContacts = collision.contactCount();
        Note("CollisionExit", collision);
    }

private:
    void Note(const char* callback, engine::Collider& other) {
        if (journal != nullptr)
            journal->push_back(label + "." + callback + "(" + other.gameObject().name + ")");
    }
    void Note(const char* callback, const engine::Collision& collision) {
        // The other object can be null here, and is then written as "gone". The trigger overload
        // takes a reference and needs no such check.
        engine::GameObject* other = collision.gameObject();
        if (journal != nullptr)
            journal->push_back(label + "." + callback + "(" +
                               (other != nullptr ? other->name : std::string("gone")) + ")");
    }
};

}  // namespace testing_support
