/*
 * Switches a group of objects on while the player is within a shaped volume and off otherwise.
 * Awake builds the trigger collider and sets the first state; after that the trigger callbacks
 * report entering and leaving. LateUpdate adds rechecks, when a dynamic area has moved and at
 * intervals while the player is inside. All of them go through ToggleState, which switches the
 * objects, tells the listeners and then records the new state.
 */
#include "player/cull_area.hpp"

#include <cmath>

#include "core/instance.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/time/time.hpp"
#include "player/player.hpp"

namespace Ondravex::PlayerController {

// Copies only what is authored. The trigger, the player references and the inside state are left
// out, and the copy's own Awake sets them up, so two areas do not share one collider.
CullArea::CullArea(const CullArea& other)
    : Behaviour(other),
      AreaShape(other.AreaShape),
      AreaType(other.AreaType),
      AreaSize(other.AreaSize),
      AreaRadius(other.AreaRadius),
      AreaHeight(other.AreaHeight),
      HideObject(other.HideObject),
      AreaObjects(other.AreaObjects),
      OnStateChanged(other.OnStateChanged) {}

void CullArea::Awake() {
    switch (AreaShape) {
        case CullAreaShape::Box: {
            auto& box = gameObject().AddComponent<engine::BoxCollider>();
            box.SetSize(AreaSize);
            // Raised by half the height to put the floor at the object's origin: a height of 4
            // gives a centre at 2 and a span from 0 to 4.
            box.SetCenter({0, AreaSize.y / 2, 0});
            triggerCollider = &box;
            break;
        }
        case CullAreaShape::Cylinder: {
            auto& capsule = gameObject().AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(AreaRadius);
            // The total height includes the round caps. With height 4 and radius 3 the capsule is
            // 10 tall around 2, from -3 to 7, and its straight part covers 0 to 4; PointInsideArea
            // rejects points in the caps.
            capsule.SetHeight(AreaHeight + 2 * AreaRadius);
            capsule.SetCenter({0, AreaHeight / 2, 0});
            triggerCollider = &capsule;
            break;
        }
        case CullAreaShape::Sphere:
        // The trigger is a full sphere here too; PointInsideArea rules out the lower half.
        case CullAreaShape::Hemisphere: {
            auto& sphere = gameObject().AddComponent<engine::SphereCollider>();
            sphere.SetRadius(AreaRadius);
            triggerCollider = &sphere;
            break;
        }
    }
    if (engine::Collider* trigger = triggerCollider.Get()) trigger->SetIsTrigger(true);
    dynamic_ = AreaType == CullAreaType::Dynamic;
    LastPosition = transform().position();

    if (!player && Instance::Has<Player>()) player = Instance::Get<Player>();
    if (const Player* found = player.Get()) playerCollider = found->Controller.Get();
    // Called whatever the answer, so the objects and listeners get a definite first state. An
    // inactive player still counts at this point.
    ToggleState(PlayerIsInside(false));
}

void CullArea::LateUpdate() {
    const engine::Vector3 position = transform().position();
    // LastPosition moves on only after a recheck, so slow drift adds up until it reaches the
    // threshold.
    if (dynamic_ && (position - LastPosition).SqrMagnitude() >= kMovedThreshold) {
        Recheck();
        LastPosition = position;
    }
    if (!PlayerInside) return;
    recheckTimer_ += engine::Time::deltaTime();
    if (recheckTimer_ < kRecheckInterval) return;
    Recheck();
    recheckTimer_ = 0;
}

void CullArea::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<Player>() == nullptr) return;
    // Touching the trigger is not enough, as it can be larger than the area; the nearest point of
    // the body has to pass the shape's own test.
    if (PointInsideArea(other.ClosestPoint(transform().position()))) ToggleState(true);
}

void CullArea::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().GetComponent<Player>() == nullptr) return;
    ToggleState(false);
}

// Box: above the floor and within the footprint, every bound strict.
// Sphere: within the radius. Cylinder: between the floor (included) and the
// height; the radial extent is the trigger's and the bounds test's to judge.
// Hemisphere: within the radius and not below the floor.
bool CullArea::PointInsideArea(engine::Vector3 point) const {
    // In local space the limits turn with the object. A box 4 wide accepts x strictly between -2
    // and 2.
    const engine::Vector3 p = transform().InverseTransformPoint(point);
    switch (AreaShape) {
        case CullAreaShape::Box:
            return p.y > 0 && p.y < AreaSize.y && std::abs(p.x) < AreaSize.x / 2 &&
                   std::abs(p.z) < AreaSize.z / 2;
        case CullAreaShape::Sphere:
            return p.Magnitude() < AreaRadius;
        case CullAreaShape::Cylinder:
            return p.y >= 0 && p.y < AreaHeight;
        case CullAreaShape::Hemisphere:
            return p.Magnitude() < AreaRadius && p.y >= 0;
    }
    return false;
}

void CullArea::ToggleState(bool inside) {
    if (HideObject == CullAreaObjectType::Childs) {
        engine::Transform& self = transform();
        for (int i = 0; i < self.childCount(); ++i) self.GetChild(i).gameObject().SetActive(inside);
    } else {
        for (const engine::Ref<engine::GameObject>& ref : AreaObjects)
            if (engine::GameObject* object = ref.Get()) object->SetActive(inside);
    }
    // A listener may destroy this area, so the reference is taken beforehand and tested before a
    // member is written. Listeners still see the old PlayerInside during the call.
    const engine::Ref<CullArea> self(this);
    OnStateChanged.Invoke(inside);
    if (!self) return;
    PlayerInside = inside;
}

bool CullArea::PlayerIsInside(bool requireActive) const {
    const Player* found = player.Get();
    const engine::Collider* body = playerCollider.Get();
    const engine::Collider* trigger = triggerCollider.Get();
    if (found == nullptr || body == nullptr || trigger == nullptr) return false;
    // A recheck treats a deactivated player as outside, which switches the objects off.
    if (requireActive && !found->gameObject().activeInHierarchy()) return false;
    if (!body->bounds().Intersects(trigger->bounds())) return false;
    // Tests the point of the body nearest the area's origin, not the player's position, so a body
    // that reaches in partway can count.
    return PointInsideArea(body->ClosestPoint(transform().position()));
}

void CullArea::Recheck() {
    const bool inside = PlayerIsInside(true);
    // Toggling only on a change keeps the listeners from being called at every interval.
    if (inside != PlayerInside) ToggleState(inside);
}

}  // namespace Ondravex::PlayerController
