/*
 * Runs decorating from events and a per-frame update. Awake connects the controller to the player,
 * the holdable controller and the camera; a hold event builds the preview and its hub rows, Update
 * compares a ray cast with the stored flags and changes paint, rows and pose, and a release event
 * takes it all down. Placing, moving and removing go through the decoration manager. Callbacks may
 * end the hold or destroy the controller on the way, so several methods keep a reference to
 * themselves and test it before going on.
 */
#include "player/decoration/player_decoration_controller.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "core/instance.hpp"
#include "core/ondravex_localizer.hpp"
#include "core/sequence.hpp"
#include "engine/log/log.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "player/decoration/decoration_manager.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/interaction/interaction.hpp"
#include "player/player.hpp"
#include "player/third_person_controller.hpp"
#include "ui/popup/popup.hpp"

namespace Ondravex::Decoration {

namespace {

using Interactable::Interaction;

// Owner keys (and labels) of the hub rows.
constexpr const char* kPlace = "Place";
constexpr const char* kCancel = "Cancel";
constexpr const char* kDestroy = "Destroy";
constexpr const char* kMove = "Move";

// Brings an angle into [0, 360). The result of fmod keeps the sign of its argument, so a negative
// remainder is moved up by one turn: -90 becomes 270, while 450 simply leaves 90.
float WrapDegrees(float value) {
    float wrapped = std::fmod(value, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative value wraps to exactly 360 in float.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The nearest multiple of 90, a half step going to the even multiple.
float SnapTo90(float degrees) {
    // 100 / 90 is about 1.11 and rounds to 1, giving 90. The half steps differ: 45 / 90 is 0.5 and
    // goes to 0, while 135 / 90 is 1.5 and goes to 2, giving 180.
    return engine::Mathf::Round(degrees / 90.0f) * 90.0f;
}

}  // namespace

// Members left out of this list start from their default initialisers, so a new field that is set
// in the scene must be added here or a copy loses it.
PlayerDecorationController::PlayerDecorationController(const PlayerDecorationController& other)
    : Behaviour(other),
      ThirdPersonCameraStyle(other.ThirdPersonCameraStyle),
      DecorationSurfaceLayerMask(other.DecorationSurfaceLayerMask),
      ValidSurfaceMaterial(other.ValidSurfaceMaterial),
      InvalidSurfaceMaterial(other.InvalidSurfaceMaterial),
      PlacedMaterial(other.PlacedMaterial),
      ToolItem(other.ToolItem) {}

void PlayerDecorationController::Awake() {
    Instance::Set<PlayerDecorationController>(*this);
    if (Instance::Has<DecorationManager>()) manager = Instance::Get<DecorationManager>();
    Player = GetComponent<PlayerController::Player>();
    holdableController = GetComponent<Holdable::PlayerHoldableController>();
    FPCamera = engine::Camera::main();
    if (PlayerController::Player* rig = Player.Get()) {
        if (auto* third = rig->ThirdPerson.Get()) {
            ThirdPersonCameraFollower =
                third->GetComponentInChildren<engine::ThirdPersonFollow>(true);
            // The camera's own values are saved before a decorating style is applied, because a
            // release and a switch to first person go back to them.
            if (const engine::ThirdPersonFollow* follow = ThirdPersonCameraFollower.Get())
                DefaultThirdPersonCameraStyle = ThirdPersonDecorateCameraStyle(
                    follow->ShoulderOffset, follow->CameraDistance, third->BottomClamp);
        }
        state_.povToken = rig->OnPOVChanged.AddListener(
            *this, [this](bool firstPerson) { OnPOVChanged(firstPerson); });
    }
    if (Holdable::PlayerHoldableController* holds = holdableController.Get()) {
        state_.holdToken = holds->OnHoldableHold.AddListener(
            *this, [this](Storage::Item* item) { OnHoldableHold(item); });
        state_.releaseToken = holds->OnHoldableRelease.AddListener(
            *this, [this](Storage::Item* item) { OnHoldableRelease(item); });
    }
}

void PlayerDecorationController::OnDestroy() {
    if (PlayerController::Player* rig = Player.Get())
        rig->OnPOVChanged.RemoveListener(state_.povToken);
    if (Holdable::PlayerHoldableController* holds = holdableController.Get()) {
        holds->OnHoldableHold.RemoveListener(state_.holdToken);
        holds->OnHoldableRelease.RemoveListener(state_.releaseToken);
    }
    // The two hub tokens are set only while rotation is offered. They are removed here too,
    // because the controller may be destroyed in the middle of a hold.
    Interaction::OnKeyTriggered.RemoveListener(state_.keyToken);
    Interaction::OnFloatKeyTriggered.RemoveListener(state_.floatToken);
    state_.styleSequence.Stop();
}

// The tool is recognised by identity with ToolItem. A null item is not the tool, even when
// ToolItem itself is empty.
bool PlayerDecorationController::IsTool(const DecorationItem* item) const {
    return item != nullptr && item == ToolItem.Get();
}

bool PlayerDecorationController::InThirdPerson() const {
    const PlayerController::Player* rig = Player.Get();
    return rig != nullptr && !rig->IsFirstPerson;
}

engine::GameObject* PlayerDecorationController::AimedDecoration() const {
    engine::GameObject* aimed = currentDestroyableDecoration.Get();
    return aimed != nullptr && !aimed->IsDestroying() ? aimed : nullptr;
}

// --- camera style -----------------------------------------------------------

void PlayerDecorationController::SetThirdPersonCameraStyle(
    const ThirdPersonDecorateCameraStyle& style, float transition) {
    // Two running sequences would write the same camera values, so the earlier one stops first,
    // even when the new style is applied at once.
    state_.styleSequence.Stop();
    PlayerController::Player* rig = Player.Get();
    if (rig == nullptr) return;
    // Held as references because the step lambda below copies them and tests them on each call; a
    // camera part may disappear during the transition.
    const engine::Ref<PlayerController::ThirdPerson::ThirdPersonController> third =
        rig->ThirdPerson;
    const engine::Ref<engine::ThirdPersonFollow> follow = ThirdPersonCameraFollower;
    if (transition == 0) {
        if (third) third->BottomClamp = style.BottomClamp;
        if (follow) {
            follow->CameraDistance = style.CameraDistance;
            follow->ShoulderOffset = style.ShoulderOffset;
        }
        return;
    }
    // The blend starts from the camera's present values, so a transition interrupted halfway
    // continues without a jump. Where a camera part is absent the target value fills in and the
    // step skips that part.
    const float fromClamp = third ? third->BottomClamp : style.BottomClamp;
    const float fromDistance = follow ? follow->CameraDistance : style.CameraDistance;
    const engine::Vector3 fromOffset = follow ? follow->ShoulderOffset : style.ShoulderOffset;
    state_.styleSequence =
        Sequence::Start(*this, transition, Easing::SineInOut, [=](float progress) {
            // Progress is clamped so the blend stays between start and target. Going from distance
            // 3 to 1, a progress of 0.25 gives 3 + (1 - 3) * 0.25 = 2.5.
            const float t = engine::Mathf::Clamp01(progress);
            if (third) third->BottomClamp = engine::Mathf::Lerp(fromClamp, style.BottomClamp, t);
            if (follow) {
                follow->CameraDistance = engine::Mathf::Lerp(fromDistance, style.CameraDistance, t);
                follow->ShoulderOffset = engine::Vector3::Lerp(fromOffset, style.ShoulderOffset, t);
            }
        });
}

// A view switch during a hold applies the matching style with a transition of 0, so no blend is
// seen. Outside a hold the camera is left alone.
void PlayerDecorationController::OnPOVChanged(bool firstPerson) {
    if (!Decorating) return;
    SetThirdPersonCameraStyle(firstPerson ? DefaultThirdPersonCameraStyle : ThirdPersonCameraStyle,
                              0);
}

// --- hold and release -------------------------------------------------------

void PlayerDecorationController::OnHoldableHold(Storage::Item* held) {
    // The cast also gives null for held items of other kinds, which therefore leave the decorating
    // state untouched.
    auto* item = dynamic_cast<DecorationItem*>(held);
    if (item == nullptr) return;
    const engine::Ref<PlayerDecorationController> self(this);
    SetRotation(0);
    if (InThirdPerson()) SetThirdPersonCameraStyle(ThirdPersonCameraStyle, kStyleTransition);

    Decorating = true;
    // A new hold may arrive while a preview still exists. It is destroyed first, since dropping
    // the reference alone would leave it in the scene.
    if (engine::GameObject* left = currentDecorationObject.Get()) engine::Destroy(left);
    currentDecorationObject = nullptr;
    currentDecorationOverlapCheck = nullptr;
    // Must be stored before the next call, which reads it to decide what to instantiate. For the
    // tool no preview results, and the painting below then does nothing.
    currentDecorationItem = item;
    CreateNewDecorationObjectInstance();

    // The flags must match what is set up here: valid paint, a Place row and rotation. Update acts
    // only on a difference from them, so over an unsuitable spot the first frame repaints the
    // preview and withdraws Place.
    surfaceValid = true;
    placeableVisible = true;
    SetDecorationObjectMaterial(currentDecorationObject.Get(), ValidSurfaceMaterial.Get());

    AddCancelInteraction();
    AddPlaceInteraction();
    AddRotateInteraction();
    if (!self) return;
    OnDecorationHolded(*item);
}

void PlayerDecorationController::OnHoldableRelease(Storage::Item* released) {
    auto* item = dynamic_cast<DecorationItem*>(released);
    if (item == nullptr) return;
    const engine::Ref<PlayerDecorationController> self(this);
    RemoveCancelInteraction();
    RemovePlaceInteraction();
    RemoveRotateInteraction();
    RemoveMoveInteraction();
    // An aimed decoration is not left offered for destruction, nor painted red.
    RemoveDestroyInteraction();
    if (engine::GameObject* aimed = AimedDecoration())
        SetDecorationObjectMaterial(aimed, PlacedMaterial.Get());
    // Cleared only after the repaint, because AimedDecoration reads this reference.
    currentDestroyableDecoration = nullptr;
    if (InThirdPerson()) SetThirdPersonCameraStyle(DefaultThirdPersonCameraStyle, kStyleTransition);

    currentDecorationItem = nullptr;
    Decorating = false;
    validSurface = nullptr;
    if (engine::GameObject* preview = currentDecorationObject.Get()) engine::Destroy(preview);
    currentDecorationObject = nullptr;
    currentDecorationOverlapCheck = nullptr;

    // The flag is still set only if the moved decoration has not been replaced, so the hidden
    // original is shown again. After a completed move ConfirmPlacement has cleared it and nothing
    // happens here.
    if (movingDecoration) {
        if (engine::GameObject* moved = currentMovableDecoration.Get()) {
            movingDecoration = false;
            moved->SetActive(true);
            currentMovableDecoration = nullptr;
        }
    }
    if (!self) return;
    OnDecorationUnholded(*item);
}

void PlayerDecorationController::OnObjectPlaced(DecorationItem& /*item*/) {}

void PlayerDecorationController::OnObjectRemoved(engine::GameObject* /*obj*/,
                                                 DecorationItem& /*item*/) {}

void PlayerDecorationController::OnDecorationHolded(DecorationItem& /*item*/) {
    AddCancelInteraction();
}

void PlayerDecorationController::OnDecorationUnholded(DecorationItem& /*item*/) {}

// --- the preview ------------------------------------------------------------

void PlayerDecorationController::CreateNewDecorationObjectInstance() {
    // Returns without touching the preview references when there is nothing to show, so callers
    // clear them beforehand.
    const DecorationItem* item = currentDecorationItem.Get();
    if (item == nullptr || IsTool(item) || !item->DecorationObject) return;
    engine::Transform* parent = nullptr;
    std::string tag = "Decorations";
    if (const DecorationManager* scene = manager.Get()) {
        parent = scene->PlaceableParent.Get();
        tag = scene->DecorationObjectsTag;
    }
    engine::GameObject& preview = engine::Instantiate(*item->DecorationObject, parent);
    auto& check = preview.AddComponent<DecorationOverlapCheck>();
    check.DecorationTag = tag;
    preview.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    // CheckSurface ignores triggers. As a solid collider the preview could catch the very ray that
    // positions it, and the aim would land on the preview instead of the surface behind it.
    if (auto* collider = preview.GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
    currentDecorationObject = &preview;
    currentDecorationOverlapCheck = &check;
}

void PlayerDecorationController::SetDecorationObjectMaterial(engine::GameObject* decorationObject,
                                                             engine::Material* material) {
    // Null is an ordinary argument here: the tool has no preview, and Update passes the previous
    // aim even if there was none. Existing materials are overwritten without being saved, so a
    // decoration is restored by painting it with PlacedMaterial.
    if (decorationObject == nullptr) return;
    for (engine::MeshRenderer* renderer :
         decorationObject->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (engine::Ref<engine::Material>& slot : renderer->sharedMaterials) slot = material;
}

PlayerDecorationController::SurfaceCheck PlayerDecorationController::CheckSurface(
    const engine::Ray& ray, float maxDistance) {
    SurfaceCheck result;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance,
                                  DecorationSurfaceLayerMask,
                                  engine::QueryTriggerInteraction::Ignore)) {
        // With no hit the preview hangs at the far end of the ray, 7 m ahead for kMaxDistance. The
        // default result keeps it upright, visible and invalid.
        result.point = ray.GetPoint(maxDistance);
        return result;
    }
    result.point = hit.point;
    result.normal = hit.normal;
    engine::GameObject* object = hit.gameObject();
    if (object == nullptr) return result;
    const DecorationItem* held = currentDecorationItem.Get();
    if (auto* surface = object->GetComponent<DecorationSurface>()) {
        // The surface type must be the one the held item targets, and the tool does not qualify on
        // any surface. An overlap makes the spot invalid but the surface is still reported, so the
        // preview keeps turning to the wall it is on.
        if (held != nullptr && !IsTool(held) && held->TargetSurface == surface->surfaceType()) {
            result.valid = !OverlapOtherDecoration();
            result.surface = surface;
        }
        return result;
    }
    // Only a decoration this scene placed (so its item is known) may be destroyed.
    const DecorationManager* scene = manager.Get();
    // A move under way closes this branch, so a second decoration cannot be aimed at for removal
    // before the first move has ended.
    if (!movingDecoration && scene != nullptr && object->CompareTag(scene->DecorationObjectsTag) &&
        scene->GetItem(object) != nullptr) {
        result.visible = false;
        result.destroyableDecoration = object;
    }
    // An object that is neither a surface nor a known decoration also ends here. Its hit point and
    // normal are kept, so the preview rests on it in the invalid material.
    return result;
}

// Compares this frame's aim with the stored state in three steps, validity, visibility and aimed
// decoration, and then poses the preview. Rows and materials change only on a difference, while
// the pose is written each frame.
void PlayerDecorationController::Update() {
    if (!Decorating) return;
    const engine::Ref<PlayerDecorationController> self(this);
    const engine::Camera* camera = FPCamera.Get();
    // The main camera may have been replaced since Awake, so an empty reference is looked up
    // again. Without a camera the frame is skipped and the stored state stays as it was.
    if (camera == nullptr) {
        FPCamera = engine::Camera::main();
        camera = FPCamera.Get();
        if (camera == nullptr) return;
    }
    const engine::Transform& eye = camera->transform();
    const SurfaceCheck check =
        CheckSurface(engine::Ray(eye.position(), eye.forward()), kMaxDistance);
    engine::GameObject* preview = currentDecorationObject.Get();

    if (check.valid != surfaceValid) {
        surfaceValid = check.valid;
        SetDecorationObjectMaterial(
            preview, surfaceValid ? ValidSurfaceMaterial.Get() : InvalidSurfaceMaterial.Get());
        if (surfaceValid) {
            AddPlaceInteraction();
        } else {
            RemovePlaceInteraction();
        }
        // The calls above are virtual and may end the hold or destroy the controller. Going on
        // would then use members or a preview pointer that are no longer good. The two steps below
        // test the same.
        if (!self || !Decorating) return;
    }

    if (check.visible != placeableVisible) {
        placeableVisible = check.visible;
        if (preview != nullptr) preview->SetActive(placeableVisible);
        if (placeableVisible) {
            AddRotateInteraction();
        } else {
            // CheckSurface reads the overlap check again on the first frame back on a fitting
            // surface, while the preview is still hidden. Resetting it here keeps overlaps from
            // the last spot out of that result.
            if (DecorationOverlapCheck* overlap = currentDecorationOverlapCheck.Get())
                overlap->ResetAll();
            RemoveRotateInteraction();
        }
        if (!self || !Decorating) return;
    }

    engine::GameObject* previous = AimedDecoration();
    engine::GameObject* aimed = check.destroyableDecoration.Get();
    if (aimed != previous) {
        SetDecorationObjectMaterial(previous, PlacedMaterial.Get());
        currentDestroyableDecoration = aimed;
        if (aimed != nullptr) {
            // Destroy and Cancel share the right mouse button, so one is removed before the other
            // is added. Going straight from one decoration to another keeps the rows and changes
            // only the paint.
            if (previous == nullptr) {
                RemoveCancelInteraction();
                AddDestroyInteraction();
            }
            SetDecorationObjectMaterial(aimed, InvalidSurfaceMaterial.Get());
        } else {
            RemoveDestroyInteraction();
            AddCancelInteraction();
        }
        if (!self || !Decorating) return;
    }

    if (preview != nullptr) {
        engine::Transform& pose = preview->transform();
        pose.SetPosition(check.point);
        const DecorationSurface* surface = check.surface.Get();
        // Both branches put the preview's up axis along the surface normal. On a wall,
        // LookRotation also points its forward axis at world up, which fixes the turn about the
        // normal. On a level floor the normal is already up, so FromToRotation gives no rotation
        // at all.
        if (surface != nullptr && surface->surfaceType() == SurfaceType::Walls) {
            pose.SetRotation(engine::Quaternion::LookRotation(engine::Vector3::up, check.normal));
        } else {
            pose.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up, check.normal));
        }
        const DecorationItem* item = currentDecorationItem.Get();
        // The orientation was set afresh just above, so the stored angle is applied once per frame
        // and does not build up.
        if (item != nullptr && !IsTool(item) && item->Rotateable)
            pose.Rotate(engine::Vector3::up, currentObjectRotation);
    }
    // Kept for the place action, which runs from a hub row and not from here. It is empty when the
    // ray met no fitting surface, and PlaceCurrentObject then returns.
    validSurface = check.surface;
}

bool PlayerDecorationController::OverlapOtherDecoration() {
    const DecorationOverlapCheck* check = currentDecorationOverlapCheck.Get();
    return check != nullptr && check->CollideWithAnyDecoration;
}

// --- the actions ------------------------------------------------------------

void PlayerDecorationController::PlaceCurrentObject() {
    if (!validSurface) return;
    // The decision is left to OnWillPlaceObject. The version in this class confirms at once; an
    // override may ask first and run the second action to put the rows back.
    OnWillPlaceObject(engine::BindToOwner(*this, [this] { ConfirmPlacement(); }),
                      engine::BindToOwner(*this, [this] {
                          AddCancelInteraction();
                          AddPlaceInteraction();
                      }));
}

void PlayerDecorationController::ConfirmPlacement() {
    DecorationItem* item = currentDecorationItem.Get();
    DecorationSurface* surface = validSurface.Get();
    engine::GameObject* preview = currentDecorationObject.Get();
    // Read afresh because an override may confirm later than the click, when the item, the surface
    // or the preview can be gone.
    if (item == nullptr || surface == nullptr || preview == nullptr) return;
    const engine::Ref<PlayerDecorationController> self(this);
    SetDecorationObjectMaterial(preview, PlacedMaterial.Get());
    // The preview itself becomes the placed object. Both references are dropped before it is
    // handed over, or the next release would destroy the decoration just placed.
    currentDecorationObject = nullptr;
    currentDecorationOverlapCheck = nullptr;
    if (DecorationManager* scene = manager.Get()) scene->PlaceDecoration(*item, *surface, *preview);
    if (!self) return;
    // The hold has not ended yet, so a fresh preview takes the place of the one given away. The
    // release that OnWillPlaceObject asks for afterwards destroys it.
    CreateNewDecorationObjectInstance();
    surfaceValid = true;
    placeableVisible = true;
    OnObjectPlaced(*item);
    if (!self) return;
    SetDecorationObjectMaterial(currentDecorationObject.Get(), ValidSurfaceMaterial.Get());
    // A move is a new placement followed by the removal of the moved decoration.
    if (movingDecoration) {
        if (engine::GameObject* moved = currentMovableDecoration.Get()) {
            if (DecorationManager* scene = manager.Get()) scene->DestroyDecoration(*moved);
            // Cleared before the item is released, because OnHoldableRelease would otherwise try
            // to show the old decoration again.
            movingDecoration = false;
            currentMovableDecoration = nullptr;
        }
    }
}

void PlayerDecorationController::OnWillPlaceObject(Action OnConfirm, Action OnCancel) {
    static_cast<void>(OnCancel);
    const engine::Ref<PlayerDecorationController> self(this);
    // The item of this hold: confirming makes a fresh preview of it.
    const engine::Ref<DecorationItem> item = currentDecorationItem;
    if (OnConfirm) OnConfirm();
    // Confirming runs the placement and its overridable callbacks, so both the controller and the
    // item are tested before the release.
    if (!self || !item) return;
    if (Holdable::PlayerHoldableController* holds = holdableController.Get())
        holds->Unhold(*item->HoldableInfo);
}

void PlayerDecorationController::RemoveCurrentObject() {
    // The decoration aimed at now, whatever the aim is when the player confirms.
    const engine::Ref<engine::GameObject> target = AimedDecoration();
    DecorationItem* item = nullptr;
    if (const DecorationManager* scene = manager.Get()) item = scene->GetItem(target.Get());
    if (item == nullptr) return;
    // The popup's buttons may be pressed much later. The actions therefore carry references that
    // can be tested, not raw pointers.
    const engine::Ref<DecorationItem> itemRef(item);
    OnWillRemoveObject(
        *item,
        engine::BindToOwner(*this, [this, target, itemRef] { ConfirmRemoval(target, itemRef); }),
        engine::BindToOwner(*this, [this] {
            RemoveCancelInteraction();
            // Only while the decoration is still aimed at and the hold goes on.
            if (Decorating && AimedDecoration() != nullptr) AddDestroyInteraction();
        }));
}

void PlayerDecorationController::ConfirmRemoval(const engine::Ref<engine::GameObject>& target,
                                                const engine::Ref<DecorationItem>& item) {
    engine::GameObject* obj = target.Get();
    const engine::Ref<PlayerDecorationController> self(this);
    // The decoration may have gone, or be on its way out, while the popup was open. The manager is
    // then not asked to destroy it again.
    if (obj != nullptr && !obj->IsDestroying())
        if (DecorationManager* scene = manager.Get()) scene->DestroyDecoration(*obj);
    // Gone now: the next frame must not swap the rows a second time.
    if (currentDestroyableDecoration.Get() == obj) currentDestroyableDecoration = nullptr;
    RemoveDestroyInteraction();
    AddCancelInteraction();
    if (!self || !item) return;
    OnObjectRemoved(obj, *item);
}

// Removes nothing by itself: both actions are moved into the popup's buttons, and the removal
// waits for the player's choice.
void PlayerDecorationController::OnWillRemoveObject(DecorationItem& item, Action OnConfirm,
                                                    Action OnCancel) {
    UI::Popup::Popup::Show("TextImageButton_Small",
                           OndravexLocalizer::Localize("Remove Decoration"), false, false,
                           {item.Icon,
                            OndravexLocalizer::Localize("Remove This Decoration?"),
                            {OndravexLocalizer::Localize("Remove"), std::move(OnConfirm)},
                            {OndravexLocalizer::Localize("Cancel"), std::move(OnCancel)}});
}

void PlayerDecorationController::MoveCurrentObject() {
    // The flag stays false until Hold returns. Taking the new item may release the tool first, and
    // with the flag set OnHoldableRelease would show the hidden decoration again and forget it.
    movingDecoration = false;
    engine::GameObject* aimed = AimedDecoration();
    DecorationItem* item = nullptr;
    if (const DecorationManager* scene = manager.Get()) item = scene->GetItem(aimed);
    if (aimed == nullptr || item == nullptr) return;
    const engine::Ref<PlayerDecorationController> self(this);
    // Hidden and not destroyed, so that a release can bring it back. ConfirmPlacement destroys it
    // once its replacement stands.
    aimed->SetActive(false);
    currentMovableDecoration = aimed;
    if (Holdable::PlayerHoldableController* holds = holdableController.Get())
        holds->Hold(
            item, [] {}, [](const std::string& message) { engine::Log::Error(message); }, true);
    if (!self) return;
    movingDecoration = true;
}

void PlayerDecorationController::CancelPlacement() {
    const engine::Ref<PlayerDecorationController> self(this);
    // The cleanup is not done here: the release event leads to OnHoldableRelease, which withdraws
    // the rows and destroys the preview.
    if (Holdable::PlayerHoldableController* holds = holdableController.Get()) holds->UnholdAll();
    if (!self) return;
    if (movingDecoration) {
        if (engine::GameObject* moved = currentMovableDecoration.Get()) {
            moved->SetActive(false);
            movingDecoration = false;
        }
    }
}

// --- hub rows ---------------------------------------------------------------

void PlayerDecorationController::AddPlaceInteraction() {
    if (Interaction::Contains(*this, kPlace)) return;
    Interaction::Add(engine::BindToOwner(*this, [this] { PlaceCurrentObject(); }), "LMouse",
                     OndravexLocalizer::Localize(kPlace), Interaction::Icon()["Place_Decoration"],
                     *this, kPlace);
}

void PlayerDecorationController::RemovePlaceInteraction() {
    Interaction::Remove(*this, kPlace);
}

void PlayerDecorationController::AddCancelInteraction() {
    if (Interaction::Contains(*this, kCancel)) return;
    Interaction::Add(engine::BindToOwner(*this, [this] { CancelPlacement(); }), "RMouse",
                     OndravexLocalizer::Localize(kCancel), Interaction::Icon()["Cancel"], *this,
                     kCancel);
}

void PlayerDecorationController::RemoveCancelInteraction() {
    Interaction::Remove(*this, kCancel);
}

void PlayerDecorationController::AddDestroyInteraction() {
    if (!Interaction::Contains(*this, kDestroy))
        Interaction::Add(engine::BindToOwner(*this, [this] { RemoveCurrentObject(); }), "RMouse",
                         OndravexLocalizer::Localize(kDestroy),
                         Interaction::Icon()["Destroy_Decoration"], *this, kDestroy);
    // Move uses the left mouse button, as Place does. They do not clash, because CheckSurface
    // reports no valid spot for the tool and Update withdraws Place before it offers Destroy.
    if (IsTool(currentDecorationItem.Get())) AddMoveInteraction();
}

void PlayerDecorationController::RemoveDestroyInteraction() {
    Interaction::Remove(*this, kDestroy);
    // Move is offered only along with Destroy, so it is withdrawn with it, whichever item is held
    // by now.
    RemoveMoveInteraction();
}

void PlayerDecorationController::AddMoveInteraction() {
    if (Interaction::Contains(*this, kMove)) return;
    Interaction::Add(engine::BindToOwner(*this, [this] { MoveCurrentObject(); }), "LMouse",
                     OndravexLocalizer::Localize(kMove), Interaction::Icon()["Move_Decoration"],
                     *this, kMove);
}

void PlayerDecorationController::RemoveMoveInteraction() {
    Interaction::Remove(*this, kMove);
}

// --- rotation ---------------------------------------------------------------

void PlayerDecorationController::AddRotateInteraction() {
    const DecorationItem* item = currentDecorationItem.Get();
    if (item == nullptr || !item->Rotateable) return;
    const bool touch = Interaction::singleton && Interaction::singleton->MobileControl();
    // Quarter turns come from a key listener or, with touch controls, from the on-screen tool. A
    // set token means the listener is already there; a second one would turn the decoration twice
    // for one press.
    if (!touch && !state_.keyToken.IsSet()) {
        state_.keyToken = Interaction::OnKeyTriggered.AddListener(
            *this, [this](const std::string& key) { OnInteractClickButton(key); });
    }
    if (touch && !state_.rotateToolShown) {
        if (const DecorationManager* scene = manager.Get())
            if (DecorationRotateTool* tool = scene->MobileRotateTool.Get()) {
                tool->gameObject().SetActive(true);
                state_.rotateToolShown = true;
            }
    }
    if (!state_.floatToken.IsSet()) {
        state_.floatToken = Interaction::OnFloatKeyTriggered.AddListener(
            *this, [this](const std::string& key, float value) { OnInteractFloat(key, value); });
    }
}

void PlayerDecorationController::RemoveRotateInteraction() {
    // Undoes what the add did, whatever the item or the controls are now.
    Interaction::OnKeyTriggered.RemoveListener(state_.keyToken);
    // Tokens are emptied as well as removed, because AddRotateInteraction registers a listener
    // only when its token is not set.
    state_.keyToken = {};
    Interaction::OnFloatKeyTriggered.RemoveListener(state_.floatToken);
    state_.floatToken = {};
    if (state_.rotateToolShown) {
        // The tool is hidden only if this controller showed it, and the flag lets the next hold
        // show it again.
        state_.rotateToolShown = false;
        if (const DecorationManager* scene = manager.Get())
            if (DecorationRotateTool* tool = scene->MobileRotateTool.Get())
                tool->gameObject().SetActive(false);
    }
}

void PlayerDecorationController::OnInteractClickButton(const std::string& key) {
    if (key == "R") Rotate90Deg();
}

void PlayerDecorationController::OnInteractFloat(const std::string& key, float value) {
    if (key != "Scroll") return;
    // The scroll value is scaled to degrees. With the fallback of 120, a value of 0.1 turns by 12,
    // and -0.1 from angle 0 gives -12, which wraps to 348.
    const float sensitivity = manager ? manager->ScrollRotateSensitivity : 120.0f;
    AddRotation(sensitivity * value);
}

void PlayerDecorationController::AddRotation(float angle) {
    currentObjectRotation = WrapDegrees(currentObjectRotation + angle);
}

void PlayerDecorationController::SetRotation(float value) {
    currentObjectRotation = WrapDegrees(value);
}

void PlayerDecorationController::Rotate90Deg() {
    // Snapping first brings a freely scrolled angle back to quarter turns: 100 snaps to 90 and
    // becomes 180, while 300 snaps to 270, reaches 360 and wraps to 0.
    SetRotation(SnapTo90(currentObjectRotation) + 90);
}

void PlayerDecorationController::RotateNeg90Deg() {
    // The same snap in the other direction: 100 snaps to 90 and becomes 0, and from 0 the result
    // is -90, which wraps to 270.
    SetRotation(SnapTo90(currentObjectRotation) - 90);
}

}  // namespace Ondravex::Decoration
