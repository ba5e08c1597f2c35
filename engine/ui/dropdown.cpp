/*
 * Keeps the choice as an index into the options and copies the chosen option into the caption. Set
 * updates value and caption before it notifies, so listeners find both in place.
 */
#include "engine/ui/dropdown.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace engine {

void Dropdown::Set(int index, bool notify) {
    const int last = static_cast<int>(options.size()) - 1;
    // With no options last is -1 and the choice becomes 0; with three options an index of 7
    // becomes 2.
    const int next = last < 0 ? 0 : Mathf::Clamp(index, 0, last);
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const bool has = value_ >= 0 && static_cast<std::size_t>(value_) < options.size();
    const OptionData* shown = has ? &options[static_cast<std::size_t>(value_)] : nullptr;
    if (Text* caption = captionText.Get())
        caption->text = shown != nullptr ? shown->text : std::string();
    if (Image* image = captionImage.Get()) {
        image->sprite = shown != nullptr ? shown->image : Ref<Sprite>();
        // Without a live sprite the image component is switched off; a later option that has one
        // switches it on again.
        image->SetEnabled(image->sprite.IsAlive());
    }
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(std::span<const std::string> texts) {
    for (const std::string& text : texts) options.push_back({.text = text, .image = {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(std::span<const OptionData> added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

}  // namespace engine
