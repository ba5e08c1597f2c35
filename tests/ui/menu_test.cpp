/*
 * Checks how a menu panel opens and closes together with the backdrop it places behind itself. The
 * fixture builds one hidden menu on a canvas and notes its opened and closed events in a journal.
 * Tests call Show and Close, move time on with RunFor or RunFrames, then read the panel's scale,
 * its active state and the live backdrops. The same steps are repeated with animation lengths of
 * zero and below, where the end state has to be there without a frame passing.
 */
#include "ui/menu.hpp"

#include <gtest/gtest.h>

#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/image.hpp"
#include "ui/dark_background.hpp"
#include "ui/ox_menu.hpp"
#include "ui_test.hpp"

namespace {

using Ondravex::UI::DarkBackground;
using Ondravex::UI::Menu;

// A full-screen canvas holding one menu panel in the middle, darkened by the
// game's backdrop prefab.
class MenuTest : public ui_testing::UiTest {
protected:
    MenuTest() {
        // This is the component on the prefab itself, not the copy a menu shows. A value written
        // here reaches the backdrops made by a later Show; a backdrop already on screen has to be
        // fetched through Backdrops().
        backdrop = engine::Prefabs::Find(Gorlanveil::UIPrefabs::kDarkBackground)
                       ->GetComponent<DarkBackground>();

        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // Takes sibling index 0, so the panel starts at 1. After Show the backdrop is expected at
        // 1 and the panel at 2, which tells "directly behind the panel" apart from "first in the
        // canvas".
        engine::GameObject::CreateUI("Before", &canvas);
        engine::GameObject& panel = engine::GameObject::CreateUI("Panel", &canvas);
        // The menu starts hidden; the test that closes a menu before its first opening depends on
        // this.
        panel.SetActive(false);
        static_cast<engine::RectTransform&>(panel.transform()).SetSizeDelta({400, 300});
        panel.AddComponent<engine::Image>();
        menu = &panel.AddComponent<Ondravex::UI::Sample::OXMenu>();
        menu->DarkBG = backdrop;
        menu->OnOpened.AddListener([this] { events.push_back("opened"); });
        menu->OnClosed.AddListener([this] { events.push_back("closed"); });
    }

    // Backdrops whose destruction has been requested but not yet carried out are left out, so one
    // counts as gone as soon as its destroy is asked for.
    std::vector<DarkBackground*> Backdrops() const {
        std::vector<DarkBackground*> live;
        for (auto* found : engine::FindObjectsOfType<DarkBackground>(true))
            if (!found->gameObject().IsDestroying()) live.push_back(found);
        return live;
    }
    float Scale() const { return menu->transform().localScale().x; }

