#include "scenes/prefabs/ui_widgets.hpp"

#include <utility>

namespace Gorlanveil::UIPrefabs {

engine::RectTransform& RectOf(engine::GameObject& object) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform())) return *rect;
    return object.AddComponent<engine::RectTransform>();
}

void Place(engine::GameObject& object, const RectLayout& layout) {
    engine::RectTransform& rect = RectOf(object);
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.sizeDelta);
    rect.SetAnchoredPosition(layout.anchoredPosition);
}

void Stretch(engine::GameObject& object) {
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
    label.color = engine::Color(0.15f, 0.15f, 0.2f, 1.0f);
    label.raycastTarget = false;
    return label;
}

engine::Button& MakeButton(engine::GameObject& parent, std::string name, const RectLayout& layout,
                           std::string label) {
    engine::Image& face =
        MakeImage(parent, std::move(name), layout, engine::Color(0.24f, 0.55f, 0.85f, 1.0f));
    engine::GameObject& object = face.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& text =
        MakeLabel(object, "Label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                  std::move(label), 36);
    text.color = engine::Color::white;
    return button;
}

}  // namespace Gorlanveil::UIPrefabs
