/*
 * Exercises the wheel menu through its static Show and Option calls and checks the sectors,
 * presses and pop-in that result. The fixture builds the game's UI root first and then reaches the
 * wheel through the singleton, so the tests share that one wheel object with the code they drive.
 * The options it makes write their names into a journal when pressed, which lets a test compare
 * what ran and in which order. Animation and closing take simulated time, so a test has to run
 * frames between a Show or a Press and the state it expects later.
 */
#include "ui/wheel/wheel_menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/destroy.hpp"
#include "engine/ui/image.hpp"
#include "ui_test.hpp"

namespace {

using engine::Transform;
using engine::Vector3;
using Ondravex::UI::Wheel::WheelMenu;
using Ondravex::UI::Wheel::WheelMenuController;
using Ondravex::UI::Wheel::WheelMenuOption;
using ui_testing::Journal;

// The game's UI root with its wheel; options note their name in `taps`.
class WheelMenuTest : public ui_testing::UiTest {
protected:
    // Members are initialised in the order they are declared, so MakeGameRoot runs before the
    // singleton is dereferenced. Declaring `wheel` ahead of `root` would read the singleton before
    // the root is built.
    WheelMenuTest() : root(MakeGameRoot()), wheel(*WheelMenu::singleton) {}

    // Names are the prefix and the index, so Options("C", 3) logs "C0", "C1" and "C2". Each action
    // copies its name and keeps only the fixture's pointer, so it still works after the returned
    // vector is gone.
    std::vector<WheelMenuOption> Options(const std::string& prefix, int count) {
        std::vector<WheelMenuOption> options;
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            options.push_back({.Icon = engine::Assets::Add(
                                   std::make_unique<engine::Sprite>(name, engine::Vector2(64, 64))),
                               .OnClick = [this, name] { taps.push_back(name); }});
        }
        return options;
    }

    // Indexes the children of the slot parent, hidden ones included, so an index may be valid here
    // while ActiveSectors() reports fewer.
    Transform& Sector(int i) const { return wheel.SlotParent->GetChild(i); }
    int ActiveSectors() const {
        return static_cast<int>(wheel.GetActiveSlots(*wheel.SlotParent).size());
    }

    Ondravex::UI::MenuManager& root;
    WheelMenuController& wheel;
    Journal taps;
};

// Degrees clockwise from 12 o'clock, as a direction on screen.
Vector3 Clock(float degrees) {
    const float radians = degrees * 3.14159265f / 180;
    // Sine gives x and cosine gives y, the reverse of the usual order, because the angle starts at
    // the top: 0 gives (0, 1) and 90 gives (1, 0), to the right.
    return {std::sin(radians), std::cos(radians), 0};
}

// Compares by distance, so rounding in the rotations does not fail a case as an exact comparison
// would.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-3f)
        << what << ": (" << actual.x << ", " << actual.y << ") against (" << expected.x << ", "
        << expected.y << ")";
}

// ------------------------------------------------------------ layout

struct LayoutCase {
    const char* name;
    // Number of options in a first Show that the second one replaces; 0 skips that first Show.
    int shownBefore;
    int count;
    // Share of the full circle one sector covers. Several sectors each give up 3 degrees: with
    // four, 360 / 4 - 3 = 87, so 87 / 360. A single sector keeps the whole ring.
    float fill;
    // Where each sector begins and where its icon sits, clockwise from 12 o'clock.
    std::vector<float> starts;
    // The icon sits in the middle of the visible arc, not of the full share: with two sectors 177
    // / 2 = 88.5, and the second is at 180 + 88.5 = 268.5.
    std::vector<float> icons;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelLayoutTest : public WheelMenuTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WheelLayoutTest, SectorsShareTheRingWithAGapAfterEach) {
    const LayoutCase& c = GetParam();
    // Without the animation the sectors must be at full scale straight after Show, so the layout
    // is checked without running a frame.
    wheel.ShowAnimation = false;
    if (c.shownBefore > 0) WheelMenu::Show("Before", Options("Before", c.shownBefore));
    WheelMenu::Show("<b>Tool</b>", Options("Tool", c.count));

    EXPECT_EQ(wheel.TitleText->text, "<b>Tool</b>");
    // Sectors are kept for a longer list later.
    EXPECT_EQ(wheel.SlotParent->childCount(), std::max(c.shownBefore, c.count));
    // Fatal, because the loop below would index sectors that need not exist if the count were
    // wrong.
    ASSERT_EQ(ActiveSectors(), c.count);
    for (int i = 0; i < c.count; ++i) {
        const Transform& sector = Sector(i);
        const Transform& icon = sector.GetChild(0);
        const std::string which = "sector " + std::to_string(i);
        // The ring image starts at its local bottom.
        ExpectNear(sector.rotation() * Vector3(0, -1, 0), Clock(c.starts[i]), which + " start");
        EXPECT_FLOAT_EQ(sector.gameObject().GetComponent<engine::Image>()->fillAmount(), c.fill);
        ExpectNear(sector.position(), wheel.transform().position(), which + " centre");
        // The icon's local offset is turned by its sector's rotation to get its direction on
        // screen. For the second of four that is 90 + 43.5 = 133.5 degrees.
        ExpectNear(sector.rotation() * icon.localPosition(), wheel.IconRadius * Clock(c.icons[i]),
                   which + " icon");
        // The icon has to cancel its sector's rotation, or pictures further round the ring would
        // lean or stand on their heads.
        EXPECT_EQ(icon.rotation(), engine::Quaternion::identity) << which;
        EXPECT_EQ(sector.localScale(), Vector3::one) << which;
    }
}

