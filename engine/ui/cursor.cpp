/*
 * Holds one cursor state shared by all callers, which the setters only record. It is made on first
 * use, and the reset hook returns it to unlocked and visible.
 */
#include "engine/ui/cursor.hpp"

#include "engine/app/startup_hooks.hpp"

namespace engine {

namespace {

struct CursorState {
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
};

CursorState& State() {
    static CursorState state;
    return state;
}

const StaticReset kReset([] { State() = CursorState{}; });

}  // namespace

CursorLockMode Cursor::lockState() {
    return State().lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
    State().lockState = mode;
}
bool Cursor::visible() {
    return State().visible;
}
void Cursor::SetVisible(bool visible) {
    State().visible = visible;
}

}  // namespace engine
