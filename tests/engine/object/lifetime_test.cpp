// Destroying things inside their own callbacks: whatever path ends an object,
// nothing it registered (per-frame entries, routines) outlives it, and a tree
// being torn down takes nothing new. Run under the sanitizers, a registration
// that outlives its object shows as a use after free in the frames that follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/engine_test.hpp"
#include "support/recorder.hpp"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

// Notes each update, so a behaviour that should never run shows when it does.
class Ticker : public Behaviour {
public:
    Ticker() = default;
    explicit Ticker(Journal* j) : journal(j) {}
    // Left null by the default constructor, and then Update writes nothing.
    Journal* journal = nullptr;
    void Update() override {
        // Names the object as well, so a failing test prints which one ticked.
        if (journal != nullptr) journal->push_back(gameObject().name + " tick");
    }
};

// Runs what the test gives it in its teardown callbacks.
class Hook : public Behaviour {
public:
    std::function<void(Hook&)> onDisable;
    // Empty unless a test sets it. Objects captured by reference must still exist when the
    // teardown runs, and that can be frames after the test called Destroy.
    std::function<void(Hook&)> onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

// A manager that others start routines on.
class Host : public Behaviour {
public:
    // Counted by routines through a raw pointer; the write itself matters more than the total,
    // since it is what touches freed memory if the host has gone.
    int touches = 0;
};

// Reaches its host through a raw pointer every frame: left running after the
// host is gone, it trips the sanitizer.
Routine Touch(Host* host) {
    // The loop has no exit, so the routine ends only when something stops it. That makes a
    // scheduler count of zero proof that teardown did the stopping.
    while (true) {
        co_await NextFrame();
        ++host->touches;
    }
}

// Registers on another object of its tree while it is being freed, as a
// careless destructor could.
class Saboteur : public Behaviour {
public:
    // A Ref rather than a raw pointer, because the target may be freed before this component is.
    // Get then answers null and the destructor returns without registering anything.
    Ref<GameObject> target;
    Journal* journal = nullptr;
    ~Saboteur() override {
        GameObject* go = target.Get();
        if (go == nullptr) return;
        // The component comes first and the routine second. The tests compare the logged errors as
        // an ordered list, so swapping the two lines would break them.
        go->AddComponent<Ticker>(journal);
        // The Host is looked up again here because it may be missing. When the target is the
        // saboteur's own object, the expected routine error shows that the Host is still found at
        // this point.
        if (Host* host = go->GetComponent<Host>()) host->StartRoutine(Touch(host));
    }
};

// The ways in which End can finish a tree. ImmediateParent differs from Immediate in that the
// tested root dies as a descendant, not as the object named in the call.
enum class Ending { Deferred, Immediate, ImmediateParent, SceneUnload };

struct EndingCase {
    const char* name;
    Ending ending;
};

// Tests loop over this table, so a new entry here is tried by each of them, and End needs a
// matching case.
constexpr EndingCase kEndings[] = {
    {"deferred destroy", Ending::Deferred},
    {"immediate destroy", Ending::Immediate},
    {"immediate destroy of the parent", Ending::ImmediateParent},
    {"scene unload", Ending::SceneUnload},
};

// Shared steps for the table-driven tests: Fresh starts a case, End finishes its tree, and
// ExpectNothingRegistered checks that neither routines nor update entries were left over.
class LifetimeTest : public testing_support::EngineTest {
protected:
    // A fresh engine for the next case of a table.
    void Fresh() {
        // The reset comes before the log and journal are cleared, because tearing down the
        // previous case can write to both, and those lines would otherwise count against the next
        // case.
        Runtime::ResetAll();
        Application::SetPlaying(true);
        log.Clear();
        journal.clear();
    }
    // Ends `root` (a child of `parent`) as the case says, then runs two more
    // frames so that anything left registered gets called.
    void End(Ending ending, GameObject& root, GameObject& parent) {
        switch (ending) {
            case Ending::Deferred:
                // Only marks the root: it lives through the next frame's Update and LateUpdate and
                // goes after them. The first frame run below therefore carries the destroy out,
                // and the second shows what is left.
                Destroy(&root);
                break;
            case Ending::Immediate:
                DestroyImmediate(&root);
                break;
            case Ending::ImmediateParent:
                DestroyImmediate(&parent);
                break;
            case Ending::SceneUnload:
                // A test may already have registered the name, so it is registered here only when
                // absent.
                if (!SceneManager::IsRegistered("Elsewhere"))
                    SceneManager::Register("Elsewhere", [](Scene&) {});
                SceneManager::LoadScene("Elsewhere");
                break;
        }
        // Two frames are needed because a deferred destroy uses up the first. With one, nothing
        // would run after the object had gone.
        RunFrames(2);
    }
    void ExpectNothingRegistered() {
        // Both counts cover the whole engine, not one tree, so a test that calls this must have no
        // other live behaviour with an update entry and no other routine.
        EXPECT_EQ(RoutineScheduler::Count(), 0u);
        EXPECT_EQ(Lifecycle::UpdateCount(), 0u);
    }
    Journal journal;
};

// Runs six requests under four endings, 24 cases in all, each on its own engine. The request is
// made from the root's OnDestroy, and the case passes if exactly the listed errors are logged, no
// Ticker ever updates and nothing stays registered.
TEST_F(LifetimeTest, ATreeBeingDestroyedTakesNoNewComponentsChildrenOrRoutines) {
    struct Request {
        const char* name;
        std::function<void(Hook& dying, GameObject& child)> make;
        // The exact errors in the order they are logged; an empty list means the request must pass
        // silently.
        std::vector<std::string> errors;
    };
    const std::vector<Request> requests = {
        {"a component on the dying object",
         [&](Hook& dying, GameObject&) { dying.gameObject().AddComponent<Ticker>(&journal); },
         {"Component Ticker cannot be added to 'root' while it is being destroyed"}},
        {"a component on a child",
         [&](Hook&, GameObject& child) { child.AddComponent<Ticker>(&journal); },
         {"Component Ticker cannot be added to 'child' while it is being destroyed"}},
        {"a new child",
         [&](Hook& dying, GameObject&) {
             // Create still returns an object when the parent refuses it, so the chained
             // AddComponent runs and is refused too. That is why this request expects two errors,
             // the second naming 'late' itself.
             GameObject::Create("late", &dying.gameObject()).AddComponent<Ticker>(&journal);
         },
         {"'late' cannot become a child of 'root' while it is being destroyed",
          "Component Ticker cannot be added to 'late' while it is being destroyed"}},
        {"a copy under the dying object",
         [&](Hook& dying, GameObject&) {
             // Only the refused parent is reported here; the Ticker that the copy brings along
             // must stay silent without an error of its own.
             Instantiate(*Prefabs::Find("Ticking"), dying.transform());
         },
         {"'Ticking' cannot become a child of 'root' while it is being destroyed"}},
        {"a routine on a manager of the tree",
         [&](Hook&, GameObject& child) {
             // The Host sits on the child, whose own teardown callbacks are still to come when the
             // root's OnDestroy runs, so the lookup finds it.
             Host* host = child.GetComponent<Host>();
             host->StartRoutine(Touch(host));
         },
         {"A routine cannot start while its behaviour is being destroyed"}},
        {"enabling a behaviour of the tree",
         [&](Hook&, GameObject& child) { child.GetComponent<Ticker>()->SetEnabled(true); },
         {}},
    };
    for (const EndingCase& ending : kEndings) {
        for (const Request& request : requests) {
            SCOPED_TRACE(std::string(ending.name) + ", " + request.name);
            Fresh();
            // Registered again for each case, after Fresh, because the reset also clears the
            // prefab store.
            Prefabs::Register("Ticking",
                              [&](GameObject& root) { root.AddComponent<Ticker>(&journal); });
            GameObject& parent = GameObject::Create("parent");
            GameObject& root = GameObject::Create("root", &parent);
            GameObject& child = GameObject::Create("child", &root);
            child.AddComponent<Host>();
            // Disabled so that the frame run before the ending writes no tick. Any entry in the
            // journal then comes from the request.
            child.AddComponent<Ticker>(&journal).SetEnabled(false);
            // The lambda holds `request` and `child` by reference. Both are still there when it
            // runs: the request belongs to the table, and the child is torn down after its
            // parent's callback.
            root.AddComponent<Hook>().onDestroy = [&](Hook& dying) { request.make(dying, child); };
            RunFrames(1);

            End(ending.ending, root, parent);
            EXPECT_EQ(log.Messages(LogLevel::Error), request.errors);
            // The message after << is evaluated only when the expectation fails, so front() is not
            // called on an empty journal.
            EXPECT_TRUE(journal.empty()) << journal.front();
            ExpectNothingRegistered();
        }
    }
}

// Covers registrations made from a destructor, later than any callback. Two targets and five paths
// give ten cases. On its own object both attempts must be refused with an error; on a child the
// Ref is already empty, so nothing is attempted or logged.
TEST_F(LifetimeTest, WhateverFreesATreeNothingRegisteredWhileItIsFreedOutlivesIt) {
    // TestReset and PrefabStoreCleared both end in Runtime::ResetAll. They differ in where the
    // tree lives: in the live scene for one, in the prefab store for the other.
    enum class Path { Immediate, Deferred, SceneUnload, TestReset, PrefabStoreCleared };
    const struct {
        const char* name;
        Path path;
    } paths[] = {
        {"immediate destroy", Path::Immediate},
        {"deferred destroy", Path::Deferred},
        {"scene unload", Path::SceneUnload},
        {"test reset", Path::TestReset},
        {"prefab store cleared", Path::PrefabStoreCleared},
    };
    // A destructor of the root registers on its own object (which refuses) or
    // on a child (which is gone by then: children are freed first).
    for (const bool onChild : {false, true}) {
        // One builder serves the live tree and the template, so both hold the same components. It
        // reads `onChild` by reference, so it has to run within the current pass of the outer
        // loop.
        auto build = [&](GameObject& root) {
            GameObject& target = onChild ? GameObject::Create("child", &root) : root;
            // Added before the Saboteur, so that the destructor has a Host to find when the target
            // is its own object.
            target.AddComponent<Host>();
            auto& saboteur = root.AddComponent<Saboteur>();
            saboteur.target = &target;
            saboteur.journal = &journal;
        };
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(path.name) + (onChild ? ", on a child" : ", on itself"));
            Fresh();
            SceneManager::Register("Elsewhere", [](Scene&) {});
            std::string rootName = "root";
            if (path.path == Path::PrefabStoreCleared) {
                Prefabs::Register("Sabotaged", build);
                ASSERT_NE(Prefabs::Find("Sabotaged"), nullptr);
                // The errors name the object, and a template's root carries the name of its
                // prefab.
                rootName = "Sabotaged";
            } else {
                build(GameObject::Create("root"));
            }
            RunFrames(1);
            switch (path.path) {
                case Path::Immediate:
                    // The builder hands back no reference, so the live root is found through its
                    // Saboteur.
                    DestroyImmediate(&FindObjectOfType<Saboteur>()->gameObject());
                    break;
                case Path::Deferred:
                    Destroy(&FindObjectOfType<Saboteur>()->gameObject());
                    break;
                case Path::SceneUnload:
                    SceneManager::LoadScene("Elsewhere");
                    break;
                case Path::TestReset:
                case Path::PrefabStoreCleared:
                    Runtime::ResetAll();
                    break;
            }
            // Frames run after the reset as well: an entry that survived it would be called here
            // and reach freed memory.
            RunFrames(2);
            const std::vector<std::string> refused{
                "Component Ticker cannot be added to '" + rootName +
                    "' while it is being destroyed",
                "A routine cannot start while its behaviour is being destroyed"};
            // The log is read after the reset in two of the paths, so these errors include those
            // logged while ResetAll was freeing the tree.
            EXPECT_EQ(log.Messages(LogLevel::Error),
                      onChild ? std::vector<std::string>{} : refused);
            EXPECT_TRUE(journal.empty()) << journal.front();
            ExpectNothingRegistered();
        }
    }
}