// "FourAfterSix" expects the same numbers as "Four", so leftovers of a longer list must not affect
// the layout. In "NoneAfterThree" the fill is not read, as the loop over the sectors has nothing
// to visit.
INSTANTIATE_TEST_SUITE_P(
    Options, WheelLayoutTest,
    ::testing::Values(
        LayoutCase{"One", 0, 1, 1.0f, {0}, {180}},
        LayoutCase{"Two", 0, 2, 177.0f / 360, {0, 180}, {88.5f, 268.5f}},
        LayoutCase{"Four", 0, 4, 87.0f / 360, {0, 90, 180, 270}, {43.5f, 133.5f, 223.5f, 313.5f}},
        LayoutCase{
            "FourAfterSix", 6, 4, 87.0f / 360, {0, 90, 180, 270}, {43.5f, 133.5f, 223.5f, 313.5f}},
        LayoutCase{"NoneAfterThree", 3, 0, 0, {}, {}}),
    [](const auto& named) { return std::string(named.param.name); });

// ------------------------------------------------------------ taps

TEST_F(WheelMenuTest, ASecondShowRebindsTheSectorsSoOldActionsNeverRun) {
    WheelMenu::Show("Bait", Options("A", 3));
    // The shorter list in between hides the third sector, so the last Show has to rebind two
    // visible sectors and bring back a hidden one.
    WheelMenu::Show("Bait", Options("B", 2));
    const std::vector<WheelMenuOption> current = Options("C", 3);
    WheelMenu::Show("Bait", current);
    for (int i = 0; i < 3; ++i) {
        // One listener means the earlier bindings were removed; adding without removing would
        // leave more than one here and run old actions too.
        EXPECT_EQ(WheelMenu::Option(i)->onClick.listenerCount(), 1);
        EXPECT_EQ(Sector(i).GetChild(0).gameObject().GetComponent<engine::Image>()->sprite,
                  current[static_cast<std::size_t>(i)].Icon);
    }

    WheelMenu::Option(1)->Press();
    // The press before this closed the wheel, so it must be shown again before another sector
    // answers.
    WheelMenu::Show("Bait", current);
    WheelMenu::Option(2)->Press();
    EXPECT_EQ(taps, (Journal{"C1", "C2"}));
}

TEST_F(WheelMenuTest, ATapRunsItsOptionThenClosesTheWheel) {
    std::vector<WheelMenuOption> options = Options("Tool", 2);
    // Reads the wheel's state while the action runs, so the journal records whether the action
    // came before the close.
    options[0].OnClick = [this] { taps.push_back(wheel.Active ? "ran while open" : "ran closed"); };
    options[1].OnClick = nullptr;
    WheelMenu::Show("Tool", options);
    RunFor(0.5f);
    EXPECT_TRUE(root.HasMenuShowed());

    WheelMenu::Option(0)->Press();
    // The wheel stops being active at once, while its object is checked as hidden only after the
    // closing time has run.
    EXPECT_FALSE(wheel.Active);
    EXPECT_FALSE(root.HasMenuShowed());
    // While it closes, no sector answers.
    WheelMenu::Option(0)->Press();
    RunFor(0.5f);
    EXPECT_FALSE(wheel.gameObject().activeSelf());
    EXPECT_EQ(taps, (Journal{"ran while open"}));

    // An option without an action only closes.
    WheelMenu::Show("Tool", options);
    RunFor(0.5f);
    WheelMenu::Option(1)->Press();
    RunFor(0.5f);
    EXPECT_FALSE(wheel.gameObject().activeSelf());
    EXPECT_EQ(taps, (Journal{"ran while open"}));
}

