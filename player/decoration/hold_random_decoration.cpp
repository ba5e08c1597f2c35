/*
 * Connects the interaction hub's key event to the player's holdable controller, from Start until
 * OnDestroy removes the listener by its token. One key walks the manager's item list and holds a
 * single entry, the other releases.
 */
#include "player/decoration/hold_random_decoration.hpp"

#include <string>

#include "engine/app/application.hpp"
#include "engine/log/log.hpp"
#include "engine/math/random.hpp"
#include "player/decoration/decoration_manager.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/interaction/interaction.hpp"

namespace Ondravex::Decoration {

void HoldRandomDecoration::Start() {
    keyToken_ = Interactable::Interaction::OnKeyTriggered.AddListener(
        *this, [this](const std::string& key) { OnKeyTriggered(key); });
}

void HoldRandomDecoration::OnDestroy() {
    Interactable::Interaction::OnKeyTriggered.RemoveListener(keyToken_);
}

void HoldRandomDecoration::OnKeyTriggered(const std::string& key) {
    if (!engine::Application::isDeveloperMode()) return;
    Holdable::PlayerHoldableController* holds = playerHoldable.Get();
    if (holds == nullptr) return;
    if (key == "Q") {
        const DecorationManager* scene = manager.Get();
        if (scene == nullptr) return;
        DecorationItem* picked = nullptr;
        float lowest = 0;
        for (const engine::Ref<DecorationItem>& item : scene->ItemReferences) {
            if (!item) continue;
            const float draw = engine::Random::Range(0.0f, 1.0f);
            // The lowest draw wins, which gives the live items equal chances in one pass without
            // counting them first. With draws 0.6, 0.2 and 0.9 the second item is kept. The null
            // test admits the first live item whatever its draw.
            if (picked == nullptr || draw < lowest) {
                picked = item.Get();
                lowest = draw;
            }
        }
        if (picked == nullptr) {
            engine::Log::Info("There is no decoration item to hold");
            return;
        }
        holds->Hold(
            picked, [] {}, [](const std::string& message) { engine::Log::Info(message); }, false);
    } else if (key == "E") {
        holds->UnholdAll();
    }
}

}  // namespace Ondravex::Decoration
