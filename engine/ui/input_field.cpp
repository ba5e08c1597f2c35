/*
 * Every change of the text goes through Set, which cuts it to the limit, drops it if nothing
 * changed, then stores, shows and reports it in that order. Editing is one flag, raised by a click
 * and lowered with or without a report.
 */
#include "engine/ui/input_field.hpp"

#include "engine/ui/text.hpp"

namespace engine {

namespace {

// Keeps whole characters: continuation bytes never start one.
void CutToCharacters(std::string& text, int limit) {
    if (limit <= 0) return;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx. With limit 1, the bytes C3 A9 61 are
        // cut at index 2, after the whole first character.
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u;
        if (starts && ++characters > limit) {
            text.resize(i);
            return;
        }
    }
}

}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      textComponent(other.textComponent),
      text_(other.text_),
      characterLimit_(other.characterLimit_) {}

void InputField::Set(std::string text, bool notify) {
    CutToCharacters(text, characterLimit_);
    if (text == text_) return;
    text_ = std::move(text);
    if (Text* shown = textComponent.Get()) shown->text = text_;
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = Mathf::Max(0, limit);
    Set(text_, true);
}

void InputField::ActivateInputField() {
    if (CanBeUsed()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls back here returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    focused_ = false;
}

}  // namespace engine