TEST_F(WheelMenuTest, AShowWhileClosingKeepsTheWheelOpen) {
    WheelMenu::Show("Tool", Options("Tool", 2));
    RunFor(0.5f);
    WheelMenu::Option(0)->Press();
    // Stops partway through the close, so the next Show meets a closing that is still pending.
    RunFor(0.1f);
    WheelMenu::Show("Bait", Options("Bait", 2));
    // Runs well past the time a close needs; a leftover close from the first press would have
    // hidden the wheel by now.
    RunFor(1);
    EXPECT_TRUE(wheel.gameObject().activeSelf());
    EXPECT_EQ(wheel.transform().localScale(), Vector3::one);
    EXPECT_TRUE(root.HasMenuShowed());
    WheelMenu::Option(1)->Press();
    EXPECT_EQ(taps, (Journal{"Tool0", "Bait1"}));
}

// ------------------------------------------------------------ look-up

TEST_F(WheelMenuTest, OptionAnswersTheSectorButtonAtAnIndexOrNone) {
    WheelMenu::Show("Tool", Options("Tool", 3));
    wheel.Close();
    RunFor(0.5f);
    // Fatal, since the rows below mean to look up sectors of a wheel that is really hidden.
    ASSERT_FALSE(wheel.gameObject().activeSelf());

    // Hidden sectors count, and so does a hidden wheel.
    struct Row {
        int idx;
        int sector;  // -1: none
    };
    // Index 3 is the first past the end of three sectors, and -1 the last before the start; both
    // must give null.
    for (const Row row : {Row{-1, -1}, Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{3, -1}, Row{100, -1}}) {
        const engine::Button* expected =
            row.sector < 0
                ? nullptr
                : Sector(row.sector).GetChild(0).gameObject().GetComponent<engine::Button>();
        EXPECT_EQ(WheelMenu::Option(row.idx), expected) << "index " << row.idx;
    }
}

TEST_F(WheelMenuTest, WithoutAWheelShowIsDroppedAndOptionAnswersNone) {
    // Destroys the wheel along with the root, so the fixture's `root` and `wheel` references must
    // not be used after this line.
    engine::DestroyImmediate(&root.gameObject());
    // Drops what was logged so far, so the count below covers this Show alone.
    log.Clear();
    WheelMenu::Show("Tool", Options("Tool", 2));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(WheelMenu::Option(0), nullptr);
}

// ------------------------------------------------------------ pop-in

struct PopCase {
    const char* name;
    bool animate;
    float speed;
    // Seconds between one sector's pop and the next, and how long one lasts.
    float gap;
    // Both times shrink as the speed grows: at speed 1 the gap is 0.1 and the length 1/3, at speed
    // 2 they are 0.05 and 1/6.
    float length;
};

void PrintTo(const PopCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelPopTest : public WheelMenuTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(WheelPopTest, SectorsPopInOneAfterAnother) {
    const PopCase& c = GetParam();
    wheel.ShowAnimation = c.animate;
    wheel.ShowAnimationSpeed = c.speed;
    constexpr int kSectors = 3;
    WheelMenu::Show("Tool", Options("Tool", kSectors));

    // Per sector: when it first grows, when it settles at 1, and its largest scale.
    std::vector<float> grows(kSectors, -1), settles(kSectors, -1), largest(kSectors, 0);
    // Samples before it advances, so frame 0 is the state straight after Show. A -1 in `grows` or
    // `settles` means not seen yet, which keeps the first time only.
    for (int frame = 0; frame <= 60; ++frame) {
        for (int i = 0; i < kSectors; ++i) {
            const float scale = Sector(i).localScale().x;
            const float now = static_cast<float>(frame) * step;
            if (grows[i] < 0 && scale > 0) grows[i] = now;
            if (settles[i] < 0 && scale == 1) settles[i] = now;
            largest[i] = std::max(largest[i], scale);
        }
        RunFrames(1);
    }
    for (int i = 0; i < kSectors; ++i) {
        const std::string which = "sector " + std::to_string(i);
        // Sampling happens once a frame, so a pop can be seen up to a frame late; one and a half
        // steps allow for that. At speed 1 the sectors are due at 0, 0.1 and 0.2 seconds.
        EXPECT_NEAR(grows[i], static_cast<float>(i) * c.gap, 1.5f * step) << which;
        // The first step of a pop comes as it starts.
        EXPECT_NEAR(settles[i] - grows[i], std::max(0.0f, c.length - step), 1.5f * step) << which;
        // The back-out easing overshoots before settling.
        EXPECT_EQ(largest[i] > 1.0f, c.animate) << which;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, WheelPopTest,
                         ::testing::Values(PopCase{"SpeedOne", true, 1, 0.1f, 1.0f / 3},
                                           PopCase{"SpeedTwo", true, 2, 0.05f, 1.0f / 6},
                                           PopCase{"NoAnimation", false, 1, 0, 0}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
