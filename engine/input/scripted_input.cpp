/*
 * Turns scripted player actions into input events that come out step by step. Each action method
 * only appends entries to entries_, stamped with step_ plus an offset; nothing reaches the queue
 * until Poll runs. Poll pushes the entries that are due, drops them and advances step_, so frame
 * counts are really counts of Poll calls. Holds given in seconds follow unscaled time instead,
 * starting from the Poll that presses the key.
 */
#include "engine/input/scripted_input.hpp"

#include <fmt/format.h>

#include <optional>

#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// Unscaled time is a float sum of frame steps; a hold of exactly N steps must not miss by a hair.
constexpr float kTimeSlack = 1e-4f;

// Relies on KeyCode numbering letters and digits consecutively: 'c' and 'C' both give A + 2. Case
// is lost, and no shift key is reported.
std::optional<KeyCode> KeyOfCharacter(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    if (c == ' ') return KeyCode::Space;
    if (c == '\t') return KeyCode::Tab;
    if (c == '\n') return KeyCode::Return;
    return std::nullopt;
}

// The length of the UTF-8 character starting text, 0 when it is not one.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80u) {
        length = 1;
    } else if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
    }
    // Length is still 0 for a stray continuation byte. A character cut off by the end also fails:
    // lead 0xE2 with two bytes left needs 3.
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) return 0;
    return length;
}

}  // namespace

void ScriptedInput::At(int64_t stepsAhead, const InputEvent& event) {
    entries_.push_back({.event = event, .step = step_ + stepsAhead});
}

void ScriptedInput::Press(KeyCode key) {
    At(0, InputEvent::Key(key, true));
}

void ScriptedInput::Release(KeyCode key) {
    At(0, InputEvent::Key(key, false));
}

void ScriptedInput::Hold(KeyCode key, int frames) {
    if (frames < 0) {
        Log::Error(fmt::format("A key cannot be held for {} frames", frames));
        return;
    }
    At(0, InputEvent::Key(key, true));
    // With step_ at 5 and 2 frames, the key goes down in step 5 and up in step 7.
    At(frames, InputEvent::Key(key, false));
}

void ScriptedInput::HoldSeconds(KeyCode key, float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0.0f)) {
        Log::Error(fmt::format("A key cannot be held for {} seconds", seconds));
        return;
    }
    At(0, InputEvent::Key(key, true));
    // Shares the press's step, so the Poll that sends the press also starts this entry's clock.
    entries_.push_back(
        {.event = InputEvent::Key(key, false), .step = step_, .seconds = seconds, .timed = true});
}

void ScriptedInput::MovePointer(Vector2 position) {
    At(0, InputEvent::PointerMove(position));
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int frames, KeyCode button) {
    if (frames < 0) {
        Log::Error(fmt::format("A drag cannot last {} frames", frames));
        return;
    }
    At(0, InputEvent::PointerMove(from));
    At(0, InputEvent::Key(button, true));
    // Over 4 frames from x = 0 to x = 100 the pointer visits 25, 50, 75 and 100. With 0 frames the
    // loop never runs, so nothing divides by zero.
    for (int i = 1; i <= frames; ++i)
        At(i, InputEvent::PointerMove(Vector2::LerpUnclamped(
                  from, to, static_cast<float>(i) / static_cast<float>(frames))));
    if (frames == 0) At(0, InputEvent::PointerMove(to));
    // Added after the last move, so the pointer is already at the end point when the button comes
    // up.
    At(frames, InputEvent::Key(button, false));
}

void ScriptedInput::Scroll(float notches) {
    At(0, InputEvent::Scroll({0.0f, notches}));
}

void ScriptedInput::Type(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            Log::Error(
                fmt::format("Typed text has a byte 0x{:02X} that starts no UTF-8 character; "
                            "it is left out",
                            static_cast<unsigned char>(text[0])));
            // Dropping a single byte lets reading resume at the next valid character.
            text.remove_prefix(1);
            continue;
        }
        InputEvent typed{.type = InputEventType::Text, .textLength = static_cast<uint8_t>(length)};
        for (std::size_t i = 0; i < length; ++i) typed.text[i] = text[i];
        At(0, typed);
        if (length == 1) {
            if (const auto key = KeyOfCharacter(text[0])) {
                At(0, InputEvent::Key(*key, true));
                At(0, InputEvent::Key(*key, false));
            }
        }
        text.remove_prefix(length);
    }
}

void ScriptedInput::TouchDown(int fingerId, Vector2 position) {
    At(0, InputEvent::Touch(InputEventType::TouchDown, fingerId, position));
}

void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    At(0, InputEvent::Touch(InputEventType::TouchMove, fingerId, position));
}

void ScriptedInput::TouchUp(int fingerId) {
    At(0, InputEvent::Touch(InputEventType::TouchUp, fingerId, {}));
}

void ScriptedInput::Poll(InputEventQueue& queue) {
    const float now = Time::unscaledTime();
    bool played = false;
    for (Entry& entry : entries_) {
        // Entries are in call order, not step order, so a later one may be due already and the
        // scan must go on.
        if (entry.step > step_) continue;
        if (entry.timed) {
            // The first visit fixes the deadline: 0.5 seconds seen at 10.0 is due at 10.5. A hold
            // of 0 seconds falls through and releases in this same step.
            if (!entry.counting) {
                entry.counting = true;
                entry.dueTime = now + entry.seconds;
                if (entry.seconds > 0.0f) continue;
            }
            if (now + kTimeSlack < entry.dueTime) continue;
        }
        queue.Push(entry.event);
        // Marks the entry as played, since real steps start at 0. Erasing waits until the loop
        // ends, because it would invalidate the iteration.
        entry.step = -1;
        played = true;
    }
    if (played) std::erase_if(entries_, [](const Entry& entry) { return entry.step < 0; });
    ++step_;
}

}  // namespace engine