    DarkBackground* backdrop = nullptr;
    Menu* menu = nullptr;
    ui_testing::Journal events;
};

TEST_F(MenuTest, OpeningPopsThePanelWithItsSoundAndABackdropDirectlyBehind) {
    menu->Show();
    EXPECT_EQ(events, (ui_testing::Journal{"opened"}));
    EXPECT_EQ(sounds, (ui_testing::Journal{"Menu_Open"}));
    // No frame has run since Show. The opened event and the sound therefore belong to the start of
    // the animation, and the scale starts at 0.01 rather than at zero.
    EXPECT_FLOAT_EQ(Scale(), 0.01f);
    ASSERT_EQ(Backdrops().size(), 1u);
    EXPECT_EQ(Backdrops()[0]->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(menu->transform().GetSiblingIndex(), 2);

    RunFor(0.15f);
    // BackOut overshoots on its way.
    EXPECT_GT(Scale(), 0.5f);
    RunFor(0.2f);
    // 0.15 s and 0.2 s make 0.35 s in all, by which time both the pop and the backdrop's fade to
    // 0.7 have to be over.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(menu->Fading);
    EXPECT_NEAR(Backdrops()[0]->img->color.a, 0.7f, 1e-6f);
}

TEST_F(MenuTest, ClosingShrinksThePanelThenHidesItAndTheBackdropGoes) {
    menu->Show();
    RunFor(0.35f);
    menu->Close();
    EXPECT_EQ(sounds, (ui_testing::Journal{"Menu_Open", "Menu_Close"}));
    RunFor(0.15f);
    // Halfway through the closing the panel must still be active, or the shrinking would not be
    // seen.
    EXPECT_TRUE(menu->gameObject().activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.01f);
    EXPECT_EQ(events, (ui_testing::Journal{"opened", "closed"}));
    EXPECT_TRUE(Backdrops().empty());
}

TEST_F(MenuTest, ClosingAHiddenMenuLeavesNothingPendingForItsNextOpening) {
    // Nothing is open yet, so this call must neither raise a closed event nor leave a hide behind
    // that would strike during the opening below.
    menu->Close();
    menu->Show();
    RunFor(0.5f);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(events, (ui_testing::Journal{"opened"}));
}

TEST_F(MenuTest, ClosingAMenuHiddenSomeOtherWayStillTakesItsBackdropAway) {
    menu->Show();
    RunFor(0.35f);
    ASSERT_EQ(Backdrops().size(), 1u);
    // Hidden directly, as a parent panel or a script may do: the backdrop stays up.
    menu->gameObject().SetActive(false);
    RunFor(0.35f);
    ASSERT_EQ(Backdrops().size(), 1u);
    // The panel is already inactive here, so Close has no shrinking to show, but it still has to
    // release the backdrop that the direct hide left standing.
    menu->Close();
    RunFor(0.35f);
    EXPECT_TRUE(Backdrops().empty());
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST_F(MenuTest, DarkeningTheParentPutsTheBackdropBehindTheParent) {
    engine::GameObject& holder =
        engine::GameObject::CreateUI("Holder", &menu->transform().parent()->gameObject());
    // The holder was created after the panel and now contains it. With DarkenParent set, the
    // backdrop must become a sibling of the holder, one index below it, and not a child inside it.
    menu->transform().SetParent(&holder.transform(), false);
    menu->DarkenParent = true;
    menu->Show();
    ASSERT_EQ(Backdrops().size(), 1u);
    EXPECT_EQ(Backdrops()[0]->transform().parent(), holder.transform().parent());
    EXPECT_EQ(Backdrops()[0]->transform().GetSiblingIndex() + 1,
              holder.transform().GetSiblingIndex());
}

TEST_F(MenuTest, ReopeningBeforeTheBackdropFadedLeavesOnlyTheNewOne) {
    menu->Show();
    RunFor(0.35f);
    // A Ref, not an address: the new backdrop may reuse the freed memory.
    const engine::Ref<DarkBackground> first = Backdrops().at(0);
    // Stretches the fade of this one copy to 1 s, well past the closing of the panel. After 0.35 s
    // the menu is hidden while its old backdrop is still fading, which is the state the reopening
    // needs.
    first->FadeDuration = 1.0f;
    menu->Close();
    RunFor(0.35f);
    ASSERT_FALSE(menu->gameObject().activeSelf());
    ASSERT_TRUE(first->fading);
    menu->Show();
    RunFrames(1);
    ASSERT_EQ(Backdrops().size(), 1u);
    EXPECT_FALSE(first) << "the fading backdrop is gone";
}

TEST_F(MenuTest, ShowingAgainWhileItClosesOpensItAndItStaysOpen) {
    menu->Show();
    RunFor(0.5f);
    // Forgets the first opening, so the final journal shows only what followed. A single "opened"
    // there means the interrupted close never raised its closed event.
    events.clear();
    menu->Close();
    RunFrames(2);
    ASSERT_TRUE(menu->gameObject().activeSelf()) << "still shrinking";
    menu->Show();
    // Longer than a whole closing takes, so a hide left over from the interrupted close would have
    // struck by now.
    RunFor(1.0f);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "the called-off close hid it";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(events, (ui_testing::Journal{"opened"}));
    EXPECT_EQ(Backdrops().size(), 1u);
}

TEST_F(MenuTest, ABackdropClickClosesTheMenuOnceAndNotAgain) {
    menu->Show();
    RunFor(0.35f);
    DarkBackground* live = Backdrops().at(0);
    // Off the panel: the backdrop is what the pointer hits there.
    engine::EventSystem::Click({50, 50});
    // The click empties the optional event itself, so a second click on the same backdrop finds
    // nothing to call.
    EXPECT_FALSE(live->OnClick.has_value());
    RunFor(0.4f);
    EXPECT_FALSE(menu->gameObject().activeSelf());

    menu->Show();
    RunFor(0.35f);
    DarkBackground* second = Backdrops().at(0);
    int clicks = 0;
    // The new opening has filled OnClick again on its own backdrop. Of the two clicks below only
    // the first may reach this listener.
    second->OnClick->AddListener([&clicks] { ++clicks; });
    engine::EventSystem::Click({50, 50});
    engine::EventSystem::Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, WithoutABackdropTheMenuOpensAndClosesAndClicksBesideItDoNothing) {
    menu->DarkBackground = false;
    menu->Show();
    RunFor(0.35f);
    EXPECT_TRUE(Backdrops().empty());
    engine::EventSystem::Click({50, 50});
    RunFor(0.35f);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    menu->Close();
    RunFor(0.35f);
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST_F(MenuTest, ABackdropClickAfterTheMenuIsGoneDoesNothing) {
    menu->Show();
    RunFor(0.35f);
    DarkBackground* live = Backdrops().at(0);
    // The backdrop is not a child of the panel, so it outlives the menu and its click must not
    // reach the destroyed object. The journal is cleared afterwards to leave only what the click
    // causes.
    engine::DestroyImmediate(&menu->gameObject());
    events.clear();
    // The backdrop is still fading out when the click lands on it.
    ASSERT_TRUE(live->fading);
    engine::EventSystem::Click({50, 50});
    EXPECT_FALSE(live->OnClick.has_value());
    EXPECT_TRUE(events.empty());
}

// Animations of no length are over the moment they start.
class InstantMenuTest : public MenuTest, public ::testing::WithParamInterface<float> {};

TEST_P(InstantMenuTest, AnAnimationOfNoLengthCompletesAtOnce) {
    menu->AnimationDuration = GetParam();
    // Set on the prefab before Show, because the copy takes its fade length from there.
    backdrop->FadeDuration = GetParam();
    menu->Show();
    // No frame runs between Show and these checks, so the call itself has to apply the end values.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(menu->Fading);
    ASSERT_EQ(Backdrops().size(), 1u);
    EXPECT_FLOAT_EQ(Backdrops()[0]->img->color.a, 0.7f);
    EXPECT_FALSE(Backdrops()[0]->fading);

    menu->Close();
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(events, (ui_testing::Journal{"opened", "closed"}));
    // Its destroy is asked for at once.
    EXPECT_TRUE(Backdrops().empty());
}

// A negative length has to behave like zero.
INSTANTIATE_TEST_SUITE_P(ZeroAndNegative, InstantMenuTest, ::testing::Values(0.0f, -1.0f));

}  // namespace
