// The game's popups as authored: every key callers use, with at least the
// slots they fill, and clicks through the UI raycast on a shown popup.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "ui/alert/alert.hpp"
#include "ui/alert/single_alert.hpp"
#include "ui/popup/popup.hpp"
#include "ui/popup/popup_controller.hpp"
#include "ui/popup/popup_menu.hpp"
#include "ui_test.hpp"

namespace {

using engine::LogLevel;
using Ondravex::UI::Popup::ImageElement;
using Ondravex::UI::Popup::Popup;
using Ondravex::UI::Popup::PopupElement;
using Ondravex::UI::Popup::PopupMenu;

// Waiting time in seconds after a popup is shown or closed, enough for its animation to finish
// before the next step.
constexpr float kAnimation = 0.35f;

class PopupContentTest : public ui_testing::UiTest {
protected:
    // Popup's static calls need the controller that comes with the game root, so the root is made
    // before a test shows anything.
    PopupContentTest() : root(MakeGameRoot()) {}

    // Needs a popup to have been shown before; until then there is no last popup to dereference.
    PopupMenu& Last() { return *Popup::LastPopup(); }

    Ondravex::UI::MenuManager& root;
    ui_testing::Journal journal;
};

// The number of elements of each kind that callers pass to the template. These are lower bounds: a
// template with more slots passes as well.
struct TemplateCase {
    const char* key;
    int texts;
    int images;
    int buttons;
};

// Test names and failure messages show the case by its name.
void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.key;
}

