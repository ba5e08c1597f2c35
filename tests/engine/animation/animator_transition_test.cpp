/*
 * Tests the transitions an animator takes by itself: conditions on parameters, triggers, exit
 * times, priority, fading and the builder's handling of mistakes. A test describes states and
 * transitions with AnimatorControllerBuilder, and the fixture builds the controller, keeps it and
 * attaches an animator playing it. Parameters are then set and frames run one by one, since
 * transitions are tested when the animator updates. The builder depends on call order: Transition
 * belongs to the state before it, and When, ExitTime, Duration and Offset to the transition before
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using enum AnimatorConditionMode;

// Frames of an eighth of a second, so that times add up exactly.
class AnimatorTransitionTest : public testing_support::EngineTest {
protected:
    // An eighth is a power of two and has an exact binary value, which is why times below can be
    // compared with EXPECT_EQ.
    AnimatorTransitionTest() { step = 0.125f; }

    // The animator gets a plain pointer, so the controller is stored in `controllers` first and
    // stays alive while the object plays it.
    Animator& Play(AnimatorControllerBuilder& builder) {
        controllers.push_back(builder.Build());
        return GameObject::Create("hero").AddComponent<Animator>(controllers.back().get());
    }
    // Looks at layer 0 only. During a fade it reports the state faded from, so tests pair it with
    // IsInTransition.
    static bool In(const Animator& animator, const char* state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    // Growing the vector moves the owning pointers, not the controllers, so pointers held by
    // earlier animators stay valid.
    std::vector<std::unique_ptr<AnimatorController>> controllers;
};

// Builds a fresh controller per case with one transition from Idle to Go, sets parameters and runs
// a single frame. That is enough because the transition has neither an exit time nor a duration.
TEST_F(AnimatorTransitionTest, ATransitionIsTakenWhenEveryConditionHolds) {
    struct Condition {
        const char* parameter;
        AnimatorConditionMode mode;
        // Compared by Greater, Less, Equals and NotEqual; the If and IfNot cases pass 0, as a bool
        // or trigger has nothing to compare.
        float threshold;
    };
    struct Case {
        std::string what;
        std::vector<Condition> conditions;
        std::function<void(Animator&)> set;
        bool taken;
    };
    const auto none = [](Animator&) {};
    // Greater and Less are strict, so a float of exactly 0.5 passes neither test against 0.5.
    // Several conditions are joined by "and": with B set but F still at its default, the
    // transition is not taken.
    const std::vector<Case> cases{
        {"If, bool set", {{"B", If, 0}}, [](Animator& a) { a.SetBool("B", true); }, true},
        {"If, bool clear", {{"B", If, 0}}, none, false},
        {"IfNot, bool clear", {{"B", IfNot, 0}}, none, true},
        {"IfNot, bool set", {{"B", IfNot, 0}}, [](Animator& a) { a.SetBool("B", true); }, false},
        {"If, trigger set", {{"T", If, 0}}, [](Animator& a) { a.SetTrigger("T"); }, true},
        {"If, trigger clear", {{"T", If, 0}}, none, false},
        {"Greater, float above",
         {{"F", Greater, 0.5f}},
         [](Animator& a) { a.SetFloat("F", 0.6f); },
         true},
        {"Greater, float equal",
         {{"F", Greater, 0.5f}},
         [](Animator& a) { a.SetFloat("F", 0.5f); },
         false},
        {"Less, float below",
         {{"F", Less, 0.5f}},
         [](Animator& a) { a.SetFloat("F", 0.4f); },
         true},
        {"Less, float equal",
         {{"F", Less, 0.5f}},
         [](Animator& a) { a.SetFloat("F", 0.5f); },
         false},
        {"Greater, int above",
         {{"I", Greater, 2}},
         [](Animator& a) { a.SetInteger("I", 3); },
         true},
        {"Greater, int equal",
         {{"I", Greater, 2}},
         [](Animator& a) { a.SetInteger("I", 2); },
         false},
        {"Less, int below", {{"I", Less, 2}}, [](Animator& a) { a.SetInteger("I", 1); }, true},
        {"Equals, int equal", {{"I", Equals, 2}}, [](Animator& a) { a.SetInteger("I", 2); }, true},
        {"Equals, int other", {{"I", Equals, 2}}, [](Animator& a) { a.SetInteger("I", 3); }, false},
        {"NotEqual, int other",
         {{"I", NotEqual, 2}},
         [](Animator& a) { a.SetInteger("I", 3); },
         true},
        {"NotEqual, int equal",
         {{"I", NotEqual, 2}},
         [](Animator& a) { a.SetInteger("I", 2); },
         false},
        {"two conditions, one holds",
         {{"B", If, 0}, {"F", Greater, 0.5f}},
         [](Animator& a) { a.SetBool("B", true); },
         false},
        {"two conditions, both hold",
         {{"B", If, 0}, {"F", Greater, 0.5f}},
         [](Animator& a) {
             a.SetBool("B", true);
             a.SetFloat("F", 1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder builder("Gate");
        // All four parameters are declared in every case, so a condition can name any of them. Go
        // is named as the destination before it is declared, which works because destinations are
        // looked up later.
        builder.Float("F").Int("I").Bool("B").Trigger("T").State("Idle", 1, true).Transition("Go");
        // Has to come before the next State call, while the transition to Go is still the latest
        // one.
        for (const Condition& condition : c.conditions)
            builder.When(condition.parameter, condition.mode, condition.threshold);
        builder.State("Go");
        Animator& animator = Play(builder);
        c.set(animator);
        RunFrames(1);
        EXPECT_EQ(In(animator, "Go"), c.taken);
        // A condition the builder rejects would drop the transition, and the cases that expect no
        // transition would then pass for the wrong reason.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Removes the animator at once, so the next case runs with its own alone.
        DestroyImmediate(&animator.gameObject());
    }
}

// The leap needs both Jump and Grounded. A trigger must survive updates in which its transition
// fails, and must be cleared by the update that takes it.
TEST_F(AnimatorTransitionTest, ATriggerIsConsumedOnlyByTheTransitionTakenAndOnlyOnce) {
    AnimatorControllerBuilder builder("Jumper");
    builder.Trigger("Jump")
        .Bool("Grounded")
        .State("Idle", 1, true)
        .Transition("Leap")
        .When("Jump", If)
        .When("Grounded", If)
        .State("Leap", 0.5f)
        .Transition("Idle")
        .ExitTime(1);
    Animator& animator = Play(builder);
    animator.SetTrigger("Jump");
    RunFrames(3);  // airborne: the transition is not taken, so the trigger waits
    EXPECT_TRUE(In(animator, "Idle"));
    EXPECT_TRUE(animator.GetBool("Jump"));

    animator.SetBool("Grounded", true);
    int leaps = 0;
    bool wasLeaping = false;
    // 24 frames are 3 s, while Leap lasts 0.5 s, or 4 frames. Grounded stays true, so a trigger
    // left set would send Idle into further leaps within that time.
    for (int frame = 0; frame < 24; ++frame) {
        RunFrames(1);
        const bool leaping = In(animator, "Leap");
        // Counts entries into Leap, not frames spent in it.
        if (leaping && !wasLeaping) ++leaps;
        wasLeaping = leaping;
        // The first frame after landing takes the transition, and the trigger must be cleared in
        // that same update.
        if (frame == 0) {
            EXPECT_FALSE(animator.GetBool("Jump"));
        }
    }
    EXPECT_EQ(leaps, 1);
    EXPECT_TRUE(In(animator, "Idle"));
}

// The state lasts 1 s, so normalized time equals seconds since the start. Each case runs frame by
// frame and notes the time at which Next is first seen.
TEST_F(AnimatorTransitionTest, AnExitTimeIsWaitedForAndInALoopOnlyPassedOncePerCycle) {
    struct Case {
        std::string what;
        bool loop;
        float exitTime;
        // When the condition starts to hold; a negative time: from the start.
        float conditionFrom;
        // Seconds from the start of the case to the frame in which Next is current.
        float leftAt;
    };
    // With exit time 0.5 and the condition from 0.75, a loop has missed its point and leaves at
    // 1.5, the same point one cycle later. A state that does not loop leaves at 0.875, the first
    // frame that sees the condition. An exit time of 1.25 in a loop means the second cycle, not
    // 0.25 of the first.
    const std::vector<Case> cases{
        {"plays out, then goes", false, 1, -1, 1.0f},
        {"a loop goes at its exit point", true, 0.5f, -1, 0.5f},
        {"a loop passed its exit point waits for the next cycle", true, 0.5f, 0.75f, 1.5f},
        {"a held state goes once the condition holds", false, 0.5f, 0.75f, 0.875f},
        {"a loop with a later exit time waits for it", true, 1.25f, -1, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder builder("Exit");
        builder.Bool("Go")
            .State("Once", 1, c.loop)
            .Transition("Next")
            .ExitTime(c.exitTime)
            .When("Go", If)
            .State("Next", 1, true);
        Animator& animator = Play(builder);
        // The clock runs on from case to case, so times are taken relative to this.
        const float start = Time::time();
        if (c.conditionFrom < 0) animator.SetBool("Go", true);
        float leftAt = -1;
        // The 4 s limit ends the loop if the transition never comes; leftAt then stays -1 and the
        // comparison below fails.
        while (leftAt < 0 && Time::time() - start < 4) {
            RunFrames(1);
            const float now = Time::time() - start;
            if (In(animator, "Next")) leftAt = now;
            // Set after the frame has run, so the next frame is the first to test it: from 0.75 it
            // counts at 0.875.
            if (now >= c.conditionFrom) animator.SetBool("Go", true);
        }
        EXPECT_EQ(leftAt, c.leftAt);
        DestroyImmediate(&animator.gameObject());
    }
}

TEST_F(AnimatorTransitionTest, AnyStateComesFirstThenTheAuthoredOrderOneTransitionAnUpdate) {
    AnimatorControllerBuilder builder("Order");
    // Idle has two transitions with the same condition, so only their order decides between them.
    // AnyState comes last here, yet its transition is tested first.
    builder.Bool("A")
        .Bool("Alarm")
        .State("Idle", 1, true)
        .Transition("First")
        .When("A", If)
        .Transition("Second")
        .When("A", If)
        .State("First", 1, true)
        .Transition("Third")  // no condition: at the next update
        .State("Second", 1, true)
        .State("Third", 1, true)
        .State("Panic", 1, true)
        .AnyState()
        .Transition("Panic")
        .When("Alarm", If);
    Animator& animator = Play(builder);
    animator.SetBool("A", true);
    // First has an unconditional way on to Third, but an update takes one transition at most, so
    // the animator rests in First for a frame.
    RunFrames(1);
    EXPECT_TRUE(In(animator, "First"));
    RunFrames(1);
    EXPECT_TRUE(In(animator, "Third"));

    // Bool A is still set, so Idle's own transition to First competes with the one to Panic.
    animator.Play("Idle", 0, 0.0f);
    animator.SetBool("Alarm", true);  // both Idle's and the any-state transition hold
    RunFrames(1);
    EXPECT_TRUE(In(animator, "Panic"));
    RunFrames(3);  // leads to the state playing: not taken again, so Panic runs on
    EXPECT_TRUE(In(animator, "Panic"));
    // Panic was entered at 0, so three frames make 0.375. Taking the transition again would have
    // put the time back to 0.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 3 * step);

    // Nothing is tested while a fade runs; the fade's end is tested at once.
    animator.SetBool("Alarm", false);
    // The fade takes two frames of 0.125 s. Alarm is set right after it starts, so it holds
    // throughout but may not act before the end.
    animator.CrossFadeInFixedTime("Second", 0.25f);
    animator.SetBool("Alarm", true);
    RunFrames(1);
    EXPECT_TRUE(animator.IsInTransition(0));
    RunFrames(1);
    EXPECT_FALSE(animator.IsInTransition(0));
    // Panic is also the state faded from, so this means something only together with the check
    // above: the fade is over, and Second was left in the same update.
    EXPECT_TRUE(In(animator, "Panic"));
}

TEST_F(AnimatorTransitionTest, ATransitionCrossFadesForItsDurationIntoItsOffset) {
    struct Case {
        std::string what;
        // Called while the transition to Walk is the latest one, so Duration and Offset apply to
        // it.
        std::function<void(AnimatorControllerBuilder&)> shape;
        float seconds;
        float start;  // normalized, in Walk (2 s long)
    };
    // Duration counts in seconds unless its second argument is false, when it is a fraction of the
    // state being left: 0.5 of Idle's 1 s is 0.5 s.
    const std::vector<Case> cases{
        {"fixed seconds", [](AnimatorControllerBuilder& b) { b.Duration(0.25f); }, 0.25f, 0},
        {"a fraction of Idle's 1 s", [](AnimatorControllerBuilder& b) { b.Duration(0.5f, false); },
         0.5f, 0},
        {"with an offset", [](AnimatorControllerBuilder& b) { b.Duration(0.25f).Offset(0.25f); },
         0.25f, 0.25f},
        {"no duration: a jump", [](AnimatorControllerBuilder&) {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder builder("Fade");
        builder.Bool("Moving").State("Idle", 1, true).Transition("Walk").When("Moving", If);
        c.shape(builder);
        builder.State("Walk", 2, true);
        Animator& animator = Play(builder);
        animator.SetBool("Moving", true);
        // This frame takes the transition but adds no time to the fade. A 0.25 s fade then needs
        // two more frames, and Walk ends at 0.25 / 2 = 0.125, or at 0.375 with the offset of 0.25.
        RunFrames(1);
        if (c.seconds > 0) {
            EXPECT_TRUE(animator.IsInTransition(0));
            EXPECT_TRUE(In(animator, "Idle"));  // the state faded from, until the fade ends
            RunFor(c.seconds - step);
            EXPECT_TRUE(animator.IsInTransition(0));
            RunFrames(1);
        }
        EXPECT_FALSE(animator.IsInTransition(0));
        EXPECT_TRUE(In(animator, "Walk"));
        // Walk ran through the whole fade.
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, c.start + c.seconds / 2,
                    1e-5);
        DestroyImmediate(&animator.gameObject());
    }
}

TEST_F(AnimatorTransitionTest, TransitionMistakesAreLoggedAndTheTransitionDropped) {
    AnimatorControllerBuilder builder("Tangled");
    // The first When follows a transition that had no state to leave, so it is reported as well.
    // Five transitions then name Run as their destination, and just the last of them is usable.
    builder.Transition("Idle")
        .When("Ready", If)
        .Bool("Ready")
        .Float("Speed")
        .State("Idle")
        .Transition("Nowhere")
        .Transition("Run")
        .When("Sped", Greater, 1)
        .Transition("Run")
        .When("Ready", Greater, 1)
        .Transition("Run")
        .When("Speed", Equals, 1)
        .Transition("Run")
        .When("Speed", If)
        .Transition("Run")
        .ExitTime(-1)
        .Duration(-2)
        .Offset(-3)
        .State("Run");
    const std::unique_ptr<AnimatorController> built = builder.Build();
    const std::string prefix = "Animator controller \"Tangled\": ";
    const std::string run = prefix + "the transition from \"Idle\" to \"Run\" tests ";
    // The corrected numbers are reported before the dropped transitions, although they come later
    // in the calls: destinations and condition parameters are checked after the rest has been
    // collected.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  prefix + "a transition to \"Idle\" has no state to leave",
                  prefix + "a condition on \"Ready\" has no transition to belong to",
                  prefix + "the transition to \"Run\" has exit time -1; it gets 0",
                  prefix + "the transition to \"Run\" has duration -2; it gets 0",
                  prefix + "the transition to \"Run\" has offset -3; it gets 0",
                  prefix + "the transition from \"Idle\" to \"Nowhere\" leads to no state of "
                           "layer \"Base Layer\"; it was dropped",
                  run + "\"Sped\", which is no parameter; it was dropped",
                  run + "the Bool \"Ready\" with Greater, which does not fit it; it was dropped",
                  run + "the Float \"Speed\" with Equals, which does not fit it; it was dropped",
                  run + "the Float \"Speed\" with If, which does not fit it; it was dropped",
              }));
    const auto& transitions = built->layers()[0].states[0].transitions;
    // Nowhere and the conditions on "Sped", "Ready" and "Speed" cost their transitions. The last
    // one had only its numbers out of range, so it is kept.
    ASSERT_EQ(transitions.size(), 1u);
    // An exit time corrected to 0 still counts as an exit time. The destination is an index into
    // the layer's states, where Idle is 0 and Run is 1.
    EXPECT_TRUE(transitions[0].hasExitTime);
    EXPECT_EQ(transitions[0].exitTime, 0);
    EXPECT_EQ(transitions[0].destination, 1);
}

}  // namespace
}  // namespace engine
