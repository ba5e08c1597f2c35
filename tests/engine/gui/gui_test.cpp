/*
 * Drives immediate-mode buttons through a running engine with scripted pointer input, then checks
 * click counts and the recorded draw list. A Clicker component calls GUI::Button from OnGUI; a
 * test makes one or more of them, scripts the pointer, runs frames and reads the counters back.
 * GUI::drawList tells what the last pass drew, so it is read after RunFrames. Button rects count
 * from the top while input counts from the bottom, so pointer positions go through FromTop.
 */
#include "engine/gui/gui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/screen.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::GameObject;
using engine::GUI;
using engine::Rect;
using engine::Vector2;

// Covers x from 10 to 160 and y from 10 to 40; the pointer positions in the tests are chosen
// against these edges.
const Rect kButton{10, 10, 150, 30};

// Input takes the pointer from the lower left; the buttons are laid out from the upper left.
Vector2 FromTop(float x, float y) {
    // On a screen 600 high, a point 20 from the top becomes 580 from the bottom.
    return {x, static_cast<float>(engine::Screen::height()) - y};
}

// Draws one button each pass and counts its clicks; optionally destroys an
// object (its own, or another) from inside the click.
class Clicker : public engine::Behaviour {
public:
    Rect rect = kButton;
    std::string label = "Press";
    int clicks = 0;
    int passes = 0;
    // Held as a Ref because the target may be gone by a later click; Get then gives null and the
    // click is only counted.
    engine::Ref<GameObject> destroyOnClick;
    bool deferred = false;

    void OnGUI() override {
        ++passes;
        if (!GUI::Button(rect, label)) return;
        // Counted before the destroy below, because destroying the owning object immediately ends
        // this component and its members with it.
        ++clicks;
        if (GameObject* target = destroyOnClick.Get()) {
            if (deferred) {
                engine::Destroy(target);
            } else {
                engine::DestroyImmediate(target);
            }
        }
    }
};

class GuiTest : public testing_support::EngineTest {
protected:
    Clicker& MakeClicker(const std::string& name) {
        return GameObject::Create(name).AddComponent<Clicker>();
    }
    // Takes a point counted from the top. Three frames cover both the press and the release one
    // frame later.
    void Click(float x, float y) {
        input.MovePointer(FromTop(x, y));
        input.Hold(engine::KeyCode::Mouse0, 1);
        RunFrames(3);
    }
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const engine::GUIButtonDraw& item : GUI::drawList()) labels.push_back(item.label);
        return labels;
    }
};

TEST_F(GuiTest, AButtonAnswersAPressAndReleaseInsideItOnce) {
    struct Case {
        const char* name;
        Vector2 from;
        Vector2 to;
        int clicks;
    };
    const Case cases[] = {
        {"inside", {50, 20}, {50, 20}, 1},
        {"released outside", {50, 20}, {400, 20}, 0},
        {"pressed outside", {400, 20}, {50, 20}, 0},
        {"elsewhere", {400, 400}, {400, 400}, 0},
        // The maximum edges are outside the rect.
        {"on the far edge", {160, 40}, {160, 40}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clicker& clicker = MakeClicker(c.name);
        input.Drag(FromTop(c.from.x, c.from.y), FromTop(c.to.x, c.to.y), 2);
        RunFrames(6);
        EXPECT_EQ(clicker.clicks, c.clicks);
        // Every case uses the same rect and the first button drawn takes the click, so a leftover
        // button would take the clicks of the next case.
        engine::DestroyImmediate(&clicker.gameObject());
    }
}

TEST_F(GuiTest, APressAndReleaseWithinOneFrameIsAClick) {
    Clicker& clicker = MakeClicker("quick");
    input.MovePointer(FromTop(20, 20));
    // Holding for zero frames puts press and release into the same frame, so the button is already
    // up again when the frame ends.
    input.Hold(engine::KeyCode::Mouse0, 0);
    RunFrames(2);
    EXPECT_EQ(clicker.clicks, 1);
}

TEST_F(GuiTest, OverlappingButtonsGiveTheClickToTheFirstDrawn) {
    Clicker& first = MakeClicker("first");
    Clicker& second = MakeClicker("second");
    // This rect covers x from 100 to 250, so both buttons contain the click at 120.
    second.rect = {100, 10, 150, 30};
    Click(120, 20);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(second.clicks, 0);
}

TEST_F(GuiTest, ThePassRecordsWhatWasDrawnWithThePointersState) {
    Clicker& first = MakeClicker("first");
    Clicker& second = MakeClicker("second");
    second.rect = {10, 50, 150, 30};
    second.label = "Other";
    input.MovePointer(FromTop(20, 60));
    // Pressed and not released, so the second button, which covers y from 50 to 80, is still held
    // when the list is read.
    input.Press(engine::KeyCode::Mouse0);
    RunFrames(2);
    const auto list = GUI::drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].position, first.rect);
    EXPECT_EQ(list[0].label, "Press");
    EXPECT_FALSE(list[0].hovered);
    EXPECT_EQ(list[1].position, second.rect);
    EXPECT_EQ(list[1].label, "Other");
    EXPECT_TRUE(list[1].hovered);
    EXPECT_TRUE(list[1].held);
}

