#pragma once
// A line of text the player edits. A left click starts editing when the field
// can be used; ending the edit reports the text through onEndEdit. Each change
// of the text made with notification is reported through onValueChanged. The
// character limit counts characters (UTF-8 code points), not bytes.

#include <string>

#include "engine/event/event.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    InputField() = default;
    // A copy is not being edited.
    InputField(const InputField& other);
    ~InputField() override = default;

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    // Shows the text, when set.
    Ref<Text> textComponent;

    const std::string& text() const { return text_; }
    // Cut to the character limit; notifies only when the text changes.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // 0 for no limit. A lower limit cuts the current text, with notification.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Reports the text through onEndEdit if the field was being edited.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    // Editing stops without onEndEdit: the field is going away, not being confirmed.
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