// Notes its own end, so the test sees when the routine's frame was destroyed.
struct Witness {
    Journal* journal;
    // Runs when the coroutine frame holding the witness is destroyed, since the loop in Witnessed
    // never leaves its scope.
    ~Witness() { journal->push_back("routine ended"); }
};

Routine Witnessed(Journal* journal) {
    // Built in place, with no temporary, so exactly one entry is written for each routine.
    Witness witness{journal};
    while (true) {
        co_await NextFrame();
    }
}

// Fixes the order of a teardown: the root's OnDestroy, then the child's while the root's routine
// still counts as running, and last the end of the routine. Stopping routines object by object
// would end this one before the child's callback.
TEST_F(LifetimeTest, RoutinesOfADestroyedTreeStopAfterEveryTeardownCallbackOfTheTree) {
    for (const EndingCase& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        Fresh();
        GameObject& parent = GameObject::Create("parent");
        GameObject& root = GameObject::Create("root", &parent);
        GameObject& child = GameObject::Create("child", &root);
        Host& host = root.AddComponent<Host>();
        const RoutineHandle handle = host.StartRoutine(Witnessed(&journal));
        root.AddComponent<Hook>().onDestroy = [&](Hook&) { journal.push_back("root destroyed"); };
        child.AddComponent<Hook>().onDestroy = [&](Hook&) {
            // The handle is asked inside the callback, because by the time End returns the routine
            // has stopped in either case.
            journal.push_back(handle.IsRunning() ? "child destroyed, routine running"
                                                 : "child destroyed, routine stopped");
        };
        RunFrames(1);

        End(ending.ending, root, parent);
        // Comparing the whole journal also shows that the routine's frame was destroyed once and
        // that no callback ran twice.
        EXPECT_EQ(journal,
                  (Journal{"root destroyed", "child destroyed, routine running", "routine ended"}));
        ExpectNothingRegistered();
    }
}

