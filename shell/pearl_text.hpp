#pragma once
// A pearl counter ("Gorlanveil/Currency/PearlText"): shows the live pearls as
// the bare number in long form and follows every change while it is enabled.
// It starts after everything else, once the scene's pearls exist. Until the UI
// facility gives it a widget, its label is the text it holds.

#include <string>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "shell/pearl.hpp"

namespace Gorlanveil {

class PearlText final : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 9999999;

    // The label.
    std::string text;

    void OnEnable() override;
    void OnDisable() override;
    // 3 reads "3", 12500 reads "12.500".
    void UpdateText(Pearl& pearl);

private:
    engine::ListenerToken listener_;
};

}  // namespace Gorlanveil
