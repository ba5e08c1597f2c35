/*
 * Tests how an Animator plays an AnimatorController: states, cross fades, parameters, layers,
 * time, copying, resetting, builder mistakes and animation events. A fixture builds the controller
 * with AnimatorControllerBuilder, hands it to Assets and attaches an animator to a new game
 * object. A test then drives the animator by calls, lets frames pass with RunFor or RunFrames, and
 * reads back the state info, the parameters or the messages in `log`. The event tests put a
 * Listener on the animator's own object, which records what it receives and can act from inside
 * the callback. Expected times follow from the state lengths given to the builder.
 */
#include "engine/animation/animator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

// Handles every event but "Ghost", noting each as "<name>@<time>", and may
// act on one through `react`.
class Listener : public Behaviour, public AnimationEventReceiver {
public:
    // Grows in step with `events` and `weights`, one entry per handled event, so one index reads
    // all three until a test clears just one of them.
    std::vector<std::string> heard;
    std::vector<AnimationEvent> events;  // texts valid during the call only
    std::vector<float> weights;
    std::function<void(Listener&, const AnimationEvent&)> react;

    bool OnAnimationEvent(const AnimationEvent& event) override {
        // Returning false says the event was not handled, which is what makes the animator warn
        // about "Ghost".
        if (event.functionName == "Ghost") return false;
        // to_string writes six decimals and the first four characters keep two of them: 0.25
        // becomes "0.250000" and then "0.25". This works for times below 10, and normalized event
        // times lie in 0..1.
        heard.push_back(std::string(event.functionName) + "@" +
                        std::to_string(event.time).substr(0, 4));
        events.push_back(event);
        weights.push_back(event.weight);
        // Comes after the recording because the reaction may destroy this listener; nothing but
        // the return follows it.
        if (react) react(*this, event);
        return true;
    }
};

// GoogleTest constructs the fixture anew for every test, so `hero` is rebuilt each time and no
// test plays a controller another one has used.
class AnimatorTest : public testing_support::EngineTest {
protected:
    // Build returns an owning pointer, which goes to Assets::Add; the test keeps a plain
    // reference. A chain that starts from a temporary builder can be passed here because its last
    // call returns a reference to that builder, which lives until the full expression ends.
    AnimatorController& Controller(AnimatorControllerBuilder& builder) {
        return *Assets::Add(builder.Build());
    }
    // Makes a new object on every call, so two animators in one test share the controller but not
    // their playing state.
    Animator& AnimatorFor(AnimatorController& controller) {
        return GameObject::Create("hero").AddComponent<Animator>(&controller);
    }
    // Tries the names of `hero`'s states in turn, since IsName answers only yes or no. A state of
    // another controller gives "?", so tests with their own controllers call IsName directly.
    static std::string CurrentName(const Animator& animator, int layer) {
        const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(layer);
        for (const char* name : {"Idle", "Walk", "Attack", "None", "Wave"})
            if (info.IsName(name)) return name;
        return "?";
    }

    // Speed's default of 0.5 lets a test tell a return to the default from a return to zero. The
    // base layer names no default state, so its first one, Idle, is used; UpperBody names None and
    // starts at weight 0. Walk lasts 2 s and Attack 0.5 s, so their normalized times differ from
    // seconds.
    AnimatorController& hero = Controller(AnimatorControllerBuilder("Hero")
                                              .Float("Speed", 0.5f)
                                              .Int("Combo")
                                              .Bool("Running")
                                              .Trigger("Jump")
                                              .Layer("Base Layer")
                                              .State("Idle", 1.0f, true)
                                              .State("Walk", 2.0f, true)
                                              .State("Attack", 0.5f)
                                              .Layer("UpperBody", 0.0f)
                                              .State("None")
                                              .State("Wave", 1.0f)
                                              .DefaultState("None"));
};

