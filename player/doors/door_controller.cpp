/*
 * Keeps a list of who stands in the trigger and turns it into one open or closed state. Awake
 * builds the trigger box, the enter and exit callbacks add and remove entries, and Update sweeps
 * out entries that can no longer leave by themselves. These paths end in ToggleState, which acts
 * when the state really changes and then plays the sound, tells listeners and moves the leaves.
 */
#include "player/doors/door_controller.hpp"

#include <algorithm>

#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/time/time.hpp"
#include "player/doors/door_leaf.hpp"
#include "player/player.hpp"
#include "sound/sound_manager.hpp"

namespace Ondravex::PlayerController::Doors {

// TriggerCollider is left out along with the list and the timer, because Awake adds a box to the
// copy's own object.
DoorController::DoorController(const DoorController& other)
    : Behaviour(other),
      AreaSize(other.AreaSize),
      Leafs(other.Leafs),
      DoorOpenerTags(other.DoorOpenerTags),
      OnStateChanged(other.OnStateChanged),
      OpenSound(other.OpenSound),
      CloseSound(other.CloseSound),
      PlaySoundIn3D(other.PlaySoundIn3D) {}

void DoorController::Awake() {
    auto& trigger = gameObject().AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize(AreaSize);
    // Raising the centre by half the height rests the box on the origin: a height of 2 gives a
    // centre at 1 and a span from 0 to 2.
    trigger.SetCenter({0, AreaSize.y / 2, 0});
    TriggerCollider = &trigger;
}

void DoorController::Update() {
    if (!Opened) return;
    refreshTimer_ += engine::Time::deltaTime();
    if (refreshTimer_ < kRefreshInterval) return;
    refreshTimer_ = 0;
    std::erase_if(NearbyObjects, [](const engine::Ref<engine::GameObject>& entry) {
        const engine::GameObject* object = entry.Get();
        return object == nullptr || !object->activeInHierarchy();
    });
    ToggleState(!NearbyObjects.empty());
}

void DoorController::OnTriggerEnter(engine::Collider& other) {
    if (!IsObjectValid(other)) return;
    NearbyObjects.emplace_back(&other.gameObject());
    ToggleState(true);
}

void DoorController::OnTriggerExit(engine::Collider& other) {
    if (!IsObjectValid(other)) return;
    // One match is erased per exit, so an object that entered twice through two colliders holds
    // the door until both have left.
    const auto found = std::find(NearbyObjects.begin(), NearbyObjects.end(),
                                 engine::Ref<engine::GameObject>(&other.gameObject()));
    if (found != NearbyObjects.end()) NearbyObjects.erase(found);
    // Somebody else may still stand in the doorway.
    ToggleState(!NearbyObjects.empty());
}

void DoorController::ToggleState(bool state) {
    if (Opened == state) return;
    Opened = state;
    const std::string& sound = state ? OpenSound : CloseSound;
    if (PlaySoundIn3D) {
        Sounds::SoundManager::PlayAt(sound, transform().position());
    } else {
        Sounds::SoundManager::Play(sound);
    }
    // A listener may destroy this door, so the Ref is tested before Leafs is read.
    const engine::Ref<DoorController> self(this);
    OnStateChanged.Invoke(state);
    if (!self) return;
    // A listener may have changed the list.
    const std::vector<engine::Ref<DoorLeaf>> leaves = Leafs;
    for (const engine::Ref<DoorLeaf>& ref : leaves) {
        DoorLeaf* leaf = ref.Get();
        if (leaf == nullptr) continue;
        if (state) {
            leaf->Open();
        } else {
            leaf->Close();
        }
    }
}

bool DoorController::IsObjectValid(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.GetComponent<Player>() != nullptr) return true;
    return std::find(DoorOpenerTags.begin(), DoorOpenerTags.end(), object.tag) !=
           DoorOpenerTags.end();
}

}  // namespace Ondravex::PlayerController::Doors
