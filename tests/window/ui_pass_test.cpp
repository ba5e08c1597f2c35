// The UI pass as it reaches the screen: images at their rects, canvases in
// their sorting order over the 3D pass, masks, group alpha and the scaler.

#include <cmath>
#include <string>
#include <utility>

#include "engine/camera/camera.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "window_fixture.hpp"

namespace window_testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

class UiPassTest : public WindowTest {
protected:
    engine::Canvas& MakeCanvas(int sortingOrder = 0) {
        GameObject& object = GameObject::CreateUI("Canvas");
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect anchored at its parent's lower left covering `area` from there.
    GameObject& MakeRect(GameObject& parent, Rect area) {
        GameObject& object = GameObject::CreateUI("Rect", &parent);
        auto& rect = static_cast<engine::RectTransform&>(object.transform());
        rect.SetAnchorMin(engine::Vector2::zero);
        rect.SetAnchorMax(engine::Vector2::zero);
        rect.SetPivot(engine::Vector2::zero);
        rect.SetSizeDelta(area.Size());
        rect.SetAnchoredPosition(area.Position());
        return object;
    }

    engine::Image& MakeImage(GameObject& parent, Rect area, Color color) {
        auto& image = MakeRect(parent, area).AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    engine::Color32 Sky() const { return Bytes(engine::RenderSettings::skyColor()); }
};

TEST_F(UiPassTest, AButtonShowsItsColourAtItsRectAndNowhereElse) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& face = MakeImage(canvas.gameObject(), {40, 30, 100, 50}, kGreen);
    face.gameObject().AddComponent<engine::Button>();
    Show();
    EXPECT_TRUE(Near(Pixel(41, 31), Bytes(kGreen)));
    EXPECT_TRUE(Near(Pixel(138, 78), Bytes(kGreen)));
    for (const auto& [x, y] : {std::pair{38, 55}, {142, 55}, {90, 28}, {90, 82}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), Sky()));
    }
}

TEST_F(UiPassTest, TheUiCoversTheScene) {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    engine::RenderSettings::ambientLight = Color::white;
    GameObject& cube = engine::Primitives::Create(engine::PrimitiveType::Cube);
    cube.transform().SetPosition({0, 0, 2});
    MakeImage(MakeCanvas().gameObject(), {150, 110, 20, 20}, kBlue);
    Show();
    EXPECT_TRUE(Near(Pixel(160, 120), Bytes(kBlue)));
    // The white cube still shows around the image.
    EXPECT_TRUE(Near(Pixel(140, 120), engine::Color32(255, 255, 255, 255)));
}

TEST_F(UiPassTest, AHigherSortingOrderCoversTheCanvasesBelow) {
    struct Case {
        int redOrder;
        int blueOrder;
        bool blueMadeFirst;
        Color top;
    };
    const Case cases[] = {
        {1, 0, false, kRed},
        {0, 1, false, kBlue},
        {-5, -6, true, kRed},
        // A tie goes to the canvas enabled later.
        {0, 0, false, kBlue},
        {0, 0, true, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("red " + std::to_string(c.redOrder) + ", blue " + std::to_string(c.blueOrder) +
                     (c.blueMadeFirst ? ", blue made first" : ""));
        engine::Canvas* blue = c.blueMadeFirst ? &MakeCanvas(c.blueOrder) : nullptr;
        engine::Canvas& red = MakeCanvas(c.redOrder);
        if (blue == nullptr) blue = &MakeCanvas(c.blueOrder);
        MakeImage(red.gameObject(), {0, 0, 200, 200}, kRed);
        MakeImage(blue->gameObject(), {100, 100, 200, 140}, kBlue);
        Show();
        EXPECT_TRUE(Near(Pixel(150, 150), Bytes(c.top)));
        EXPECT_TRUE(Near(Pixel(50, 50), Bytes(kRed)));
        EXPECT_TRUE(Near(Pixel(250, 220), Bytes(kBlue)));
        engine::DestroyImmediate(&red.gameObject());
        engine::DestroyImmediate(&blue->gameObject());
    }
}

TEST_F(UiPassTest, AMaskClipsTheGraphicsUnderIt) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& frame = MakeImage(canvas.gameObject(), {50, 50, 100, 100}, kGreen);
    frame.gameObject().AddComponent<engine::Mask>();
    // Hangs out of the mask on every side.
    MakeImage(frame.gameObject(), {-30, 20, 160, 40}, kRed);
    // Not maskable: shows in full.
    engine::Image& free = MakeImage(frame.gameObject(), {20, -40, 20, 180}, kBlue);
    free.maskable = false;
    Show();
    EXPECT_TRUE(Near(Pixel(60, 90), Bytes(kRed)));
    EXPECT_TRUE(Near(Pixel(140, 90), Bytes(kRed)));
    EXPECT_TRUE(Near(Pixel(45, 90), Sky()));
    EXPECT_TRUE(Near(Pixel(155, 90), Sky()));
    EXPECT_TRUE(Near(Pixel(60, 120), Bytes(kGreen)));
    EXPECT_TRUE(Near(Pixel(80, 30), Bytes(kBlue)));
    EXPECT_TRUE(Near(Pixel(80, 170), Bytes(kBlue)));
    // A disabled mask clips nothing.
    frame.gameObject().GetComponent<engine::Mask>()->SetEnabled(false);
    Show();
    EXPECT_TRUE(Near(Pixel(45, 90), Bytes(kRed)));
}

