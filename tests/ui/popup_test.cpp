/*
 * Checks the life of popups, from a call to Show through the copy on screen and back to the pool.
 * Show picks a template by key, fills its text, image and button slots from a list of elements,
 * and either opens the popup or logs why it refuses. A closed copy is moved under the pool parent
 * and handed out again later, while a persistent popup is one fixed object that stays with the
 * controller. The fixture exposes the pool, the active list and the root's closed events, so each
 * test can follow a copy through these places.
 */
#include "ui/popup/popup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/popup/ox_popup_controller.hpp"
#include "ui/popup/ox_popup_menu.hpp"
#include "ui/popup/popup_controller.hpp"
#include "ui/popup/popup_menu.hpp"
#include "ui_test.hpp"

namespace {

using engine::LogLevel;
using Ondravex::UI::MenuManager;
using Ondravex::UI::Popup::ImageElement;
using Ondravex::UI::Popup::Popup;
using Ondravex::UI::Popup::PopupController;
using Ondravex::UI::Popup::PopupElement;
using Ondravex::UI::Popup::PopupMenu;

// Waiting time in seconds that covers a popup's opening or closing. A closed popup is counted as
// open until its animation has run, so checks on the pool or the root come after this wait.
constexpr float kAnimation = 0.35f;

// A template as its prefab holds it; changes reach the copies made afterwards.
PopupMenu& Template(const std::string& key) {
    // Gives access to the prefab and not to a copy, so it must be changed before the Show that is
    // meant to see the change. The key has to exist, since the result is dereferenced unchecked.
    return *engine::Prefabs::Find(key)->GetComponent<PopupMenu>();
}

// The game's UI root with every popup of the game.
class PopupTest : public ui_testing::UiTest {
protected:
    // The singleton is read after MakeGameRoot has run, which holds because root is declared ahead
    // of controller.
    PopupTest() : root(MakeGameRoot()), controller(*Popup::singleton) {
        root.OnMenuClosedCallback.AddListener(
            [this](bool any) { closedEvents.push_back(any ? "closed true" : "closed false"); });
    }

    // Follows the most recent Show, so a test that needs an earlier popup has to keep its own
    // pointer or reference before showing the next.
    PopupMenu& Last() { return *Popup::LastPopup(); }
    // Counts the pooled copies made from one template, passing over references whose object is
    // gone.
    int Pooled(const std::string& key) const {
        return static_cast<int>(std::count_if(
            controller.pool.begin(), controller.pool.end(),
            [&key](const engine::Ref<PopupMenu>& copy) { return copy && copy->Key == key; }));
    }
    // The entry is captured by value, because the callback runs long after the argument has gone.
    // It writes to this fixture's journal, so it must not outlive the test.
    std::function<void()> Note(const std::string& entry) {
        return [this, entry] { journal.push_back(entry); };
    }

    MenuManager& root;
    PopupController& controller;
    ui_testing::Journal journal;
    ui_testing::Journal closedEvents;
};

TEST_F(PopupTest, ATemplateShownTwiceOpensTwoCopiesThatThePoolHandsBack) {
    Popup::Show("TextButton_Small", "First", false, {"one", {"Ok", nullptr}});
    PopupMenu* first = &Last();
    Popup::Show("TextButton_Small", "Second", false, {"two", {"Ok", nullptr}});
    PopupMenu* second = &Last();
    // The first copy is still open, so the second Show cannot reuse it and has to make another.
    ASSERT_NE(first, second);
    EXPECT_EQ(controller.ActivePopups.size(), 2u);
    RunFor(kAnimation);

    // Closed in the reverse order of opening, so a popup below the top one has to close cleanly
    // too.
    second->Buttons[0]->Press();
    first->Buttons[0]->Press();
    RunFor(kAnimation);
    EXPECT_TRUE(controller.ActivePopups.empty());
    EXPECT_FALSE(root.HasMenuShowed());
    // Both copies are back, inactive and under the pool parent. The next two shows have to empty
    // the pool again instead of adding a third copy.
    EXPECT_EQ(Pooled("TextButton_Small"), 2);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &controller.poolParent->transform());

    Popup::Show("TextButton_Small", "Third", false, {"three", {"Ok", nullptr}});
    PopupMenu* third = &Last();
    Popup::Show("TextButton_Small", "Fourth", false, {"four", {"Ok", nullptr}});
    PopupMenu* fourth = &Last();
    EXPECT_NE(third, fourth);
    // Either copy may come first, so only membership is checked; that third and fourth differ is
    // checked separately.
    EXPECT_TRUE(third == first || third == second);
    EXPECT_TRUE(fourth == first || fourth == second);
    // A reused copy moves back under the controller and gets the new title, so nothing of its last
    // use may show.
    EXPECT_EQ(third->transform().parent(), &controller.transform());
    EXPECT_EQ(third->TitleText->text, "Third");
    EXPECT_EQ(Pooled("TextButton_Small"), 0);
}

