/*
 * Takes behaviours from attachment to destruction, using flags on each component and one shared
 * state of sorted lists and queues. An attached component gets a serial, is awoken and enabled
 * once its object runs, waits in the start queue, and joins the per-frame lists when started.
 * Callbacks may free or change objects, so code that goes on after one holds Refs and checks the
 * flags again. Destroy requests wait for RunDestroys, which runs the teardown callbacks, then the
 * release, then the freeing. Nothing here takes a lock, so all calls must come from one thread.
 */
#include "engine/object/lifecycle.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"

namespace engine {

// --- BehaviourList -------------------------------------------------------------

namespace {

// The lower order wins and the serial breaks ties: order 0, serial 9 comes before order 5, serial
// 2, but after order 0, serial 3.
bool Before(int orderA, uint64_t serialA, int orderB, uint64_t serialB) {
    return orderA != orderB ? orderA < orderB : serialA < serialB;
}

}  // namespace

// An insertion during a walk would shift entries under the index in ForEach and could visit one
// twice, so it waits in pending_. A behaviour added during a walk is therefore first visited by
// the next one.
void BehaviourList::Add(Behaviour& behaviour) {
    const Entry entry{behaviour.type().executionOrder, behaviour.creationSerial_, &behaviour};
    if (walking_ > 0) {
        pending_.push_back(entry);
        return;
    }
    auto at = std::lower_bound(entries_.begin(), entries_.end(), entry,
                               [](const Entry& a, const Entry& b) {
                                   return Before(a.order, a.serial, b.order, b.serial);
                               });
    entries_.insert(at, entry);
}

// Does nothing for a behaviour that is not listed. The binary search needs the same order and
// serial that Add stored, so neither may change while the behaviour is listed.
void BehaviourList::Remove(const Behaviour& behaviour) {
    const int order = behaviour.type().executionOrder;
    const uint64_t serial = behaviour.creationSerial_;
    auto at = std::lower_bound(entries_.begin(), entries_.end(), Entry{order, serial, nullptr},
                               [](const Entry& a, const Entry& b) {
                                   return Before(a.order, a.serial, b.order, b.serial);
                               });
    if (at != entries_.end() && at->serial == serial && at->behaviour == &behaviour) {
        // Erasing here would make the walk skip a behaviour: with serials 1, 2, 3 and the walk at
        // index 1, erasing serial 1 moves 3 to index 1, and the next step reads index 2. The hole
        // keeps its order and serial, so later searches still work.
        if (walking_ > 0) {
            at->behaviour = nullptr;  // swept after the walk
            holes_ = true;
        } else {
            entries_.erase(at);
        }
    }
    // A behaviour removed and added again within one walk has a hole in entries_ and a new entry
    // here, so both places are searched.
    std::erase_if(pending_, [&](const Entry& e) { return e.behaviour == &behaviour; });
}

// ForEach calls this when the outermost walk ends. Holes go first, so an entry added again does
// not sit beside its old hole with the same serial.
void BehaviourList::Flush() {
    if (holes_) {
        std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
        holes_ = false;
    }
    if (!pending_.empty()) {
        // Moved out first: Add pushes into pending_ while a walk is on, never now.
        for (const Entry& e : pending_) {
            auto at = std::lower_bound(entries_.begin(), entries_.end(), e,
                                       [](const Entry& a, const Entry& b) {
                                           return Before(a.order, a.serial, b.order, b.serial);
                                       });
            entries_.insert(at, e);
        }
        pending_.clear();
    }
}

void BehaviourList::Clear() {
    entries_.clear();
    pending_.clear();
    holes_ = false;
}

// --- state -----------------------------------------------------------------------

namespace {

// The deadline is in seconds on the Time::timeAsDouble() clock. A target that dies earlier leaves
// a Ref that resolves to null.
struct TimedDestroy {
    Ref<Object> target;
    double deadline;
};

// New requests go to destroys while RunDestroys works through destroying, so the vector being
// walked does not grow.
struct LifecycleState {
    BehaviourList fixedUpdate;
    BehaviourList update;
    BehaviourList lateUpdate;
    BehaviourList onGUI;
    BehaviourList startQueue;
    int batchDepth = 0;
    std::vector<Ref<Component>> batch;
    std::vector<Ref<Object>> destroys;
    std::vector<Ref<Object>> destroying;
    std::vector<TimedDestroy> timedDestroys;
    uint64_t nextSerial = 0;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

// Takes a snapshot in hierarchy order, each object's components before those of its children, with
// inactive objects included. Refs let the caller see which components a callback has freed.
void CollectComponents(GameObject& root, std::vector<Ref<Component>>& out) {
    for (int i = 0; i < root.componentCount(); ++i) out.emplace_back(&root.GetComponentAt(i));
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectComponents(t.GetChild(i).gameObject(), out);
}

// An inactive object cuts off its whole subtree. Ancestors above the root are not looked at, so
// Activated checks IsRunning as well.
void CollectActiveComponents(GameObject& root, std::vector<Ref<Component>>& out) {
    if (!root.activeSelf()) return;
    for (int i = 0; i < root.componentCount(); ++i) out.emplace_back(&root.GetComponentAt(i));
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectActiveComponents(t.GetChild(i).gameObject(), out);
}

}  // namespace

// --- batches -------------------------------------------------------------------------

Lifecycle::Batch::Batch() {
    ++State().batchDepth;
}

// Batches nest: only the outermost one flushes, and its destructor then runs game code.
Lifecycle::Batch::~Batch() {
    if (--State().batchDepth == 0) FlushBatch();
}

void Lifecycle::FlushBatch() {
    auto& state = State();
    std::vector<Ref<Component>> batch;
    // The depth is already 0 here, so a component attached by an Awake below wakes at once, unless
    // that Awake opens a batch of its own. The swap keeps such an inner batch apart from this
    // walk.
    batch.swap(state.batch);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                         const Component* ca = a.Get();
                         const Component* cb = b.Get();
                         // Dead Refs sort last, which keeps the comparison a valid strict
                         // ordering.
                         if (ca == nullptr || cb == nullptr) return ca != nullptr;
                         return Before(ca->type().executionOrder, ca->creationSerial_,
                                       cb->type().executionOrder, cb->creationSerial_);
                     });
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.Get();
        // A component can be queued twice, by Attached and again by Activated; the awoken_ test
        // drops the second entry.
        if (c == nullptr || c->awoken_ || c->destroyRequested_ || c->IsDying()) continue;
        // Wakes when activated, or when it leaves the prefab store.
        if (!IsRunning(c->gameObject())) continue;
        Awaken(*c);
        auto* b = dynamic_cast<Behaviour*>(ref.Get());
        // Awake may have freed, disabled or deactivated the behaviour, so everything is read
        // again. It may also have switched enabled off and on, which already ran Enable;
        // enableCalled_ prevents a second OnEnable.
        if (b != nullptr && b->enabled_ && !b->enableCalled_ && b->gameObject().activeInHierarchy())
            Enable(*b);
    }
}

