/*
 * Drives the pointer through raycasts, presses, moves and releases, and checks which objects are
 * hit and which handlers are told, in what order. The tests build trees of images in which later
 * siblings are drawn over earlier ones and children over their parents. Probes write their events
 * into the fixture's journal, so one comparison covers both the events and their order. Pointer
 * state is kept between calls, so moves and releases build on the press before them. The list
 * tests repeat the raycasts on a masked, scrolled column of 100 rows.
 */
#include "engine/ui/event_system.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/destroy.hpp"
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
    // The journal must be set before the first event arrives; ProbeOn does that as it adds the
    // probe.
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
        // The joined string is a temporary that lives until the call ends, which is long enough
        // because Note copies the text into the journal.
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
    // Members are initialised in the order they are declared, so canvas has to stay above root,
    // which is taken from it.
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

    // At (60, 60) all four rects overlap and come in reverse drawing order; (20, 20) lies outside
    // Front, which starts at 40, and BackChild, which starts at 50.
    EXPECT_EQ(NamesUnder({60, 60}), (Names{"HeldChild", "Front", "BackChild", "Back"}));
    EXPECT_EQ(NamesUnder({20, 20}), (Names{"HeldChild", "Back"}));
    EXPECT_EQ(NamesUnder({500, 500}), Names{});

    // The canvases' order outranks when they were made: 5 puts Dialog before the hits of the
    // fixture's canvas and -1 puts Backdrop after them.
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
    // Without this the solid child would follow the panel's group and let the pointer through too.
    solidGroup.ignoreParentGroups = true;

    EXPECT_EQ(NamesUnder({50, 50}), Names{"Behind"});
    EXPECT_EQ(NamesUnder({150, 150}), (Names{"Solid", "Behind"}));

    // Child 0 is Behind, the first object made under root. The panel gets a probe as well, so a
    // click that stopped there would show in the journal.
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
    // On screen the row spans 50 to 350 across and 150 to 180 up, and the view 100 to 200 each
    // way: x = 80 and x = 250 lie on the row but outside the mask.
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
    // Inner has no graphic, so the hit lands on Label, which handles no clicks, and the event
    // climbs from there.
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

    // Left and Panel are entered at x = 50, the child first. The move to 60 stays within Left and
    // adds nothing. At 150 only Left gets an exit, at 250 Right is entered while Panel stays
    // entered, and at (500, 500) both get theirs, the child first again.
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

    // The moves are measured from the press: 5 across starts no drag, 20 across does. That move
    // brings both BeginDrag and a first Drag, and the next one the second Drag.
    EventSystem::PointerDown({20, 20});
    EventSystem::PointerMove({25, 20});  // under the threshold
    EXPECT_EQ(journal, Names{"Icon.Down"});
    EventSystem::PointerMove({40, 20});
    EventSystem::PointerMove({220, 20});
    EXPECT_TRUE(Near(drag.dragAt, {220, 20}));
    EXPECT_TRUE(EventSystem::pointer().dragging);
    EXPECT_TRUE(Near(EventSystem::pointer().pressPosition, {20, 20}));
    // The release comes over Slot, not over the icon that was pressed, so there is no click. The
    // order is the release, then the drop on Slot, then the end of the drag.
    EventSystem::PointerUp({220, 20});
    EXPECT_EQ(journal, (Names{"Icon.Down", "Icon.BeginDrag", "Icon.Drag", "Icon.Drag", "Icon.Up",
                              "Slot.Drop:Icon", "Icon.EndDrag"}));
    EXPECT_FALSE(EventSystem::pointer().pointerDrag);

    // Released back over itself after a drag, the icon that took the press is clicked.
    journal.clear();
    EventSystem::PointerDown({20, 20});
    EventSystem::PointerMove({40, 20});
    // The last move was to (40, 20), so the release at (30, 30) moves the pointer once more and
    // brings a second Drag before the Up. The point is still on the 50 x 50 icon.
    EventSystem::PointerUp({30, 30});
    EXPECT_EQ(journal, (Names{"Icon.Down", "Icon.BeginDrag", "Icon.Drag", "Icon.Drag", "Icon.Up",
                              "Icon.Click", "Icon.EndDrag"}));
}

