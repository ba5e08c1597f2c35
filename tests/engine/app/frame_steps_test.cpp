/*
 * Checks where registered frame callbacks run relative to component callbacks, routines and
 * deferred destruction, and how registrations are replaced, reset and tied to an object's
 * lifetime. Steps, components and routines append strings to one journal owned by the fixture, so
 * comparing a single vector checks the whole interleaving. Tests register their steps, run whole
 * frames and then compare the journal or a counter.
 */
#include "engine/app/frame_steps.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/app/runtime.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/engine_test.hpp"
#include "support/recorder.hpp"

namespace engine {
namespace {

using testing_support::Journal;

// Stands for a facility wired in by a static initialiser, as physics or input
// would be: it must survive every test reset.
int builtInDraws = 0;
// Registered during static initialisation rather than inside a test, which is the difference the
// reset test depends on. A test that registers its own Drawing step displaces this one until the
// next reset.
const FrameStepRegistration kBuiltInDrawing(FrameStep::Drawing, [] { ++builtInDraws; });

class FrameStepsTest : public testing_support::EngineTest {
protected:
    // The callback owns its copy of the entry but reaches the journal through the fixture pointer,
    // so it must not run after the fixture is gone.
    void Record(FrameStep place, std::string entry) {
        FrameSteps::Register(place, [this, entry = std::move(entry)] { journal.push_back(entry); });
    }

