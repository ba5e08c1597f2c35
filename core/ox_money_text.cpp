#include "core/ox_money_text.hpp"

namespace Ondravex::Currency {

void OXMoneyText::OnEnable() {
    listener_ =
        Money::OnUpdatedCallback.AddListener(*this, [this](Money& money) { UpdateText(money); });
    if (auto* live = dynamic_cast<Money*>(Money::Count.get())) UpdateText(*live);
}

void OXMoneyText::OnDisable() {
    Money::OnUpdatedCallback.RemoveListener(listener_);
}

void OXMoneyText::UpdateText(Money& money) {
    text = UseShortFormat ? money.Short() : money.Long();
}

}  // namespace Ondravex::Currency
