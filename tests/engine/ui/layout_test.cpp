/*
 * Checks where layout groups, grids and size fitters put the children of one list and how large
 * they make them. Tests add items, set up a group and then either force a rebuild at once or run
 * frames, in which the engine lays out what has changed. Positions are read from the list's upper
 * left corner, so a column's numbers grow downward. Later tests change settings, sizes or children
 * after a finished layout and check that the next frame follows; a hand-moved item that stays put
 * shows that no layout ran.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing_support::Near;

class LayoutTest : public testing_support::UiTest {
protected:
    LayoutTest()
        : canvas(MakeCanvas()), list(MakeRect(canvas.gameObject(), "List", {100, 100, 200, 300})) {}

    GameObject& AddItem(Vector2 size) {
        // Named by the number of children so far, so the names tell the order of adding even after
        // items are moved. The position does not matter, as a layout sets it.
        return MakeRect(list, "Item" + std::to_string(list.transform().childCount()),
                        {{0, 0}, size});
    }

    // An item's upper left corner, measured right and down from the list's upper left.
    Vector2 TopLeftInList(int index) {
        // World corner 1 is the upper left. World heights grow upward, so the item's is taken from
        // the list's: a list top at 400 and an item top at 380 give 20.
        const Vector3 listCorner = RectOf(list).GetWorldCorners()[1];
        const Vector3 corner =
            RectOf(list.transform().GetChild(index).gameObject()).GetWorldCorners()[1];
        return {corner.x - listCorner.x, listCorner.y - corner.y};
    }

    Vector2 SizeOf(int index) {
        return RectOf(list.transform().GetChild(index).gameObject()).rect().Size();
    }

    // A column that leaves its items' sizes alone.
    VerticalLayoutGroup& AddColumn(GameObject& object) {
        auto& group = object.AddComponent<VerticalLayoutGroup>();
        group.SetChildControlWidth(false);
        group.SetChildControlHeight(false);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        return group;
    }

    ::testing::AssertionResult TopLeftsAre(const std::vector<Vector2>& expected) {
        // The count is checked first, so the loop never reads past the expected list and a lost or
        // extra item fails with its own message.
        const int count = list.transform().childCount();
        if (count != static_cast<int>(expected.size()))
            return ::testing::AssertionFailure() << count << " items, not " << expected.size();
        for (int i = 0; i < count; ++i)
            if (auto near = Near(TopLeftInList(i), expected[static_cast<std::size_t>(i)]); !near)
                return near << " (item " << i << ")";
        return ::testing::AssertionSuccess();
    }

    Canvas& canvas;
    GameObject& list;
};

struct LineCase {
    std::string label;
    TextAnchor alignment;
    bool reverse;
    std::vector<Vector2> topLefts;
};

// 200x300 list, padding 10/10/20/10 (left, right, top, bottom), spacing 5,
// items 100 wide and 50, 60, 70 high: 190 of the 270 inner height is used.
TEST_F(LayoutTest, VerticalGroupStacksBySiblingOrderAndAlignment) {
    // The block is 50 + 5 + 60 + 5 + 70 high, which leaves 80 of the 270: it starts at 20 from the
    // top, at 100 when lowest and at 60 in the middle. Across, centring 100 in 180 gives 10 + 40 =
    // 50 and right alignment 90. Reversed, the last item is on top at 20, then 95 and 160.
    const LineCase cases[] = {
        {"upper centre", TextAnchor::UpperCenter, false, {{50, 20}, {50, 75}, {50, 140}}},
        {"lower centre", TextAnchor::LowerCenter, false, {{50, 100}, {50, 155}, {50, 220}}},
        {"upper centre reversed", TextAnchor::UpperCenter, true, {{50, 160}, {50, 95}, {50, 20}}},
        {"middle right", TextAnchor::MiddleRight, false, {{90, 60}, {90, 115}, {90, 180}}},
    };
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({.left = 10, .right = 10, .top = 20, .bottom = 10});
    group.SetSpacing(5);
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    for (float height : {50.0f, 60.0f, 70.0f}) AddItem({100, height});
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.label);
        group.SetChildAlignment(c.alignment);
        group.SetReverseArrangement(c.reverse);
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Near(TopLeftInList(i), c.topLefts[static_cast<std::size_t>(i)]));
        EXPECT_TRUE(Near(SizeOf(1), {100, 60}));
    }
}

TEST_F(LayoutTest, ControlledChildrenShareTheFreeSpaceWhenForcedToExpand) {
    // The group keeps the settings it is created with, which control and expand the children both
    // ways, as the sizes below show.
    auto& group = list.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({.left = 10, .right = 10, .top = 10, .bottom = 10});
    group.SetSpacing(10);
    for (int i = 0; i < 3; ++i) AddItem({30, 30});
    // A nested row asks for its own content: 2 x 20 plus a spacing of 4.
    auto& nested = list.transform().GetChild(2).gameObject().AddComponent<HorizontalLayoutGroup>();
    // With width control off the nested row counts its children's own 20s, not what they ask for.
    nested.SetSpacing(4);
    nested.SetChildControlWidth(false);
    nested.SetChildControlHeight(false);
    GameObject& nestedObject = list.transform().GetChild(2).gameObject();
    MakeRect(nestedObject, "A", {0, 0, 20, 20});
    MakeRect(nestedObject, "B", {0, 0, 20, 20});

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
    // Inner width 180 less two spacings leaves 160; the nested row's 44 plus equal shares of 116.
    const float share = (160.0f - 44.0f) / 3.0f;
    EXPECT_TRUE(Near(SizeOf(0), {share, 280}));
    EXPECT_TRUE(Near(SizeOf(2), {44 + share, 280}));
    EXPECT_TRUE(Near(TopLeftInList(1), {10 + share + 10, 10}));

    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
    // Plain items ask for nothing, so under control and without expansion their 30 x 30 shrinks to
    // zero. The nested row keeps 44 x 20.
    EXPECT_TRUE(Near(SizeOf(0), {0, 0}));
    EXPECT_TRUE(Near(SizeOf(2), {44, 20}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
    auto& grid = list.AddComponent<GridLayoutGroup>();
    grid.SetPadding({.left = 5, .right = 5, .top = 5, .bottom = 5});
    grid.SetCellSize({50, 40});
    grid.SetSpacing({10, 5});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    for (int i = 0; i < 5; ++i) AddItem({10, 10});

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
    // A column step is 50 + 10 and a row step 40 + 5, so item 4, alone in the third row, is at 5 +
    // 90. The cell size replaces the items' own 10 x 10.
    EXPECT_TRUE(Near(TopLeftInList(0), {5, 5}));
    EXPECT_TRUE(Near(TopLeftInList(1), {65, 5}));
    EXPECT_TRUE(Near(TopLeftInList(2), {5, 50}));
    EXPECT_TRUE(Near(TopLeftInList(4), {5, 95}));
    EXPECT_TRUE(Near(SizeOf(3), {50, 40}));

    // Flexible: as many 60-wide steps as fit 190 + 10, so three columns, centred.
    grid.SetConstraint(GridLayoutGroup::Constraint::Flexible);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
    // Three cells and two gaps take 170 of the 190, leaving 10 on either side.
    EXPECT_TRUE(Near(TopLeftInList(0), {5 + 10, 5}));
    EXPECT_TRUE(Near(TopLeftInList(2), {5 + 10 + 120, 5}));
    EXPECT_TRUE(Near(TopLeftInList(3), {5 + 10, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeOfItsGroup) {
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({.left = 0, .right = 0, .top = 8, .bottom = 2});
    group.SetSpacing(5);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (float height : {50.0f, 60.0f, 70.0f}) AddItem({100, height});

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
    // Only the vertical fit is set, so the width stays 200. The height is the padding of 8 and 2,
    // the items' 180 and two spacings.
    EXPECT_TRUE(Near(RectOf(list).rect().Size(), {200, 8 + 180 + 10 + 2}));
    EXPECT_TRUE(Near(TopLeftInList(2), {0, 8 + 50 + 5 + 60 + 5}));
}

TEST_F(LayoutTest, LayoutRunsLateInTheFrameOnlyWhenSomethingItUsesChanged) {
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    AddItem({100, 50});
    GameObject& hidden = AddItem({100, 50});
    hidden.SetActive(false);
    AddItem({100, 50});
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(2), {0, 50}));

    // Moving an item by hand changes nothing the layout reads, so it stays moved.
    RectTransform& first = RectOf(list.transform().GetChild(0).gameObject());
    first.SetAnchoredPosition(first.anchoredPosition() + Vector2(7, 0));
    RunFrames(2);
    EXPECT_TRUE(Near(TopLeftInList(0), {7, 0}));

    // Showing the hidden item is a change the layout uses, so the whole column is laid out again
    // and the hand-moved item goes back to 0.
    hidden.SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(0), {0, 0}));
    EXPECT_TRUE(Near(TopLeftInList(2), {0, 100}));

    list.transform().GetChild(2).SetAsFirstSibling();
    RunFrames(1);
    ASSERT_EQ(list.transform().GetChild(0).gameObject().name, "Item2");
    EXPECT_TRUE(Near(TopLeftInList(0), {0, 0}));
    EXPECT_TRUE(Near(TopLeftInList(1), {0, 50}));
}

TEST_F(LayoutTest, LayoutOnAnObjectWithoutARectIsReportedAndDoesNothing) {
    // Made without a rect, while the child below has one. No layout may touch that child, so it
    // keeps its (5, 5), and one frame gives exactly one error.
    GameObject& plain = GameObject::Create("Plain", &list);
    plain.AddComponent<VerticalLayoutGroup>();
    MakeRect(plain, "Item", {5, 5, 10, 10});
    RunFrames(1);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "Layout needs a RectTransform: make the object with GameObject::CreateUI"});
    EXPECT_TRUE(
        Near(RectOf(plain.transform().GetChild(0).gameObject()).anchoredPosition(), {5, 5}));
}

struct SettingCase {
    std::string label;
    std::function<void(VerticalLayoutGroup&, ContentSizeFitter&)> change;
    std::vector<Vector2> topLefts;
    Vector2 firstSize;
    Vector2 listSize;
};

// 200x300 list, items 100x50; each case starts from a column that leaves the
// items alone, aligned upper left, with a fitter that fits nothing.
TEST_F(LayoutTest, EachLayoutSettingIsLaidOutInTheNextFrame) {
    using Column = VerticalLayoutGroup;
    using Fit = ContentSizeFitter::FitMode;
    // The items take 150 of the 300, so LowerRight starts 150 down and 100 across. Controlled
    // heights fall to 0, since the items ask for none, and all three share the top. Expanded but
    // not controlled, each gets a share of 100 and keeps its own 50 in it. A fit brings the list
    // to the 150 or the 100 that the items take.
    const SettingCase cases[] = {
        {"spacing",
         [](Column& g, ContentSizeFitter&) { g.SetSpacing(5); },
         {{0, 0}, {0, 55}, {0, 110}},
         {100, 50},
         {200, 300}},
        {"padding",
         [](Column& g, ContentSizeFitter&) { g.SetPadding({.left = 10, .top = 20}); },
         {{10, 20}, {10, 70}, {10, 120}},
         {100, 50},
         {200, 300}},
        {"alignment",
         [](Column& g, ContentSizeFitter&) { g.SetChildAlignment(TextAnchor::LowerRight); },
         {{100, 150}, {100, 200}, {100, 250}},
         {100, 50},
         {200, 300}},
        {"reversed",
         [](Column& g, ContentSizeFitter&) { g.SetReverseArrangement(true); },
         {{0, 100}, {0, 50}, {0, 0}},
         {100, 50},
         {200, 300}},
        {"width controlled and expanded",
         [](Column& g, ContentSizeFitter&) {
             g.SetChildControlWidth(true);
             g.SetChildForceExpandWidth(true);
         },
         {{0, 0}, {0, 50}, {0, 100}},
         {200, 50},
         {200, 300}},
        {"height controlled",
         [](Column& g, ContentSizeFitter&) { g.SetChildControlHeight(true); },
         {{0, 0}, {0, 0}, {0, 0}},
         {100, 0},
         {200, 300}},
        {"height expanded, not controlled",
         [](Column& g, ContentSizeFitter&) { g.SetChildForceExpandHeight(true); },
         {{0, 0}, {0, 100}, {0, 200}},
         {100, 50},
         {200, 300}},
        {"fitted height",
         [](Column&, ContentSizeFitter& f) { f.SetVerticalFit(Fit::PreferredSize); },
         {{0, 0}, {0, 50}, {0, 100}},
         {100, 50},
         {200, 150}},
        {"fitted width",
         [](Column&, ContentSizeFitter& f) { f.SetHorizontalFit(Fit::PreferredSize); },
         {{0, 0}, {0, 50}, {0, 100}},
         {100, 50},
         {100, 300}},
    };
    VerticalLayoutGroup& group = AddColumn(list);
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 3; ++i) AddItem({100, 50});
    // Undoes what the cases change. The sizes are set back as well, since controlling and fitting
    // write over them. The frame at the end carries out this layout, so the case's own change is
    // the only one the next frame sees.
    auto reset = [&] {
        group.SetPadding({});
        group.SetSpacing(0);
        group.SetChildAlignment(TextAnchor::UpperLeft);
        group.SetReverseArrangement(false);
        group.SetChildControlWidth(false);
        group.SetChildControlHeight(false);
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        fitter.SetHorizontalFit(Fit::Unconstrained);
        fitter.SetVerticalFit(Fit::Unconstrained);
        RectOf(list).SetSizeDelta({200, 300});
        for (int i = 0; i < 3; ++i)
            RectOf(list.transform().GetChild(i).gameObject()).SetSizeDelta({100, 50});
        RunFrames(1);
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.label);
        reset();
        // A wrong start would make the case's result meaningless, so the test ends here if the
        // reset did not hold.
        ASSERT_TRUE(TopLeftsAre({{0, 0}, {0, 50}, {0, 100}}));
        c.change(group, fitter);
        RunFrames(1);
        EXPECT_TRUE(TopLeftsAre(c.topLefts));
        EXPECT_TRUE(Near(SizeOf(0), c.firstSize));
        EXPECT_TRUE(Near(RectOf(list).rect().Size(), c.listSize));
    }

    // Setting what a layout already has is no change: an item moved by hand stays.
    reset();
    RectTransform& first = RectOf(list.transform().GetChild(0).gameObject());
    // The shift of 7 shows whether a layout ran: if one of the setters below asked for one, the
    // item would be back at 0.
    first.SetAnchoredPosition(first.anchoredPosition() + Vector2(7, 0));
    group.SetSpacing(0);
    group.SetChildAlignment(TextAnchor::UpperLeft);
    fitter.SetVerticalFit(Fit::Unconstrained);
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(0), {7, 0}));
}

TEST_F(LayoutTest, EachGridSettingIsLaidOutInTheNextFrame) {
    auto& grid = list.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({50, 40});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    for (int i = 0; i < 3; ++i) AddItem({10, 10});
    RunFrames(1);
    // No count has been set, and item 2 starts the second row: the grid begins with two columns.
    EXPECT_TRUE(Near(TopLeftInList(2), {0, 40}));

    grid.SetConstraintCount(3);
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(2), {100, 0}));
    grid.SetSpacing({10, 0});
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(2), {120, 0}));
    grid.SetCellSize({30, 30});
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(2), {80, 0}));
    EXPECT_TRUE(Near(SizeOf(2), {30, 30}));
    // Three rows of one column.
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(1), {0, 30}));
    EXPECT_TRUE(Near(TopLeftInList(2), {0, 60}));
}

struct StepCase {
    std::string label;
    std::function<void()> step;
    std::vector<Vector2> topLefts;
};

// One list through a run of changes, each laid out before the next; the
// column keeps its block at the bottom, so its own height matters too.
TEST_F(LayoutTest, ChangesToTheRectsAndTheChildrenAreLaidOut) {
    // Looks the item up when called, since the steps remove and add children.
    auto item = [this](int i) -> GameObject& { return list.transform().GetChild(i).gameObject(); };
    // Each step goes on from the last. The block ends at the list's bottom, so its start is the
    // height left over: 300 - 150 = 150 at first, then 200 - 150 = 50, and 20 once an item is 80
    // high.
    const StepCase steps[] = {
        {"first layout", [] {}, {{0, 150}, {0, 200}, {0, 250}}},
        {"the list resized",
         [&] {
             RectOf(list).SetSizeDelta({200, 200});
         },
         {{0, 50}, {0, 100}, {0, 150}}},
        {"an item resized",
         [&] {
             RectOf(item(1)).SetSizeDelta({100, 80});
         },
         {{0, 20}, {0, 70}, {0, 150}}},
        {"an item destroyed", [&] { Destroy(&item(2)); }, {{0, 70}, {0, 120}}},
        {"an item added",
         [&] {
             // The items are now 50, 80 and 20 high. The next step moves the 50 out to the canvas,
             // beside the list; the last brings it back as the canvas's child 1, and it joins at
             // the end.
             AddItem({100, 20});
         },
         {{0, 50}, {0, 100}, {0, 180}}},
        {"an item moved out",
         [&] { item(0).transform().SetParent(&canvas.transform()); },
         {{0, 100}, {0, 180}}},
        {"an item moved in",
         [&] { canvas.transform().GetChild(1).SetParent(&list.transform()); },
         {{0, 50}, {0, 130}, {0, 150}}},
    };
    AddColumn(list).SetChildAlignment(TextAnchor::LowerLeft);
    for (int i = 0; i < 3; ++i) AddItem({100, 50});
    for (const StepCase& c : steps) {
        SCOPED_TRACE(c.label);
        c.step();
        // A destroy is carried out after the layout of its frame.
        RunFrames(2);
        EXPECT_TRUE(TopLeftsAre(c.topLefts));
    }
}

// The list asks its first item, itself a row, for its preferred width.
TEST_F(LayoutTest, ANestedLayoutChangingIsLaidOutInTheLayoutsAboveIt) {
    auto& row = list.AddComponent<HorizontalLayoutGroup>();
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    GameObject& nested = AddItem({10, 30});
    auto& inner = nested.AddComponent<HorizontalLayoutGroup>();
    inner.SetChildControlWidth(false);
    inner.SetChildControlHeight(false);
    MakeRect(nested, "A", {0, 0, 20, 20});
    GameObject& b = MakeRect(nested, "B", {0, 0, 20, 20});
    AddItem({10, 30});
    RunFrames(1);
    // Two children of 20 make the nested row 40 wide instead of its own 10, and the next item
    // starts there.
    EXPECT_TRUE(Near(TopLeftInList(1), {40, 0}));

    RectOf(b).SetSizeDelta({50, 20});
    // B is two levels below the list, so its change has to reach the outer row: 20 + 50 moves the
    // next item to 70.
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(1), {70, 0}));
    // Without its group the nested row asks for nothing.
    inner.SetEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(1), {0, 0}));
    inner.SetEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(1), {70, 0}));
}

TEST_F(LayoutTest, ForcingAnInnerLayoutStillLaysOutTheOneAboveForItsNewSize) {
    AddColumn(list);
    GameObject& content = AddItem({100, 10});
    AddColumn(content);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    GameObject& entry = MakeRect(content, "Entry", {0, 0, 100, 30});
    AddItem({100, 50});
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(1), {0, 30}));

    RectOf(entry).SetSizeDelta({100, 60});
    // This rebuilds the content at once, so its new 60 is there before any frame runs. The outer
    // column must still be laid out in the next frame; if the forced rebuild cleared that too, the
    // second item would stay at 30.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(content));
    EXPECT_TRUE(Near(SizeOf(0), {100, 60}));
    RunFrames(1);
    EXPECT_TRUE(Near(TopLeftInList(1), {0, 60}));
}

TEST_F(LayoutTest, RowsCopiedIntoTheListAreLaidOutWithIt) {
    AddColumn(list);
    GameObject& row = AddItem({100, 40});
    AddColumn(row);
    MakeRect(row, "Label", {0, 0, 80, 20});
    RunFrames(1);
    // Each copy brings its own layout group along, and being added it must make the list lay out
    // again: four rows of 40.
    for (int i = 0; i < 3; ++i) Instantiate(row, list.transform());
    RunFrames(1);
    EXPECT_TRUE(TopLeftsAre({{0, 0}, {0, 40}, {0, 80}, {0, 120}}));
}

TEST_F(LayoutTest, ALayoutWaitingForItsRebuildCanBeDestroyedAnyWay) {
    const std::vector<std::pair<std::string, std::function<void(GameObject&)>>> ends = {
        {"later in the frame", [](GameObject& o) { Destroy(&o); }},
        {"at once", [](GameObject& o) { DestroyImmediate(&o); }},
        {"its row at once",
         [](GameObject& o) { DestroyImmediate(&o.transform().GetChild(0).gameObject()); }},
    };
    for (const auto& [label, end] : ends) {
        SCOPED_TRACE(label);
        GameObject& panel = MakeRect(list, "Panel", {0, 0, 100, 100});
        // Adding the column and its spacing leaves the panel waiting for a layout, which no frame
        // has run yet when the case destroys something.
        AddColumn(panel).SetSpacing(3);
        MakeRect(panel, "Row", {0, 0, 50, 50});
        end(panel);
        // Two frames, so that both the layout and the delayed destroy are over before the next
        // case.
        RunFrames(2);
    }
    // Only the last case spares its panel, so one child is left.
    EXPECT_EQ(list.transform().childCount(), 1);
}

}  // namespace
}  // namespace engine
