/*
 * Pins down when behaviours receive their callbacks: on scene load, run-time creation, activation,
 * enabling, destruction and quit. Recorders append "name.Callback" to the fixture's journal, the
 * test runs frames by hand, and the whole list is compared, so a missing, extra or misplaced call
 * fails. A requested scene load takes effect in the next frame, which is why loading is followed
 * by running one. Tests about a later phase clear the journal once the setup callbacks are in it.
 */
#include <gtest/gtest.h>

#include "engine/app/application.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"
#include "support/recorder.hpp"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;
using testing_support::RecorderAt;

class LifecycleTest : public testing_support::EngineTest {
protected:
    // Loads a scene built by the given function and runs its first frame.
    void LoadAndRun(const std::string& name, SceneBuilder builder) {
        // Only the first builder given for a name is registered; a later call with the same name
        // loads that first scene and ignores its own builder.
        if (!SceneManager::IsRegistered(name)) SceneManager::Register(name, std::move(builder));
        SceneManager::LoadScene(name);
        RunFrames(1);
    }
    Journal journal;
};

TEST_F(LifecycleTest, SceneLoadRunsCallbacksInExecutionOrderWithTiesInCreationOrder) {
    SceneManager::Register("Order", [this](Scene&) {
        // The orders are 5 for A, -10 for B, the recorder's default for C and 5 for D. The result
        // is B, C, A, D: the default falls between -10 and 5, and A precedes D because it was
        // created first.
        GameObject::Create("a").AddComponent<RecorderAt<5>>(journal, "A");
        GameObject& b = GameObject::Create("b");
        b.AddComponent<RecorderAt<-10>>(journal, "B");
        GameObject::Create("c", &b).AddComponent<Recorder>(journal, "C");
        GameObject::Create("d").AddComponent<RecorderAt<5>>(journal, "D");
        // Every object of the scene exists before the first creation callback.
        EXPECT_TRUE(journal.empty());
    });
    SceneManager::LoadScene("Order");
    RunFrames(1);
    // Awake and OnEnable run as a pair for each behaviour, while Start, Update and LateUpdate each
    // pass over all four before the next step begins.
    const Journal expected{
        "B.Awake",    "B.OnEnable",   "C.Awake",      "C.OnEnable",   "A.Awake",
        "A.OnEnable", "D.Awake",      "D.OnEnable",   "B.Start",      "C.Start",
        "A.Start",    "D.Start",      "B.Update",     "C.Update",     "A.Update",
        "D.Update",   "B.LateUpdate", "C.LateUpdate", "A.LateUpdate", "D.LateUpdate",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, RunTimeAddComponentWakesInsideTheCallAndStartsBeforeItsFirstUpdate) {
    LoadAndRun("Empty", [](Scene&) {});
    GameObject& go = GameObject::Create("late");
    // Awake and OnEnable happen before this returns; Start waits for the next frame, where it
    // comes ahead of the first Update.
    go.AddComponent<Recorder>(journal, "R");
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, AddComponentOnAnInactiveObjectWaitsForActivation) {
    LoadAndRun("Empty", [](Scene&) {});
    GameObject& go = GameObject::Create("sleeper");
    // Must come before AddComponent: on an active object the recorder would wake inside that call.
    go.SetActive(false);
    go.AddComponent<Recorder>(journal, "R");
    RunFrames(1);
    EXPECT_TRUE(journal.empty());
    // The postponed Awake and OnEnable run inside this call, without a further frame.
    go.SetActive(true);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, SetActiveOnAHierarchyPropagatesToActiveChildrenOnly) {
    LoadAndRun("Empty", [](Scene&) {});
    GameObject& parent = GameObject::Create("parent");
    parent.AddComponent<Recorder>(journal, "P");
    GameObject& child = GameObject::Create("child", &parent);
    child.AddComponent<Recorder>(journal, "C");
    GameObject& off = GameObject::Create("off", &parent);
    off.SetActive(false);
    off.AddComponent<Recorder>(journal, "O");
    RunFrames(1);
    journal.clear();

    // The child's own switch stays on while its state in the hierarchy turns off. That is how the
    // child can come back with its parent, while "off", whose own switch is off, stays inactive.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(false);  // already inactive: nothing
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndRejoinsWhenEnabled) {
    LoadAndRun("Empty", [](Scene&) {});
    auto& r = GameObject::Create("x").AddComponent<Recorder>(journal, "R");
    RunFrames(1);
    // The two frames run while disabled leave no entries. After enabling, Update resumes without a
    // second Awake or Start, as those run once per behaviour.
    r.SetEnabled(false);
    RunFrames(2);
    r.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate",
                                "R.OnDisable", "R.OnEnable", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneChangeDestroysTheOldSceneButKeepsDontDestroyOnLoadObjects) {
    Ref<GameObject> kept;
    Ref<GameObject> dropped;
    SceneManager::Register("First", [&](Scene&) {
        GameObject& k = GameObject::Create("kept");
        k.AddComponent<Recorder>(journal, "K");
        // Takes the object out of the fate of scene "First", so the later change leaves K without
        // OnDisable or OnDestroy.
        DontDestroyOnLoad(k);
        kept = &k;
        GameObject& d = GameObject::Create("dropped");
        d.AddComponent<Recorder>(journal, "D");
        dropped = &d;
    });
    SceneManager::Register(
        "Second", [&](Scene&) { GameObject::Create("new").AddComponent<Recorder>(journal, "N"); });
    SceneManager::LoadScene("First");
    RunFrames(1);
    journal.clear();

    // True means only that the request was accepted; the old scene stays active until the next
    // frame.
    EXPECT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");  // takes effect next frame
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    // The old scene is torn down before the new one wakes. K gets no second Start, and its updates
    // precede N's because it was created earlier and both have the same execution order.
    EXPECT_EQ(journal, (Journal{"D.OnDisable", "D.OnDestroy", "N.Awake", "N.OnEnable", "N.Start",
                                "K.Update", "N.Update", "K.LateUpdate", "N.LateUpdate"}));
}

TEST_F(LifecycleTest, LoadHooksHearTheOldSceneGoneAndTheNewOneBuiltBeforeItWakes) {
    SceneManager::Register("First", [this](Scene&) {
        GameObject::Create("old").AddComponent<Recorder>(journal, "O");
    });
    SceneManager::Register("Second", [this](Scene&) {
        GameObject::Create("new").AddComponent<Recorder>(journal, "N");
    });
    // The "unloaded" hook fires on every change, including the first load, and after the old
    // objects' OnDestroy. The "built" hook fires once the builder has made its objects but before
    // their Awake, so it can already count one root.
    SceneManager::AddLoadHooks({
        .unloaded = [this] { journal.push_back("unloaded"); },
        .built =
            [this](Scene& scene) {
                journal.push_back("built " + scene.name() + " with " +
                                  std::to_string(scene.rootCount()));
            },
    });
    SceneManager::LoadScene("First");
    RunFrames(1);
    SceneManager::LoadScene("Second");
    RunFrames(1);
    // Unloading without a successor runs the destroy callbacks and "unloaded", with no "built"
    // after it.
    SceneManager::UnloadAll();
    EXPECT_EQ(journal,
              (Journal{"unloaded", "built First with 1", "O.Awake", "O.OnEnable", "O.Start",
                       "O.Update", "O.LateUpdate", "O.OnDisable", "O.OnDestroy", "unloaded",
                       "built Second with 1", "N.Awake", "N.OnEnable", "N.Start", "N.Update",
                       "N.LateUpdate", "N.OnDisable", "N.OnDestroy", "unloaded"}));

    // Hooks a test added go with the reset.
    journal.clear();
    Runtime::ResetAll();
    // A hook that survived the reset would write "unloaded" or "built" during this load.
    LoadAndRun("Empty", [](Scene&) {});
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWithAnError) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Scenes can also be requested by index. Like the unknown name, a bad index returns false,
    // logs an error and leaves no load pending.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
}

