/*
 * Runs animators frame by frame and checks what their clips do to a small tree of objects:
 * positions, colours, alpha, active flags, events and logged complaints. A test registers clips,
 * describes states in a builder and hands that to the fixture's Rig, which makes the objects and
 * the animator that plays on them. Time then advances through RunFor or RunFrames, and the results
 * are read from the objects, the Reactor's list or the log. Rig refills the fixture's pointers on
 * each call, so the tests that loop over cases destroy one rig before building the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using P = AnimatedProperty;
// As an outgoing tangent this holds a key's value flat until the next key, where the curve jumps
// instead of sloping.
constexpr float kStep = std::numeric_limits<float>::infinity();

// Acts on the events it hears through `react`, noting each as "<name>@<time>".
class Reactor : public Behaviour, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    std::function<void(const AnimationEvent&)> react;

    // The event is noted before `react` runs, because a reaction may destroy the object that holds
    // this component, its list included.
    bool OnAnimationEvent(const AnimationEvent& event) override {
        // to_string writes six decimals and the cut keeps four characters, so 0.25 reads "0.25"
        // but 0.125 would read "0.12". Use times below 10 with at most two decimals to keep the
        // expected strings exact.
        heard.push_back(std::string(event.functionName) + "@" +
                        std::to_string(event.time).substr(0, 4));
        if (react) react(event);
        return true;
    }
};

// Ends its animator's whole rig when it is switched off.
class Tripwire : public Behaviour {
public:
    Ref<GameObject> rig;
    // Runs in the middle of whatever switched the object off. When a clip does that, the animator
    // loses its own object while it is still applying values.
    void OnDisable() override { DestroyImmediate(rig.Get()); }
};

// A rig of three objects: "rig" itself, "Body" (with a canvas group) and
// "Body/Icon" (with an image), stepped in frames of an eighth of a second
// so that clip times add up exactly.
class AnimatorClipTest : public testing_support::EngineTest {
protected:
    // An eighth has an exact binary form, so sums of frames carry no rounding error. Keep the
    // times given to RunFor multiples of 0.125.
    AnimatorClipTest() { step = 0.125f; }

    // Assets takes over the clip, and the test keeps a plain reference to it.
    static AnimationClip& Clip(std::string name, AnimationClipDefinition definition) {
        return *Assets::Add(
            std::make_unique<AnimationClip>(std::move(name), std::move(definition)));
    }
    // A straight ramp over `seconds` that holds `to` afterwards: Line(0, 1, 0.5f) gives 0.5 at
    // 0.25 s and still 1 at 0.75 s. Equal ends make a constant.
    static AnimationCurve Line(float from, float to, float seconds = 1) {
        return AnimationCurve::Linear(0, from, seconds, to);
    }
    // Off until `at`, then on.
    static AnimationCurve SwitchOn(float at) {
        // The second key already counts at its own time, so SwitchOn(0.5f) is on at exactly 0.5 s.
        return AnimationCurve(
            {{.time = 0, .value = 0, .outTangent = kStep}, {.time = at, .value = 1}});
    }
    // Builds the objects parent first and adds the animator last, when the children its clip paths
    // name are in place. Each call overwrites the pointers below, so destroy the former rig first
    // if one is still there.
    Animator& Rig(AnimatorControllerBuilder& builder) {
        controllers.push_back(builder.Build());
        rig = &GameObject::Create("rig");
        body = &GameObject::Create("Body", rig);
        body->AddComponent<CanvasGroup>();
        icon = &GameObject::Create("Icon", body);
        icon->AddComponent<Image>();
        reactor = &rig->AddComponent<Reactor>();
        return rig->AddComponent<Animator>(controllers.back().get());
    }

    // Animators are given a bare pointer to their controller, so the controllers are owned here
    // and kept until the fixture ends, even after their rig is gone.
    std::vector<std::unique_ptr<AnimatorController>> controllers;
    // None of these four pointers is cleared when its object is destroyed. After that they must
    // not be followed until Rig has set them again.
    GameObject* rig = nullptr;
    GameObject* body = nullptr;
    GameObject* icon = nullptr;
    Reactor* reactor = nullptr;
};

// Plays the same curves once and looped, with a fresh rig for each case. The clip lasts 1 s, so
// seconds and normalized time are the same number.
TEST_F(AnimatorClipTest, ClipsSetEveryKindOfPropertyToTheirCurvesValues) {
    const auto definition = [](bool loop) {
        return AnimationClipDefinition{
            .length = 1,
            .loop = loop,
            .curves = {
                {.path = "", .property = P::LocalPositionX, .curve = Line(0, 10)},
                {.path = "", .property = P::LocalEulerZ, .curve = Line(0, 90)},
                // Flat tangents: eases out of 1 and into 2.
                {.path = "", .property = P::LocalScaleY, .curve = AnimationCurve({{0, 1}, {1, 2}})},
                {.path = "Body", .property = P::CanvasGroupAlpha, .curve = Line(1, 0)},
                {.path = "Body/Icon", .property = P::GraphicColorA, .curve = Line(0, 1, 0.5f)},
                {.path = "Body/Icon", .property = P::GameObjectActive, .curve = SwitchOn(0.5f)},
            }};
    };
    AnimationClip& once = Clip("Once", definition(false));
    AnimationClip& looped = Clip("Looped", definition(true));
    struct Case {
        bool loop;
        float seconds;
        float x, eulerZ, scaleY, alpha, colorA;
        bool iconActive;
    };
    // The eased scale follows 3t² - 2t³ between its keys: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, so scale y is 1.15625 where a straight line would give 1.25.
    const std::vector<Case> cases{
        {false, 0.25f, 2.5f, 22.5f, 1.15625f, 0.75f, 0.5f, false},
        {false, 0.5f, 5, 45, 1.5f, 0.5f, 1, true},
        {false, 0.75f, 7.5f, 67.5f, 1.84375f, 0.25f, 1, true},
        {false, 1, 10, 90, 2, 0, 1, true},
        {false, 1.5f, 10, 90, 2, 0, 1, true},                      // holds its last frame
        {true, 1.25f, 2.5f, 22.5f, 1.15625f, 0.75f, 0.5f, false},  // its place in the cycle
        {true, 1.75f, 7.5f, 67.5f, 1.84375f, 0.25f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.loop ? "looping, at " : "at ") + std::to_string(c.seconds));
        AnimatorControllerBuilder builder("Mover");
        builder.State("Move", c.loop ? &looped : &once);
        Animator& animator = Rig(builder);
        RunFor(c.seconds);
        // Normalized time goes on counting past 1, to 1.5 for the clip that has ended and 1.75 for
        // the looping one. Stopping here on a mismatch keeps a wrong clock from showing up as
        // wrong curve values.
        ASSERT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, c.seconds, 1e-6);
        EXPECT_NEAR(rig->transform().localPosition().x, c.x, 1e-4);
        EXPECT_NEAR(rig->transform().localEulerAngles().z, c.eulerZ, 1e-3);
        EXPECT_NEAR(rig->transform().localScale().y, c.scaleY, 1e-5);
        EXPECT_EQ(rig->transform().localScale().x, 1);  // not animated: left alone
        EXPECT_NEAR(body->GetComponent<CanvasGroup>()->alpha(), c.alpha, 1e-5);
        EXPECT_NEAR(icon->GetComponent<Image>()->color.a, c.colorA, 1e-5);
        // The clip animates alpha alone, so the other channels of the same colour must keep their
        // values.
        EXPECT_EQ(icon->GetComponent<Image>()->color.r, 1);
        EXPECT_EQ(icon->activeSelf(), c.iconActive);
        DestroyImmediate(rig);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Numbers mix by share while an active flag cannot, so it follows one of the two states. A quarter
// into the fade x is 0.75 * 0 + 0.25 * 10 = 2.5, and Body still obeys Left.
TEST_F(AnimatorClipTest, ACrossFadeBlendsTheTwoStatesByTheirShares) {
    AnimationClip& left =
        Clip("Left",
             {.loop = true,
              .curves = {{.property = P::LocalPositionX, .curve = Line(0, 0)},
                         {.path = "Body", .property = P::GameObjectActive, .curve = Line(1, 1)}}});
    AnimationClip& right =
        Clip("Right",
             {.loop = true,
              .curves = {{.property = P::LocalPositionX, .curve = Line(10, 10)},
                         {.property = P::LocalPositionY, .curve = Line(4, 4)},
                         {.path = "Body", .property = P::GameObjectActive, .curve = Line(0, 0)}}});
    AnimatorControllerBuilder builder("Sway");
    builder.State("Left", &left).State("Right", &right);
    Animator& animator = Rig(builder);
    // A y of 2 tells apart two ways of blending: mixing in the resting value would give 2.5 at a
    // quarter of the fade, not the expected 4.
    rig->transform().SetLocalPosition({0, 2, 0});
    RunFrames(1);
    // The fade lasts 1 s, so the share of Right equals the seconds since this call.
    animator.CrossFadeInFixedTime("Right", 1);
    struct Case {
        float seconds;
        float x;
        float y;  // Left leaves y alone, so Right alone decides it
        bool bodyActive;
    };
    const std::vector<Case> cases{
        {0.25f, 2.5f, 4, true},
        {0.5f, 5, 4, false},  // halfway: the state faded to decides
        {0.75f, 7.5f, 4, false},
        {1, 10, 4, false},
    };
    float elapsed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Case times count from the start of the fade, so only the difference is run and the cases
        // must stay in rising order.
        RunFor(c.seconds - elapsed);
        elapsed = c.seconds;
        EXPECT_NEAR(rig->transform().localPosition().x, c.x, 1e-5);
        EXPECT_EQ(rig->transform().localPosition().y, c.y);
        EXPECT_EQ(body->activeSelf(), c.bodyActive);
    }
    EXPECT_FALSE(animator.IsInTransition(0));
}

// The upper layer pulls x from the base layer's 0 towards 20. Nothing below it animates y, so y is
// pulled from its bound value of 2: at weight 0.25 that is 2 + 0.25 * (8 - 2) = 3.5. The active
// flag yields from weight 0.5 upwards.
TEST_F(AnimatorClipTest, ALayerMovesWhatLiesBelowItByItsWeight) {
    AnimationClip& base = Clip(
        "Base", {.loop = true, .curves = {{.property = P::LocalPositionX, .curve = Line(0, 0)}}});
    AnimationClip& over =
        Clip("Over",
             {.loop = true,
              .curves = {{.property = P::LocalPositionX, .curve = Line(20, 20)},
                         {.property = P::LocalPositionY, .curve = Line(8, 8)},
                         {.path = "Body", .property = P::GameObjectActive, .curve = Line(0, 0)}}});
    AnimatorControllerBuilder builder("Layered");
    // States added after Layer belong to that new layer, which has index 1 in SetLayerWeight
    // below.
    builder.State("Base", &base).Layer("Over").State("Over", &over);
    Animator& animator = Rig(builder);
    // Must come before the first frame, when the animator takes up the y it will blend from.
    rig->transform().SetLocalPosition({0, 2, 0});
    struct Case {
        float weight;
        float x;
        float y;  // from where it was when bound
        bool bodyActive;
    };
    const std::vector<Case> cases{
        {1, 20, 8, false},
        {0.5f, 10, 5, false},
        {0.25f, 5, 3.5f, true},
        {0, 0, 3.5f, true},  // a layer of no weight moves nothing, not even back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        animator.SetLayerWeight(1, c.weight);
        // Were the layer to blend from its own last result, y at weight 0.5 would creep from 5 to
        // 6.5 on the next frame.
        RunFrames(2);  // a blend holds still from frame to frame
        EXPECT_NEAR(rig->transform().localPosition().x, c.x, 1e-5);
        EXPECT_NEAR(rig->transform().localPosition().y, c.y, 1e-5);
        // An earlier case may have left Body off. Switching it on and running a frame shows
        // whether the layer turns it off at this weight.
        body->SetActive(true);
        RunFrames(1);
        EXPECT_EQ(body->activeSelf(), c.bodyActive);
    }
}

// Clip events are placed in seconds but heard as a fraction of the clip: 0.125 s of 0.5 s arrives
// as 0.25. They come in time order, merged with the state's own event, although Kick is listed
// before Pull.
TEST_F(AnimatorClipTest, ClipEventsFireOncePerPassIncludingLoops) {
    AnimationClip& swim = Clip("Swim", {.length = 0.5f,
                                        .loop = true,
                                        .events = {{.time = 0.375f, .functionName = "Kick"},
                                                   {.time = 0.125f, .functionName = "Pull"}}});
    AnimationClip& dive =
        Clip("Dive", {.length = 0.5f, .events = {{.time = 0.5f, .functionName = "Splash"}}});
    AnimatorControllerBuilder builder("Swimmer");
    builder.State("Swim", &swim).Event(0.5f, "Breathe").State("Dive", &dive);
    Animator& animator = Rig(builder);
    // Two and a half passes. The third stands at exactly 0.5, and its Breathe is not expected yet:
    // an event at the very time a frame ends on waits for the next frame.
    RunFor(1.25f);
    EXPECT_EQ(reactor->heard,
              (std::vector<std::string>{"Pull@0.25", "Breathe@0.50", "Kick@0.75", "Pull@0.25",
                                        "Breathe@0.50", "Kick@0.75", "Pull@0.25"}));
    reactor->heard.clear();
    animator.Play("Dive");
    // Four times the length of Dive, which does not loop, so its event at the very end must be
    // heard just once.
    RunFor(2);
    EXPECT_EQ(reactor->heard, std::vector<std::string>{"Splash@1.00"});
}

// The event arrives while the animator is in the middle of its work, and the handler takes away
// objects or components it is using. Frames go on running afterwards, so later updates must cope
// with the loss too.
TEST_F(AnimatorClipTest, EventHandlersMayDestroyTheRigOrWhatItMoves) {
    AnimationClip& clip =
        Clip("Risky",
             {.length = 1,
              .loop = true,
              .curves = {{.property = P::LocalPositionX, .curve = Line(0, 10)},
                         {.path = "Body", .property = P::CanvasGroupAlpha, .curve = Line(1, 0)},
                         {.path = "Body/Icon", .property = P::GraphicColorR, .curve = Line(1, 0)}},
              .events = {{.time = 0.25f, .functionName = "Boom"}}});
    struct Case {
        std::string what;
        std::function<void(GameObject& rig, GameObject& body)> boom;
        bool rigLives;
    };
    const std::vector<Case> cases{
        {"the moved child, at once", [](GameObject&, GameObject& b) { DestroyImmediate(&b); },
         true},
        {"the moved child, at the frame's end", [](GameObject&, GameObject& b) { Destroy(&b); },
         true},
        {"the rig, at once", [](GameObject& r, GameObject&) { DestroyImmediate(&r); }, false},
        {"the rig, at the frame's end", [](GameObject& r, GameObject&) { Destroy(&r); }, false},
        {"the animator alone",
         [](GameObject& r, GameObject&) { DestroyImmediate(r.GetComponent<Animator>()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder builder("Risky");
        builder.State("Risky", &clip);
        Rig(builder);
        // Reads rig and body when the event fires, and refers to the current case, which outlives
        // the run.
        reactor->react = [this, &c](const AnimationEvent&) { c.boom(*rig, *body); };
        // Boom fires at 0.25 s. Stay short of 1.25 s, where the loop would fire it again with
        // pointers to objects already destroyed.
        RunFor(0.5f);
        // Looks the rig up by type, because the rig pointer may no longer lead to a living object.
        ASSERT_EQ(!FindObjectsOfType<Reactor>().empty(), c.rigLives);
        if (c.rigLives) {
            // If the animator is still there, the case removed Body and no child is left. If the
            // animator is what went, Body must remain.
            EXPECT_EQ(rig->transform().childCount(), rig->GetComponent<Animator>() ? 0 : 1);
            DestroyImmediate(rig);
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Body's falling curve switches it off partway through the clip, and its Tripwire then destroys
// the rig from inside that write. The Icon curve gives the animator a further target that vanishes
// at the same moment.
TEST_F(AnimatorClipTest, AClipSwitchingOffAnObjectWhoseCallbackEndsTheRigIsSafe) {
    AnimationClip& clip = Clip(
        "Off",
        {.curves = {{.property = P::LocalPositionX, .curve = Line(0, 10)},
                    {.path = "Body", .property = P::GameObjectActive, .curve = Line(1, 0)},
                    {.path = "Body/Icon", .property = P::GameObjectActive, .curve = Line(1, 0)}}});
    AnimatorControllerBuilder builder("Off");
    builder.State("Off", &clip);
    Rig(builder);
    body->AddComponent<Tripwire>().rig = rig;
    RunFor(1);
    EXPECT_TRUE(FindObjectsOfType<Animator>(true).empty());
    EXPECT_TRUE(FindObjectsOfType<Tripwire>(true).empty());
}

// Targets are looked up once, and losing one later neither stops the other curves nor logs a
// warning.
TEST_F(AnimatorClipTest, ATargetDestroyedAfterBindingIsSkipped) {
    AnimationClip& clip =
        Clip("Fade",
             {.curves = {{.property = P::LocalPositionX, .curve = Line(0, 10)},
                         {.path = "Body", .property = P::CanvasGroupAlpha, .curve = Line(1, 0)}}});
    AnimatorControllerBuilder builder("Fade");
    builder.State("Fade", &clip);
    Rig(builder);
    // One frame is enough to bind the targets, so the group is destroyed after the animator has
    // found it.
    RunFrames(1);
    DestroyImmediate(body->GetComponent<CanvasGroup>());
    // With the frame above this makes 0.5 s, hence x = 5.
    RunFor(0.375f);
    EXPECT_NEAR(rig->transform().localPosition().x, 5, 1e-5);
    // Not looked up again: a new group under the same path is not moved.
    CanvasGroup& group = body->AddComponent<CanvasGroup>();
    RunFrames(1);
    // At 0.625 s the curve stands at 0.375, so an alpha of 1 shows that nothing was written to the
    // new group.
    EXPECT_EQ(group.alpha(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Covers three ways to miss: no object at the path, no component on the animator's own object, and
// none on a child. An Image on Icon does not serve a curve aimed at Body.
TEST_F(AnimatorClipTest, MissingTargetsAreWarnedAboutAndTheRestMoves) {
    AnimationClip& clip = Clip(
        "Lost", {.curves = {{.path = "Nowhere", .property = P::LocalPositionX, .curve = Line(0, 1)},
                            {.path = "", .property = P::CanvasGroupAlpha, .curve = Line(1, 0)},
                            {.path = "Body", .property = P::GraphicColorG, .curve = Line(1, 0)},
                            {.path = "", .property = P::LocalPositionY, .curve = Line(0, 8)}}});
    AnimatorControllerBuilder builder("Lost");
    builder.State("Lost", &clip);
    Rig(builder);
    RunFor(0.5f);
    EXPECT_NEAR(rig->transform().localPosition().y, 4, 1e-5);
    // Four frames have run, yet each missing target is reported once.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Animator finds no object at \"Nowhere\" for its clips to move",
                  "Animator finds no CanvasGroup at its own object for its clips to move",
                  "Animator finds no Graphic at \"Body\" for its clips to move",
              }));
    EXPECT_EQ(log.Entries().back().context, "rig");
}

// The copy starts its clip from the beginning. After 0.25 s alone and 0.5 s together the
// original's alpha is 1 - 0.75 = 0.25 and the copy's 0.5, so a mix-up of their objects would show.
TEST_F(AnimatorClipTest, ACopyMovesItsOwnObjects) {
    AnimationClip& clip =
        Clip("Fade",
             {.curves = {{.path = "Body", .property = P::CanvasGroupAlpha, .curve = Line(1, 0)}}});
    AnimatorControllerBuilder builder("Fade");
    builder.State("Fade", &clip);
    Rig(builder);
    RunFor(0.25f);
    GameObject& copy = Instantiate(*rig);
    RunFor(0.5f);
    EXPECT_NEAR(body->GetComponent<CanvasGroup>()->alpha(), 0.25f, 1e-5);
    EXPECT_NEAR(copy.transform().Find("Body")->gameObject().GetComponent<CanvasGroup>()->alpha(),
                0.5f, 1e-5);
}

TEST_F(AnimatorClipTest, ClipMistakesAreLoggedAndTheRestIsKept) {
    // Built directly instead of through Clip, since no animator plays it. It must come before the
    // controller below, as the expected messages are in the order they were logged.
    AnimationClip clip("Broken",
                       {.length = 0,
                        .curves = {{.path = "A", .property = P::LocalScaleX},
                                   {.path = "A", .property = P::LocalScaleX, .curve = Line(0, 1)},
                                   {.path = "A", .property = P::LocalScaleX, .curve = Line(1, 2)},
                                   {.path = "A", .property = P::LocalScaleY, .curve = Line(1, 2)}},
                        .events = {{.time = 2, .functionName = "Late"}, {.time = 0.5f}}});
    AnimatorControllerBuilder builder("Holder");
    builder.State("Empty", nullptr);
    builder.Build();
    const std::string broken = "Animation clip \"Broken\": ";
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  broken + "its length is 0; it must be above 0, so it gets 1 s",
                  broken + "a curve of \"A\" has no keys and was dropped",
                  broken + "\"A\" has two curves for localScale.x; keeping the first",
                  broken + "event \"Late\" is at 2 s; it must lie in 0..1",
                  broken + "an event names no function",
                  std::string("Animator controller \"Holder\": ") +
                      "state \"Empty\" has no clip; it lasts 1 s and moves nothing",
              }));
    EXPECT_EQ(clip.length(), 1);
    ASSERT_EQ(clip.curves().size(), 2u);
    // The keyless curve is dropped before duplicates are judged, so the 0 to 1 line counts as the
    // first for localScale.x. The rejected duplicate would give 2 here.
    EXPECT_EQ(clip.curves()[0].curve.Evaluate(1), 1);
    ASSERT_EQ(clip.events().size(), 1u);
    // The late event is kept and moved from 2 s to the end of the corrected 1 s length, while the
    // nameless one is dropped.
    EXPECT_EQ(clip.events()[0].time, 1);
}

}  // namespace
}  // namespace engine
