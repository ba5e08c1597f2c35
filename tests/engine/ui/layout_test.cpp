#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        return MakeRect(list, "Item" + std::to_string(list.transform().childCount()),
                        {{0, 0}, size});
    }

    // An item's upper left corner, measured right and down from the list's upper left.
    Vector2 TopLeftInList(int index) {
        const Vector3 listCorner = RectOf(list).GetWorldCorners()[1];
        const Vector3 corner =
            RectOf(list.transform().GetChild(index).gameObject()).GetWorldCorners()[1];
        return {corner.x - listCorner.x, listCorner.y - corner.y};
    }

    Vector2 SizeOf(int index) {
        return RectOf(list.transform().GetChild(index).gameObject()).rect().Size();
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
    auto& group = list.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({.left = 10, .right = 10, .top = 10, .bottom = 10});
    group.SetSpacing(10);
    for (int i = 0; i < 3; ++i) AddItem({30, 30});
    // A nested row asks for its own content: 2 x 20 plus a spacing of 4.
    auto& nested = list.transform().GetChild(2).gameObject().AddComponent<HorizontalLayoutGroup>();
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
    EXPECT_TRUE(Near(TopLeftInList(0), {5, 5}));
    EXPECT_TRUE(Near(TopLeftInList(1), {65, 5}));
    EXPECT_TRUE(Near(TopLeftInList(2), {5, 50}));
    EXPECT_TRUE(Near(TopLeftInList(4), {5, 95}));
    EXPECT_TRUE(Near(SizeOf(3), {50, 40}));

    // Flexible: as many 60-wide steps as fit 190 + 10, so three columns, centred.
    grid.SetConstraint(GridLayoutGroup::Constraint::Flexible);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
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

}  // namespace
}  // namespace engine