TEST_F(LifecycleTest, DeferredDestroyKeepsChildrenCountedUntilTheFrameEnds) {
    LoadAndRun("Empty", [](Scene&) {});
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent);
    child.AddComponent<Recorder>(journal, "C");
    Ref<GameObject> childRef(&child);
    GameObject::Create("sibling", &parent);
    RunFrames(1);
    journal.clear();

    // Only marks the child for now. It remains among the parent's two children, its Ref stays
    // valid, and the mark already shows on its components too.
    Destroy(&child);
    EXPECT_EQ(parent.transform().childCount(), 2);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(child.IsDestroying());
    EXPECT_TRUE(child.GetComponent<Recorder>()->IsDestroying());
    RunFrames(1);
    EXPECT_EQ(parent.transform().childCount(), 1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    // It still got its last frame, then its destroy callbacks.
    EXPECT_EQ(journal, (Journal{"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, TimedDestroyWaitsForScaledTime) {
    LoadAndRun("Empty", [](Scene&) {});
    Ref<GameObject> ref(&GameObject::Create("brief"));
    // The delay of 0.5 lies between the two checks: 0.4 has passed at the first, about 0.6 at the
    // second.
    Destroy(ref.Get(), 0.5f);
    RunFor(0.4f);
    EXPECT_TRUE(ref);
    RunFor(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateEndsAtOnce) {
    LoadAndRun("Empty", [](Scene&) {});
    GameObject& go = GameObject::Create("now");
    auto& r = go.AddComponent<Recorder>(journal, "R");
    Ref<Recorder> ref(&r);
    // The destroy callbacks run inside this call, even though the recorder never reached Start.
    // The frame run afterwards must not add a late Start or Update, so the journal stays at four
    // entries.
    DestroyImmediate(&go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
    RunFrames(1);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    LoadAndRun("Empty", [](Scene&) {});
    GameObject& go = GameObject::Create("x");
    go.AddComponent<Recorder>(journal, "R");
    Destroy(go.GetComponent<Recorder>());
    RunFrames(1);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go.componentCount(), 1);  // the transform
    // An object cannot lose its transform: the request is refused with a logged error.
    DestroyImmediate(&go.transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform cannot be destroyed"));
}

// Makes one more of its kind from its Start while the budget lasts.
class Breeder : public Behaviour {
public:
    // Set by the creator after AddComponent returns. That is early enough because Start, the only
    // user, runs in a later start step and not inside AddComponent.
    Journal* journal = nullptr;
    int* budget = nullptr;
    void Start() override {
        journal->push_back("start in frame " + std::to_string(Time::frameCount()));
        // Still journals its start when the budget is used up, but breeds no further.
        if (*budget <= 0) return;
        --*budget;
        // Created in the middle of a start step. If that same step also picked up the newcomer,
        // the chain would run through the whole budget in one frame.
        auto& bred = GameObject::Create("bred").AddComponent<Breeder>();
        bred.journal = journal;
        bred.budget = budget;
    }
};

TEST_F(LifecycleTest, ABehaviourEnabledDuringAnotherOnesStartStartsInTheNextFrame) {
    int budget = 1000;  // ends an endless start step, so the fault fails instead of hanging
    auto& first = GameObject::Create("first").AddComponent<Breeder>();
    first.journal = &journal;
    first.budget = &budget;
    // Each frame starts just the one breeder made in the frame before, so three frames give three
    // entries and leave the budget at 997.
    RunFrames(3);
    EXPECT_EQ(journal, (Journal{"start in frame 1", "start in frame 2", "start in frame 3"}));
}

TEST_F(LifecycleTest, ApplicationQuitReachesEveryAwokenBehaviourOnce) {
    LoadAndRun("Empty", [](Scene&) {});
    GameObject::Create("a").AddComponent<Recorder>(journal, "A");
    journal.clear();
    Application::Quit();
    // The repeated call must not send the callback again, so the journal holds a single entry.
    Application::Quit();
    EXPECT_EQ(journal, (Journal{"A.OnApplicationQuit"}));
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
