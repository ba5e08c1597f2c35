/*
 * Checks the geometry of UI rectangles: how anchors, pivot, anchored position and size turn into
 * local rects, world corners and screen pixels. The tests build small object trees through the
 * shared fixture, change one input such as a parent size, screen resolution, scale factor or
 * parent link, and compare the derived values with ones worked out by hand. No test here runs a
 * frame, so each setter has to show its effect by the next read. Expected screen positions rest on
 * the fixture's 1920x1080 screen, with the origin at the lower left.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/instantiate.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/screen.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing_support::Near;

class RectTransformTest : public testing_support::UiTest {};

// One layout described twice over: anchoredPosition with sizeDelta, and offsetMin with offsetMax,
// are two spellings of the same rectangle. The offsets follow as offsetMin = anchoredPosition -
// pivot * sizeDelta and offsetMax = offsetMin + sizeDelta. For the centred case that is (10, 5) -
// (25, 10) = (-15, -5), then (35, 15). A new case must keep the two pairs consistent, or one of
// its two passes fails.
struct RectCase {
    std::string label;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // Expected, in a 200x100 parent whose pivot is its centre.
    Rect rect;
    // Where the pivot lands, measured from the parent's pivot, whereas rect is measured from the
    // element's own pivot.
    Vector2 localPosition;
    Vector2 offsetMin;
    Vector2 offsetMax;
};

// Built once by anchored position and size, once by offsets: both must agree.
TEST_F(RectTransformTest, RectFollowsAnchorsPivotAndOffsets) {
    // The last case mixes every input. Its anchors span -50 to 50 on both axes, so the size is 100
    // + 10 by 100 - 20, or 110 by 80. The pivot (0, 1) picks the upper left of that span, (-50,
    // 50), and adding (4, -2) gives the local position (-46, 48). The rect then hangs below its
    // pivot, from y = -80 to 0.
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 5},
         {50, 20},
         {-25, -10, 50, 20},
         {10, 5},
         {-15, -5},
         {35, 15}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-90, -45, 180, 90},
         {0, 0},
         {10, 5},
         {-10, -5}},
        {"upper right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {40, 30},
         {-40, -30, 40, 30},
         {95, 45},
         {-45, -35},
         {-5, -5}},
        {"lower left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {30, 30},
         {0, 0, 30, 30},
         {-90, -40},
         {10, 10},
         {40, 40}},
        {"top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 40},
         {-100, -40, 200, 40},
         {0, 50},
         {0, -40},
         {0, 0}},
        {"off-centre pivot in a stretch",
         {0.25f, 0},
         {0.75f, 1},
         {0, 1},
         {4, -2},
         {10, -20},
         {0, -80, 110, 80},
         {-46, 48},
         {4, 18},
         {14, -2}},
    };
    GameObject& parentObject = GameObject::CreateUI("Parent");
    // Only the size is set, so the expected values also depend on CreateUI giving a new object a
    // centred pivot.
    RectOf(parentObject).SetSizeDelta({200, 100});
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.label);
        for (bool byOffsets : {false, true}) {
            SCOPED_TRACE(byOffsets ? "by offsets" : "by anchored position and size");
            // A fresh child for each pass keeps values from the first way of building out of the
            // second.
            RectTransform& rect = RectOf(GameObject::CreateUI(c.label, &parentObject));
            // Anchors and pivot go in first because the size, position and offsets set below are
            // all measured against them.
            rect.SetAnchorMin(c.anchorMin);
            rect.SetAnchorMax(c.anchorMax);
            rect.SetPivot(c.pivot);
            if (byOffsets) {
                // After this call alone the rect is only half described; the expected size and
                // position hold once offsetMax is set too.
                rect.SetOffsetMin(c.offsetMin);
                rect.SetOffsetMax(c.offsetMax);
            } else {
                rect.SetAnchoredPosition(c.anchoredPosition);
                rect.SetSizeDelta(c.sizeDelta);
            }
            // Both passes read back all six values, so the pair that was not set has to be derived
            // correctly from the one that was.
            EXPECT_TRUE(Near(rect.rect(), c.rect));
            EXPECT_TRUE(Near(Vector2(rect.localPosition()), c.localPosition));
            EXPECT_TRUE(Near(rect.anchoredPosition(), c.anchoredPosition));
            EXPECT_TRUE(Near(rect.sizeDelta(), c.sizeDelta));
            EXPECT_TRUE(Near(rect.offsetMin(), c.offsetMin));
            EXPECT_TRUE(Near(rect.offsetMax(), c.offsetMax));
        }
    }
}

TEST_F(RectTransformTest, WorldCornersAreScreenPixelsUnderAScaledCanvas) {
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleFactor(2.0f);
    RectTransform& rect = RectOf(MakeRect(canvas.gameObject(), "Box", {10, 10, 50, 20}));

    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    // The box spans (10, 10) to (60, 30) in canvas units, which a factor of 2 turns into (20, 20)
    // to (120, 60) in pixels.
    const auto corners = rect.GetWorldCorners();
    EXPECT_TRUE(Near(Vector2(corners[0]), {20, 20}));
    EXPECT_TRUE(Near(Vector2(corners[1]), {20, 60}));
    EXPECT_TRUE(Near(Vector2(corners[2]), {120, 60}));
    EXPECT_TRUE(Near(Vector2(corners[3]), {120, 20}));
    EXPECT_TRUE(Near(Vector2(rect.position()), {20, 20}));  // the pivot, at the lower left
    // The canvas rect is in canvas units, so doubling the scale halves it: 1920x1080 pixels become
    // 960x540.
    EXPECT_TRUE(Near(RectOf(canvas.gameObject()).rect().Size(), {960, 540}));
}

TEST_F(RectTransformTest, CanvasFollowsTheScreenAndCornerAnchoredChildrenFollowIt) {
    Canvas& canvas = MakeCanvas();
    RectTransform& badge = RectOf(GameObject::CreateUI("Badge", &canvas.gameObject()));
    badge.SetAnchorMin({1, 1});
    badge.SetAnchorMax({1, 1});
    // With the pivot in the same corner as the anchors, the anchored position is simply the margin
    // from the screen's upper right corner: 1920 - 10 and 1080 - 10.
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({100, 50});
    badge.SetAnchoredPosition({-10, -10});
    EXPECT_TRUE(Near(Vector2(badge.GetWorldCorners()[2]), {1910, 1070}));

    Screen::SetResolution(1280, 720);
    EXPECT_TRUE(Near(Vector2(badge.GetWorldCorners()[2]), {1270, 710}));
    // The anchored position is the stored input, so a resize may move the badge in the world but
    // must not rewrite this.
    EXPECT_TRUE(Near(badge.anchoredPosition(), {-10, -10}));

    // Scaling with the screen: 2560x1440 against 1280x720 doubles everything.
    canvas.SetReferenceResolution({1280, 720});
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    Screen::SetResolution(2560, 1440);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    // Corner 0 is the lower left, so both margin and size are subtracted after doubling: 10
    // becomes 20 pixels and 100x50 becomes 200x100, giving (2340, 1320).
    EXPECT_TRUE(Near(Vector2(badge.GetWorldCorners()[0]), {2560 - 20 - 200, 1440 - 20 - 100}));
}

TEST_F(RectTransformTest, ResizingAParentKeepsItsChildrenOnTheirAnchors) {
    GameObject& panelObject = GameObject::CreateUI("Panel");
    RectTransform& panel = RectOf(panelObject);
    panel.SetSizeDelta({200, 100});
    RectTransform& close = RectOf(GameObject::CreateUI("Close", &panelObject));
    close.SetAnchorMin({1, 1});
    close.SetAnchorMax({1, 1});
    close.SetSizeDelta({20, 20});
    close.SetAnchoredPosition({-15, -15});
    // A grandchild anchored to the lower left of the close button, there to show how far a resize
    // reaches down the tree.
    RectTransform& icon = RectOf(GameObject::CreateUI("Icon", &close.gameObject()));
    icon.SetAnchorMin({0, 0});
    icon.SetAnchorMax({0, 0});
    icon.SetAnchoredPosition({5, 5});

    panel.SetSizeDelta({400, 300});
    // The panel's upper right corner is now at (200, 150) from its centre, and the margin of -15
    // on each axis gives (185, 135).
    EXPECT_TRUE(Near(Vector2(close.localPosition()), {185, 135}));
    EXPECT_TRUE(Near(close.anchoredPosition(), {-15, -15}));
    EXPECT_TRUE(Near(Vector2(icon.localPosition()), {-5, -5}));  // its parent kept its size

    close.SetSizeDelta({40, 40});
    // Growing the button moves its lower left corner from (-10, -10) to (-20, -20), and the icon
    // stays 5 units inside it.
    EXPECT_TRUE(Near(Vector2(icon.localPosition()), {-15, -15}));
    EXPECT_TRUE(Near(icon.anchoredPosition(), {5, 5}));
}

// A stretched template built outside any canvas has an empty rect; its copy
// placed on the screen must bring its corner-anchored parts to the corners.
TEST_F(RectTransformTest, CopyUnderAnotherParentKeepsItsAnchoredLayout) {
    GameObject& templateObject = GameObject::CreateUI("Popup");
    RectTransform& popup = RectOf(templateObject);
    popup.SetAnchorMin({0, 0});
    popup.SetAnchorMax({1, 1});
    // With anchors stretched over the whole parent, a zero size delta means exactly the parent's
    // size.
    popup.SetSizeDelta({0, 0});
    RectTransform& close = RectOf(GameObject::CreateUI("Close", &templateObject));
    close.SetAnchorMin({1, 1});
    close.SetAnchorMax({1, 1});
    close.SetPivot({1, 1});
    close.SetSizeDelta({40, 40});
    close.SetAnchoredPosition({-20, -20});
    Canvas& canvas = MakeCanvas();

    GameObject& copy = Instantiate(templateObject, canvas.transform());
    // Close is the template's only child, so its copy is child 0.
    RectTransform& copiedClose = RectOf(copy.transform().GetChild(0).gameObject());
    EXPECT_TRUE(Near(RectOf(copy).rect().Size(), {1920, 1080}));
    // The local position worked out under the empty template would be wrong here; it has to be
    // derived again from the anchors: 1920 - 20 and 1080 - 20.
    EXPECT_TRUE(Near(Vector2(copiedClose.GetWorldCorners()[2]), {1900, 1060}));
    EXPECT_TRUE(Near(copiedClose.anchoredPosition(), {-20, -20}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPositionAsAsked) {
    Canvas& canvas = MakeCanvas();
    GameObject& left = MakeRect(canvas.gameObject(), "Left", {0, 0, 400, 400});
    GameObject& right = MakeRect(canvas.gameObject(), "Right", {1000, 500, 400, 400});
    RectTransform& item = RectOf(MakeRect(left, "Item", {10, 20, 50, 50}));

    // Passing false keeps the anchored position, so the item jumps with its new parent: (1000,
    // 500) + (10, 20).
    item.SetParent(&right.transform(), false);
    EXPECT_TRUE(Near(item.anchoredPosition(), {10, 20}));
    EXPECT_TRUE(Near(Vector2(item.position()), {1010, 520}));

    // Passing true keeps the world position, so the anchored position is recomputed against the
    // left panel, whose lower left corner is the screen origin. Both values are therefore the
    // same.
    item.SetParent(&left.transform(), true);
    EXPECT_TRUE(Near(Vector2(item.position()), {1010, 520}));
    EXPECT_TRUE(Near(item.anchoredPosition(), {1010, 520}));
}

TEST_F(RectTransformTest, ScreenPointsMeetTurnedAndScaledRects) {
    Canvas& canvas = MakeCanvas();
    RectTransform& bar = RectOf(GameObject::CreateUI("Bar", &canvas.gameObject()));
    bar.SetSizeDelta({100, 20});
    bar.SetPosition({500, 500, 0});
    bar.SetLocalEulerAngles({0, 0, 90});
    bar.SetLocalScale({2, 2, 1});

    // Turned upright and doubled, the bar spans 40 across and 200 up.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(bar, {500, 590}));
    // This point would lie inside if the scale were applied without the rotation, since the bar
    // would then reach from x = 400 to 600.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(bar, {590, 500}));
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(bar, {510, 560});
    ASSERT_TRUE(local.has_value());
    // The point is (10, 60) from the pivot. Undoing the quarter turn gives (60, -10), and undoing
    // the scale of 2 gives (30, -5).
    EXPECT_TRUE(Near(*local, {30, -5}));

    bar.SetLocalEulerAngles({0, 90, 0});  // seen edge on
    // Edge on, the rect's plane runs along the line of sight, so no single local point matches the
    // screen point and the result is empty, even at the bar's own position.
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(bar, {500, 500}).has_value());
}

TEST_F(RectTransformTest, PixelAdjustedRectHasItsCornersOnWholeScreenPixels) {
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleFactor(1.5f);
    RectTransform& rect =
        RectOf(MakeRect(canvas.gameObject(), "Label", {10.2f, 20.4f, 33.3f, 10.1f}));

    // World corners at (15.3, 30.6) and (65.25, 45.75) snap to (15, 31) and (65, 46).
    const Rect adjusted = RectTransformUtility::PixelAdjustRect(rect, &canvas);
    // Going back through TransformPoint checks the snapping in screen space, where whole pixels
    // count, and not in canvas units.
    EXPECT_TRUE(Near(Vector2(rect.TransformPoint(Vector3(adjusted.Min()))), {15, 31}));
    EXPECT_TRUE(Near(Vector2(rect.TransformPoint(Vector3(adjusted.Max()))), {65, 46}));
    // The result stays in the rect's own space. The left edge, for example, is pixel 15 / 1.5 = 10
    // canvas units, less the rect's origin at 10.2, which is -0.2.
    EXPECT_TRUE(Near(adjusted, Rect::MinMaxRect(-0.2f, 31.0f / 1.5f - 20.4f, 65.0f / 1.5f - 10.2f,
                                                46.0f / 1.5f - 20.4f)));

    // Without a canvas there is no pixel grid to snap to, so the rect comes back exactly as it
    // was, hence the exact comparison.
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(rect, nullptr), rect.rect());
}

}  // namespace
}  // namespace engine
