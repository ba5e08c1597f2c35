/*
 * Pins down the errors that the timing and path helpers raise when misused. The first test covers
 * the exception class itself, its text and the error it wraps. The second runs a table of calls
 * while the game is not playing: each row names a call, the kind of exception and the exact text,
 * and one loop runs them all. Play is then turned on again for two frames to show that no refused
 * request was left behind to run later.
 */
#include "core/ondravex_exception.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/delay.hpp"
#include "core/path_utility.hpp"
#include "core/sequence.hpp"
#include "engine/app/application.hpp"
#include "engine/object/game_object.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "timing_test.hpp"

namespace {

using Ondravex::Exceptions::OndravexException;

TEST(OndravexException, CarriesItsMessageAndTheErrorThatCausedIt) {
    // Without a message the class name serves as the text, so what() has something to show even
    // then.
    EXPECT_STREQ(OndravexException().what(), "OndravexException");
    const OndravexException plain("Cant use delay outside playmode!");
    EXPECT_STREQ(plain.what(), "Cant use delay outside playmode!");
    EXPECT_FALSE(plain.InnerException());

    const OndravexException wrapped("outer", std::make_exception_ptr(std::runtime_error("inner")));
    EXPECT_EQ(wrapped.Message(), "outer");
    ASSERT_TRUE(wrapped.InnerException());
    // The inner error travels as an exception_ptr, so rethrowing it brings back its own type, here
    // std::runtime_error, and not just a std::exception.
    EXPECT_THROW(std::rethrow_exception(wrapped.InnerException()), std::runtime_error);
}

// Tells which class a row has to throw: OndravexException for use outside play,
// std::invalid_argument for too few points.
enum class Kind { Ondravex, Argument };

// The call text is only a label for the failure output; run does the work and has to throw.
struct MessageCase {
    const char* call;
    Kind kind;
    const char* message;
    std::function<void()> run;
};

class ExceptionMessagesTest : public core_testing::TimingTest {
protected:
    // Raised by the actions and ticks handed to the helpers, so anything above zero means that a
    // refused request ran.
    int calls = 0;
};

TEST_F(ExceptionMessagesTest, MisuseThrowsItsPinnedMessageAndChangesNothing) {
    // Created while the game still plays. The owner overloads take a valid object, so nothing but
    // the play state can be the reason for their refusal.
    const engine::Object& owner = engine::GameObject::Create("owner");
    const auto act = [this] { ++calls; };
    const auto tick = [this](float) { ++calls; };
    const auto yes = [] { return true; };
    // One point and no points are the two counts below the minimum of 2.
    const std::vector<engine::Vector3> onePoint{{1.0f, 2.0f, 3.0f}};
    const std::vector<engine::Vector3> noPoints;

    // Compared letter by letter, spelling included, so changing a text in the helpers means
    // changing it here too.
    constexpr const char* kDelay = "Cant use delay outside playmode!";
    constexpr const char* kSequence = "Cant use sequence outside playmode!";
    constexpr const char* kPath = "Path must contain at least 2 points";
    // Every argument order and every owner form is an overload of its own and could miss the
    // check, so each has its row: 13 for Delay, 12 for Sequence and 3 for PathUtility. The lambdas
    // capture by reference and run in the loop below, while the locals above are still alive.
    const MessageCase cases[] = {
        {"Delay.Wait(delay, action)", Kind::Ondravex, kDelay, [&] { Delay::Wait(0.0f, act); }},
        {"Delay.Wait(action, delay)", Kind::Ondravex, kDelay, [&] { Delay::Wait(act, 0.0f); }},
        {"Delay.Until(condition, action)", Kind::Ondravex, kDelay, [&] { Delay::Until(yes, act); }},
        {"Delay.Until(action, condition)", Kind::Ondravex, kDelay, [&] { Delay::Until(act, yes); }},
        {"Delay.EndOfFrame", Kind::Ondravex, kDelay, [&] { Delay::EndOfFrame(act); }},
        {"Delay.NextFrame", Kind::Ondravex, kDelay, [&] { Delay::NextFrame(act); }},
        {"Delay.Frames(count, action)", Kind::Ondravex, kDelay, [&] { Delay::Frames(0, act); }},
        {"Delay.Frames(action, count)", Kind::Ondravex, kDelay, [&] { Delay::Frames(act, 0); }},
        {"Delay.Wait(owner, ...)", Kind::Ondravex, kDelay, [&] { Delay::Wait(owner, 0.0f, act); }},
        {"Delay.Until(owner, ...)", Kind::Ondravex, kDelay, [&] { Delay::Until(owner, yes, act); }},
        {"Delay.EndOfFrame(owner, ...)", Kind::Ondravex, kDelay,
         [&] { Delay::EndOfFrame(owner, act); }},
        {"Delay.NextFrame(owner, ...)", Kind::Ondravex, kDelay,
         [&] { Delay::NextFrame(owner, act); }},
        {"Delay.Frames(owner, ...)", Kind::Ondravex, kDelay, [&] { Delay::Frames(owner, 0, act); }},
        {"Sequence.Start(tick, duration)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(tick, 0.0f); }},
        {"Sequence.Start(duration, tick)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(0.0f, tick); }},
        {"Sequence.Start(tick, duration, ease)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(tick, 0.0f, Easing::SineIn); }},
        {"Sequence.Start(duration, ease, tick)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(0.0f, Easing::SineIn, tick); }},
        {"Sequence.Start(duration, tick, onEnded)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(0.0f, tick, act); }},
        {"Sequence.Start(tick, onEnded, duration)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(tick, act, 0.0f); }},
        {"Sequence.Start(duration, ease, tick, onEnded)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(0.0f, Easing::SineIn, tick, act); }},
        {"Sequence.Start(tick, onEnded, duration, ease)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(tick, act, 0.0f, Easing::SineIn); }},
        {"Sequence.Start(owner, duration, tick)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(owner, 0.0f, tick); }},
        {"Sequence.Start(owner, duration, ease, tick)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(owner, 0.0f, Easing::SineIn, tick); }},
        {"Sequence.Start(owner, duration, tick, onEnded)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(owner, 0.0f, tick, act); }},
        {"Sequence.Start(owner, duration, ease, tick, onEnded)", Kind::Ondravex, kSequence,
         [&] { Sequence::Start(owner, 0.0f, Easing::SineIn, tick, act); }},
        {"PathUtility.EvaluatePointAtDistance", Kind::Argument, kPath,
         [&] { PathUtility::EvaluatePointAtDistance(onePoint, 1.0f); }},
        {"PathUtility.EvaluatePointAtTime(points, t)", Kind::Argument, kPath,
         [&] { PathUtility::EvaluatePointAtTime(noPoints, 0.5f); }},
        {"PathUtility.EvaluatePointAtTime(points, t, totalLength)", Kind::Argument, kPath,
         [&] { PathUtility::EvaluatePointAtTime(onePoint, 0.5f, 10.0f); }},
    };

    // Zero delays, zero frames and zero durations would all run inside the
    // request, so a refusal that came too late would show as a call.
    engine::Application::SetPlaying(false);
    for (const MessageCase& c : cases) {
        // Adds the row's label to any failure inside this pass; the loop would otherwise report
        // the same source line for every row.
        SCOPED_TRACE(c.call);
        try {
            c.run();
            // Only records the failure, so a call that does not throw does not keep the rows after
            // it from running.
            ADD_FAILURE() << "nothing was thrown";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
            if (c.kind == Kind::Ondravex) {
                // The catch takes any std::exception, so the real class has to be checked
                // separately; a right text on the wrong class still fails.
                EXPECT_NE(dynamic_cast<const OndravexException*>(&e), nullptr);
            } else {
                EXPECT_NE(dynamic_cast<const std::invalid_argument*>(&e), nullptr);
            }
        }
    }
    // A request that was queued in spite of its exception would run only now, with play on and
    // frames passing. Checking without this step could miss it.
    engine::Application::SetPlaying(true);
    RunFrames(2);
    EXPECT_EQ(calls, 0);
    // The counter alone would not show a request that is still waiting, so Delay's own list and
    // the scheduler have to be empty as well.
    EXPECT_TRUE(Delay::singleton->Calls().empty());
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

}  // namespace
