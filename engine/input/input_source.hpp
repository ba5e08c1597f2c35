#pragma once
// Where input comes from: the scripted source of tests and the autoplay
// player, or the window's devices. A source is registered for exactly its
// lifetime (it adds itself when made and leaves when destroyed, whatever
// destroys it), and the input step asks every registered source, in the order
// they were made, for what happened since the last step.

#include <vector>

#include "engine/input/input_event.hpp"

namespace engine {

// The events of one input step. A source only appends to it.
class InputEventQueue {
public:
    void Push(const InputEvent& event) { events_.push_back(event); }

private:
    friend class InputSystem;
    std::vector<InputEvent> events_;
};

class InputSource {
public:
    InputSource();
    virtual ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Called once a frame at the input step: push everything that happened
    // since the last call, in the order it happened.
    virtual void Poll(InputEventQueue& queue) = 0;
};

}  // namespace engine
