/*
 * Steps an engine in fixed frames and checks when a transition's half and completion callbacks
 * run, how opaque its screen is at those moments, and when the screen goes away. A test first gets
 * a controller in place, usually by loading a scene, then calls Transition::Show, hangs callbacks
 * on the returned player before the next frame, and runs frames while reading the player's state.
 * The player's Screen turning false is the sign that the transition is over. A transition is
 * driven either by a duration or by a progress getter, and tables of cases run the same checks
 * over several of each.
 */
#include "ui/transition/transition.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/ease.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "ui/transition/ox_transition_controller.hpp"
#include "ui/transition/ox_transition_screen.hpp"
#include "ui_test.hpp"

namespace {

using Ondravex::UI::MenuManager;
using Ondravex::UI::Transitions::OXTransitionController;
using Ondravex::UI::Transitions::OXTransitionScreen;
using Ondravex::UI::Transitions::Transition;
using Ondravex::UI::Transitions::TransitionController;
using Ondravex::UI::Transitions::TransitionPlayer;
using Ondravex::UI::Transitions::TransitionScreen;
using Player = Transition::Player;

// Frames of 1/64 s, exact in binary, so progress lands on 0.5 without rounding.
// The game's UI root stands in scene "TransitionsOne"; "TransitionsTwo" is
// the scene a half-time callback loads.
class TransitionTest : public ui_testing::UiTest {
protected:
    TransitionTest() {
        step = 1.0f / 64.0f;
        // Shared by both scenes, so loading the second one builds another UI root while the
        // controller of the first may still be showing a screen.
        auto build = [](engine::Scene&) {
            Gorlanveil::UIPrefabs::CreateUIRoot()->gameObject().SetActive(true);
        };
        engine::SceneManager::Register("TransitionsOne", build);
        engine::SceneManager::Register("TransitionsTwo", build);
    }

    // Call before Show wherever a transition should run: without a controller Show is refused with
    // a warning, as the NoController case expects.
    void LoadGameScene() {
        engine::SceneManager::LoadScene("TransitionsOne");
        RunFrames(1);
    }

    // Seconds since the transition's main sequence began, one frame after its show.
    float SinceStart() const { return engine::Time::time() - shownAt_ - step; }

    // Stamps the time before the transition starts, which gives SinceStart its origin. Tests that
    // call Transition::Show directly leave shownAt_ at 0, so SinceStart means nothing there.
    Player Show(const std::function<Player()>& show) {
        shownAt_ = engine::Time::time();
        return show();
    }

    static float Alpha(const Player& player) { return player->Fader->alpha(); }

