/*
 * Drives the widgets as a game would, through setters, presses and clicks at screen points, and
 * checks the state they end in. Where a widget has events, listeners note what they hear in locals
 * of the test, and the whole record is compared at once, so a lost, extra or misordered
 * notification fails. The widgets sit under the one canvas the fixture makes, and a click finds
 * its target by the area that widget was given. The last test copies a panel in the middle of an
 * interaction to see what a copy takes along.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

class WidgetsTest : public testing_support::UiTest {
protected:
    // Members are initialized in the order they are declared, so canvas has to stay above root,
    // which is read from it.
    WidgetsTest() : canvas(MakeCanvas()), root(canvas.gameObject()) {}

    Canvas& canvas;
    GameObject& root;
};

struct PressCase {
    std::string label;
    // Gets both the button and the panel above it, so a case can put its obstacle on either one.
    std::function<void(Button& button, GameObject& panel)> setUp;
    // The count expected from one attempt. The test makes two, so the final total is twice this.
    int clicks;
};

TEST_F(WidgetsTest, ButtonActsOnlyWhenActiveEnabledAndInteractable) {
    const PressCase cases[] = {
        {"usable", [](Button&, GameObject&) {}, 1},
        {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }, 0},
        {"disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }, 0},
        {"inactive", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }, 0},
        {"group above not interactable",
         [](Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>().interactable = false; },
         0},
        {"disabled group above",
         [](Button&, GameObject& panel) {
             auto& group = panel.AddComponent<CanvasGroup>();
             group.interactable = false;
             // The group still says not interactable; only its being disabled lets the press
             // through.
             group.SetEnabled(false);
         },
         1},
        {"own group ignores the one above",
         [](Button& b, GameObject& panel) {
             panel.AddComponent<CanvasGroup>().interactable = false;
             // The panel's group would block the button, as in an earlier case. The button's own
             // group is left interactable and stops the ones above from being asked.
             b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         1},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& panel = MakeRect(root, "Panel", {0, 0, 200, 200});
        MakeImage(panel, "Button", {0, 0, 100, 100});
        // The button joins the image on the panel's only child, so the point (50, 50) clicked
        // below is the middle of its area.
        auto& button = panel.transform().GetChild(0).gameObject().AddComponent<Button>();
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        c.setUp(button, panel);

        button.Press();
        EXPECT_EQ(clicks, c.clicks);
        // The second attempt goes through the pointer instead of a direct call and must obey the
        // same conditions: a usable button goes from 1 to 2, a blocked one stays at 0.
        EventSystem::Click({50, 50});
        EXPECT_EQ(clicks, 2 * c.clicks);
        // Removed at once, so that the next case's click at the same point meets only its own
        // button, and so that the listener is gone before the counter it refers to.
        DestroyImmediate(&panel);
    }
}

TEST_F(WidgetsTest, SliderClampsAndNotifiesOnlyChangesMadeWithNotification) {
    auto& slider = GameObject::CreateUI("Volume", &root).AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider.SetValue(0.5f);
    slider.SetValueWithoutNotify(0.7f);
    slider.SetValue(0.7f);  // no change
    // The upper limit starts at 1, so 5 is cut to 1, and listeners hear the cut value and not the
    // one asked for.
    slider.SetValue(5.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);

    // Neither the wider range nor whole numbers alter the current value 1, so nothing is heard
    // until 3.6 is rounded to 4. In a range from 0 to 10 that is 0.4 of the way.
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);
    // The value falls from 4 to 2, and this counts as a change to be heard although nobody set the
    // value itself.
    slider.SetMaxValue(2.0f);  // pulls the value down with it
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 4.0f, 2.0f}));
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndNotifiesOnlyWithNotification) {
    auto& toggle = MakeImage(root, "Sound", {0, 0, 50, 50}).gameObject().AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    // A toggle starts on, so the first call is a change and is heard, while the second is not. The
    // silent call turns it on again, and the click then turns it off, which gives the second false
    // in the record.
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EventSystem::Click({10, 10});
    EXPECT_FALSE(toggle.isOn());
    // Were this click obeyed, the toggle would end on and a true would join the record.
    toggle.SetInteractable(false);
    EventSystem::Click({10, 10});
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(WidgetsTest, DropdownClampsItsChoiceAndShowsItInTheCaption) {
    GameObject& object = GameObject::CreateUI("Language", &root);
    auto& dropdown = object.AddComponent<Dropdown>();
    auto& caption = GameObject::CreateUI("Label", &object).AddComponent<Text>();
    dropdown.captionText = &caption;
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    const std::vector<std::string> names{"English", "Deutsch", "Français"};
    // Adding options refreshes the caption with the current choice, index 0, but is no change of
    // value: the record of heard values begins with the 2 set below.
    dropdown.AddOptions(names);
    EXPECT_EQ(caption.text, "English");

    dropdown.SetValue(2);
    EXPECT_EQ(caption.text, "Français");
    // Silent towards listeners only; the caption still follows.
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(caption.text, "Deutsch");
    // With three options the valid range is 0 to 2. From 1, the 9 becomes 2 and is heard, then -3
    // becomes 0 and is heard.
    dropdown.SetValue(9);
    dropdown.SetValue(-3);
    EXPECT_EQ(heard, (std::vector<int>{2, 2, 0}));

    // Moves off index 0 first, so that the reset done by ClearOptions can be seen. The record
    // stays at three entries, because neither call notifies.
    dropdown.SetValueWithoutNotify(2);
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption.text, "");
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WidgetsTest, InputFieldCutsToWholeCharactersAndReportsTheEndOfAnEdit) {
    GameObject& object = MakeImage(root, "Name", {0, 0, 200, 40}).gameObject();
    auto& field = object.AddComponent<InputField>();
    auto& shown = GameObject::CreateUI("Text", &object).AddComponent<Text>();
    field.textComponent = &shown;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

    field.SetText("Sjöberg");
    // Setting the limit cuts the present text at once and reports it. The limit counts characters:
    // in UTF-8 the ö takes two bytes, so "Sjö" is four bytes long, and a cut after three bytes
    // would split the letter.
    field.SetCharacterLimit(3);
    field.SetText("Åsa-Märta");
    EXPECT_EQ(changes, (std::vector<std::string>{"Sjöberg", "Sjö", "Åsa"}));
    EXPECT_EQ(shown.text, "Åsa");

    field.DeactivateInputField();  // not being edited: no end of edit
    EventSystem::Click({10, 10});
    EXPECT_TRUE(field.isFocused());
    // The click gave the field focus, so this time the end is reported, with the cut text. A
    // single entry in the list also shows that the earlier call reported nothing.
    field.DeactivateInputField();
    EXPECT_EQ(ends, std::vector<std::string>{"Åsa"});
}

TEST_F(WidgetsTest, ScrollRectNormalizedPositionMovesTheContent) {
    GameObject& viewObject = MakeRect(root, "View", {0, 0, 100, 100});
    auto& scroll = viewObject.AddComponent<ScrollRect>();
    // The content is 300 high and starts at -200, so its top meets the view's top at 100 and 200
    // of it hangs out below. That 200 is the whole distance it can scroll.
    RectTransform& content = RectOf(MakeRect(viewObject, "Content", {0, -200, 100, 300}));
    scroll.content = &content;

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);  // its top at the view's top
    // Position 0 lines up the bottom edges, which puts corner 0, the lower left, at y 0.
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.GetWorldCorners()[0].y, 0.0f, 1e-3f);
    // A quarter of the way up from the bottom moves the content down by 0.25 * 200, so its lower
    // edge lies at -50.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content.GetWorldCorners()[0].y, -50.0f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);  // fits across
}

// A panel template whose button is wired, in authoring, to the panel itself.
class ShopPanel : public Behaviour {
public:
    // Points inside the panel's own hierarchy, so in a copy it has to lead to the copied button.
    Ref<Button> buy;
    int bought = 0;
    // Counted per panel, which tells whether the original or the copy was called.
    void Buy() { ++bought; }
};

TEST_F(WidgetsTest, CopiedWidgetsCallTheirOwnCopiesAndStartUntouched) {
    GameObject& panelObject = MakeRect(root, "Shop", {0, 0, 400, 400});
    auto& panel = panelObject.AddComponent<ShopPanel>();
    GameObject& buyObject = MakeImage(panelObject, "Buy", {0, 0, 100, 50}).gameObject();
    auto& buy = buyObject.AddComponent<Button>();
    panel.buy = &buy;
    // A persistent listener is kept as a target and a method, so a copy can be pointed at its own
    // panel. The lambda added next is bound to this test's locals and stays behind with the
    // original.
    buy.onClick.AddPersistentListener(panel, &ShopPanel::Buy);
    int runtimeCalls = 0;
    buy.onClick.AddListener([&] { ++runtimeCalls; });
    auto& field =
        MakeImage(panelObject, "Amount", {0, 100, 100, 50}).gameObject().AddComponent<InputField>();
    field.ActivateInputField();
    EventSystem::PointerDown({10, 10});
    // Without a pressed original, finding the copy's button unpressed would prove nothing.
    ASSERT_TRUE(buy.isPointerDown());

    // Copies the panel with its children and returns the component on the copy that matches the
    // one passed in.
    ShopPanel& copy = Instantiate(panel, canvas.transform());
    EXPECT_FALSE(copy.buy->isPointerDown());
    EXPECT_FALSE(copy.GetComponentInChildren<InputField>()->isFocused());
    copy.buy->Press();
    EXPECT_EQ(copy.bought, 1);
    EXPECT_EQ(panel.bought, 0);
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_EQ(copy.buy->onClick.persistentListenerCount(), 1);
    EXPECT_EQ(copy.buy->onClick.listenerCount(), 0);
}

}  // namespace
}  // namespace engine
