#include "ui/alert/alert.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/delay.hpp"
#include "core/session_message.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/alert/single_alert.hpp"
#include "ui_test.hpp"

namespace {

using Ondravex::UI::Alert::Alert;
using Ondravex::UI::Alert::AlertType;
using Ondravex::UI::Alert::Controller::SingleAlert;
using ui_testing::Journal;

SingleAlert* Presenter() {
    return dynamic_cast<SingleAlert*>(Alert::singleton.Get());
}

// The game's UI root with its toast, in frames of a quarter second so that
// every 5 s toast ends on a whole frame. `seen` notes each change of what
// the toast shows ("-" while none is up).
class AlertTest : public ui_testing::UiTest {
protected:
    AlertTest() {
        auto build = [](engine::Scene&) {
            Gorlanveil::UIPrefabs::CreateUIRoot()->gameObject().SetActive(true);
        };
        for (const char* scene : {"AlertsOne", "AlertsTwo", "AlertsThree"})
            engine::SceneManager::Register(scene, build);
        Load("AlertsOne");
    }

    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Quarters(1);
    }

    void Quarters(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Runtime::Frame(0.25f);
            Sample();
        }
    }

    void Sample() {
        const std::string now = OnScreen();
        if (seen.empty() || seen.back() != now) seen.push_back(now);
        const SingleAlert* presenter = Presenter();
        const bool pulsing = presenter != nullptr &&
                             presenter->Animator->GetCurrentAnimatorStateInfo(0).IsName("Pulse");
        if (pulsing && !wasPulsing) pulsed = true;
        wasPulsing = pulsing;
    }

    static std::string OnScreen() {
        const SingleAlert* presenter = Presenter();
        if (presenter == nullptr || !presenter->Showed()) return "-";
        return presenter->Text->text;
    }

    // Whether the "Scale" trigger fired since the last look: the toast
    // began a pulse, or the trigger still waits for the animator's next
    // update (then it is taken back, so that it is not seen twice).
    bool Scaled() {
        engine::Animator& animator = *Presenter()->Animator;
        const bool fired = pulsed || animator.GetBool("Scale");
        animator.ResetTrigger("Scale");
        pulsed = false;
        return fired;
    }

    void Push(AlertType type, const std::string& text) {
        Alert::Push(type, text);
        Sample();
    }
    void PushForced(const std::string& text) {
        Alert::Push(text, nullptr, true);
        Sample();
    }

    Journal seen;
    Journal journal;
    bool pulsed = false;
    bool wasPulsing = false;
};

TEST_F(AlertTest, ToastsShowOneAtATimeInArrivalOrder) {
    seen.clear();
    sounds.clear();
    Push(AlertType::Success, "A");
    Push(AlertType::Warning, "B");
    Push(AlertType::Error, "C");
    EXPECT_FALSE(Scaled());
    EXPECT_TRUE(Presenter()->Animator->GetBool("Showed"));

    Quarters(19);
    EXPECT_EQ(OnScreen(), "A");
    Quarters(1);
    EXPECT_EQ(OnScreen(), "B");
    EXPECT_TRUE(Scaled());
    Quarters(20);
    EXPECT_EQ(OnScreen(), "C");
    EXPECT_TRUE(Scaled());
    Quarters(20);
    EXPECT_EQ(seen, (Journal{"A", "B", "C", "-"}));
    EXPECT_FALSE(Presenter()->Animator->GetBool("Showed"));
    EXPECT_FALSE(Scaled());
    EXPECT_EQ(sounds, (Journal{"Alert_Success", "Alert_Warning", "Alert_Error"}));
}

TEST_F(AlertTest, AForcedToastReplacesTheOneOnScreenAndKeepsItsFullTime) {
    seen.clear();
    Push(AlertType::Info, "A");
    Quarters(4);
    Push(AlertType::Info, "B");
    PushForced("F");
    EXPECT_EQ(OnScreen(), "F");
    EXPECT_TRUE(Scaled());

    // A's timer ends only A's entry; F stays 5 s from its own arrival.
    Quarters(16);
    EXPECT_EQ(OnScreen(), "F");
    EXPECT_FALSE(Scaled());
    Quarters(4);
    EXPECT_EQ(OnScreen(), "B");
    EXPECT_TRUE(Scaled());
    Quarters(20);
    EXPECT_EQ(seen, (Journal{"A", "F", "B", "-"}));
}