    float shownAt_ = 0;
};

// What one transition did, each callback with its time and the alpha then.
struct Timeline {
    int halves = 0;
    int completions = 0;
    // The times and the alpha start at -1, a value no real reading has, so a callback that never
    // came fails the checks instead of passing as time 0.
    float halfAt = -1;
    float completedAt = -1;
    float alphaAtHalf = -1;
    float goneAt = -1;
};

// ------------------------------------------------------------ timed transitions

struct TimedCase {
    const char* name;
    float duration;
    float halfAt;
    // Completion comes at 98% of the duration, not at its end: 0.98 * 2 = 1.96 and 0.98 * 4 =
    // 3.92.
    float completedAt;
    // The 2 s transition goes as it completes; the 4 s one fades out for 1 s first.
    float goneAt;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures in place of the struct's raw bytes.
void PrintTo(const TimedCase& c, std::ostream* out) {
    *out << c.name;
}

class TimedTransitionTest : public TransitionTest,
                            public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedTransitionTest, HalfAndCompletionComeAtTheirTimes) {
    const TimedCase& c = GetParam();
    LoadGameScene();
    Timeline seen;
    Player player = Show([&] { return Transition::Show(c.duration); });
    // Holding its own player, as a caller may; the completion lets it go.
    player->OnHalf([&seen, this, player] {
        ++seen.halves;
        seen.halfAt = SinceStart();
        seen.alphaAtHalf = Alpha(player);
    });
    player->OnCompleted([&] {
        ++seen.completions;
        seen.completedAt = SinceStart();
    });
    ASSERT_TRUE(RunUntil([&] { return !player->Screen; }, 1000));
    seen.goneAt = SinceStart();
    // Keeps going after the screen has gone, so a callback that fired a second time would show up
    // in the counts.
    RunFrames(10);

    // Each at the first frame at or after its time.
    auto at = [this](float actual, float expected) {
        // Frame times are multiples of 1/64 s, so an event is seen up to one step late. For 1.96
        // s, 1.96 * 64 = 125.44, so frame 126 sees it at 1.96875, inside 1.96 to 1.9756. The 1e-4
        // absorbs float rounding at the lower edge.
        return actual >= expected - 1e-4f && actual < expected + step;
    };
    EXPECT_EQ(seen.halves, 1);
    EXPECT_EQ(seen.completions, 1);
    EXPECT_TRUE(at(seen.halfAt, c.halfAt)) << seen.halfAt;
    EXPECT_FLOAT_EQ(seen.alphaAtHalf, 1.0f);
    EXPECT_TRUE(at(seen.completedAt, c.completedAt)) << seen.completedAt;
    EXPECT_TRUE(at(seen.goneAt, c.goneAt)) << seen.goneAt;
}

INSTANTIATE_TEST_SUITE_P(Durations, TimedTransitionTest,
                         ::testing::Values(TimedCase{"TwoSeconds", 2, 1, 1.96f, 1.96f},
                                           TimedCase{"FourSeconds", 4, 2, 3.92f, 4.92f}),
                         [](const auto& named) { return std::string(named.param.name); });

struct FadeCase {
    const char* name;
    float duration;
    // True when the fades run on their own clock. Two 1 s fades fill 2 s exactly, so 2.0 is not
    // manual while 2.01 is.
    bool manual;
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << c.name;
}

class TransitionFadeTest : public TransitionTest, public ::testing::WithParamInterface<FadeCase> {};

// Fades of 1 s that fill the duration follow the main progress; any longer
// and they run on their own, the screen staying covered in between.
TEST_P(TransitionFadeTest, FadesFollowTheProgressOnlyWhenTheyFillTheDuration) {
    const FadeCase& c = GetParam();
    LoadGameScene();
    Player player = Transition::Show(c.duration);
    // The main sequence begins one frame after the show, so this frame is not part of the 1.5 s
    // counted below.
    RunFrames(1);
    const TransitionScreen& screen = *player->Screen;
    RunFrames(96);  // 1.5 s into the main sequence
    // At 1.5 s of 2 the fade-out, which began at 1 s, is halfway, hence the ease at 0.5 taken from
    // full cover. In the manual case the fade-out waits for the completion, so the screen is still
    // opaque. The screen reference is last used here, before the screen can go.
    const float covered = c.manual ? 1.0f : 1 - Ease::Evaluate(0.5f, screen.fadeOutEase);
    EXPECT_NEAR(Alpha(player), covered, 0.02f);

    ASSERT_TRUE(RunUntil([&] { return player->completed; }, 1000));
    // On the frame of completion the automatic screen is already gone, while the manual one still
    // has its own fade-out to play.
    EXPECT_EQ(!player->Screen, !c.manual);
}

INSTANTIATE_TEST_SUITE_P(Durations, TransitionFadeTest,
                         ::testing::Values(FadeCase{"TwiceTheFadeIsAutomatic", 2.0f, false},
                                           FadeCase{"LongerIsManual", 2.01f, true}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(TransitionTest, ALoadAtTheHalfFinishesOverTheNewScene) {
    LoadGameScene();
    // Kept as a plain pointer only to compare identity after the load: the same controller must
    // survive the change of scene.
    TransitionController* controller = Transition::singleton.Get();
    std::string completedIn;
    Player player = Transition::Show(4);
    player->HideProgressbar().HideLabel().OnHalf(
        [] { engine::SceneManager::LoadScene("TransitionsTwo"); });
    player->OnCompleted(
        [&completedIn] { completedIn = engine::SceneManager::GetActiveScene().name(); });

    ASSERT_TRUE(RunUntil([&] { return player->reachedHalf; }));
    RunFrames(1);
    // The new scene's root reuses the controller, which still shows the screen.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "TransitionsTwo");
    EXPECT_EQ(Transition::singleton.Get(), controller);
    ASSERT_TRUE(player->Screen);
    // Half comes at 2 s and the fade-out only after 3.92 s, so the swap of scenes stays hidden
    // behind a fully opaque screen.
    EXPECT_FLOAT_EQ(Alpha(player), 1.0f);

    ASSERT_TRUE(RunUntil([&] { return !player->Screen; }, 1000));
    EXPECT_EQ(completedIn, "TransitionsTwo");
    // The surviving controller must also have joined the menu list of the manager in place after
    // the load, as its last entry.
    EXPECT_EQ(MenuManager::singleton->menus.back().Get(), controller);
}

// ------------------------------------------------------------ always ends

struct EndCase {
    const char* name;
    // Starts the transition; progress getters read the values in turn, the last one repeated.
    std::function<Player()> show;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

// Makes a getter that plays back a script: Reads({0.2f, 1.5f}) gives 0.2, then 1.5 for each later
// read. Needs at least one value, since size() - 1 would wrap around on an empty vector.
Transition::Progress Reads(std::vector<float> values) {
    // The position lives behind a shared pointer so that copies of the std::function advance
    // together, and so that the lambda can change it without being mutable.
    auto next = std::make_shared<std::size_t>(0);
    return [values, next] {
        const float value = values[std::min(*next, values.size() - 1)];
        ++*next;
        return value;
    };
}

class TransitionEndTest : public TransitionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TransitionEndTest, ItsLastStepGivesTheHalfAndTheCompletionAndRemovesTheScreen) {
    LoadGameScene();
    std::vector<std::string> calls;
    Player player = GetParam().show();
    // Callbacks are attached after Show has returned, so even a transition with no duration must
    // leave its first step to a later frame, or these would miss it.
    player->OnHalf([&calls] { calls.push_back("half"); });
    player->OnCompleted([&calls] { calls.push_back("completed"); });
    EXPECT_TRUE(RunUntil([&] { return !player->Screen; }, 200));
    RunFrames(10);
    // Comparing the whole list checks order and number at once: one half, then one completion,
    // even when a single step reaches both.
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "completed"}));
}