// One list of elements that goes beyond the slots of the named template in exactly one kind.
struct OverflowCase {
    const char* name;
    const char* key;
    std::vector<PopupElement> elements;
};

// Test names and failure messages show the case by its name.
void PrintTo(const OverflowCase& c, std::ostream* out) {
    *out << c.name;
}

class PopupOverflowTest : public PopupTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(PopupOverflowTest, MoreElementsThanSlotsShowNothingAndTheCopyGoesBack) {
    const OverflowCase& overflow = GetParam();
    Popup::Show(overflow.key, "Title", true, overflow.elements);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Cant show popup, please specify a valid popup elements"}));
    // The entry names the copy, not the template, so the copy had been made before the elements
    // were counted.
    EXPECT_EQ(log.Entries().back().context, std::string(overflow.key) + "(Clone)");
    // LastPopup already points at the refused copy, so it can be inspected here though it never
    // opened.
    EXPECT_FALSE(Last().gameObject().activeSelf());
    EXPECT_EQ(Pooled(overflow.key), 1);
    EXPECT_TRUE(controller.ActivePopups.empty());
    EXPECT_FALSE(root.HasMenuShowed());
    // Returning the copy raises the root's closed event, and its argument false agrees with no
    // menu being open any more.
    EXPECT_EQ(closedEvents, (ui_testing::Journal{"closed false"}));
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "Menu_Open") == sounds.end());
}

// Each case exceeds its template by one: two texts for one slot, three buttons for two, and an
// image where the template has no image slot. The null sprite does not matter; the image still
// counts.
INSTANTIATE_TEST_SUITE_P(
    Slots, PopupOverflowTest,
    ::testing::Values(OverflowCase{"Texts", "TextButton_Small", {"one", "two"}},
                      OverflowCase{"Buttons",
                                   "TextButton_Medium",
                                   {{"a", nullptr}, {"b", nullptr}, {"c", nullptr}}},
                      OverflowCase{"Images", "TextButton_Large", {"text", ImageElement(nullptr)}}),
    [](const auto& named) { return std::string(named.param.name); });

// One refused call with the single log entry it has to leave behind. An empty context means the
// refusal came without a particular copy to name.
struct PinnedCase {
    const char* name;
    std::function<void()> act;
    LogLevel level;
    std::string message;
    // Names the popup when the message is about one copy.
    std::string context;
};

// Test names and failure messages show the case by its name.
void PrintTo(const PinnedCase& c, std::ostream* out) {
    *out << c.name;
}

class PopupPinnedMessageTest : public PopupTest,
                               public ::testing::WithParamInterface<PinnedCase> {};