// In frames of 1/32 s: the toast pops in, pulses as the next message takes
// its place, and fades out after the last. Each change of "Showed" or
// "Scale" moves it from the next animator update on.
TEST_F(AlertTest, TheToastPopsInPulsesForTheNextMessageAndFadesOut) {
    engine::GameObject& toast = Presenter()->gameObject();
    const engine::CanvasGroup& group = *toast.GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group.alpha(), 0);
    Push(AlertType::Info, "A");
    Push(AlertType::Info, "B");
    struct Case {
        int frame;
        float alpha;
        float scale;
    };
    const std::vector<Case> cases{
        {1, 0, 0.8f},      // the pop-in starts
        {5, 0.5f, 1.05f},  // halfway: past its size
        {9, 1, 1},         // shown
        {160, 1, 1},       // 5 s: B takes A's place and the pulse starts
        {164, 1, 1.15f},   // the pulse at its height
        {168, 1, 1},       // and over
        // B's 5 s, counted from the frame its timer was asked in: the fade-out starts.
        {319, 1, 1},
        {323, 0.5f, 0.9f},  // halfway
        {327, 0, 0.8f},     // hidden
    };
    int frame = 0;
    for (const Case& c : cases) {
        for (; frame < c.frame; ++frame) engine::Runtime::Frame(1.0f / 32);
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(group.alpha(), c.alpha, 1e-5);
        EXPECT_NEAR(toast.transform().localScale().x, c.scale, 1e-5);
        EXPECT_NEAR(toast.transform().localScale().y, c.scale, 1e-5);
        EXPECT_EQ(toast.transform().localScale().z, 1);
    }
    EXPECT_EQ(OnScreen(), "-");
}

TEST_F(AlertTest, AForcedToastWithNothingUpIsAnOrdinaryOne) {
    seen.clear();
    PushForced("F");
    EXPECT_FALSE(Scaled());
    Quarters(20);
    EXPECT_EQ(seen, (Journal{"F", "-"}));
}

struct TypeCase {
    const char* name;
    std::function<void()> push;
    engine::Color color;
    const char* sound;
};

// Test names and failure messages show the case by its name.
void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.name;
}

class AlertTypeTest : public AlertTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(AlertTypeTest, TheTypeChoosesTheColourAndTheSound) {
    sounds.clear();
    GetParam().push();
    EXPECT_EQ(Presenter()->Text->color, GetParam().color);
    EXPECT_EQ(sounds, (Journal{GetParam().sound}));
}