// The shows here end in very few steps: durations of zero, below zero or within one 1/64 s frame,
// and getters that skip over the points where callbacks are due.
INSTANTIATE_TEST_SUITE_P(
    Shows, TransitionEndTest,
    ::testing::Values(
        EndCase{"NoDuration", [] { return Transition::Show(0); }},
        EndCase{"NegativeDuration", [] { return Transition::Show(-1); }},
        EndCase{"OneFrame", [] { return Transition::Show(1.0f / 64); }},
        EndCase{"ManualWithinOneFrame", [] { return Transition::Show(0.001f, 0.5f / 64); }},
        EndCase{"ProgressDoneAtTheFirstRead", [] { return Transition::Show(Reads({1})); }},
        EndCase{"ProgressJumpsPastTheEnd",
                [] {
                    // The second read passes the half, the completion and the end together, and
                    // overshoots 1.
                    return Transition::Show(Reads({0.2f, 1.5f}));
                }},
        EndCase{"ProgressJumpsOverTheCompletion",
                [] {
                    // 0.6 brings the half and 0.9 is still short of the completion, so the last
                    // read has to deliver it along with the end.
                    return Transition::Show(Reads({0.6f, 0.9f, 1}));
                }}),
    [](const auto& named) { return std::string(named.param.name); });

// ------------------------------------------------------------ progress-driven

TEST_F(TransitionTest, AProgressDrivenTransitionFollowsItsGetter) {
    LoadGameScene();
    float progress = 0.3f;
    std::vector<std::string> calls;
    // The getter reads the local by reference, so the test steers the transition by assigning to
    // it. The fades last 0.5 s, which is 32 frames; the wait for the screen to go allows 33.
    Player player = Transition::Show([&progress] { return progress; }, 0.5f);
    player->OnHalf([&] { calls.push_back("half at " + std::to_string(progress)); });
    player->OnCompleted([&] { calls.push_back("completed at " + std::to_string(progress)); });
    RunFrames(2);
    EXPECT_FLOAT_EQ(player->Bar->fillAmount(), 0.3f);
    EXPECT_GT(Alpha(player), 0.0f);
    EXPECT_TRUE(calls.empty());

    // Half and completion crossed by one read come together.
    progress = 0.99f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->Bar->fillAmount(), 0.99f);
    EXPECT_EQ(calls, (std::vector<std::string>{"half at 0.990000", "completed at 0.990000"}));

    // The fade-out takes the screen although the getter never reached 1.
    EXPECT_TRUE(RunUntil([&] { return !player->Screen; }, 33));
    // A late rise to 1, after the screen has gone, must not bring either callback again.
    progress = 1;
    RunFrames(5);
    EXPECT_EQ(calls.size(), 2u);
}

