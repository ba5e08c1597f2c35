#pragma once
// Input played from a script, for tests and the autoplay player: what a
// player would do with the keyboard, the mouse and the touchscreen, fed to
// the input step like a real device's. Each call happens at the next input
// step; one that lasts (a hold, a drag) plays out over the steps after it.
// Calls made before the same step happen in it in the order they were made.
// Being a source, it takes part in the input from when it is made until it
// is destroyed.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/input_source.hpp"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    ScriptedInput() = default;

    // Keys and mouse buttons (KeyCode::Mouse0 ...).
    // Down at the next step, and down until Release.
    void Press(KeyCode key);
    void Release(KeyCode key);
    // Down at the next step, up `frames` steps later; 0 presses and releases
    // it within the one step.
    void Hold(KeyCode key, int frames);
    // Down at the next step, up at the first step by which `seconds` of
    // unscaled time have passed since.
    void HoldSeconds(KeyCode key, float seconds);

    // The mouse pointer, in screen pixels from the lower left.
    void MovePointer(Vector2 position);
    // `button` goes down at `from` at the next step; the pointer moves in
    // equal steps to reach `to` `frames` steps later, and the button comes up there.
    void Drag(Vector2 from, Vector2 to, int frames, KeyCode button = KeyCode::Mouse0);
    // Wheel notches, positive away from the user.
    void Scroll(float notches);

    // Every character arrives as typed text at the next step; one that has a
    // key (a letter, a digit, space, tab, newline) also presses and releases
    // that key within the step.
    void Type(std::string_view text);

    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);

    // Nothing is left to play.
    bool idle() const { return entries_.empty(); }

    void Poll(InputEventQueue& queue) override;

private:
    struct Entry {
        InputEvent event;
        // The step it happens at; for a timed entry, the step its time counts from.
        int64_t step = 0;
        float seconds = 0.0f;
        bool timed = false;
        bool counting = false;
        float dueTime = 0.0f;
    };

    void At(int64_t stepsAhead, const InputEvent& event);

    std::vector<Entry> entries_;
    // Steps polled so far; the next step is this one.
    int64_t step_ = 0;
};

}  // namespace engine
