#include "engine/ui/event_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "support/recorder.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Near;

// Journals "<object>.<event>" for each pointer event it takes.
class Probe : public Behaviour {
public:
    Journal* journal = nullptr;

protected:
    void Note(const char* event) { journal->push_back(gameObject().name + "." + event); }
};

class ClickProbe : public Probe, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
};

class HoverProbe : public Probe, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
};

class DropProbe : public Probe, public IDropHandler {
public:
    void OnDrop(PointerEventData& data) override {
        Note(("Drop:" + data.pointerDrag->name).c_str());
    }
};

class DragProbe : public Probe,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& data) override {
        Note("Drag");
        dragAt = data.position;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    Vector2 dragAt;
};

class EventSystemTest : public testing_support::UiTest {
protected:
    EventSystemTest() : canvas(MakeCanvas()), root(canvas.gameObject()) {}

    template <class P>
    P& ProbeOn(GameObject& object) {
        auto& probe = object.AddComponent<P>();
        probe.journal = &journal;
        return probe;
    }

    std::vector<std::string> NamesUnder(Vector2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : EventSystem::RaycastAll(point))
            names.push_back(hit.gameObject->name);
        return names;
    }

    Canvas& canvas;
    GameObject& root;
    Journal journal;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastListsHitsTopmostFirst) {
    GameObject& back = MakeImage(root, "Back", {0, 0, 300, 300}).gameObject();
    MakeImage(back, "BackChild", {50, 50, 100, 100});
    MakeImage(root, "Front", {40, 40, 100, 100});
    MakeImage(root, "Hidden", {0, 0, 300, 300}).gameObject().SetActive(false);
    MakeImage(root, "Disabled", {0, 0, 300, 300}).SetEnabled(false);
    MakeImage(root, "NotATarget", {0, 0, 300, 300}).raycastTarget = false;
    GameObject& holder = MakeRect(root, "Holder", {0, 0, 300, 300});  // no graphic of its own
    MakeImage(holder, "HeldChild", {0, 0, 300, 300});

    EXPECT_EQ(NamesUnder({60, 60}), (Names{"HeldChild", "Front", "BackChild", "Back"}));
    EXPECT_EQ(NamesUnder({20, 20}), (Names{"HeldChild", "Back"}));
    EXPECT_EQ(NamesUnder({500, 500}), Names{});

    Canvas& overlay = MakeCanvas("Overlay", 5);
    MakeImage(overlay.gameObject(), "Dialog", {0, 0, 100, 100});
    Canvas& under = MakeCanvas("Under", -1);
    MakeImage(under.gameObject(), "Backdrop", {0, 0, 100, 100});
    EXPECT_EQ(NamesUnder({20, 20}), (Names{"Dialog", "HeldChild", "Back", "Backdrop"}));
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    MakeImage(root, "Behind", {0, 0, 200, 200});
    GameObject& panel = MakeImage(root, "Panel", {0, 0, 200, 200}).gameObject();
    MakeImage(panel, "PanelChild", {0, 0, 100, 100});
    GameObject& solid = MakeImage(panel, "Solid", {100, 100, 100, 100}).gameObject();
    auto& group = panel.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    auto& solidGroup = solid.AddComponent<CanvasGroup>();
    solidGroup.ignoreParentGroups = true;

    EXPECT_EQ(NamesUnder({50, 50}), Names{"Behind"});
    EXPECT_EQ(NamesUnder({150, 150}), (Names{"Solid", "Behind"}));

    ProbeOn<ClickProbe>(root.transform().GetChild(0).gameObject());
    ProbeOn<ClickProbe>(panel);
    EventSystem::Click({50, 50});
    EXPECT_EQ(journal, Names{"Behind.Click"});

    group.blocksRaycasts = true;
    EXPECT_EQ(NamesUnder({50, 50}), (Names{"PanelChild", "Panel", "Behind"}));
}

TEST_F(EventSystemTest, MaskClipsItsSubtreeToItsRect) {
    GameObject& view = MakeRect(root, "View", {100, 100, 100, 100});
    view.AddComponent<Mask>();
    Image& row = MakeImage(view, "Row", {-50, 50, 300, 30});
    row.maskable = false;  // drawn outside the clip, yet the pointer is still clipped

    EXPECT_EQ(NamesUnder({150, 160}), Names{"Row"});
    EXPECT_EQ(NamesUnder({80, 160}), Names{});
    EXPECT_EQ(NamesUnder({250, 160}), Names{});
    view.GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(NamesUnder({250, 160}), Names{"Row"});
}

