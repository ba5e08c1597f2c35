#include "shell/pearl_text.hpp"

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
    text = pearl.Long("<N>");
}

}  // namespace Gorlanveil
