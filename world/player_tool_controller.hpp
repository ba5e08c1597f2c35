#pragma once
// The player's tool wheel: which tool is in the hands (rod, gun, decoration
// tool, or none for the bare hand) and what the screen shows for it. Lives on
// the player root. The fishing, monster-fight and level parts fill the
// references below from the scene; any left unset is skipped.

#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/button.hpp"
#include "storage/item_ref.hpp"

namespace Ondravex::Holdable {
class PlayerHoldableController;
}
namespace Ondravex::Interactable {
class PlayerInteractionController;
}

class PlayerToolController : public engine::Behaviour {
public:
    struct HiddenObject {
        engine::Ref<engine::GameObject> Object;
        // Its own active flag when the wheel hid it.
        bool ActiveSelf = false;
    };

    // The tool in the hands; none is the bare hand.
    Ondravex::Storage::ItemRef CurrentTool;
    // Found on the same object when created, unless the scene set them.
    engine::Ref<Ondravex::Holdable::PlayerHoldableController> holdableController;
    engine::Ref<Ondravex::Interactable::PlayerInteractionController> interactionController;
    // What the wheel hid while a tool was held.
    std::vector<HiddenObject> HiddenObjects;
    // What a running monster fight keeps hidden; empty while none runs.
    std::vector<engine::Ref<engine::GameObject>> FightHiddenObjects;
    engine::Ref<engine::GameObject> Crosshair;
    engine::Ref<engine::GameObject> FishingAreaMarker;
    engine::Ref<engine::GameObject> PlayerLevelCounter;
    engine::Ref<engine::Button> PlayerLevelButton;
    engine::Ref<engine::GameObject> DecorationMoneyCounter;

    void Awake() override;

    // Puts every tool away: the bare hand, nothing held, the hidden objects
    // back as they were, interaction detection on, and the screen as it is
    // without a tool.
    void UnholdTools();
};