// --- attach, activate, enable ---------------------------------------------------------

bool Lifecycle::IsLive(const GameObject& object) {
    return object.scene().IsLive();
}

// activeInHierarchy alone is not enough: an active object in a scene that is not live gets no
// callbacks.
bool Lifecycle::IsRunning(const GameObject& object) {
    return IsLive(object) && object.activeInHierarchy() && !object.IsDying();
}

// The serial is set before any early return, because the lists and the batch sort by it even if
// the component wakes much later. One on an inactive object stays asleep until Activated reaches
// it.
void Lifecycle::Attached(Component& component) {
    auto& state = State();
    component.creationSerial_ = ++state.nextSerial;
    if (!component.type().isBehaviour || !IsLive(component.gameObject())) return;
    if (state.batchDepth > 0) {
        state.batch.emplace_back(&component);
        return;
    }
    if (!component.gameObject().activeInHierarchy()) return;
    Ref<Component> ref(&component);
    Awaken(component);
    auto* b = dynamic_cast<Behaviour*>(ref.Get());
    if (b != nullptr && b->enabled_ && !b->enableCalled_ && b->gameObject().activeInHierarchy())
        Enable(*b);
}

void Lifecycle::Awaken(Component& component) {
    if (component.IsDying()) return;
    // Set before Awake runs, so an activation from inside Awake does not wake the component a
    // second time.
    component.awoken_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) b->Awake();
}

void Lifecycle::Activated(GameObject& root) {
    if (!IsLive(root)) return;
    auto& state = State();
    std::vector<Ref<Component>> components;
    CollectActiveComponents(root, components);
    // Callbacks run in hierarchy order here, not execution order. Each one may deactivate or free
    // what follows, so every component is checked again at its turn.
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr || !c->type().isBehaviour || c->destroyRequested_) continue;
        if (!IsRunning(c->gameObject())) continue;
        if (!c->awoken_) {
            // Only components not yet awake join the batch; those already awake are enabled at
            // once, even while a batch is open.
            if (state.batchDepth > 0) {
                state.batch.push_back(ref);
                continue;
            }
            Awaken(*c);
        }
        auto* b = dynamic_cast<Behaviour*>(ref.Get());
        if (b != nullptr && b->enabled_ && !b->enableCalled_ && b->gameObject().activeInHierarchy())
            Enable(*b);
    }
}