TEST_F(EventSystemTest, DraggingAListFromOneOfItsButtonsReleasesTheButtonUnclicked) {
    GameObject& listObject = MakeImage(root, "List", {0, 0, 300, 300}).gameObject();
    // The list handles presses too, yet the journal has no List.Down: the button on top takes the
    // press, and only the drag goes to the list.
    ProbeOn<DragProbe>(listObject);
    auto& row = MakeImage(listObject, "Row", {0, 0, 300, 50}).gameObject().AddComponent<Button>();
    int clicks = 0;
    row.onClick.AddListener([&] { ++clicks; });

    EventSystem::PointerDown({20, 20});
    EXPECT_TRUE(row.isPointerDown());
    // 40 up from the press is past the threshold. The drag belongs to the list and not to the
    // pressed button, so the press is dropped at once.
    EventSystem::PointerMove({20, 60});
    EXPECT_FALSE(row.isPointerDown());
    EXPECT_FALSE(EventSystem::pointer().pointerPress);
    EventSystem::PointerUp({20, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal, (Names{"List.BeginDrag", "List.Drag", "List.Drag", "List.EndDrag"}));
}

struct HitStep {
    std::string label;
    std::function<void()> change;
    // Points and what each must hit, topmost first.
    std::vector<std::pair<Vector2, Names>> hits;
};

// Each step changes the tree after a raycast has been made over it, then
// raycasts again: nothing seen before may be taken as still true.
TEST_F(EventSystemTest, RaycastFollowsEveryChangeSinceTheLastOne) {
    GameObject& panel = MakeRect(root, "Panel", {100, 100, 400, 400});
    Image& a = MakeImage(panel, "A", {0, 0, 50, 50});
    Image& b = MakeImage(panel, "B", {200, 200, 50, 50});
    RectTransform& rectA = RectOf(a.gameObject());
    RectTransform& rectB = RectOf(b.gameObject());
    // The steps run in order on one tree, each starting from what the last one left, so moving or
    // dropping one changes what the later ones must expect. At first A covers 100 to 150 on the
    // screen and B 300 to 350, both ways.
    const HitStep steps[] = {
        {"as built", [] {}, {{{120, 120}, {"A"}}, {{320, 320}, {"B"}}}},
        {"A moved onto B",
         [&] {
             rectA.SetAnchoredPosition({200, 200});
         },
         {{{120, 120}, {}}, {{320, 320}, {"B", "A"}}}},
        {"B shrunk",
         [&] {
             // B is left with 300 to 310, so (320, 320) falls on A alone.
             rectB.SetSizeDelta({10, 10});
         },
         {{{320, 320}, {"A"}}}},
        {"A hung under B, staying put",
         [&] { rectA.SetParent(&rectB, true); },
         {{{305, 305}, {"A", "B"}}, {{320, 320}, {"A"}}}},
        {"B deactivated", [&] { b.gameObject().SetActive(false); }, {{{305, 305}, {}}}},
        {"B back, A's image off",
         [&] {
             b.gameObject().SetActive(true);
             a.SetEnabled(false);
         },
         {{{305, 305}, {"B"}}, {{330, 330}, {}}}},
        {"A's image on, B masking it",
         [&] {
             a.SetEnabled(true);
             // The mask cuts A down to B's 300 to 310, so (330, 330) no longer reaches it.
             b.gameObject().AddComponent<Mask>();
         },
         {{{305, 305}, {"A", "B"}}, {{330, 330}, {}}}},
        {"the mask off",
         [&] { b.gameObject().GetComponent<Mask>()->SetEnabled(false); },
         {{{330, 330}, {"A"}}}},
        {"B scaled up four times",
         [&] {
             // The scale reaches the child as well: B covers 300 to 340 and A 300 to 500, so (450,
             // 450) hits A alone and x = 550 nothing.
             rectB.SetLocalScale({4, 4, 1});
         },
         {{{330, 330}, {"A", "B"}}, {{450, 450}, {"A"}}, {{550, 450}, {}}}},
        {"B turned a quarter about the screen axis",
         [&] {
             // The turn is about the lower left corner at (300, 300): B now lies over 260 to 300
             // across and 300 to 340 up, A over 100 to 300 across and 300 to 500 up.
             rectB.SetLocalEulerAngles({0, 0, 90});
         },
         {{{330, 330}, {}}, {{280, 320}, {"A", "B"}}, {{150, 450}, {"A"}}}},
        {"B turned out of the screen plane",
         [&] {
             // Seen from the front, a turn of 60 degrees halves the widths, cos 60 being 0.5: B
             // spans 300 to 320 across and A 300 to 400.
             rectB.SetLocalEulerAngles({0, 60, 0});
         },
         {{{310, 320}, {"A", "B"}}, {{330, 320}, {"A"}}, {{410, 320}, {}}}},
        {"the panel moved",
         [&] {
             RectOf(panel).SetAnchoredPosition({600, 100});
         },
         {{{310, 320}, {}}, {{810, 320}, {"A", "B"}}}},
        {"a cover added on top",
         [&] {
             // A hangs under B, so the panel's children are now B and Cover, at 0 and 1. The next
             // step moves Cover to 0, and the one after destroys it there.
             MakeImage(panel, "Cover", {0, 0, 400, 400});
         },
         {{{810, 320}, {"Cover", "A", "B"}}}},
        {"the cover sent to the back",
         [&] { panel.transform().GetChild(1).SetAsFirstSibling(); },
         {{{810, 320}, {"A", "B", "Cover"}}}},
        {"the cover destroyed",
         [&] { DestroyImmediate(&panel.transform().GetChild(0).gameObject()); },
         {{{810, 320}, {"A", "B"}}, {{650, 150}, {}}}},
    };
    for (const HitStep& c : steps) {
        SCOPED_TRACE(c.label);
        c.change();
        for (const auto& [point, names] : c.hits) {
            SCOPED_TRACE(testing_support::Show(point));
            EXPECT_EQ(NamesUnder(point), names);
        }
    }
}

// A view of 200 x 200 at (100, 100) onto a column of 100 rows of 200 x 20,
// row 0 at the top; row k shows at the view's top while the column is
// scrolled up by 20 k. A title with an icon is drawn before the view.
class ScrollListTest : public EventSystemTest {
protected:
    ScrollListTest()
        : title(MakeImage(root, "Title", {100, 320, 200, 40}).gameObject()),
          view(MakeImage(root, "View", {100, 100, 200, 200}).gameObject()),
          content(MakeRect(view, "Content", {0, 200, 200, 0})) {
        MakeImage(title, "Icon", {0, 0, 40, 40});
        view.AddComponent<Mask>();
        // Content has no height and sits at the view's top edge, so the rows hang below it: row k
        // spans -20 (k + 1) to -20 k.
        for (int k = 0; k < 100; ++k)
            MakeImage(content, "Row" + std::to_string(k), {0, -20.0f * (k + 1), 200, 20});
    }

    // 200 puts the column's top at the view's top; 20 more for each row above brings the asked row
    // there.
    void ScrollTo(int row) { RectOf(content).SetAnchoredPosition({0, 200 + 20.0f * row}); }
    GameObject& Row(int k) {
        // Found by name, because a cover put among the rows shifts the child indices after it. The
        // row must exist.
        return content.transform().Find("Row" + std::to_string(k))->gameObject();
    }
    // The screen height of the middle of the n-th row showing.
    static float Showing(int n) { return 300 - 20.0f * n - 10; }

    // Drawn before the first row: the title, its icon and the view.
    static constexpr int kBeforeRows = 3;

    GameObject& title;
    GameObject& view;
    GameObject& content;
};

TEST_F(ScrollListTest, OnlyTheRowUnderThePointIsHitWhereverTheListIsScrolled) {
    struct ScrollCase {
        int scrolledTo;
        Vector2 point;
        Names names;
    };
    // With the view at 100 to 300 up, the row hit is the scroll position plus the row showing: 50
    // and 3 give Row53 at height 230. 95 and 6 would be row 101, so only the view is hit there.
    const ScrollCase cases[] = {
        {0, {150, Showing(0)}, {"Row0", "View"}},
        {0, {150, Showing(9)}, {"Row9", "View"}},
        {0, {150, 50}, {}},  // row 12 lies there, outside the view
        {50, {150, Showing(3)}, {"Row53", "View"}},
        {50, {350, Showing(3)}, {}},
        {90, {299, Showing(9)}, {"Row99", "View"}},
        {95, {150, Showing(6)}, {"View"}},  // past the last row
        {40, {150, Showing(0)}, {"Row40", "View"}},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE("scrolled to " + std::to_string(c.scrolledTo) + " at " +
                     testing_support::Show(c.point));
        ScrollTo(c.scrolledTo);
        EXPECT_EQ(NamesUnder(c.point), c.names);
    }
}

TEST_F(ScrollListTest, HitsKeepTheirDrawingOrderAmongRowsPassedOver) {
    ScrollTo(40);
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll({150, Showing(5)});
    ASSERT_EQ(hits.size(), 2u);
    // The depth counts what is drawn below, also the rows not hit: the title, its icon and the
    // view take 0 to 2, and row 45 is at 48.
    EXPECT_EQ(hits[0].depth, kBeforeRows + 45);
    EXPECT_EQ(hits[1].depth, kBeforeRows - 1);

    // A cover over the whole column, drawn between rows 49 and 50.
    GameObject& cover = MakeImage(content, "Cover", {0, -2000, 200, 2000}).gameObject();
    cover.transform().SetSiblingIndex(50);
    EXPECT_EQ(NamesUnder({150, Showing(5)}), (Names{"Cover", "Row45", "View"}));
    ScrollTo(60);
    EXPECT_EQ(NamesUnder({150, Showing(5)}), (Names{"Row65", "Cover", "View"}));
    // Row 65 comes after 3 graphics, rows 0 to 49, the cover and rows 50 to 64, which makes 69.
    EXPECT_EQ(EventSystem::RaycastAll({150, Showing(5)}).front().depth, kBeforeRows + 50 + 1 + 15);

    // Hidden, disabled and turned rows among the rest: row 68 turned half
    // round its lower left corner and moved right lies over row 69.
    Row(65).SetActive(false);
    Row(66).GetComponent<Image>()->SetEnabled(false);
    RectTransform& turned = RectOf(Row(68));
    turned.SetLocalEulerAngles({0, 0, 180});
    turned.SetAnchoredPosition(turned.anchoredPosition() + Vector2(200, 0));
    EXPECT_EQ(NamesUnder({150, Showing(5)}), (Names{"Cover", "View"}));
    EXPECT_EQ(NamesUnder({150, Showing(6)}), (Names{"Cover", "View"}));
    EXPECT_EQ(NamesUnder({150, Showing(8)}), (Names{"Cover", "View"}));
    const std::vector<RaycastResult> overlapping = EventSystem::RaycastAll({150, Showing(9)});
    ASSERT_EQ(overlapping.size(), 4u);
    EXPECT_EQ(overlapping[0].gameObject->name, "Row69");
    // Rows 50 to 68 would be 19, but the hidden 65 and the disabled 66 take no number, which
    // leaves 17. Row 68, one earlier, has 16.
    EXPECT_EQ(overlapping[0].depth, kBeforeRows + 50 + 1 + 17);
    EXPECT_EQ(overlapping[1].gameObject->name, "Row68");
    EXPECT_EQ(overlapping[1].depth, kBeforeRows + 50 + 1 + 16);
}

TEST_F(EventSystemTest, GraphicsUnderAPlainTransformAreStillFound) {
    GameObject& plain = GameObject::Create("Plain", &root);
    // A plain parent has no rect: the child hangs from its origin, the canvas centre.
    MakeImage(plain, "Inner", {0, 0, 50, 50});
    MakeImage(root, "Front", {960, 560, 20, 20}).gameObject().SetActive(false);
    EXPECT_EQ(NamesUnder({970, 550}), Names{"Inner"});

    plain.transform().SetLocalPosition({100, 0, 0});
    // Inner moves 100 along with its plain parent, so the old point misses and one 100 to the
    // right hits.
    EXPECT_EQ(NamesUnder({970, 550}), Names{});
    EXPECT_EQ(NamesUnder({1070, 550}), Names{"Inner"});

    // One under a mask, away from the point, still counts in the drawing order.
    GameObject& masked = MakeImage(root, "Masked", {0, 0, 100, 100}).gameObject();
    masked.AddComponent<Mask>();
    MakeImage(GameObject::Create("Holder", &masked), "Held", {0, 0, 10, 10});
    MakeImage(root, "After", {500, 0, 100, 100});
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll({550, 50});
    ASSERT_EQ(hits.size(), 1u);
    // Inner, Masked and Held take 0 to 2; the inactive Front takes none.
    EXPECT_EQ(hits[0].depth, 3);
}

}  // namespace
}  // namespace engine
