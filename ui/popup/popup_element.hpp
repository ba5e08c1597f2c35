#pragma once
// The content of a template popup, one element per slot: a text line, an
// image, or a button with its label and action. Call sites build them
// implicitly: "text" is a text, a sprite an image, and {label, action} or
// {action, label} a button.

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"

namespace Ondravex::UI::Popup {

using PopupAction = std::function<void()>;

// Fills the next text slot.
struct TextElement {
    explicit TextElement(std::string text) : Text(std::move(text)) {}
    operator const std::string&() const { return Text; }

    std::string Text;
};

// Fills the next button slot; the action may be empty.
struct ButtonElement {
    ButtonElement(std::string label, PopupAction onClicked)
        : Label(std::move(label)), OnClicked(std::move(onClicked)) {}
    operator const std::string&() const { return Label; }
    operator const PopupAction&() const { return OnClicked; }

    std::string Label;
    PopupAction OnClicked;
};

// Fills the next image slot.
struct ImageElement {
    explicit ImageElement(engine::Ref<engine::Sprite> icon) : Icon(icon) {}
    operator engine::Sprite*() const { return Icon.Get(); }

    engine::Ref<engine::Sprite> Icon;
};

// Any one element, or none (which a show skips).
class PopupElement {
public:
    PopupElement() = default;
    PopupElement(std::nullptr_t) {}
    PopupElement(TextElement text) : element_(std::move(text)) {}
    PopupElement(ButtonElement button) : element_(std::move(button)) {}
    PopupElement(ImageElement image) : element_(std::move(image)) {}

    PopupElement(std::string text) : element_(TextElement(std::move(text))) {}
    PopupElement(const char* text) : element_(TextElement(text)) {}
    PopupElement(engine::Sprite* icon) : element_(ImageElement(icon)) {}
    PopupElement(engine::Ref<engine::Sprite> icon) : element_(ImageElement(icon)) {}
    PopupElement(std::string label, PopupAction action)
        : element_(ButtonElement(std::move(label), std::move(action))) {}
    // The action first; only something callable takes this place.
    template <class F>
    requires std::invocable<F&> &&
        (!std::convertible_to<F, std::string>)PopupElement(F action, std::string label)
        : element_(ButtonElement(std::move(label), PopupAction(std::move(action)))) {}
    PopupElement(std::pair<std::string, PopupAction> button)
        : PopupElement(std::move(button.first), std::move(button.second)) {}
    PopupElement(std::pair<PopupAction, std::string> button)
        : PopupElement(std::move(button.second), std::move(button.first)) {}

    // Null unless the element is of that kind.
    const TextElement* AsText() const { return std::get_if<TextElement>(&element_); }
    const ButtonElement* AsButton() const { return std::get_if<ButtonElement>(&element_); }
    const ImageElement* AsImage() const { return std::get_if<ImageElement>(&element_); }

private:
    std::variant<std::monostate, TextElement, ButtonElement, ImageElement> element_;
};

}  // namespace Ondravex::UI::Popup
