#pragma once
// A developer shortcut: "Q" holds a decoration of the scene picked at
// random, "E" releases everything held. It acts only in developer mode, so
// a player's build cannot mint free decorations (whose destruction refunds
// money).

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Holdable {
class PlayerHoldableController;
}

namespace Ondravex::Decoration {

class DecorationManager;

class HoldRandomDecoration : public engine::Behaviour {
public:
    engine::Ref<DecorationManager> manager;
    engine::Ref<Holdable::PlayerHoldableController> playerHoldable;

    // Joins the hub's key event.
    void Start() override;
    void OnDestroy() override;

    void OnKeyTriggered(const std::string& key);

private:
    engine::ListenerToken keyToken_;
};

}  // namespace Ondravex::Decoration
