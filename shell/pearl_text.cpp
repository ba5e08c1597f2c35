#include "shell/pearl_text.hpp"

#include <utility>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"

namespace Gorlanveil {

void PearlText::OnEnable() {
    listener_ =
        Pearl::OnUpdatedCallback.AddListener(*this, [this](Pearl& pearl) { UpdateText(pearl); });
    // The pearls of the last scene until this scene's initializer starts.
    if (auto* live = dynamic_cast<Pearl*>(Pearl::Count.get())) UpdateText(*live);
}

void PearlText::OnDisable() {
    Pearl::OnUpdatedCallback.RemoveListener(listener_);
}

void PearlText::UpdateText(Pearl& pearl) {
    if (!text) text = GetComponent<engine::Text>();
    engine::Text* label = text.Get();
    if (label == nullptr) {
        // Reported once, not at every change of the pearls.
        if (!std::exchange(reportedNoLabel_, true))
            engine::Log::Error("Pearl text has no text label to show the pearls on", this);
        return;
    }
    label->text = pearl.Long("<N>");
}

}  // namespace Gorlanveil