TEST_P(PopupPinnedMessageTest, EachRefusalLogsItsMessage) {
    const PinnedCase& pinned = GetParam();
    // Drops anything logged while the root was made, so the exact count of one below refers to the
    // call alone.
    log.Clear();
    pinned.act();
    // For the persistent popup shown twice this also proves that the first show logs nothing.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, pinned.level);
    EXPECT_EQ(log.Entries()[0].message, pinned.message);
    EXPECT_EQ(log.Entries()[0].context, pinned.context);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PopupPinnedMessageTest,
    ::testing::Values(
        PinnedCase{"NoElements", [] { Popup::Show("TextButton_Small"); }, LogLevel::Error,
                   "Cant show non persistant popup with \"Show()\" method only, please specify at "
                   "least one element",
                   ""},
        PinnedCase{"PersistentTwice",
                   [] {
                       Popup::Show("NotEnoughMoney");
                       Popup::Show("NotEnoughMoney");
                   },
                   LogLevel::Warning, "Popup \"NotEnoughMoney\" already shown.", ""},
        PinnedCase{"PersistentElements", [] { Popup::Show("NotEnoughFuel", {"text"}); },
                   LogLevel::Error,
                   "Cant show popup, persistant popup's element cant be changed, use Show() "
                   "instead",
                   ""},
        PinnedCase{"NoCloseButton",
                   [] {
                       // Taken from the prefab first; the copy made by the next line then lacks a
                       // close button although the call asks for one.
                       Template("TextButton_Medium").CloseButton = nullptr;
                       Popup::Show("TextButton_Medium", true, {"text"});
                   },
                   LogLevel::Error, "Cant show popup, this popup has no close button specified!!",
                   "TextButton_Medium(Clone)"},
        PinnedCase{"NoTitle",
                   [] {
                       // Same order as above: the copy has to be made from a template that has
                       // already lost its title text.
                       Template("ItemPurchase").TitleText = nullptr;
                       Popup::Show("ItemPurchase", "Title", false, {"text"});
                   },
                   LogLevel::Error, "Cant show popup, this popup has no title text specified!!",
                   "ItemPurchase(Clone)"}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(PopupTest, StrayPersistentPopupsAndDuplicateKeysAreNotRegistered) {
    engine::GameObject& holder = engine::GameObject::CreateUI("Authoring");
    holder.SetActive(false);
    auto& popups = engine::GameObject::CreateUI("Popups", &holder)
                       .AddComponent<Ondravex::UI::Popup::OXPopupController>();
    auto& stray = engine::GameObject::CreateUI("Stray", &holder)
                      .AddComponent<Ondravex::UI::Popup::OXPopupMenu>();
    // Marked persistent but placed beside the controller instead of beneath it, which is the one
    // arrangement the first message refuses.
    stray.Key = "Stray";
    stray.Persistent = true;
    auto& original = engine::GameObject::CreateUI("Original", &holder)
                         .AddComponent<Ondravex::UI::Popup::OXPopupMenu>();
    auto& twin = engine::GameObject::CreateUI("Twin", &holder)
                     .AddComponent<Ondravex::UI::Popup::OXPopupMenu>();
    // Two popups with one key. The one listed first keeps it, and the later one is reported and
    // dropped.
    original.Key = twin.Key = "Same";
    popups.Popups = {&stray, &original, &twin};
    log.Clear();

    // The controller has to be handed over inside this callback, so that its list is read while
    // the root is being set up and both messages appear.
    MakeBareRoot([&popups](MenuManager& r) { r.PopupController = &popups; });
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Popup \"Stray\" is persistant but not this controller's child, disable "
                  "persistant or set popup menu as this controller's child first!",
                  "Found multiple popup menu with the same key : Same, please specify unique key "
                  "for each popup!!"}));
    const PopupController& live = *Popup::singleton;
    ASSERT_EQ(live.References.size(), 1u);
    // Of three listed popups one entry remains, and it refers to the listed object itself.
    EXPECT_EQ(live.References.at("Same").Get(), &original);
}

