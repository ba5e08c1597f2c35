#pragma once
// Switches a set of objects on only while the player is inside a box,
// sphere, cylinder or hemisphere: the area's direct children, or a list of
// other objects. A trigger of the shape reports the player coming and going;
// a containment test of the shape decides, so a trigger that is rounder or
// larger than the shape admits no more than the shape does. The state is
// forced once at creation, so the objects start off unless the player is
// already inside. While the player is inside, and whenever a dynamic area
// moves, the area checks again, since the player can be switched off or
// teleported without leaving the trigger.

#include <vector>

#include "engine/event/event.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Collider;
}

namespace Ondravex::PlayerController {

class Player;

enum class CullAreaShape { Box = 0, Sphere = 1, Cylinder = 2, Hemisphere = 3 };
enum class CullAreaType { Static = 0, Dynamic = 1 };
enum class CullAreaObjectType { Childs = 0, Others = 1 };

class CullArea : public engine::Behaviour {
public:
    static constexpr float kRecheckInterval = 3;
    // A dynamic area moved less than this (squared) since the last frame stands still.
    static constexpr float kMovedThreshold = 9.99999944e-11f;

    CullArea() = default;
    // A copy takes the authored fields and finds its player and trigger anew.
    CullArea(const CullArea& other);
    ~CullArea() override = default;

    CullAreaShape AreaShape = CullAreaShape::Box;
    CullAreaType AreaType = CullAreaType::Static;
    engine::Vector3 AreaSize{1, 1, 1};
    float AreaRadius = 1;
    float AreaHeight = 1;
    CullAreaObjectType HideObject = CullAreaObjectType::Childs;
    // Switched with Others.
    std::vector<engine::Ref<engine::GameObject>> AreaObjects;
    bool PlayerInside = false;
    engine::Vector3 LastPosition;
    engine::Ref<Player> player;
    engine::Ref<engine::Collider> playerCollider;
    engine::Ref<engine::Collider> triggerCollider;
    engine::Event<bool> OnStateChanged;

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Whether the world point lies inside the shape (see the header comment
    // of each shape in the source).
    bool PointInsideArea(engine::Vector3 point) const;
    virtual void ToggleState(bool inside);

private:
    // The bounds test and containment of the player's collider point nearest the area.
    bool PlayerIsInside(bool requireActive) const;
    void Recheck();

    bool dynamic_ = false;
    float recheckTimer_ = 0;
};

class OXCullArea : public CullArea {};

}  // namespace Ondravex::PlayerController