// Leaves enabled_ alone, so a later Activated can enable the same behaviours again. Routines are
// stopped for disabled behaviours too, and the Ref is resolved again because OnDisable may have
// freed its owner.
void Lifecycle::Deactivated(GameObject& root) {
    std::vector<Ref<Component>> components;
    CollectComponents(root, components);
    for (const Ref<Component>& ref : components) {
        auto* b = dynamic_cast<Behaviour*>(ref.Get());
        if (b == nullptr) continue;
        if (b->enableCalled_) Disable(*b);
        if (auto* still = dynamic_cast<Behaviour*>(ref.Get())) RoutineScheduler::StopAll(*still);
    }
}

void Lifecycle::Revive(GameObject& root) {
    if (root.destroying_) return;  // its own teardown goes on
    root.destroyRequested_ = false;
    // Clearing destroyCalled_ lets OnDestroy run again when the object is really destroyed later.
    for (const auto& component : root.components_) {
        component->destroyRequested_ = false;
        component->destroyCalled_ = false;
    }
    for (const auto& child : root.children_) Revive(*child);
}

// The wish is stored even when nothing can be called yet: waking and activation read enabled_
// later. Setting the same value again does nothing.
void Lifecycle::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    if (!IsLive(behaviour.gameObject()) || !behaviour.awoken_) return;
    if (enabled && !behaviour.enableCalled_ && IsRunning(behaviour.gameObject())) {
        Enable(behaviour);
    } else if (!enabled && behaviour.enableCalled_) {
        Disable(behaviour);
    }
}

void Lifecycle::Enable(Behaviour& behaviour) {
    if (behaviour.IsDying()) return;  // a dying tree is never registered again
    Ref<Behaviour> ref(&behaviour);
    // Set before OnEnable, so that a SetEnabled(false) from inside it finds the behaviour enabled
    // and runs OnDisable.
    behaviour.enableCalled_ = true;
    behaviour.transform().OnBehavioursChanged();
    behaviour.OnEnable();
    Behaviour* b = ref.Get();
    // OnEnable may have freed or disabled the behaviour, and then it must not enter a list.
    if (b == nullptr || !b->enableCalled_) return;
    auto& state = State();
    // Start runs once in a behaviour's life: one that has started rejoins its lists directly,
    // while a new one passes through the start queue first.
    if (b->started_) {
        const ComponentType& type = b->type();
        if (type.hasFixedUpdate) state.fixedUpdate.Add(*b);
        if (type.hasUpdate) state.update.Add(*b);
        if (type.hasLateUpdate) state.lateUpdate.Add(*b);
        if (type.hasOnGUI) state.onGUI.Add(*b);
    } else if (!b->startQueued_) {
        b->startQueued_ = true;
        state.startQueue.Add(*b);
    }
}

// OnDisable comes last and may free the behaviour, so nothing touches it afterwards and callers
// that go on must resolve their Ref again.
void Lifecycle::Disable(Behaviour& behaviour) {
    behaviour.enableCalled_ = false;
    Forget(behaviour);
    behaviour.transform().OnBehavioursChanged();
    behaviour.OnDisable();
}

// Works at any stage, since removing an unlisted behaviour has no effect. Clearing startQueued_
// lets a behaviour disabled before its Start be queued again.
void Lifecycle::Forget(Behaviour& behaviour) {
    auto& state = State();
    const ComponentType& type = behaviour.type();
    if (type.hasFixedUpdate) state.fixedUpdate.Remove(behaviour);
    if (type.hasUpdate) state.update.Remove(behaviour);
    if (type.hasLateUpdate) state.lateUpdate.Remove(behaviour);
    if (type.hasOnGUI) state.onGUI.Remove(behaviour);
    if (behaviour.startQueued_) {
        behaviour.startQueued_ = false;
        state.startQueue.Remove(behaviour);
    }
}

// --- destroy ----------------------------------------------------------------------------

namespace {

constexpr const char* kDestroyedFromOwnRoutine =
    "An object cannot be destroyed at once from inside one of its own routines; it is "
    "destroyed after the late update instead";

}  // namespace

