/*
 * Keeps a text label in step with the money while enabled; both the update event and the first
 * fill go through UpdateText.
 */
#include "core/ox_money_text.hpp"

#include <utility>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"

namespace Ondravex::Currency {

void OXMoneyText::OnEnable() {
    listener_ =
        Money::OnUpdatedCallback.AddListener(*this, [this](Money& money) { UpdateText(money); });
    // Without this the label would stay stale until the next update event. The cast gives null,
    // and nothing happens, when there is no Money yet.
    if (auto* live = dynamic_cast<Money*>(Money::Count.get())) UpdateText(*live);
}

void OXMoneyText::OnDisable() {
    Money::OnUpdatedCallback.RemoveListener(listener_);
}

void OXMoneyText::UpdateText(Money& money) {
    if (!text) text = GetComponent<engine::Text>();
    engine::Text* label = text.Get();
    if (label == nullptr) {
        // Reported once, not at every change of the money.
        if (!std::exchange(reportedNoLabel_, true))
            engine::Log::Error("Money text has no text label to show the money on", this);
        return;
    }
    label->text = UseShortFormat ? money.Short() : money.Long();
}

}  // namespace Ondravex::Currency