class PopupTemplateTest : public PopupContentTest,
                          public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(PopupTemplateTest, TakesAsManyElementsAsItsCallersFill) {
    const TemplateCase& layout = GetParam();
    std::vector<PopupElement> elements;
    elements.reserve(static_cast<std::size_t>(layout.texts + layout.images + layout.buttons));
    for (int i = 0; i < layout.texts; ++i) elements.emplace_back("text");
    // The explicit ImageElement makes this an image that takes up a slot though it has no sprite.
    // A bare nullptr would be a missing element and be skipped, leaving the image slots untested.
    for (int i = 0; i < layout.images; ++i) elements.emplace_back(ImageElement(nullptr));
    for (int i = 0; i < layout.buttons; ++i) elements.emplace_back("button", nullptr);
    // One element too many for any kind of slot makes Show log an error and keep the popup hidden,
    // so an empty error log means everything found a place.
    Popup::Show(layout.key, "Title", false, elements);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Last().Key, layout.key);
    EXPECT_TRUE(Last().gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(GamePopups, PopupTemplateTest,
                         ::testing::Values(TemplateCase{"TextButton_Small", 1, 0, 1},
                                           TemplateCase{"TextButton_Medium", 1, 0, 2},
                                           TemplateCase{"TextButton_Large", 1, 0, 2},
                                           TemplateCase{"TextImageButton_Small", 1, 1, 2},
                                           TemplateCase{"TextImageButton_Medium", 1, 1, 2},
                                           TemplateCase{"ItemPurchase", 2, 1, 2},
                                           TemplateCase{"Lootbox_Reward", 0, 0, 1}),
                         [](const auto& named) { return std::string(named.param.key); });

// The slots are reached by position and not by name: index 3 on the popup, then within each slot
// an image at 0 and a label at 1. Reordering these children in the prefab breaks this access.
TEST_F(PopupContentTest, TheLootboxRewardHoldsFiveSlotsInItsFourthChild) {
    Popup::Show("Lootbox_Reward", "Lootbox Reward", false, false, {{"Take", nullptr}});
    engine::Transform& slots = Last().transform().GetChild(3);
    ASSERT_EQ(slots.childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        engine::Transform& slot = slots.GetChild(i);
        EXPECT_NE(slot.gameObject().GetComponent<engine::Image>(), nullptr);
        EXPECT_NE(slot.GetChild(0).gameObject().GetComponent<engine::Image>(), nullptr);
        EXPECT_NE(slot.GetChild(1).gameObject().GetComponent<engine::Text>(), nullptr);
    }
}

TEST_F(PopupContentTest, ThePersistentNoticesShowTheirLocalizationKeys) {
    // Each notice is shown while the earlier ones are still open, so the texts checked after the
    // loop belong to the last key, the fuel one.
    for (const char* key : {"NotEnoughMoney", "NotEnoughPearl", "NotEnoughFuel"}) {
        Popup::Show(key);
        EXPECT_EQ(Last().Key, key);
    }
    EXPECT_EQ(Last().TitleText->text, "Not_Enough_Fuel_Title");
    EXPECT_EQ(Last().Texts[0]->text, "Not_Enough_Fuel_Message");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

class PopupBackgroundTest : public PopupContentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupBackgroundTest, ABackgroundClickClosesOnlyWhenAskedTo) {
    const bool clickBackgroundClose = GetParam();
    // The first flag leaves the close button out and the second one is under test, so a background
    // click is the one way this test offers to close the popup.
    Popup::Show("TextButton_Medium", "Title", false, clickBackgroundClose, {"text"});
    PopupMenu& shown = Last();
    RunFor(kAnimation);
    // The lower left corner of the screen lies outside every popup.
    engine::EventSystem::Click({20, 20});
    RunFor(kAnimation);
    // The popup's own state and the root's open-menu state have to agree: both end on a closing
    // click and both stay otherwise.
    EXPECT_EQ(shown.gameObject().activeSelf(), !clickBackgroundClose);
    EXPECT_EQ(root.HasMenuShowed(), !clickBackgroundClose);
}

INSTANTIATE_TEST_SUITE_P(ClickBackgroundClose, PopupBackgroundTest, ::testing::Bool());

TEST_F(PopupContentTest, AClickReachesTheTopmostTargetOnly) {
    // Closing by background click is switched on here, so a click that slipped through the panel
    // to the backdrop would close the popup and be noticed.
    Popup::Show("TextButton_Medium", "Title", false, true,
                {"text", {"Ok", [this] { journal.push_back("ok"); }}});
    PopupMenu& shown = Last();
    RunFor(kAnimation);

    // The popup's own panel covers the backdrop behind it: nothing happens.
    const auto corners =
        static_cast<const engine::RectTransform&>(shown.transform()).GetWorldCorners();
    // Corner 0 is the lower left one. Ten units inwards is on the panel but close to its edge,
    // away from the button.
    engine::EventSystem::Click({corners[0].x + 10, corners[0].y + 10});
    RunFor(kAnimation);
    EXPECT_TRUE(shown.gameObject().activeSelf());
    EXPECT_TRUE(journal.empty());

    // After a click that hit nothing useful, this one shows that the button can still be reached
    // and that the popup is still working.
    ClickOn(*shown.Buttons[0]);
    EXPECT_EQ(journal, (ui_testing::Journal{"ok"}));
}

TEST_F(PopupContentTest, AClickPassesThroughTheToastAboveAButton) {
    Popup::Show("TextButton_Small", "Title", false,
                {"text", {"Ok", [this] { journal.push_back("ok"); }}});
    PopupMenu& shown = Last();
    // The toast is made to cover the whole screen, and it is drawn last.
    Ondravex::UI::Alert::Alert::Push("On top");
    auto& toast =
        static_cast<engine::RectTransform&>(Ondravex::UI::Alert::Alert::singleton->transform());
    // Anchors at the parent's opposite corners with a size delta of zero make the toast exactly as
    // large as its parent.
    toast.SetAnchorMin({0, 0});
    toast.SetAnchorMax({1, 1});
    toast.SetSizeDelta({0, 0});
    toast.SetAsLastSibling();
    // Makes the toast's image a target by itself, so nothing but the canvas group is left to let
    // the click through.
    toast.gameObject().GetComponent<engine::Image>()->raycastTarget = true;
    RunFor(kAnimation);
    // Checked before the click, because a toast that blocks raycasts would make the failure below
    // look like a fault of the button.
    ASSERT_FALSE(toast.gameObject().GetComponent<engine::CanvasGroup>()->blocksRaycasts);

    ClickOn(*shown.Buttons[0]);
    EXPECT_EQ(journal, (ui_testing::Journal{"ok"}));
}

}  // namespace