void Lifecycle::DestroyImmediate(GameObject& object) {
    if (object.IsDying()) return;  // already going, with its tree
    // Freeing the owner of the routine now running would free the frame's owner under it.
    if (RoutineScheduler::IsRunningUnder(object)) {
        Log::Warning(kDestroyedFromOwnRoutine, &object);
        RequestDestroy(object, 0);
        return;
    }
    Ref<GameObject> self(&object);
    object.destroying_ = true;
    std::vector<Ref<Component>> components;
    CollectComponents(object, components);
    // No game code has run since the snapshot, so these Refs can be used without a null check.
    for (const Ref<Component>& ref : components) {
        ref->destroyRequested_ = true;
        ref->gameObject().destroyRequested_ = true;
    }
    if (IsLive(object)) {
        // Every OnDisable, then every OnDestroy; a child that a callback moved
        // out of the tree is no longer part of it.
        for (const Ref<Component>& ref : components) {
            auto* b = dynamic_cast<Behaviour*>(ref.Get());
            if (b != nullptr && b->enableCalled_ && b->gameObject().IsDying()) Disable(*b);
        }
        for (const Ref<Component>& ref : components) {
            auto* b = dynamic_cast<Behaviour*>(ref.Get());
            // OnDestroy is owed only to behaviours whose Awake ran; one that stayed inactive all
            // its life gets neither.
            if (b == nullptr || !b->awoken_ || b->destroyCalled_ || !b->gameObject().IsDying())
                continue;
            // Set before the call, so a nested destroy of the same component does not repeat
            // OnDestroy.
            b->destroyCalled_ = true;
            b->OnDestroy();
        }
    }
    // Each step can end the tree by another way (a callback, a routine's locals).
    if (GameObject* target = self.Get()) Release(*target);
    GameObject* target = self.Get();
    if (target == nullptr) return;
    GameObject* parent = target->parent_;
    // The owner is looked up only now, because callbacks may have moved the object to another
    // parent or scene.
    auto& list = parent != nullptr ? parent->children_ : target->scene_->roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == target; });
    if (it == list.end()) return;
    // Ownership leaves the list before the object dies, so destructors that look at the parent or
    // scene no longer find it there.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    if (parent != nullptr) parent->transform().OnChildrenChanged();
    // `owned` goes out of scope here: the object, its children and components end.
}

void Lifecycle::DestroyImmediate(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("A Transform cannot be destroyed; destroy its game object instead", &component);
        return;
    }
    if (component.IsDying()) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour != nullptr && RoutineScheduler::IsRunningFor(*behaviour)) {
        Log::Warning(kDestroyedFromOwnRoutine, &component);
        RequestDestroy(component, 0);
        return;
    }
    Ref<Component> ref(&component);
    component.destroyRequested_ = true;
    // Marks the component alone as being torn down; its game object and the other components live
    // on.
    component.tearingDown_ = true;
    if (behaviour != nullptr && IsLive(behaviour->gameObject())) {
        if (behaviour->enableCalled_) Disable(*behaviour);
        if (ref && behaviour->awoken_ && !behaviour->destroyCalled_) {
            behaviour->destroyCalled_ = true;
            behaviour->OnDestroy();
        }
    }
    if (Component* c = ref.Get()) Release(*c);
    // Stopping routines can run game code that frees the component, hence the second lookup.
    if (Component* c = ref.Get()) c->gameObject().FreeComponent(*c);
}

void Lifecycle::Release(GameObject& root) {
    root.destroying_ = true;
    // Raw pointers are enough because this loop frees nothing. StopReleased takes no argument, so
    // the released_ flags must be set across the whole tree before it is called.
    std::vector<GameObject*> pending{&root};
    // Per-frame lists first (no game code runs there), then the routines,
    // whose ending frames may run game code.
    while (!pending.empty()) {
        GameObject& go = *pending.back();
        pending.pop_back();
        go.released_ = true;
        go.destroyRequested_ = true;
        for (const auto& component : go.components_) {
            component->released_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) Forget(*b);
        }
        for (const auto& child : go.children_) pending.push_back(child.get());
    }
    RoutineScheduler::StopReleased();
}

void Lifecycle::Release(Component& component) {
    component.released_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) Forget(*b);
    RoutineScheduler::StopReleased();
}

void Lifecycle::RequestDestroy(Object& object, float delaySeconds) {
    auto& state = State();
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        go->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (delaySeconds <= 0) c->destroyRequested_ = true;
    } else {
        Log::Error("Only game objects and components can be destroyed", &object);
        return;
    }
    if (delaySeconds > 0) {
        state.timedDestroys.push_back({Ref<Object>(&object), Time::timeAsDouble() + delaySeconds});
    } else {
        state.destroys.emplace_back(&object);
    }
}

