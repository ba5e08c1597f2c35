#include "engine/app/frame_steps.hpp"

#include <array>
#include <cstddef>

#include "engine/app/startup_hooks.hpp"

namespace engine {

namespace {

struct Slot {
    std::function<void()> run;
    // What a static initialiser registered; the reset puts it back.
    std::function<void()> builtIn;
    bool running = false;
    // Registered again (or reset) while running: the running callback is stale.
    bool replaced = false;
};

struct Registry {
    std::array<Slot, static_cast<std::size_t>(FrameStep::Drawing) + 1> slots;
    // Set by the first reset: from then on registrations are not built in.
    bool sealed = false;
};

Registry& Steps() {
    static Registry registry;
    return registry;
}

Slot& SlotOf(FrameStep step) {
    return Steps().slots[static_cast<std::size_t>(step)];
}

const StaticReset kReset([] { FrameSteps::Reset(); });

}  // namespace

void FrameSteps::Register(FrameStep step, std::function<void()> run) {
    Slot& slot = SlotOf(step);
    if (!Steps().sealed) slot.builtIn = run;
    slot.run = std::move(run);
    if (slot.running) slot.replaced = true;
}

void FrameSteps::Run(FrameStep step) {
    Slot& slot = SlotOf(step);
    if (!slot.run || slot.running) return;
    // Moved out for the call, so that a registration made inside it cannot
    // destroy the callback that is running.
    std::function<void()> run = std::move(slot.run);
    slot.run = nullptr;
    slot.running = true;
    slot.replaced = false;
    run();
    slot.running = false;
    if (!slot.replaced) slot.run = std::move(run);
}

void FrameSteps::Reset() {
    Registry& registry = Steps();
    registry.sealed = true;
    for (Slot& slot : registry.slots) {
        slot.run = slot.builtIn;
        if (slot.running) slot.replaced = true;
    }
}

FrameStepRegistration::FrameStepRegistration(FrameStep step, std::function<void()> run) {
    FrameSteps::Register(step, std::move(run));
}

}  // namespace engine