// Destroys the target, which owns the routine directly or through the tree, while the routine is
// executing. Carrying that out at once would free the coroutine frame under its own feet, so the
// lines after the call run only if it was put off.
Routine DestroysItsOwner(Host* host, Object* target, Journal* journal) {
    co_await NextFrame();
    DestroyImmediate(target);
    ++host->touches;  // the owner must still be here
    journal->push_back("after the destroy");
    // The owner goes at the end of this frame and takes the routine along, so this wait is not
    // resumed and "never" stays unwritten.
    co_await NextFrame();
    journal->push_back("never");
}

// The same from the routine's wait condition, which lives in the routine's frame.
Routine DestroysItsOwnerWhileWaiting(Host* host, Object* target, Journal* journal) {
    // The condition is a local of the coroutine, so freeing the routine would also destroy the
    // lambda and its captures while it is still running.
    WaitUntil destroying([host, target, journal] {
        DestroyImmediate(target);
        ++host->touches;
        journal->push_back("after the destroy");
        // The wait is over at once, so the routine goes on in the same frame and writes "resumed"
        // before the deferred destroy takes place.
        return true;
    });
    co_await destroying;
    journal->push_back("resumed");
    co_await NextFrame();
    journal->push_back("never");
}

// Three targets, each destroyed from the routine's body and from its wait condition. In all six
// cases the call must put the destroy off until after the late update, log one warning and let the
// running code finish.
TEST_F(LifetimeTest, AnImmediateDestroyFromInsideItsOwnRoutineIsCarriedOutDeferred) {
    enum class Target { Object, Behaviour, Parent };
    const struct {
        const char* name;
        Target target;
    } targets[] = {
        {"its object", Target::Object},
        {"the behaviour itself", Target::Behaviour},
        {"its object's parent", Target::Parent},
    };
    for (const bool fromCondition : {false, true}) {
        for (const auto& t : targets) {
            SCOPED_TRACE(std::string(t.name) + (fromCondition ? ", from the wait condition" : ""));
            Fresh();
            GameObject& parent = GameObject::Create("parent");
            GameObject& root = GameObject::Create("root", &parent);
            Host& host = root.AddComponent<Host>();
            // The casts give the three branches one common type; without them the conditional
            // expression would not compile.
            Object* target = t.target == Target::Object      ? static_cast<Object*>(&root)
                             : t.target == Target::Behaviour ? static_cast<Object*>(&host)
                                                             : static_cast<Object*>(&parent);
            // Watches the target without keeping a dangling pointer in use: it turns false once
            // the object has been destroyed.
            const Ref<Object> targetRef(target);
            if (fromCondition) {
                host.StartRoutine(DestroysItsOwnerWhileWaiting(&host, target, &journal));
            } else {
                host.StartRoutine(DestroysItsOwner(&host, target, &journal));
            }
            const Journal expected = fromCondition ? Journal{"after the destroy", "resumed"}
                                                   : Journal{"after the destroy"};

            RunFrames(1);
            EXPECT_FALSE(targetRef);  // gone with the frame's deferred destroys
            EXPECT_EQ(journal, expected);
            EXPECT_EQ(log.Messages(LogLevel::Warning),
                      (std::vector<std::string>{
                          "An object cannot be destroyed at once from inside one of its own "
                          "routines; it is destroyed after the late update instead"}));
            // A routine that had survived would be resumed in this frame and write "never", so the
            // journal is compared once more.
            RunFrames(1);
            EXPECT_EQ(journal, expected);
            EXPECT_EQ(RoutineScheduler::Count(), 0u);
        }
    }
}