INSTANTIATE_TEST_SUITE_P(
    Types, AlertTypeTest,
    ::testing::Values(
        TypeCase{
            "Success", [] { Alert::Push(AlertType::Success, "x"); }, {0, 1, 0, 1}, "Alert_Success"},
        TypeCase{"Info", [] { Alert::Push(AlertType::Info, "x"); }, {1, 1, 1, 1}, "Alert_Info"},
        TypeCase{"Warning",
                 [] { Alert::Push(AlertType::Warning, "x"); },
                 {1, 0.92156863f, 0.015686275f, 1},
                 "Alert_Warning"},
        TypeCase{"Error", [] { Alert::Push(AlertType::Error, "x"); }, {1, 0, 0, 1}, "Alert_Error"},
        TypeCase{"TextOnly", [] { Alert::Push("x"); }, {1, 1, 1, 1}, "Alert_Info"},
        TypeCase{"Unknown",
                 [] {
                     Presenter()->InfoColor = engine::Color(0, 0, 1, 1);
                     Alert::Push(static_cast<AlertType>(9), "x");
                 },
                 {1, 1, 1, 1},
                 "Alert_Info"}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(AlertTest, TheIconShowsOnlyWhenTheMessageHasOne) {
    auto& icon =
        *engine::Assets::Add(std::make_unique<engine::Sprite>("Exp", engine::Vector2(32, 32)));
    Alert::Push("Level up", &icon, false, [this] { journal.push_back("popped"); });
    engine::Image& image = *Presenter()->Icon;
    EXPECT_TRUE(image.gameObject().activeSelf());
    EXPECT_EQ(image.sprite.Get(), &icon);
    EXPECT_EQ(journal, (Journal{"popped"}));
    Quarters(20);
    Alert::Push("Plain");
    EXPECT_FALSE(image.gameObject().activeSelf());
}

TEST_F(AlertTest, WaitingToastsCrossASceneLoadWithoutTheirCallbacks) {
    Push(AlertType::Info, "A");
    Alert::Push("B", nullptr, false, [this] { journal.push_back("B popped"); });
    Push(AlertType::Info, "C");
    Quarters(8);
    seen.clear();

    Load("AlertsTwo");
    // A again, from its start.
    EXPECT_EQ(OnScreen(), "A");
    Quarters(18);
    EXPECT_EQ(OnScreen(), "A");
    Quarters(42);
    EXPECT_EQ(seen, (Journal{"A", "B", "C", "-"}));
    EXPECT_TRUE(journal.empty());

    // What the second scene showed is gone from the board too.
    Load("AlertsThree");
    Quarters(4);
    EXPECT_EQ(seen, (Journal{"A", "B", "C", "-"}));
}

TEST_F(AlertTest, AnEmptyQueueCarriesNothing) {
    Push(AlertType::Info, "A");
    Quarters(20);
    Load("AlertsTwo");
    EXPECT_EQ(OnScreen(), "-");
    EXPECT_FALSE(SessionMessage::Has(SingleAlert::kQueueMessageKey));
}

TEST_F(AlertTest, ForcedToastsCarriedAcrossASceneCannotStallTheQueue) {
    Push(AlertType::Info, "A");
    Push(AlertType::Info, "B");
    PushForced("F1");
    PushForced("F2");
    seen.clear();

    Load("AlertsTwo");
    Quarters(100);
    EXPECT_EQ(seen, (Journal{"F2", "F1", "A", "B", "-"}));
}

TEST_F(AlertTest, AnEndingPresenterStopsEveryTimerItStarted) {
    // Timers of others (the music's advance) are there before the toasts'.
    const std::size_t before = Delay::singleton->Calls().size();
    Push(AlertType::Info, "A");
    PushForced("F");
    engine::DestroyImmediate(&Presenter()->gameObject());
    const auto& calls = Delay::singleton->Calls();
    ASSERT_EQ(calls.size(), before + 2);
    for (std::size_t i = before; i < calls.size(); ++i) EXPECT_FALSE(calls[i].Valid);
}

// The UI root makes its presenter by copying the authored one. A copy of a
// presenter with toasts up takes its authored fields, with its labels pointing
// at its own children, and none of its toasts, queue or timers.
TEST_F(AlertTest, ACopyTakesTheAuthoredFieldsAndStartsIdle) {
    SingleAlert& original = *Presenter();
    original.Visibility = Ondravex::UI::UIVisibility::Behind;
    original.AlertDuration = 2;
    original.SuccessColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
    original.InfoColor = engine::Color(0.2f, 0.3f, 0.4f, 1);
    original.WarningColor = engine::Color(0.3f, 0.4f, 0.5f, 1);
    original.ErrorColor = engine::Color(0.4f, 0.5f, 0.6f, 1);
    Push(AlertType::Info, "A");
    Push(AlertType::Info, "B");
    const std::size_t timers = Delay::singleton->Calls().size();

    SingleAlert& copy = engine::Instantiate(original, original.transform().parent());
    EXPECT_EQ(copy.Visibility, Ondravex::UI::UIVisibility::Behind);
    EXPECT_EQ(copy.AlertDuration, 2);
    EXPECT_EQ(copy.SuccessColor, original.SuccessColor);
    EXPECT_EQ(copy.InfoColor, original.InfoColor);
    EXPECT_EQ(copy.WarningColor, original.WarningColor);
    EXPECT_EQ(copy.ErrorColor, original.ErrorColor);
    EXPECT_EQ(copy.Text->GetComponentInParent<SingleAlert>(true), &copy);
    EXPECT_EQ(copy.Icon->GetComponentInParent<SingleAlert>(true), &copy);
    EXPECT_EQ(&copy.Animator->gameObject(), &copy.gameObject());
    EXPECT_FALSE(copy.Showed());

    // Its own queue: a toast shows on it at once, coloured as authored.
    copy.ShowAlert(AlertType::Error, "C", nullptr, false, nullptr);
    EXPECT_TRUE(copy.Showed());
    EXPECT_EQ(copy.Text->text, "C");
    EXPECT_EQ(copy.Text->color, original.ErrorColor);
    EXPECT_EQ(original.Text->text, "A");

    // Its end stops its own timer only; the original's toasts go on.
    engine::DestroyImmediate(&copy.gameObject());
    const auto& calls = Delay::singleton->Calls();
    ASSERT_EQ(calls.size(), timers + 1);
    for (std::size_t i = 0; i < timers; ++i) EXPECT_TRUE(calls[i].Valid) << i;
    seen.clear();
    Quarters(20);
    EXPECT_EQ(seen, (Journal{"A", "B", "-"}));
}

}  // namespace