    Journal journal;
};

// Awaits before it notes anything, so the frame that starts it adds no entry. The first one comes
// a frame later, between Update and LateUpdate.
Routine EveryNextFrame(Journal* journal) {
    while (true) {
        co_await NextFrame();
        journal->push_back("routine.NextFrame");
    }
}

// Started from Start, this still resumes at the end of that same frame, after drawing, so even the
// first frame has its entry.
Routine EveryEndOfFrame(Journal* journal) {
    while (true) {
        co_await WaitForEndOfFrame();
        journal->push_back("routine.EndOfFrame");
    }
}

// Notes each callback it receives. Every note goes through the journal pointer, which the scene
// builder assigns only after AddComponent, so the component depends on Awake being held back until
// then.
class Stepper : public Behaviour {
public:
    Journal* journal = nullptr;
    Ref<GameObject> doomed;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        StartRoutine(EveryNextFrame(journal));
        StartRoutine(EveryEndOfFrame(journal));
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Destroy only asks for the destruction: the object's OnDestroy is expected later in the
        // frame, after the camera step. By the next frame the reference yields null, so nothing is
        // requested twice.
        if (GameObject* object = doomed.Get()) Destroy(object);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }

private:
    void Note(const char* callback) { journal->push_back(std::string("stepper.") + callback); }
};

// Leaves a single entry, which marks the point in the frame where a requested destruction is
// carried out.
class Doomed : public Behaviour {
public:
    Journal* journal = nullptr;
    void OnDestroy() override { journal->push_back("doomed.OnDestroy"); }
};

TEST_F(FrameStepsTest, FrameRunsEveryStepInTheWrittenOrder) {
    Record(FrameStep::InputSampling, "input");
    Record(FrameStep::Physics, "physics");
    Record(FrameStep::CameraPlacement, "camera");
    Record(FrameStep::Drawing, "draw");
    SceneManager::Register("Pond", [this](Scene&) {
        journal.push_back("scene.Pond");
        GameObject& doomed = GameObject::Create("doomed");
        doomed.AddComponent<Doomed>().journal = &journal;
        auto& stepper = GameObject::Create("stepper").AddComponent<Stepper>();
        stepper.journal = &journal;
        stepper.doomed = doomed;
    });
    SceneManager::LoadScene("Pond");
    step = 2 * Time::kFixedDeltaTime;  // two fixed steps a frame, none left over

    RunFrames(1);
    // The marker sits in the journal itself, so an entry that slips from one frame into the other
    // fails the comparison.
    journal.push_back("-- next frame --");
    RunFrames(1);

    // Two frames are compared because the first is special. Its fixed steps come before Start, so
    // physics runs twice with no FixedUpdate; in the second frame a FixedUpdate precedes each
    // physics step.
    EXPECT_EQ(journal, (Journal{
                           "scene.Pond",
                           "stepper.Awake",
                           "stepper.OnEnable",
                           "input",
                           "physics",  // not started yet: no fixed update
                           "physics",
                           "stepper.Start",
                           "stepper.Update",
                           "stepper.LateUpdate",
                           "camera",
                           "doomed.OnDestroy",
                           "stepper.OnGUI",
                           "draw",
                           "routine.EndOfFrame",
                           "-- next frame --",
                           "input",
                           "stepper.FixedUpdate",
                           "physics",
                           "stepper.FixedUpdate",
                           "physics",
                           "stepper.Update",
                           "routine.NextFrame",
                           "stepper.LateUpdate",
                           "camera",
                           "stepper.OnGUI",
                           "draw",
                           "routine.EndOfFrame",
                       }));
}

// A place holds one callback: registering again replaces the earlier one instead of adding to it.
TEST_F(FrameStepsTest, RegisteringAgainReplacesTheStepEvenFromInsideIt) {
    Record(FrameStep::CameraPlacement, "first");
    Record(FrameStep::CameraPlacement, "second");
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"second"}));

    // The running callback replaces itself and then goes on using what it
    // captured, which must still be alive until it returns.
    const std::string captured = "replaced itself";
    FrameSteps::Register(FrameStep::CameraPlacement, [this, captured] {
        Record(FrameStep::CameraPlacement, "third");
        journal.push_back(captured);
    });
    journal.clear();
    // The first of these frames runs the old callback to its end, and the replacement is first
    // called in the second, so "third" appears once.
    RunFrames(2);
    EXPECT_EQ(journal, (Journal{"replaced itself", "third"}));

    // Registering null empties the place, and frames then pass over it.
    FrameSteps::Register(FrameStep::CameraPlacement, nullptr);
    journal.clear();
    RunFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FrameStepsTest, ResetClearsRegistrationsButKeepsThoseOfStaticInitialisers) {
    Record(FrameStep::InputSampling, "input");
    Record(FrameStep::Drawing, "draw");
    // Earlier tests in the same process may already have drawn through the static registration, so
    // the count starts from zero here.
    builtInDraws = 0;
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"input", "draw"}));
    // The test's own Drawing step has taken the place of the built-in one, which therefore does
    // not run.
    EXPECT_EQ(builtInDraws, 0);

    Runtime::ResetAll();
    Application::SetPlaying(true);
    journal.clear();
    RunFrames(2);
    EXPECT_TRUE(journal.empty());
    // The reset does more than drop the test's steps: it puts the displaced built-in back, giving
    // one draw for each of the two frames.
    EXPECT_EQ(builtInDraws, 2);
}

// A camera rig that places itself from the frame step and is destroyed at once
// by its own placement.
class SelfDestroyingRig : public Behaviour {
public:
    // Points at a counter in the test, because the component is gone by the time the count is
    // read.
    int* placements = nullptr;
    void Awake() override {
        // The lambda captures a raw this, so the binding is what keeps later frames from calling
        // into a destroyed component. Awake does not read placements, which is assigned after
        // AddComponent.
        FrameSteps::Register(FrameStep::CameraPlacement, BindToOwner(*this, [this] {
                                 ++*placements;
                                 // Must stay last: it destroys the component whose members the
                                 // lambda reaches through this.
                                 DestroyImmediate(&gameObject());
                             }));
    }
};

// The first frame counts one placement and destroys the rig; the other two find the owner gone and
// leave the count at 1.
TEST_F(FrameStepsTest, StepBoundToAnObjectDoesNothingOnceItIsDestroyed) {
    int placements = 0;
    GameObject& rig = GameObject::Create("rig");
    rig.AddComponent<SelfDestroyingRig>().placements = &placements;
    RunFrames(3);
    EXPECT_EQ(placements, 1);
}

}  // namespace
}  // namespace engine
