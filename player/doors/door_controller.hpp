#pragma once
// An automatic door: it opens while the player, or an object carrying one of
// its opener tags, stands in a box trigger on the door's origin, and closes
// once nobody is left there. While open it sweeps its list every few seconds
// for objects that were destroyed or switched off inside it, which raise no
// exit. Each change plays its sound, raises OnStateChanged and moves the
// leaves in list order.
//
// Objects inside are held as Refs, so one destroyed inside counts as gone.

#include <string>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace Ondravex::PlayerController::Doors {

class DoorLeaf;

class DoorController : public engine::Behaviour {
public:
    // Seconds between sweeps of the objects inside, while open.
    static constexpr float kRefreshInterval = 3;

    DoorController() = default;
    // A copy takes the authored fields; it is closed and has nobody inside.
    DoorController(const DoorController& other);
    ~DoorController() override = default;

    bool Opened = false;
    // The trigger box, standing on the door's origin.
    engine::Vector3 AreaSize{1, 1, 1};
    std::vector<engine::Ref<DoorLeaf>> Leafs;
    std::vector<std::string> DoorOpenerTags;
    engine::Event<bool> OnStateChanged;
    // One entry per entry into the trigger.
    std::vector<engine::Ref<engine::GameObject>> NearbyObjects;
    engine::Ref<engine::BoxCollider> TriggerCollider;
    std::string OpenSound = "Door_Open";
    std::string CloseSound = "Door_Close";
    bool PlaySoundIn3D = true;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    virtual void ToggleState(bool state);
    // The player's body, or an object with an opener tag.
    virtual bool IsObjectValid(engine::Collider& other);
    virtual float RefreshRate() { return 1; }

private:
    float refreshTimer_ = 0;
};

}  // namespace Ondravex::PlayerController::Doors