TEST_F(PopupTest, AnUnknownKeyShowsNothing) {
    log.Clear();
    Popup::Show("Nowhere", "Title", {"text"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(controller.ActivePopups.empty());
    // An unknown key fails before a copy exists, so there is no last popup, unlike a refusal over
    // too many elements. Last() would dereference null here.
    EXPECT_EQ(Popup::LastPopup(), nullptr);
}

TEST_F(PopupTest, AnEmptyListHidesEverySlotButTheTitleAndTheCloseButton) {
    // An explicit empty list is accepted, whereas Show with the key alone is refused for a popup
    // that is not persistent.
    Popup::Show("TextImageButton_Medium", "Only a title", true, {});
    PopupMenu& shown = Last();
    EXPECT_TRUE(shown.gameObject().activeSelf());
    EXPECT_EQ(shown.TitleText->text, "Only a title");
    EXPECT_TRUE(shown.CloseButton->gameObject().activeSelf());
    for (const auto& text : shown.Texts) EXPECT_FALSE(text->gameObject().activeSelf());
    for (const auto& image : shown.Images) EXPECT_FALSE(image->gameObject().activeSelf());
    for (const auto& button : shown.Buttons) EXPECT_FALSE(button->gameObject().activeSelf());
}

// A missing element is skipped.
TEST_F(PopupTest, ElementsFillTheirSlotsInOrder) {
    auto& icon =
        *engine::Assets::Add(std::make_unique<engine::Sprite>("Bait", engine::Vector2(64, 64)));
    // Each kind fills its own slots in order: "second" is the fifth element but lands in Texts[1].
    // The nullptr takes no slot, so the icon still gets Images[0]. A button may be written as
    // label and callback or the other way round, and both forms are used here.
    Popup::Show(
        "ItemPurchase", "Buy", false,
        {"first", nullptr, &icon, {"Buy", Note("buy")}, "second", {Note("cancel"), "Cancel"}});
    PopupMenu& shown = Last();
    EXPECT_EQ(shown.Texts[0]->text, "first");
    EXPECT_EQ(shown.Texts[1]->text, "second");
    EXPECT_EQ(shown.Images[0]->sprite.Get(), &icon);
    EXPECT_EQ(shown.Buttons[0]->GetComponentInChildren<engine::Text>()->text, "Buy");
    EXPECT_EQ(shown.Buttons[1]->GetComponentInChildren<engine::Text>()->text, "Cancel");
    EXPECT_FALSE(shown.CloseButton->gameObject().activeSelf());
    // Pressing the second button shows that its callback went to the same slot as its label.
    shown.Buttons[1]->Press();
    EXPECT_EQ(journal, (ui_testing::Journal{"cancel"}));
}

class PopupCallbackTest : public PopupTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the close button and once without, because the closed callback must not depend on
// that button being there.
TEST_P(PopupCallbackTest, TheClosedCallbackRunsWithOrWithoutTheCloseButton) {
    const bool showCloseButton = GetParam();
    Popup::Show("TextButton_Medium", "Title", showCloseButton, true, Note("closed"),
                {"text", {"Ok", Note("ok")}});
    PopupMenu* shown = &Last();
    RunFor(kAnimation);
    shown->Buttons[0]->Press();
    // Right after the press only the button's callback has run; the closed callback waits until
    // the closing animation is over.
    EXPECT_EQ(journal, (ui_testing::Journal{"ok"}));
    RunFor(kAnimation);
    EXPECT_EQ(journal, (ui_testing::Journal{"ok", "closed"}));

    // Reused without a callback: the last show's callback is not run again.
    Popup::Show("TextButton_Medium", "Again", false, {"text", {"Ok", nullptr}});
    // The pool has to hand back the very same copy. With a fresh one the check at the end could
    // not reveal a callback left over from the first show.
    ASSERT_EQ(&Last(), shown);
    RunFor(kAnimation);
    shown->Buttons[0]->Press();
    RunFor(kAnimation);
    EXPECT_EQ(journal, (ui_testing::Journal{"ok", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(CloseButton, PopupCallbackTest, ::testing::Bool());

TEST_F(PopupTest, AButtonActsOnceThenThePopupCloses) {
    Popup::Show("TextButton_Large", "Title", false,
                {"text", {"Yes", Note("yes")}, {"No", Note("no")}});
    PopupMenu& shown = Last();
    RunFor(kAnimation);
    // Removes the opening sound, so the list below holds just what the presses cause.
    sounds.clear();
    shown.Buttons[0]->Press();
    shown.Buttons[0]->Press();
    // The first press settles the matter. Neither a repeat nor the other button may act while the
    // popup is closing, so there is one journal entry and one click sound.
    shown.Buttons[1]->Press();
    EXPECT_EQ(journal, (ui_testing::Journal{"yes"}));
    EXPECT_EQ(sounds, (ui_testing::Journal{"Click", "Menu_Close"}));
    // Still open, and counted, while it closes.
    EXPECT_TRUE(root.HasMenuShowed());
    RunFor(kAnimation);
    EXPECT_FALSE(root.HasMenuShowed());
}

TEST_F(PopupTest, APopupShownFromAButtonOpensBeforeTheFirstStartsClosing) {
    Popup::Show(
        "TextButton_Small", "First", false,
        {"text", {"Next", [] {
                      // Runs inside the press of the first popup's button, before that popup
                      // begins to close, so for a while both are active.
                      Popup::Show("TextButton_Medium", "Second", false, {"text", {"Ok", nullptr}});
                  }}});
    PopupMenu& first = Last();
    RunFor(kAnimation);
    first.Buttons[0]->Press();
    // Read straight after the press without a frame in between: the second popup must already
    // exist by then.
    PopupMenu& second = Last();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(controller.ActivePopups.size(), 2u);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_TRUE(second.gameObject().activeSelf());
    RunFor(kAnimation);
    EXPECT_FALSE(first.gameObject().activeSelf());
    // Only the first has gone. The root still reports an open menu because the second popup
    // remains, so closing one must not clear the state for both.
    EXPECT_EQ(controller.ActivePopups.size(), 1u);
    EXPECT_TRUE(root.HasMenuShowed());
}

TEST_F(PopupTest, APersistentPopupOpensAsAuthoredAndItsOwnButtonClosesIt) {
    // No title and no elements are given: a persistent popup keeps its authored content, and
    // passing elements would be refused.
    Popup::Show("NotEnoughMoney");
    PopupMenu& shown = Last();
    EXPECT_EQ(shown.Key, "NotEnoughMoney");
    EXPECT_TRUE(shown.gameObject().activeSelf());
    EXPECT_TRUE(root.HasMenuShowed());
    RunFor(kAnimation);
    shown.Buttons[0]->Press();
    RunFor(kAnimation);
    EXPECT_FALSE(shown.gameObject().activeSelf());
    EXPECT_TRUE(controller.ActivePopups.empty());
    EXPECT_FALSE(root.HasMenuShowed());
    // Once closed it stays under the controller and is not moved to the pool parent, because there
    // is no copy to hand out again.
    EXPECT_EQ(shown.transform().parent(), &controller.transform());
    EXPECT_EQ(sounds, (ui_testing::Journal{"Menu_Open", "Click", "Menu_Close"}));
}

}  // namespace
