#pragma once
// An item the player places on a floor, wall or ceiling. Held, it shows no
// visual in the hands: its preview follows the aim instead. In an items file,
// under the type tag "OXDecorationItem", beside the holdable members:
//   {"type": "OXDecorationItem", "Key": "Crate", "Price": 250,
//    "TargetSurface": "Floors" | "Walls" | "Ceilings", "Rotateable": true,
//    "DecorationObject": "<prefab name>"}
// An item without "DecorationObject" has no preview (the decoration tool).

#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "player/decoration/i_decoration_surface.hpp"
#include "player/holdable/holdable_item.hpp"

namespace Ondravex::Decoration {

class DecorationItem : public Storage::ItemClass<DecorationItem, Holdable::HoldableItem> {
public:
    void ReadContent(engine::ContentReader& entry) override;

    SurfaceType TargetSurface = SurfaceType::Floors;
    bool Rotateable = true;
    // The placed object's template; its root carries the collider.
    engine::Ref<engine::GameObject> DecorationObject;
};

class OXDecorationItem : public Storage::ItemClass<OXDecorationItem, DecorationItem> {};

}  // namespace Ondravex::Decoration
