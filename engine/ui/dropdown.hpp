#pragma once
// A choice of one option from a list. The caption (a text and an image it may
// show) follows the chosen option; onValueChanged reports each change of the
// choice made with notification.

#include <span>
#include <string>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

class Image;
class Text;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options (0 when there are none); notifies only on a change.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    // Shows the chosen option in the caption (call it after editing the options by hand).
    void RefreshShownValue();

    // Empties the list and chooses 0, without notifying.
    void ClearOptions();
    void AddOptions(std::span<const std::string> texts);
    void AddOptions(std::span<const OptionData> added);

private:
    void Set(int index, bool notify);

    int value_ = 0;
};

}  // namespace engine
