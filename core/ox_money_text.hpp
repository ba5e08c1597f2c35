#pragma once
// A money label ("Ondravex/Currency/Money Text"): shows the live money in long
// or short form on a UI text label and follows every change while it is
// enabled. It starts after everything else, once the scene's money exists.

#include "core/money.hpp"
#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/text.hpp"

namespace Ondravex::Currency {

class OXMoneyText : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 9999999;

    bool UseShortFormat = false;
    // The label; when unset, the one on this object is taken at the first update.
    engine::Ref<engine::Text> text;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateText(Money& money);

private:
    engine::ListenerToken listener_;
    bool reportedNoLabel_ = false;
};

}  // namespace Ondravex::Currency