// Tries the root, a child and a component of a template, each with both kinds of destroy. All
// cases share one template, which works only because each refused call must leave it whole for the
// next.
TEST_F(LifetimeTest, TemplatesRefuseEveryDestroy) {
    Prefabs::Register("Crate", [](GameObject& root) {
        root.AddComponent<Host>();
        GameObject::Create("lid", &root);
    });
    GameObject* crate = Prefabs::Find("Crate");
    ASSERT_NE(crate, nullptr);
    const struct {
        const char* name;
        Object* target;
    } targets[] = {
        {"the root", crate},
        {"a child", &crate->transform().GetChild(0).gameObject()},
        {"a component", crate->GetComponent<Host>()},
    };
    for (const auto& target : targets) {
        for (const bool immediate : {false, true}) {
            SCOPED_TRACE(std::string(target.name) + (immediate ? ", immediate" : ", deferred"));
            // Cleared for each attempt so that the comparison below sees exactly one error.
            log.Clear();
            if (immediate) {
                DestroyImmediate(target.target);
            } else {
                Destroy(target.target);
            }
            // Gives a wrongly accepted deferred destroy the chance to happen before the template
            // is checked.
            RunFrames(1);
            EXPECT_EQ(log.Messages(LogLevel::Error),
                      (std::vector<std::string>{
                          "A prefab cannot be destroyed; destroy a copy of it instead"}));
            EXPECT_EQ(Prefabs::Find("Crate"), crate);
            EXPECT_EQ(crate->transform().childCount(), 1);
            EXPECT_NE(crate->GetComponent<Host>(), nullptr);
        }
    }
}

