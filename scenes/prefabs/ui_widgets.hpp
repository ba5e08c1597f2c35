#pragma once
// Small builders for authoring UI prefabs in code the way the editor lays
// them out: rects by anchors, labels, images and buttons with a label.

#include <string>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace Gorlanveil::UIPrefabs {

struct RectLayout {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{0.0f, 0.0f};
    engine::Vector2 sizeDelta{100.0f, 100.0f};
};

// A prefab root starts with a plain transform; it is given a rect here.
engine::RectTransform& RectOf(engine::GameObject& object);
void Place(engine::GameObject& object, const RectLayout& layout);
// Anchored to the parent's corners with no offset.
void Stretch(engine::GameObject& object);

engine::GameObject& MakeRect(engine::GameObject& parent, std::string name,
                             const RectLayout& layout);
engine::Image& MakeImage(engine::GameObject& parent, std::string name, const RectLayout& layout,
                         engine::Color color = engine::Color::white);
// A label the pointer passes through.
engine::Text& MakeLabel(engine::GameObject& parent, std::string name, const RectLayout& layout,
                        std::string text, int fontSize,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button with an image to hit and a "Label" child stretched over it.
engine::Button& MakeButton(engine::GameObject& parent, std::string name, const RectLayout& layout,
                           std::string label);

// A panel's title band along its top edge, clear of the corner button.
RectLayout TitleBand(float height);
// An 80-pixel button in the panel's upper right corner.
engine::Button& MakeCornerButton(engine::GameObject& parent, std::string name, std::string label);
// A grid of square cells filling its layout from the upper left, so many a row.
engine::GameObject& MakeCellGrid(engine::GameObject& parent, std::string name,
                                 const RectLayout& layout, float cell, float spacing, int columns);
// A stack's count in its cell's lower right corner.
engine::Text& MakeCountLabel(engine::GameObject& cell);

}  // namespace Gorlanveil::UIPrefabs