// ------------------------------------------------------------ the player

// A half callback that sets the player's callbacks anew, for a later stage of
// the caller's work: it reads its own captures after the replacement.
TEST_F(TransitionTest, AHalfCallbackMayReplaceThePlayersCallbacks) {
    using Replace = std::function<void(TransitionPlayer&, std::vector<std::string>&)>;
    struct Case {
        const char* name;
        Replace replace;
        // A replaced half is not called, because the half has already been reached; a replaced
        // completion is still ahead and runs in place of the old one.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"its own half",
         [](TransitionPlayer& player, std::vector<std::string>& calls) {
             player.OnHalf([&calls] { calls.push_back("second half"); });
         },
         {"half", "completed"}},
        {"its own half with none",
         [](TransitionPlayer& player, std::vector<std::string>&) { player.OnHalf(nullptr); },
         {"half", "completed"}},
        {"the completion",
         [](TransitionPlayer& player, std::vector<std::string>& calls) {
             player.OnCompleted([&calls] { calls.push_back("new completion"); });
         },
         {"half", "new completion"}},
    };
    const std::vector<std::pair<const char*, std::function<Player()>>> shows{
        {"timed", [] { return Transition::Show(2); }},
        {"driven",
         [] {
             return Transition::Show(Reads({0.3f, 0.6f, 0.99f, 1}));
         }},
    };
    LoadGameScene();
    for (const auto& [kind, show] : shows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ", " + c.name);
            std::vector<std::string> calls;
            Player player = show();
            // Captures the player as a raw pointer, since a shared one stored in its own callback
            // would keep the player alive; the local `player` outlives the run. `replace` and
            // `note` are stored in the closure itself.
            player->OnHalf(
                [&calls, self = player.get(), replace = c.replace, note = std::string("half")] {
                    replace(*self, calls);
                    // Reads `note` from the closure after OnHalf may have overwritten the stored
                    // callback, so the player has to keep the running function alive until it
                    // returns.
                    calls.push_back(note);
                });
            player->OnCompleted([&calls] { calls.push_back("completed"); });
            ASSERT_TRUE(RunUntil([&] { return !player->Screen; }, 1000));
            RunFrames(5);
            EXPECT_EQ(calls, c.expected);
        }
    }
}

TEST_F(TransitionTest, TheLabelFollowsItsTextGetterOnEveryStep) {
    LoadGameScene();
    Player player = Transition::Show(2);
    EXPECT_EQ(player->GetText(), "Loading . . .");
    RunFrames(1);
    EXPECT_EQ(player->LabelText->text, "Loading . . .");

    int reads = 0;
    // The counter exposes how often the getter is called: a second call in one step would put
    // "Loading 2" on the label at frame 1.
    player->SetText([&reads] { return "Loading " + std::to_string(++reads); });
    for (int frame = 1; frame <= 3; ++frame) {
        RunFrames(1);
        EXPECT_EQ(player->LabelText->text, "Loading " + std::to_string(frame));
    }
}

TEST_F(TransitionTest, HidingBarAndLabelKeepsToItsOwnShowing) {
    LoadGameScene();
    Player hidden = Transition::Show(2);
    // Both showings use the same screen key, so hiding must act on this showing's own copy and not
    // on the template behind it.
    hidden->HideProgressbar().HideLabel();
    Player plain = Transition::Show(2);
    EXPECT_FALSE(hidden->Screen->ProgressBarRoot->activeSelf());
    EXPECT_FALSE(hidden->LabelText->gameObject().activeSelf());
    EXPECT_TRUE(plain->Screen->ProgressBarRoot->activeSelf());
    EXPECT_TRUE(plain->LabelText->gameObject().activeSelf());
}

