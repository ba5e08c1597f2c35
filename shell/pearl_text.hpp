#pragma once
// A pearl counter ("Gorlanveil/Currency/PearlText"): shows the live pearls as
// the bare number in long form on a UI text label and follows every change
// while it is enabled. It starts after everything else, once the scene's
// pearls exist.

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/text.hpp"
#include "shell/pearl.hpp"

namespace Gorlanveil {

class PearlText final : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 9999999;

    // The label; when unset, the one on this object is taken at the first update.
    engine::Ref<engine::Text> text;

    void OnEnable() override;
    void OnDisable() override;
    // 3 reads "3", 12500 reads "12.500".
    void UpdateText(Pearl& pearl);

private:
    engine::ListenerToken listener_;
    bool reportedNoLabel_ = false;
};

}  // namespace Gorlanveil