// Play takes effect within the call: the new state is read back before any frame has run.
TEST_F(AnimatorTest, LayersStartInTheirDefaultStatesAndPlayJumpsAtOnce) {
    Animator& animator = AnimatorFor(hero);
    EXPECT_EQ(CurrentName(animator, 0), "Idle");
    EXPECT_EQ(CurrentName(animator, 1), "None");

    animator.Play("Attack");
    EXPECT_EQ(CurrentName(animator, 0), "Attack");
    // Attack lasts 0.5 s, so 0.25 s is half of it; another 0.5 s brings the total to 0.75 / 0.5 =
    // 1.5.
    RunFor(0.25f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    RunFor(0.5f);  // a state that does not loop holds, its time growing on
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4);

    animator.Play("Attack");  // already playing: keeps its time
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4);
    // The hash is of the full path, layer name and state name joined by a dot. No frame runs
    // before the checks, so the offset comes back exactly and needs no tolerance.
    animator.Play(Animator::StringToHash("Base Layer.Walk"), 0, 0.25f);
    EXPECT_EQ(CurrentName(animator, 0), "Walk");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 2.0f);

    animator.Play("Wave");  // layer -1: the first layer that has it
    EXPECT_EQ(CurrentName(animator, 1), "Wave");
}

// Runs each fade to one frame before its end and then to one frame after it, checking which state
// is reported as current and how far the new one has played.
TEST_F(AnimatorTest, CrossFadesLastTheirDurationAndStartTheNewStateAtItsOffset) {
    struct Case {
        std::string what;
        std::function<void(Animator&)> fade;
        // The expected length of the fade in seconds, whichever unit the call used.
        float seconds;
        float start;  // normalized, in "Walk" (2 s long)
    };
    // CrossFade measures its duration in the state being left, so 0.5 of Idle's 1 s is 0.5 s, and
    // its offset in the new state. CrossFadeInFixedTime takes both in seconds: an offset of 0.5 s
    // into the 2 s Walk is 0.25.
    const std::vector<Case> cases{
        {"normalized: half of Idle's 1 s", [](Animator& a) { a.CrossFade("Walk", 0.5f, 0, 0.1f); },
         0.5f, 0.1f},
        {"normalized, offset unset", [](Animator& a) { a.CrossFade("Walk", 0.25f); }, 0.25f, 0.0f},
        {"fixed seconds", [](Animator& a) { a.CrossFadeInFixedTime("Walk", 0.25f, 0, 0.5f); },
         0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator& animator = AnimatorFor(hero);
        RunFrames(1);
        c.fade(animator);
        EXPECT_TRUE(animator.IsInTransition(0));
        EXPECT_EQ(CurrentName(animator, 0), "Idle");  // the state faded from, until the fade ends
        RunFor(c.seconds - step);
        EXPECT_TRUE(animator.IsInTransition(0));
        // Two steps carry the fade clearly past its end, so the result does not hang on how the
        // last frame rounds. The first case then expects 0.1 + (0.5 + step) / 2.
        RunFor(2 * step);
        EXPECT_FALSE(animator.IsInTransition(0));
        EXPECT_EQ(CurrentName(animator, 0), "Walk");
        // Walk ran through the fade and a frame after it.
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime,
                    c.start + (c.seconds + step) / 2, 1e-4);
        // The frame after Destroy lets the removal finish before the next case makes its own hero.
        Destroy(&animator.gameObject());
        RunFrames(1);
    }
}

// Without an offset, a fade to the state playing, or to the one already being faded to, is
// ignored. An explicit offset, even 0, asks for a fresh start.
TEST_F(AnimatorTest, FadingToTheStateAlreadyPlayingDoesNothingUnlessAnOffsetIsGiven) {
    Animator& animator = AnimatorFor(hero);
    RunFor(0.5f);
    animator.CrossFadeInFixedTime("Idle", 0.2f);
    EXPECT_FALSE(animator.IsInTransition(0));
    animator.CrossFadeInFixedTime("Walk", 0.2f);
    animator.CrossFadeInFixedTime("Walk", 0.2f);  // already fading to it
    // Two runs of 0.1 s cover the 0.2 s fade, so it is seen running halfway and finished at the
    // end.
    RunFor(0.1f);
    EXPECT_TRUE(animator.IsInTransition(0));
    RunFor(0.1f);
    EXPECT_FALSE(animator.IsInTransition(0));

    animator.CrossFade("Walk", 0.1f, 0, 0.0f);  // into itself, from the start
    EXPECT_TRUE(animator.IsInTransition(0));
    // Replaces the fade of Walk into itself, which is still running, without a frame in between.
    animator.CrossFade("Attack", 0.0f);  // no duration: at once
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(CurrentName(animator, 0), "Attack");
}

