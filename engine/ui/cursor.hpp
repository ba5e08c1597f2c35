#pragma once
// The pointer's lock state and visibility. The engine only keeps them; the
// window front end applies them to the system pointer. While the pointer is
// locked the input step keeps the mouse out of the UI (engine/input).

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