TEST_F(EventSystemTest, ClickReachesOnlyTheTopmostTarget) {
    GameObject& backObject = MakeImage(root, "Back", {0, 0, 200, 200}).gameObject();
    auto& back = backObject.AddComponent<Button>();
    GameObject& frontObject = MakeImage(root, "Front", {0, 0, 100, 100}).gameObject();
    auto& front = frontObject.AddComponent<Button>();
    int backClicks = 0;
    int frontClicks = 0;
    back.onClick.AddListener([&] { ++backClicks; });
    front.onClick.AddListener([&] { ++frontClicks; });

    EventSystem::Click({50, 50});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // A button that cannot be used still takes the click: nothing behind it fires.
    front.SetInteractable(false);
    EventSystem::Click({50, 50});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    EventSystem::Click({150, 150});
    EXPECT_EQ(backClicks, 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAbove) {
    GameObject& outer = MakeImage(root, "Outer", {0, 0, 300, 300}).gameObject();
    GameObject& inner = MakeRect(outer, "Inner", {0, 0, 200, 200});
    MakeImage(inner, "Label", {0, 0, 100, 100});
    ProbeOn<ClickProbe>(outer);
    ClickProbe& innerProbe = ProbeOn<ClickProbe>(inner);

    EventSystem::Click({50, 50});
    EXPECT_EQ(journal, Names{"Inner.Click"});

    // A disabled handler is passed over.
    innerProbe.SetEnabled(false);
    EventSystem::Click({50, 50});
    EXPECT_EQ(journal, (Names{"Inner.Click", "Outer.Click"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAcrossTheHierarchy) {
    GameObject& panel = MakeImage(root, "Panel", {0, 0, 300, 100}).gameObject();
    GameObject& left = MakeImage(panel, "Left", {0, 0, 100, 100}).gameObject();
    GameObject& right = MakeImage(panel, "Right", {200, 0, 100, 100}).gameObject();
    for (GameObject* object : {&panel, &left, &right}) ProbeOn<HoverProbe>(*object);

    EventSystem::PointerMove({50, 50});
    EventSystem::PointerMove({60, 50});
    EventSystem::PointerMove({150, 50});
    EventSystem::PointerMove({250, 50});
    EventSystem::PointerMove({500, 500});
    EXPECT_EQ(journal, (Names{"Left.Enter", "Panel.Enter", "Left.Exit", "Right.Enter", "Right.Exit",
                              "Panel.Exit"}));
    EXPECT_FALSE(EventSystem::pointer().pointerEnter);
}

TEST_F(EventSystemTest, DragPastTheThresholdThenDropOnWhatIsUnderThePointer) {
    GameObject& icon = MakeImage(root, "Icon", {0, 0, 50, 50}).gameObject();
    GameObject& slot = MakeImage(root, "Slot", {200, 0, 50, 50}).gameObject();
    DragProbe& drag = ProbeOn<DragProbe>(icon);
    ProbeOn<DropProbe>(slot);

    EventSystem::PointerDown({20, 20});
    EventSystem::PointerMove({25, 20});  // under the threshold
    EXPECT_EQ(journal, Names{"Icon.Down"});
    EventSystem::PointerMove({40, 20});
    EventSystem::PointerMove({220, 20});
    EXPECT_TRUE(Near(drag.dragAt, {220, 20}));
    EXPECT_TRUE(EventSystem::pointer().dragging);
    EXPECT_TRUE(Near(EventSystem::pointer().pressPosition, {20, 20}));
    EventSystem::PointerUp({220, 20});
    EXPECT_EQ(journal, (Names{"Icon.Down", "Icon.BeginDrag", "Icon.Drag", "Icon.Drag", "Icon.Up",
                              "Slot.Drop:Icon", "Icon.EndDrag"}));
    EXPECT_FALSE(EventSystem::pointer().pointerDrag);

    // Released back over itself after a drag, the icon that took the press is clicked.
    journal.clear();
    EventSystem::PointerDown({20, 20});
    EventSystem::PointerMove({40, 20});
    EventSystem::PointerUp({30, 30});
    EXPECT_EQ(journal, (Names{"Icon.Down", "Icon.BeginDrag", "Icon.Drag", "Icon.Drag", "Icon.Up",
                              "Icon.Click", "Icon.EndDrag"}));
}

TEST_F(EventSystemTest, DraggingAListFromOneOfItsButtonsReleasesTheButtonUnclicked) {
    GameObject& listObject = MakeImage(root, "List", {0, 0, 300, 300}).gameObject();
    ProbeOn<DragProbe>(listObject);
    auto& row = MakeImage(listObject, "Row", {0, 0, 300, 50}).gameObject().AddComponent<Button>();
    int clicks = 0;
    row.onClick.AddListener([&] { ++clicks; });

    EventSystem::PointerDown({20, 20});
    EXPECT_TRUE(row.isPointerDown());
    EventSystem::PointerMove({20, 60});
    EXPECT_FALSE(row.isPointerDown());
    EXPECT_FALSE(EventSystem::pointer().pointerPress);
    EventSystem::PointerUp({20, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal, (Names{"List.BeginDrag", "List.Drag", "List.Drag", "List.EndDrag"}));
}

}  // namespace
}  // namespace engine