// Values are set by name and read by hash, or the other way round, to show that both reach the
// same parameter.
TEST_F(AnimatorTest, ParametersAreSetAndReadByNameOrHashFromTheirDefaults) {
    Animator& animator = AnimatorFor(hero);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
    animator.SetFloat("Speed", 2.0f);
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 2.0f);
    animator.SetInteger(Animator::StringToHash("Combo"), 3);
    EXPECT_EQ(animator.GetInteger("Combo"), 3);
    animator.SetBool("Running", true);
    EXPECT_TRUE(animator.GetBool("Running"));
    animator.SetTrigger("Jump");
    RunFrames(3);  // nothing consumes a trigger
    EXPECT_TRUE(animator.GetBool("Jump"));
    animator.ResetTrigger(Animator::StringToHash("Jump"));
    EXPECT_FALSE(animator.GetBool("Jump"));

    // The list keeps the order in which the builder declared the parameters.
    std::vector<std::string> listed;
    for (const auto& p : animator.parameters())
        listed.push_back(p.name + ":" + std::string(ToString(p.type)));
    EXPECT_EQ(listed, (std::vector<std::string>{"Speed:Float", "Combo:Int", "Running:Bool",
                                                "Jump:Trigger"}));
    // A name or hash that failed to resolve above would have left a warning here.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Warnings are counted by parameter, not by call: "Sped" is used three times and gives one
// message, and SetTrigger on "Running" adds none to the one its SetFloat caused. Reading an
// unknown float gives 0.
TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    Animator& animator = AnimatorFor(hero);
    animator.SetFloat("Sped", 1.0f);
    animator.SetFloat("Sped", 2.0f);
    EXPECT_EQ(animator.GetFloat("Sped"), 0.0f);
    // Given just a hash, the message can show only the number, since a hash cannot be turned back
    // into a name.
    animator.SetBool(12345, true);
    animator.SetFloat("Running", 1.0f);
    EXPECT_FALSE(animator.GetBool("Running"));
    animator.SetTrigger("Running");
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Animator has no parameter \"Sped\"",
                  "Animator has no parameter with hash 12345",
                  "Animator parameter \"Running\" is a Bool, not a Float",
              }));
}

TEST_F(AnimatorTest, LayersAreFoundByNameAndCarryClampedWeights) {
    Animator& animator = AnimatorFor(hero);
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.GetLayerIndex("UpperBody"), 1);
    EXPECT_EQ(animator.GetLayerIndex("Legs"), -1);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    // A weight above 1 is cut to 1.
    animator.SetLayerWeight(1, 3.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(animator.HasState(0, "Walk"));
    EXPECT_TRUE(animator.HasState(0, Animator::StringToHash("Base Layer.Walk")));
    EXPECT_FALSE(animator.HasState(1, "Walk"));

    // With a layer given, the search stays in that layer, though layer 0 does have Walk; without
    // one, all layers are searched. Either miss logs a warning, and layer 1 stays in None.
    animator.Play("Walk", 1);
    animator.Play("Run");
    EXPECT_EQ(CurrentName(animator, 1), "None");
    EXPECT_EQ(log.Messages(LogLevel::Warning), (std::vector<std::string>{
                                                   "Animator has no state \"Walk\" in layer 1",
                                                   "Animator has no state \"Run\" in any layer",
                                               }));
}

// Both animators play Idle, which lasts 1 s, so normalized time equals the seconds played. The
// scaled one gets 0.25 s at speed 2, which is 0.5, and then stands still; the unscaled one gets
// 0.25 s twice.
TEST_F(AnimatorTest, TimeFollowsScaledFrameTimeTimesSpeedUnlessUnscaled) {
    Animator& scaled = AnimatorFor(hero);
    Animator& unscaled = AnimatorFor(hero);
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    scaled.speed = 2.0f;
    RunFor(0.25f);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    Time::SetTimeScale(0);
    // Frames still run at time scale 0, which is what moves the unscaled animator on.
    RunFor(0.25f);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
}

