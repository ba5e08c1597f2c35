#pragma once
// Places decorations. While the player holds a DecorationItem a preview of
// it follows the point the main camera looks at (up to 7 m), painted valid
// or invalid for that spot, and the hub offers "Place" (LMouse) and
// "Cancel" (RMouse); "R", the scroll wheel or the on-screen rotate tool turn
// it. Aiming at a placed decoration paints it invalid and offers "Destroy"
// instead of "Cancel", and with the decoration tool (an item without a
// preview) also "Move". One hold places one decoration: the item is released
// after each placement. In third person the camera takes a decorating style
// while a decoration is held. On the player root; registered under
// "PlayerDecorationController".
//
// Every hub action is added only when the controller has not offered it
// already, so the rows never stack up. A release withdraws everything the
// controller offered, "Destroy" included, and repaints an aimed decoration.

#include <functional>
#include <vector>

#include "core/sequence_player.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/third_person_follow.hpp"
#include "engine/event/event.hpp"
#include "engine/math/ray.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/ref.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/material.hpp"
#include "player/decoration/decoration_item.hpp"
#include "player/decoration/decoration_overlap_check.hpp"
#include "player/decoration/decoration_surface.hpp"
#include "player/decoration/third_person_decorate_camera_style.hpp"

namespace Ondravex::PlayerController {
class Player;
}
namespace Ondravex::Holdable {
class PlayerHoldableController;
}

namespace Ondravex::Decoration {

class DecorationManager;

class PlayerDecorationController : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    // How far ahead of the camera a decoration is placed, metres.
    static constexpr float kMaxDistance = 7;
    // Seconds of the camera style change on hold and release.
    static constexpr float kStyleTransition = 0.5f;

    // What the aim finds this frame.
    struct SurfaceCheck {
        bool valid = false;
        bool visible = true;
        engine::Vector3 point;
        engine::Vector3 normal = engine::Vector3::up;
        engine::Ref<DecorationSurface> surface;
        engine::Ref<engine::GameObject> destroyableDecoration;
    };

    PlayerDecorationController() = default;
    // A copy takes the authored fields; it holds nothing and hears nothing.
    PlayerDecorationController(const PlayerDecorationController& other);
    PlayerDecorationController& operator=(const PlayerDecorationController&) = delete;
    ~PlayerDecorationController() override = default;

    // --- set in the scene
    ThirdPersonDecorateCameraStyle ThirdPersonCameraStyle{{3, 0, 0}, 1, -70};
    // Must cover the surfaces and the placed decorations.
    engine::LayerMask DecorationSurfaceLayerMask = engine::Physics::DefaultRaycastLayers;
    engine::Ref<engine::Material> ValidSurfaceMaterial;
    engine::Ref<engine::Material> InvalidSurfaceMaterial;
    engine::Ref<engine::Material> PlacedMaterial;
    engine::Ref<DecorationItem> ToolItem;

    // --- found when created
    engine::Ref<PlayerController::Player> Player;
    engine::Ref<Holdable::PlayerHoldableController> holdableController;
    engine::Ref<engine::GameObject> currentDecorationObject;
    engine::Ref<DecorationOverlapCheck> currentDecorationOverlapCheck;
    // The main camera: the placement ray starts there in both views.
    engine::Ref<engine::Camera> FPCamera;
    engine::Ref<engine::ThirdPersonFollow> ThirdPersonCameraFollower;
    engine::Ref<DecorationItem> currentDecorationItem;
    bool Decorating = false;
    ThirdPersonDecorateCameraStyle DefaultThirdPersonCameraStyle;
    engine::Ref<DecorationManager> manager;
    engine::Ref<DecorationSurface> validSurface;
    bool surfaceValid = false;
    bool placeableVisible = false;
    engine::Ref<engine::GameObject> currentDestroyableDecoration;
    engine::Ref<engine::GameObject> currentMovableDecoration;
    bool movingDecoration = false;
    // Degrees in [0, 360).
    float currentObjectRotation = 0;

    void Awake() override;
    virtual void SetThirdPersonCameraStyle(const ThirdPersonDecorateCameraStyle& style,
                                           float transition);
    void Update() override;
    virtual void RemoveCurrentObject();
    virtual void MoveCurrentObject();
    virtual void PlaceCurrentObject();
    virtual void OnObjectPlaced(DecorationItem& item);
    virtual void OnObjectRemoved(engine::GameObject* obj, DecorationItem& item);
    virtual void OnDecorationHolded(DecorationItem& item);
    virtual void OnDecorationUnholded(DecorationItem& item);
    virtual void CreateNewDecorationObjectInstance();
    virtual void SetDecorationObjectMaterial(engine::GameObject* decorationObject,
                                             engine::Material* material);
    virtual void OnWillPlaceObject(Action OnConfirm, Action OnCancel);
    virtual void OnWillRemoveObject(DecorationItem& item, Action OnConfirm, Action OnCancel);
    virtual void AddMoveInteraction();
    virtual void RemoveMoveInteraction();
    virtual void AddPlaceInteraction();
    virtual void RemovePlaceInteraction();
    virtual void AddDestroyInteraction();
    virtual void AddCancelInteraction();
    virtual void RemoveCancelInteraction();
    virtual void RemoveDestroyInteraction();
    virtual void CancelPlacement();
    virtual void AddRotateInteraction();
    virtual void RemoveRotateInteraction();
    virtual void OnInteractClickButton(const std::string& key);
    virtual void OnInteractFloat(const std::string& key, float value);
    virtual void AddRotation(float angle);
    virtual void RotateNeg90Deg();
    virtual void Rotate90Deg();
    virtual void SetRotation(float value);
    virtual bool OverlapOtherDecoration();

    void OnDestroy() override;

    // Along the ray up to maxDistance, on DecorationSurfaceLayerMask, triggers ignored.
    SurfaceCheck CheckSurface(const engine::Ray& ray, float maxDistance);
    bool IsTool(const DecorationItem* item) const;

protected:
    void OnHoldableHold(Storage::Item* item);
    void OnHoldableRelease(Storage::Item* item);
    void OnPOVChanged(bool firstPerson);
    bool InThirdPerson() const;

private:
    void ConfirmPlacement();
    void ConfirmRemoval(const engine::Ref<engine::GameObject>& target,
                        const engine::Ref<DecorationItem>& item);
    // The aimed decoration, or none once it is gone or going.
    engine::GameObject* AimedDecoration() const;

    // Run-time state, which a copy starts afresh.
    struct State {
        State() = default;
        State(const State&) : State() {}
        State& operator=(const State&) = delete;

        engine::ListenerToken holdToken;
        engine::ListenerToken releaseToken;
        engine::ListenerToken povToken;
        engine::ListenerToken keyToken;
        engine::ListenerToken floatToken;
        bool rotateToolShown = false;
        Ondravex::SequencePlayer styleSequence;
    };
    State state_;
};

class OXPlayerDecorationController : public PlayerDecorationController {};

}  // namespace Ondravex::Decoration