TEST_F(UiPassTest, MasksInsideMasksClipToTheirOverlap) {
    engine::Canvas& canvas = MakeCanvas();
    GameObject& outer = MakeRect(canvas.gameObject(), {40, 40, 120, 120});
    outer.AddComponent<engine::Mask>();
    GameObject& inner = MakeRect(outer, {60, -20, 120, 80});
    inner.AddComponent<engine::Mask>();
    MakeImage(inner, {-100, -100, 400, 400}, kRed);
    Show();
    // The overlap is x 100..160, y 40..100 on screen.
    EXPECT_TRUE(Near(Pixel(130, 70), Bytes(kRed)));
    for (const auto& [x, y] : {std::pair{95, 70}, {165, 70}, {130, 35}, {130, 105}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), Sky()));
    }
}

TEST_F(UiPassTest, CanvasGroupAlphaFadesEverythingUnderIt) {
    struct Case {
        const char* name;
        float outer;
        float inner;
        bool innerIgnoresParents;
        float alpha;
    };
    const Case cases[] = {
        {"opaque", 1, 1, false, 1},
        {"outer half", 0.5f, 1, false, 0.5f},
        {"stacked", 0.5f, 0.5f, false, 0.25f},
        {"inner ignores the outer", 0.2f, 0.6f, true, 0.6f},
        {"hidden", 0, 1, false, 0},
    };
    const engine::Color32 sky = Sky();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas& canvas = MakeCanvas();
        GameObject& outer = MakeRect(canvas.gameObject(), {0, 0, 320, 240});
        outer.AddComponent<engine::CanvasGroup>().SetAlpha(c.outer);
        GameObject& inner = MakeRect(outer, {0, 0, 320, 240});
        auto& group = inner.AddComponent<engine::CanvasGroup>();
        group.SetAlpha(c.inner);
        group.ignoreParentGroups = c.innerIgnoresParents;
        MakeImage(inner, {100, 100, 50, 50}, kRed);
        Show();
        const auto blend = [&](uint8_t from, float to) {
            return static_cast<uint8_t>(std::lround(from * (1 - c.alpha) + to * 255 * c.alpha));
        };
        EXPECT_TRUE(Near(Pixel(125, 125),
                         engine::Color32(blend(sky.r, 1), blend(sky.g, 0), blend(sky.b, 0), 255)));
        engine::DestroyImmediate(&canvas.gameObject());
    }
}

TEST_F(UiPassTest, TheScalerMapsTheReferenceResolutionOntoTheWindow) {
    engine::Canvas& canvas = MakeCanvas();
    canvas.SetReferenceResolution({640, 480});
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    // A quarter of the reference screen from its lower left is a quarter of the window.
    MakeImage(canvas.gameObject(), {0, 0, 320, 240}, kRed);
    Show();
    EXPECT_TRUE(Near(Pixel(155, 115), Bytes(kRed)));
    EXPECT_TRUE(Near(Pixel(165, 125), Sky()));
}

TEST_F(UiPassTest, InactiveOrDisabledImagesAndLabelsDrawNothing) {
    engine::Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), {0, 0, 50, 50}, kRed).SetEnabled(false);
    MakeImage(canvas.gameObject(), {60, 0, 50, 50}, kRed).gameObject().SetActive(false);
    GameObject& label = MakeRect(canvas.gameObject(), {120, 0, 50, 50});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Hello";
    text.color = kRed;
    Show();
    for (const int x : {25, 85, 145}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(Pixel(x, 25), Sky()));
    }
}

}  // namespace
}  // namespace window_testing