// The original is moved off its defaults first, so a value wrongly carried over or left behind
// would show. Controller, speed and update mode are copied; the state, its time, the parameters
// and the layer weights start afresh.
TEST_F(AnimatorTest, ACopyPlaysTheSameControllerFromItsDefaults) {
    Animator& original = AnimatorFor(hero);
    original.speed = 1.5f;
    original.updateMode = AnimatorUpdateMode::UnscaledTime;
    original.Play("Attack");
    original.SetBool("Running", true);
    original.SetLayerWeight(1, 1.0f);
    RunFor(0.1f);

    Animator& copy = Instantiate(original);
    EXPECT_EQ(copy.runtimeAnimatorController(), &hero);
    EXPECT_EQ(copy.speed, 1.5f);
    EXPECT_EQ(copy.updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(CurrentName(copy, 0), "Idle");
    EXPECT_EQ(copy.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(copy.GetBool("Running"));
    EXPECT_EQ(copy.GetLayerWeight(1), 0.0f);
    // Making the copy must not reset the original.
    EXPECT_EQ(CurrentName(original, 0), "Attack");
    EXPECT_TRUE(original.GetBool("Running"));
}

TEST_F(AnimatorTest, DisablingPutsTheAnimatorBackToItsDefaults) {
    Animator& animator = AnimatorFor(hero);
    animator.CrossFade("Walk", 0.5f);
    animator.SetFloat("Speed", 4.0f);
    RunFor(0.1f);
    // The fade lasts 0.5 s and is caught after 0.1 s. No frame passes between switching off and
    // on, so the reset comes from the switching itself and the time reads exactly 0.
    animator.gameObject().SetActive(false);
    animator.gameObject().SetActive(true);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(CurrentName(animator, 0), "Idle");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
}

TEST_F(AnimatorTest, ASwappedControllerIsPlayedFromItsDefaults) {
    AnimatorController& other =
        Controller(AnimatorControllerBuilder("Other").Int("Lives", 3).State("Float"));
    Animator& animator = AnimatorFor(hero);
    animator.Play("Attack");
    // Attack is dropped with the old controller, and the new one's default state and its Lives of
    // 3 are in place before any frame runs.
    animator.SetRuntimeAnimatorController(&other);
    EXPECT_EQ(animator.layerCount(), 1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Float"));
    EXPECT_EQ(animator.GetInteger("Lives"), 3);
    // Without a controller there are no layers, and the two calls that follow are ignored with a
    // single warning between them.
    animator.SetRuntimeAnimatorController(nullptr);
    EXPECT_EQ(animator.layerCount(), 0);
    animator.SetBool("Running", true);
    animator.Play("Idle");
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Animator has no controller"});
}

// The errors appear in the order of the builder calls, and the builder carries on after each one
// with whatever it can keep.
TEST_F(AnimatorTest, BuilderMistakesAreLoggedAndTheRestIsKept) {
    AnimatorControllerBuilder builder("Broken");
    // No Layer call comes first, so the states go into a layer that the builder names "Base
    // Layer".
    builder.Event(0.5f, "Early")
        .Bool("Flag")
        .Float("Flag")
        .State("Idle", 0.0f)
        .State("Idle")
        .State("Walk")
        .Event(1.5f, "Late")
        .DefaultState("Nowhere");
    const std::unique_ptr<AnimatorController> built = builder.Build();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Animator controller \"Broken\": event \"Early\" has no state to belong to",
                  "Animator controller \"Broken\": parameter \"Flag\" is declared twice; keeping "
                  "the first",
                  "Animator controller \"Broken\": state \"Idle\" has length 0; it must be above "
                  "0, so it gets 1 s",
                  "Animator controller \"Broken\": state \"Idle\" is declared twice in layer "
                  "\"Base Layer\"; "
                  "keeping the first",
                  "Animator controller \"Broken\": event \"Late\" of state \"Walk\" is at 1.5; it "
                  "must lie in 0..1",
                  "Animator controller \"Broken\": default state \"Nowhere\" is not a state of "
                  "layer \"Base Layer\"",
              }));
    // ASSERT is used where an index follows: a wrong size ends the test before it reads past the
    // end.
    ASSERT_EQ(built->layers().size(), 1u);
    const AnimatorControllerLayer& layer = built->layers()[0];
    ASSERT_EQ(layer.states.size(), 2u);
    // The Idle that was kept is the first, with its length of 0 replaced by 1 s. The unknown
    // default state falls back to index 0, and Walk's event stays, moved from 1.5 to 1.0.
    EXPECT_EQ(layer.states[0].length, 1.0f);
    EXPECT_EQ(layer.defaultState, 0);
    ASSERT_EQ(layer.states[1].events.size(), 1u);
    EXPECT_EQ(layer.states[1].events[0].time, 1.0f);
    ASSERT_EQ(built->parameters().size(), 1u);
    EXPECT_EQ(built->parameters()[0].type, AnimatorControllerParameterType::Bool);
}