void Lifecycle::RunDestroys() {
    auto& state = State();
    if (!state.timedDestroys.empty()) {
        // Read once, so the copy and the erase below pick the same entries.
        const double now = Time::timeAsDouble();
        for (auto& timed : state.timedDestroys)
            if (timed.deadline <= now) state.destroys.push_back(timed.target);
        std::erase_if(state.timedDestroys,
                      [&](const TimedDestroy& t) { return t.deadline <= now; });
    }
    // Destroy callbacks may ask for more destroys; those are carried out now too.
    while (!state.destroys.empty()) {
        // destroying is empty at this point, so the swap empties destroys and both vectors keep
        // their capacity for later frames.
        state.destroying.swap(state.destroys);
        for (const Ref<Object>& ref : state.destroying) {
            Object* o = ref.Get();
            // An earlier entry may have freed this one, as when a parent is queued before its
            // child.
            if (o == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyImmediate(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyImmediate(*c);
            }
        }
        state.destroying.clear();
    }
}

// --- frame steps ----------------------------------------------------------------------

void Lifecycle::RunFixedUpdate() {
    State().fixedUpdate.ForEach([](Behaviour& b) { b.FixedUpdate(); });
}

void Lifecycle::RunStart() {
    auto& state = State();
    // One pass over what was queued before it began. A behaviour enabled by a
    // Start waits for the next frame's pass (still before its first update),
    // so a Start that makes more of its kind cannot hold the frame.
    state.startQueue.ForEach([&](Behaviour& b) {
        // Taken out before Start runs; during the walk this leaves a hole, so the loop index stays
        // valid.
        state.startQueue.Remove(b);
        b.startQueued_ = false;
        b.started_ = true;
        Ref<Behaviour> ref(&b);
        b.Start();
        Behaviour* alive = ref.Get();
        // A Start that destroys or disables its own behaviour keeps it out of the per-frame lists.
        if (alive != nullptr && alive->enableCalled_) {
            const ComponentType& type = alive->type();
            if (type.hasFixedUpdate) state.fixedUpdate.Add(*alive);
            if (type.hasUpdate) state.update.Add(*alive);
            if (type.hasLateUpdate) state.lateUpdate.Add(*alive);
            if (type.hasOnGUI) state.onGUI.Add(*alive);
        }
    });
}

void Lifecycle::RunUpdate() {
    State().update.ForEach([](Behaviour& b) { b.Update(); });
}

void Lifecycle::RunLateUpdate() {
    State().lateUpdate.ForEach([](Behaviour& b) { b.LateUpdate(); });
}

void Lifecycle::RunOnGUI() {
    State().onGUI.ForEach([](Behaviour& b) { b.OnGUI(); });
}

// Covers the active scene and the one kept across loads. Disabled and inactive behaviours are
// included, as long as they have awoken.
std::vector<Ref<Behaviour>> Lifecycle::AwokenBehaviours() {
    std::vector<Ref<Component>> components;
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->GetRootGameObjects()) CollectComponents(*root, components);
    std::vector<Ref<Behaviour>> out;
    for (const Ref<Component>& ref : components) {
        auto* b = dynamic_cast<Behaviour*>(ref.Get());
        if (b != nullptr && b->awoken_) out.emplace_back(b);
    }
    return out;
}

void Lifecycle::BroadcastApplicationQuit() {
    // The list is complete before the first callback, so behaviours made by a callback are not
    // told and freed ones are skipped.
    for (const auto& ref : AwokenBehaviours())
        if (Behaviour* b = ref.Get()) b->OnApplicationQuit();
}

void Lifecycle::BroadcastApplicationFocus(bool focus) {
    for (const auto& ref : AwokenBehaviours())
        if (Behaviour* b = ref.Get()) b->OnApplicationFocus(focus);
}

// During a walk this also counts holes and pending entries, so it is exact only between walks.
std::size_t Lifecycle::UpdateCount() {
    return State().update.Size();
}

// Drops all queued work without running a callback. nextSerial goes on counting, so components
// that survive still sort before newer ones. No Batch may be open: its destructor would take the
// depth from 0 to -1 and skip the flush.
void Lifecycle::Reset() {
    auto& state = State();
    state.fixedUpdate.Clear();
    state.update.Clear();
    state.lateUpdate.Clear();
    state.onGUI.Clear();
    state.startQueue.Clear();
    state.batchDepth = 0;
    state.batch.clear();
    state.destroys.clear();
    state.destroying.clear();
    state.timedDestroys.clear();
}

}  // namespace engine
