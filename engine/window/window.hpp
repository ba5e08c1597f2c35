#pragma once
// The desktop window: one resizable window with an OpenGL 3.3 core context,
// and the events of it that the game hears of. Closing the window or
// pressing Alt+F4 quits through Application::Quit, as any quit does; a
// change of size or of display sets Screen's size and density, which fits
// the root canvases to it.
//
// Only this file pair and the other files of this folder include the window
// system's and the graphics library's headers.

#include <memory>
#include <string>

#include "engine/input/key_code.hpp"

namespace engine {

class GlRenderer;
class WindowInput;

struct WindowSettings {
    std::string title = "Gorlanveil";
    int width = 1280;
    int height = 720;
};

class Window {
public:
    // Nothing, with the reason in `error`, when there is no display to open
    // it on or the display offers no OpenGL 3.3 core context. Screen then
    // reports the window's drawable size and the display's density.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);

    struct Handles;
    // Only Open makes windows; the key keeps the constructor to it.
    class Key {
        friend class Window;
        Key() = default;
    };
    Window(Key, std::unique_ptr<Handles> handles);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every waiting event; answers false once a quit was asked for.
    bool PollEvents();
    void SwapBuffers();

    // Pixels that are drawn to (more than the window's size on a dense display).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Frames a second of the display the window is on; 60 when it does not say.
    int refreshRate() const;
    // Whether swapping the buffers waits for the display's refresh; answers
    // whether it now does as asked (a driver may not offer it).
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }

    // Asks the window system for another size; the resize arrives as an event.
    void RequestSize(int width, int height);
    // Hands the window's size and density to Screen again (after a test reset).
    void UpdateScreen();

    // Queues an event as the window system would send it; the next
    // PollEvents handles it. Tests drive the window this way.
    enum class Simulated { CloseButton, AltF4, SpaceDown, SpaceUp };
    void Post(Simulated event);
    // A key going down or up; keys the window system has no name for post nothing.
    void PostKey(KeyCode key, bool down);
    // The left mouse button at a window point (from the upper left, in window points).
    void PostMouseButton(int x, int y, bool down);

    GlRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<Handles> handles_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<WindowInput> input_;
    bool pointerLocked_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool vsync_ = false;
};

}  // namespace engine
