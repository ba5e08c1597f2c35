#pragma once
// A money label ("Ondravex/Currency/Money Text"): shows the live money in long
// or short form and follows every change while it is enabled. It starts after
// everything else, once the scene's money exists. Until the UI facility gives
// it a widget, its label is the text it holds.

#include <string>

#include "core/money.hpp"
#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"

namespace Ondravex::Currency {

class OXMoneyText : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 9999999;

    bool UseShortFormat = false;
    // The label.
    std::string text;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateText(Money& money);

private:
    engine::ListenerToken listener_;
};

}  // namespace Ondravex::Currency
