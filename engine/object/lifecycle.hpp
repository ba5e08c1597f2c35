#pragma once
// Engine-internal: drives the lifecycle callbacks of behaviours and keeps the
// per-frame lists. Every list is sorted by (execution order, creation serial)
// and changed only between walks, so a frame in steady state allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/ref.hpp"

namespace engine {

class Behaviour;
class Component;
class GameObject;
struct ComponentType;

// Behaviours sorted by execution order; safe to change while being walked.
class BehaviourList {
public:
    void Add(Behaviour& behaviour);
    void Remove(const Behaviour& behaviour);
    template <class Fn>
    void ForEach(Fn&& fn);
    bool Empty() const { return entries_.empty() && pending_.empty(); }
    std::size_t Size() const { return entries_.size() + pending_.size(); }
    void Clear();

private:
    struct Entry {
        int order;
        uint64_t serial;
        Behaviour* behaviour;
    };
    void Flush();
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int walking_ = 0;
    bool holes_ = false;
};

class Lifecycle {
public:
    // A batch holds back creation callbacks until every object of a scene
    // load or a copy exists; then they run in execution order.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static void Attached(Component& component);
    // Live, active in the hierarchy and not dying: its behaviours get callbacks.
    static bool IsRunning(const GameObject& object);
    // Called when an object starts or stops running (activation, a move into
    // or out of the prefab store or a dying tree).
    static void Activated(GameObject& root);
    static void Deactivated(GameObject& root);
    // A subtree moved out of a dying tree is an ordinary object again.
    static void Revive(GameObject& root);
    static void SetEnabled(Behaviour& behaviour, bool enabled);

    // Teardown callbacks, then the release, then the memory. Asked from inside
    // one of the tree's own running routines, it becomes a deferred destroy.
    static void DestroyImmediate(GameObject& object);
    static void DestroyImmediate(Component& component);
    static void RequestDestroy(Object& object, float delaySeconds);
    // Every per-frame list and the routine scheduler let go of the tree (or
    // the component), which is dying from then on. Runs no lifecycle callback.
    static void Release(GameObject& root);
    static void Release(Component& component);

    static void RunFixedUpdate();
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunDestroys();
    static void RunOnGUI();
    static void BroadcastApplicationQuit();
    static void BroadcastApplicationFocus(bool focus);

    static std::size_t UpdateCount();
    static void Reset();

private:
    static void FlushBatch();
    static void Awaken(Component& component);
    static void Enable(Behaviour& behaviour);
    static void Disable(Behaviour& behaviour);
    static void Forget(Behaviour& behaviour);
    static bool IsLive(const GameObject& object);
    static std::vector<Ref<Behaviour>> AwokenBehaviours();
};

template <class Fn>
void BehaviourList::ForEach(Fn&& fn) {
    ++walking_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Behaviour* b = entries_[i].behaviour;
        if (b != nullptr) fn(*b);
    }
    if (--walking_ == 0) Flush();
}

}  // namespace engine
