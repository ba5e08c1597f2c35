/*
 * Builds UI objects in layers: RectOf makes sure an object has a rect, Place writes a layout into
 * it, and MakeRect creates a child and places it. Images and labels add one graphic to such a
 * child, and a button combines both. Each maker returns a reference to what it added, so callers
 * adjust colours, fill or raycasts afterwards. The objects belong to the parent they are created
 * under.
 */
#include "scenes/prefabs/ui_widgets.hpp"

#include <utility>

#include "engine/ui/grid_layout_group.hpp"

namespace Gorlanveil::UIPrefabs {

engine::RectTransform& RectOf(engine::GameObject& object) {
    // An object that already has a rect keeps it with its values untouched, so callers may ask for
    // it again.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform())) return *rect;
    return object.AddComponent<engine::RectTransform>();
}

// Overwrites all five values. A field the caller leaves out takes the RectLayout default, not the
// object's earlier value, so giving only a size centres the object in its parent.
void Place(engine::GameObject& object, const RectLayout& layout) {
    engine::RectTransform& rect = RectOf(object);
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.sizeDelta);
    rect.SetAnchoredPosition(layout.anchoredPosition);
}

void Stretch(engine::GameObject& object) {
    // With split anchors the size is added to the anchored span. The zero has to be written out:
    // the default of 100 would push the rect 50 past each edge of the parent.
    Place(object, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
}

engine::GameObject& MakeRect(engine::GameObject& parent, std::string name,
                             const RectLayout& layout) {
    engine::GameObject& object = engine::GameObject::CreateUI(std::move(name), &parent);
    Place(object, layout);
    return object;
}

engine::Image& MakeImage(engine::GameObject& parent, std::string name, const RectLayout& layout,
                         engine::Color color) {
    // The raycast target is left at its default, so a purely decorative image needs it turned off
    // by the caller.
    auto& image = MakeRect(parent, std::move(name), layout).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& MakeLabel(engine::GameObject& parent, std::string name, const RectLayout& layout,
                        std::string text, int fontSize, engine::TextAnchor alignment) {
    auto& label = MakeRect(parent, std::move(name), layout).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    // Dark text for light panels; callers on a dark or coloured face set their own colour
    // afterwards, as MakeButton does.
    label.color = engine::Color(0.15f, 0.15f, 0.2f, 1.0f);
    label.raycastTarget = false;
    return label;
}

engine::Button& MakeButton(engine::GameObject& parent, std::string name, const RectLayout& layout,
                           std::string label) {
    engine::Image& face =
        MakeImage(parent, std::move(name), layout, engine::Color(0.24f, 0.55f, 0.85f, 1.0f));
    // The button sits on the same object as its image. The label covers that image but takes no
    // raycasts, so a press on the text still lands on the face.
    engine::GameObject& object = face.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& text =
        MakeLabel(object, "Label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                  std::move(label), 36);
    text.color = engine::Color::white;
    return button;
}

// The band is 200 narrower than the panel and centred, leaving 100 free at each side. That is just
// what the corner button takes: a margin of 20 plus its width of 80.
RectLayout TitleBand(float height) {
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .anchoredPosition = {0, -20},
            .sizeDelta = {-200, height}};
}

engine::Button& MakeCornerButton(engine::GameObject& parent, std::string name, std::string label) {
    return MakeButton(parent, std::move(name),
                      {.anchorMin = {1, 1},
                       .anchorMax = {1, 1},
                       .pivot = {1, 1},
                       .anchoredPosition = {-20, -20},
                       .sizeDelta = {80, 80}},
                      std::move(label));
}

// The group arranges children added later but doesn't widen this rect, so the layout has to fit a
// full row: 5 columns of 100 with a spacing of 10 need 5 * 100 + 4 * 10 = 540.
engine::GameObject& MakeCellGrid(engine::GameObject& parent, std::string name,
                                 const RectLayout& layout, float cell, float spacing, int columns) {
    engine::GameObject& grid = MakeRect(parent, std::move(name), layout);
    auto& cells = grid.AddComponent<engine::GridLayoutGroup>();
    cells.SetCellSize({cell, cell});
    cells.SetSpacing({spacing, spacing});
    cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    cells.SetConstraintCount(columns);
    return grid;
}

// Starts empty, so a cell shows no number until its text is set. The pivot is the same corner as
// the anchor, so the offset is a plain inset of 6 from the right and 4 from the bottom.
engine::Text& MakeCountLabel(engine::GameObject& cell) {
    return MakeLabel(cell, "Count",
                     {.anchorMin = {1, 0},
                      .anchorMax = {1, 0},
                      .pivot = {1, 0},
                      .anchoredPosition = {-6, 4},
                      .sizeDelta = {70, 36}},
                     "", 28, engine::TextAnchor::LowerRight);
}

}  // namespace Gorlanveil::UIPrefabs