// Moves objects across the border between scene and prefab store in three ways: in before waking,
// in while live, and out. Objects in the store hear no callbacks and have no update entry.
TEST_F(LifetimeTest, MovingBetweenALiveSceneAndThePrefabStoreLeavesOneAndJoinsTheOther) {
    Prefabs::Register("Shelf", [&](GameObject& root) {
        GameObject::Create("stored", &root).AddComponent<Recorder>(journal, "S");
    });
    GameObject* shelf = Prefabs::Find("Shelf");
    ASSERT_NE(shelf, nullptr);

    // Made while a scene is built and put on the shelf before its wake-up callbacks ran.
    SceneManager::Register("Stocking", [&](Scene&) {
        // Awake has not run yet at this point, so after the move the Recorder must stay silent:
        // neither a late Awake nor an OnDisable without an OnEnable before it.
        GameObject& early = GameObject::Create("early");
        early.AddComponent<Recorder>(journal, "E");
        early.transform().SetParent(&shelf->transform());
    });
    SceneManager::LoadScene("Stocking");
    RunFrames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Lifecycle::UpdateCount(), 0u);

    // Into the store: it stops as a deactivated object does.
    GameObject& live = GameObject::Create("live");
    live.AddComponent<Recorder>(journal, "L");
    Host& host = live.AddComponent<Host>();
    const RoutineHandle routine = host.StartRoutine(Touch(&host));
    RunFrames(1);
    // Drops the wake-up and update entries of the first frame, leaving only what the move causes.
    journal.clear();
    live.transform().SetParent(&shelf->transform());
    // Checked before another frame runs: the routine stops within SetParent itself.
    EXPECT_FALSE(routine.IsRunning());
    RunFrames(1);
    // There is no OnDestroy, because the object lives on in the store, and no Update in the frame
    // that followed.
    EXPECT_EQ(journal, (Journal{"L.OnDisable"}));

    // Out of the store: it wakes as a new object does.
    journal.clear();
    GameObject& table = GameObject::Create("table");
    shelf->transform().Find("stored")->SetParent(&table.transform());
    // Awake and OnEnable run inside SetParent, before any frame; Start waits for the next frame
    // and comes just before the first Update.
    EXPECT_EQ(journal, (Journal{"S.Awake", "S.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "S.LateUpdate"}));
    // The one entry belongs to the Recorder moved out; those on "early" and "live" are in the
    // store and do not count.
    EXPECT_EQ(Lifecycle::UpdateCount(), 1u);
}

// Moves the child to the top level from one of the root's teardown callbacks. It must survive,
// keep updating, and later be destroyed with the usual callbacks, with no trace of its former
// tree.
TEST_F(LifetimeTest, AChildMovedOutOfADyingTreeIsAnOrdinaryLiveObjectAgain) {
    const struct {
        const char* name;
        bool inOnDestroy;
        Ending ending;
        // In OnDisable the child leaves before its own turn, so it hears no callback. By OnDestroy
        // the tree has already been disabled, so it has heard OnDisable and leaving brings an
        // OnEnable. A deferred destroy puts one Update and LateUpdate ahead of that.
        Journal teardown;  // what the child hears up to the end of the two frames
    } cases[] = {
        {"moved in OnDisable, immediate destroy",
         false,
         Ending::Immediate,
         {"C.Update", "C.LateUpdate", "C.Update", "C.LateUpdate"}},
        {"moved in OnDisable, deferred destroy",
         false,
         Ending::Deferred,
         {"C.Update", "C.LateUpdate", "C.Update", "C.LateUpdate"}},
        {"moved in OnDestroy, immediate destroy",
         true,
         Ending::Immediate,
         {"C.OnDisable", "C.OnEnable", "C.Update", "C.LateUpdate", "C.Update", "C.LateUpdate"}},
        {"moved in OnDestroy, deferred destroy",
         true,
         Ending::Deferred,
         {"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnEnable", "C.Update", "C.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject& parent = GameObject::Create("parent");
        GameObject& root = GameObject::Create("root", &parent);
        GameObject& child = GameObject::Create("child", &root);
        child.AddComponent<Recorder>(journal, "C");
        const Ref<GameObject> childRef(&child);
        auto& hook = root.AddComponent<Hook>();
        auto moveOut = [&](Hook&) { child.transform().SetParent(nullptr); };
        if (c.inOnDestroy) {
            hook.onDestroy = moveOut;
        } else {
            hook.onDisable = moveOut;
        }
        RunFrames(1);
        journal.clear();

        End(c.ending, root, parent);
        // An ASSERT, since the lines below use `child` by reference and must not run if it was
        // freed.
        ASSERT_TRUE(childRef);
        EXPECT_FALSE(child.IsDestroying());
        EXPECT_EQ(journal, c.teardown);

        journal.clear();
        // If the flag or the registrations of the old tree had stuck, this second destroy would be
        // ignored or its callbacks would be missing.
        Destroy(&child);
        RunFrames(1);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(journal, (Journal{"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
        ExpectNothingRegistered();
    }
}

// Each destroyed object makes another, so an unload that waited for the scene to become empty
// would not end. The engine must give up after a while, refuse further objects and destroy the
// rest with their callbacks.
TEST_F(LifetimeTest, ASceneUnloadWhoseTeardownKeepsSpawningEndsAndLeavesNothingRegistered) {
    // Every spawn makes another one when it is destroyed.
    std::function<void()> spawn = [&] {
        GameObject& go = GameObject::Create("spawn");
        go.AddComponent<Recorder>(journal, "R");
        go.AddComponent<Hook>().onDestroy = [&](Hook&) { spawn(); };
    };
    SceneManager::Register("Breeding", [&](Scene&) { spawn(); });
    SceneManager::Register("Calm", [](Scene&) {});
    SceneManager::LoadScene("Breeding");
    RunFrames(1);

    SceneManager::LoadScene("Calm");
    RunFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Calm");
    EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty());
    // Each spawn that woke was also destroyed with its callbacks.
    const auto awoken = std::count(journal.begin(), journal.end(), "R.Awake");
    // More than one shows that objects made during the unload really woke, beyond the first from
    // the scene's builder. How many rounds the engine allows is left open.
    EXPECT_GT(awoken, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "R.OnDestroy"), awoken);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Scene 'Breeding' kept making objects while it was "
                                        "unloaded; what was left is destroyed"}));
    // Searched for rather than compared as a full list, so the number of refused spawns is not
    // fixed.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "'spawn' cannot be made in scene 'Breeding' while it is unloaded"));
    ExpectNothingRegistered();
}

}  // namespace
}  // namespace engine