// Members are initialised in declaration order, and the animator needs both `fish` and `swimmer`
// to exist. The listener sits on the same object as the animator, where its events are delivered.
class AnimatorEventTest : public AnimatorTest {
protected:
    // Event times are normalized. Swim and Dive last 1 s, so theirs are seconds as well; Haunt's
    // event at 0.5 comes 0.25 s into its 0.5 s loop.
    AnimatorController& swimmer =
        Controller(AnimatorControllerBuilder("Swimmer")
                       .State("Swim", 1.0f, true)
                       .Event({.time = 0.25f, .functionName = "Kick", .intParameter = 7})
                       .Event({.time = 0.75f,
                               .functionName = "Splash",
                               .floatParameter = 0.5f,
                               .stringParameter = "big"})
                       .State("Dive", 1.0f)
                       .Event(0.0f, "Plunge")
                       .Event(1.0f, "Surface")
                       .State("Haunt", 0.5f, true)
                       .Event(0.5f, "Ghost"));
    GameObject& fish = GameObject::Create("fish");
    Listener& listener = fish.AddComponent<Listener>();
    Animator& animator = fish.AddComponent<Animator>(&swimmer);
};

TEST_F(AnimatorEventTest, EventsFireAsNormalizedTimePassesThemOncePerLoop) {
    RunFor(0.3f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Kick@0.25"}));
    EXPECT_EQ(listener.events[0].intParameter, 7);
    // Brings Swim to 1.3, past Splash at 0.75 and past Kick again at 1.25. The second Kick is
    // reported with its authored time, 0.25.
    RunFor(1.0f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Kick@0.25", "Splash@0.75", "Kick@0.25"}));
    EXPECT_EQ(listener.events[1].floatParameter, 0.5f);
    EXPECT_EQ(listener.events[1].stateNameHash, Animator::StringToHash("Swim"));

    // Empties `heard` alone; `events` and `weights` keep their entries, so indices no longer match
    // from here on.
    listener.heard.clear();
    // Plunge lies exactly at the starting point, so an event at the start of a state counts as
    // passed.
    animator.Play("Dive", 0, 0.0f);
    RunFor(3.0f);  // holds after 1, and fires nothing more
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Plunge@0.00", "Surface@1.00"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorEventTest, DuringACrossFadeBothStatesFireWithTheirWeights) {
    RunFor(0.2f);
    animator.CrossFadeInFixedTime("Dive", 0.2f);
    RunFor(0.1f);  // Dive starts at once; Swim passes 0.25 a few frames later
    ASSERT_EQ(listener.heard, (std::vector<std::string>{"Plunge@0.00", "Kick@0.25"}));
    // After its first frame Dive holds step / 0.2 of the weight. Swim reaches Kick about 0.05 s
    // into the fade, with roughly 1 - 0.05 / 0.2 = 0.75 left; the exact frame depends on `step`,
    // so that weight is only bounded.
    EXPECT_NEAR(listener.weights[0], step / 0.2f, 1e-4);
    EXPECT_GT(listener.weights[1], 0.5f);
    EXPECT_LT(listener.weights[1], 1.0f);
}

// Haunt loops every 0.5 s, so 2 s pass its event about four times. The listener refuses it each
// time, yet one warning is expected.
TEST_F(AnimatorEventTest, AnEventNoComponentHandlesIsWarnedAboutOnce) {
    animator.Play("Haunt");
    RunFor(2.0f);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "Animation event \"Ghost\" of state \"Haunt\" has no handler on its object"});
    // The entry's context is the game object's name, which tells whose handler is missing.
    EXPECT_EQ(log.Entries().back().context, "fish");
}

TEST_F(AnimatorEventTest, AHandlerThatJumpsOrDestroysTheAnimatorEndsThatFramesEvents) {
    listener.react = [](Listener& self, const AnimationEvent& event) {
        // Entering Dive at 0.5 skips Plunge at 0 and leaves Surface at 1 still ahead.
        if (event.functionName == "Kick") self.GetComponent<Animator>()->Play("Dive", 0, 0.5f);
        if (event.functionName == "Surface") DestroyImmediate(&self.gameObject());
    };
    step = 1.0f / 3;  // one frame passes Kick, then Splash would follow
    RunFrames(1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Kick@0.25"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Dive"));
    // From 0.5, frames of 1/3 s bring Dive to about 0.83 and then 1.17, so Surface fires in the
    // second one.
    RunFrames(2);  // Dive passes 1: the handler ends the object
    // `listener` and `animator` now refer to destroyed components, so the test searches for
    // animators instead of using them.
    EXPECT_TRUE(FindObjectsOfType<Animator>().empty());
}

}  // namespace
}  // namespace engine
