/*
 * Collects what the sources report into one queue per frame, turns it into device state, and
 * drives everything that reads that state. Sample() runs the stages in a fixed order: poll, apply
 * each event and tell the UI, let players choose a scheme, then sample the actions. Players and
 * actions sit in lists that their own callbacks may change during a walk, while sources are plain
 * pointers in a separate list that Reset() leaves alone.
 */
#include "engine/input/input_system.hpp"

#include <algorithm>
#include <vector>

#include "engine/app/frame_steps.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_source.hpp"
#include "engine/input/player_input.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

namespace {

// A list walked by the step while its members may leave or join: leaving
// during the walk leaves a hole, swept after it; joining waits at the end.
template <class T>
struct WalkedList {
    std::vector<Ref<T>> entries;
    // A depth, not a flag, because a callback may start another walk of the same list; only the
    // outermost one sweeps the holes.
    int walking = 0;
    bool holes = false;

    void Add(T& item) { entries.emplace_back(&item); }
    void Remove(const T& item) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Ref<T>& entry) { return entry.Get() == &item; });
        if (it == entries.end()) return;
        if (walking > 0) {
            *it = nullptr;
            holes = true;
        } else {
            entries.erase(it);
        }
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
        ++walking;
        // The count is taken once: with 3 entries, a fourth added by the first callback is not
        // called until the next walk. Entries are reached by index because that addition may
        // reallocate the vector.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = entries[i].Get()) fn(*item);
        if (--walking == 0 && holes) {
            std::erase_if(entries, [](const Ref<T>& entry) { return !entry; });
            holes = false;
        }
    }
};

struct State {
    DeviceState devices;
    InputEventQueue queue;
    WalkedList<InputAction> actions;
    WalkedList<PlayerInput> players;
};

// Built on first use, so whatever registers during static initialization finds it ready in any
// order.
State& Current() {
    static State state;
    return state;
}

// Not reset: a source belongs to whoever made it, and leaves when it ends.
std::vector<InputSource*>& Sources() {
    static std::vector<InputSource*> sources;
    return sources;
}

const FrameStepRegistration kStep(FrameStep::InputSampling, [] { InputSystem::Sample(); });

void ToUi(const PointerChange& change) {
    // Side buttons stop here: button 3 changes the device state, yet no UI event follows.
    if (change.kind == PointerChange::Kind::None || change.button > 2) return;
    const auto button = static_cast<PointerButton>(change.button);
    const bool reaches = change.fromTouch || Cursor::lockState() != CursorLockMode::Locked;
    switch (change.kind) {
        case PointerChange::Kind::Move:
            if (reaches) EventSystem::PointerMove(change.position);
            break;
        case PointerChange::Kind::Down:
            if (reaches) EventSystem::PointerDown(change.position, button);
            break;
        case PointerChange::Kind::Up:
            EventSystem::PointerUp(change.position, button);
            break;
        case PointerChange::Kind::None:
            break;
    }
}

}  // namespace

InputSource::InputSource() {
    InputSystem::AddSource(*this);
}

InputSource::~InputSource() {
    InputSystem::RemoveSource(*this);
}

void InputSystem::Sample() {
    State& state = Current();
    state.devices.BeginFrame();
    std::vector<InputEvent>& events = state.queue.events_;
    // Clearing keeps the vector's capacity, so later frames reuse the memory.
    events.clear();
    std::vector<InputSource*>& sources = Sources();
    // The size is read again each round, so a source made while another is polled is still polled
    // in this step.
    for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->Poll(state.queue);
    for (std::size_t i = 0; i < events.size(); ++i) ToUi(state.devices.Apply(events[i]));
    // Players go first because a scheme switch changes the binding mask; otherwise the input that
    // causes a switch would be sampled under the old scheme.
    state.players.ForEach([&](PlayerInput& player) { player.FollowDevices(state.devices); });
    state.actions.ForEach([&](InputAction& action) { action.Sample(state.devices); });
}

const DeviceState& InputSystem::devices() {
    return Current().devices;
}

void InputSystem::AddSource(InputSource& source) {
    Sources().push_back(&source);
}

void InputSystem::RemoveSource(const InputSource& source) {
    std::erase(Sources(), &source);
}

void InputSystem::AddEnabled(InputAction& action) {
    Current().actions.Add(action);
}

void InputSystem::RemoveEnabled(const InputAction& action) {
    Current().actions.Remove(action);
}

void InputSystem::AddPlayer(PlayerInput& player) {
    Current().players.Add(player);
}

void InputSystem::RemovePlayer(const PlayerInput& player) {
    Current().players.Remove(player);
}

namespace {
// Counts entries that still point at something, so holes left during a walk are not included.
template <class T>
int LiveCount(const WalkedList<T>& list) {
    return static_cast<int>(std::count_if(list.entries.begin(), list.entries.end(),
                                          [](const Ref<T>& entry) { return !!entry; }));
}
}  // namespace

int InputSystem::enabledActionCount() {
    return LiveCount(Current().actions);
}

int InputSystem::playerCount() {
    return LiveCount(Current().players);
}

void InputSystem::Reset() {
    State& state = Current();
    state.devices.Clear();
    state.queue.events_.clear();
    // An action that outlives the reset (one its test owns) must not think it is still sampled.
    for (const Ref<InputAction>& entry : state.actions.entries)
        if (InputAction* action = entry.Get()) action->DisableWithoutCallbacks();
    // Emptied only after the loop above, which reaches the actions through this list.
    state.actions.entries.clear();
    state.actions.holes = false;
    state.players.entries.clear();
    state.players.holes = false;
}

}  // namespace engine