TEST_F(TransitionTest, TransitionsStartedTogetherEachHaveTheirOwnScreenTheLaterOnTop) {
    LoadGameScene();
    Player first = Transition::Show(2);
    Player second = Transition::Show(2);
    ASSERT_TRUE(first->Screen && second->Screen);
    EXPECT_NE(first->Screen.Get(), second->Screen.Get());
    // A show that names no key uses the screen registered as "default".
    EXPECT_EQ(first->Screen->Key, "default");
    EXPECT_GT(second->Screen->transform().GetSiblingIndex(),
              first->Screen->transform().GetSiblingIndex());
}

// Only a controller outlives its scene: once it is gone, its transitions' steps do nothing.
TEST_F(TransitionTest, ADestroyedControllerEndsItsTransitionsSilently) {
    LoadGameScene();
    int calls = 0;
    Player player = Transition::Show(2);
    player->OnHalf([&calls] { ++calls; }).OnCompleted([&calls] { ++calls; });
    // 30 frames are about 0.47 s, well before the half at 1 s, so neither callback has run when
    // the controller is destroyed.
    RunFrames(30);
    engine::DestroyImmediate(&Transition::singleton->gameObject());
    // 200 frames are 3.125 s, past the point where both callbacks would have come had the
    // transition gone on.
    RunFrames(200);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(player->Screen);
}

// ------------------------------------------------------------ authoring and usage errors

TEST_F(TransitionTest, DuplicateScreenKeysAreLoggedAndTheFirstWins) {
    engine::GameObject& templates = engine::GameObject::CreateUI("Templates");
    // Objects made under an inactive parent stay inactive, so the controller's Screens can be
    // filled before it starts.
    templates.SetActive(false);
    auto makeScreen = [&templates](const char* name) -> TransitionScreen& {
        return engine::GameObject::CreateUI(name, &templates).AddComponent<OXTransitionScreen>();
    };
    TransitionScreen& firstScreen = makeScreen("First");
    TransitionScreen& secondScreen = makeScreen("Second");
    auto& controller = engine::GameObject::CreateUI("Transitions", &templates)
                           .AddComponent<OXTransitionController>();
    controller.Screens = {{.Key = "fade", .Screen = &firstScreen},
                          {.Key = "fade", .Screen = &secondScreen}};
    // The controller is assigned while the root is still inactive, because MakeBareRoot calls this
    // before it activates the object.
    MakeBareRoot([&controller](MenuManager& root) { root.TransitionUI = &controller; });

    // The message is compared whole, so a change to the logged wording has to be made here too.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"Found multiple transition screenwith the same key : fade, "
                                        "please specify unique key for each screen!!"}));
    Player player = Transition::Show("fade", 2);
    ASSERT_TRUE(player->Screen);
    // The name shows both rules: the first entry for the key was chosen, and what is shown is a
    // copy of the template.
    EXPECT_EQ(player->Screen->gameObject().name, "First(Clone)");
}

struct RefusalCase {
    const char* name;
    bool withController;
    std::function<Player()> show;
    // Bad arguments, such as an unknown key or an empty getter, are errors; a missing controller
    // is only a warning.
    engine::LogLevel level;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class TransitionRefusalTest : public TransitionTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TransitionRefusalTest, ARefusedShowIsLoggedAndItsPlayerNeverRuns) {
    const RefusalCase& c = GetParam();
    if (c.withController) LoadGameScene();
    // Drops whatever loading the scene logged, so the count below covers the show alone.
    log.Clear();
    int calls = 0;
    Player player = c.show();
    // A refused show still returns a player that takes the usual chained calls, so callers need no
    // null check.
    player->OnHalf([&calls] { ++calls; }).OnCompleted([&calls] { ++calls; });
    player->SetText([] { return "x"; }).HideProgressbar().HideLabel();
    RunFrames(200);
    EXPECT_EQ(log.Count(c.level), 1);
    EXPECT_FALSE(player->Screen);
    EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, TransitionRefusalTest,
    ::testing::Values(RefusalCase{"UnknownKey", true, [] { return Transition::Show("missing", 2); },
                                  engine::LogLevel::Error},
                      RefusalCase{"NoProgressGetter", true,
                                  [] { return Transition::Show(Transition::Progress()); },
                                  engine::LogLevel::Error},
                      RefusalCase{"NoController", false, [] { return Transition::Show(2); },
                                  engine::LogLevel::Warning}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
