/*
 * Gives UI tests readable failure text, comparisons with a tolerance, and builders that place
 * widgets by plain numbers. The fixture stacks its builders: MakeImage relies on MakeRect, which
 * creates the object under a given parent and pins it by its lower left corner. A test makes a
 * canvas first, hangs rects and images under it, and can then click at points it reads straight
 * from the areas it gave.
 */
#pragma once
// A fresh engine with helpers for UI tests: a root canvas over the default
// screen, and rects placed by their screen area.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/rect.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_test.hpp"

namespace testing_support {

inline std::string Show(engine::Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

inline std::string Show(const engine::Rect& r) {
    std::ostringstream out;
    out << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
    return out.str();
}

inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected,
                                       float tolerance = 1e-3f) {
    // The tolerance holds for each axis on its own and includes its limit. A NaN coordinate fails,
    // as no comparison with NaN is true.
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

inline ::testing::AssertionResult Near(const engine::Rect& actual, const engine::Rect& expected,
                                       float tolerance = 1e-3f) {
    // Compares the lower corner and the size, so the far corner may be off by the sum of both, up
    // to 0.002 with the default tolerance.
    if (Near(actual.Min(), expected.Min(), tolerance) &&
        Near(actual.Size(), expected.Size(), tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

class UiTest : public EngineTest {
protected:
    static engine::RectTransform& RectOf(engine::GameObject& object) {
        // The cast is unchecked: the object must carry a RectTransform, as those made by CreateUI
        // do here.
        return static_cast<engine::RectTransform&>(object.transform());
    }

    engine::Canvas& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& object = engine::GameObject::CreateUI(std::move(name));
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect anchored at its parent's lower left, covering the area given in
    // the parent's rect measured from that corner (screen pixels directly
    // under a canvas of scale 1).
    engine::GameObject& MakeRect(engine::GameObject& parent, std::string name, engine::Rect area) {
        engine::GameObject& object = engine::GameObject::CreateUI(std::move(name), &parent);
        engine::RectTransform& rect = RectOf(object);
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // zero the anchored position is the lower left corner. The area {0, 100, 100, 50} thus
        // spans y 100 to 150.
        rect.SetAnchorMin(engine::Vector2::zero);
        rect.SetAnchorMax(engine::Vector2::zero);
        rect.SetPivot(engine::Vector2::zero);
        rect.SetSizeDelta(area.Size());
        rect.SetAnchoredPosition(area.Position());
        return object;
    }

    engine::Image& MakeImage(engine::GameObject& parent, std::string name, engine::Rect area) {
        return MakeRect(parent, std::move(name), area).AddComponent<engine::Image>();
    }
};

}  // namespace testing_support