TEST_F(GuiTest, ABehavioursButtonsGoWithItsObject) {
    Clicker& kept = MakeClicker("kept");
    Clicker& gone = MakeClicker("gone");
    gone.label = "Gone";
    RunFrames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Press", "Gone"}));
    engine::Destroy(&gone.gameObject());
    RunFrames(1);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Press"});
    kept.gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(Labels().empty());
}

TEST_F(GuiTest, AButtonMayDestroyItsOwnObjectFromInsideItsClick) {
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "deferred" : "immediate");
        Clicker& clicker = MakeClicker("self");
        // After the click only the Ref may be asked; the clicker reference then names a component
        // that is gone.
        const engine::Ref<Clicker> ref(&clicker);
        clicker.destroyOnClick = &clicker.gameObject();
        clicker.deferred = deferred;
        Click(20, 20);
        EXPECT_EQ(ref.Get(), nullptr);
        EXPECT_TRUE(Labels().empty());
        // A further click finds nothing to call.
        Click(20, 20);
        EXPECT_TRUE(Labels().empty());
    }
}

TEST_F(GuiTest, AnObjectDestroyedByAnEarlierButtonIsNotCalledLaterInThePass) {
    Clicker& killer = MakeClicker("killer");
    Clicker& victim = MakeClicker("victim");
    const engine::Ref<Clicker> victimRef(&victim);
    killer.destroyOnClick = &victim.gameObject();
    RunFrames(1);
    // Copied now, because the victim can't be read once the killer's click has destroyed it.
    const int passesBefore = victim.passes;
    input.MovePointer(FromTop(20, 20));
    input.Hold(engine::KeyCode::Mouse0, 0);
    RunFrames(1);
    EXPECT_EQ(killer.clicks, 1);
    EXPECT_EQ(victimRef.Get(), nullptr);
    // Both buttons carry the same label, so a single entry shows that the victim did not draw in
    // the pass that destroyed it.
    EXPECT_EQ(Labels(), std::vector<std::string>{"Press"});
    EXPECT_GT(passesBefore, 0);
}

TEST_F(GuiTest, AButtonOutsideThePassIsRefused) {
    input.MovePointer(FromTop(20, 20));
    input.Hold(engine::KeyCode::Mouse0, 0);
    RunFrames(1);
    // The pointer has just clicked inside this rect, so the refusal comes from calling outside
    // OnGUI and not from a missed click.
    EXPECT_FALSE(GUI::Button(kButton, "Outside"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GUI::Button can only be called from OnGUI"));
    EXPECT_TRUE(Labels().empty());
}

}  // namespace
