/*
 * Owns the SDL window and its OpenGL context and passes events on to the game. Open builds the
 * handles first, then the Window, whose constructor needs the context to be current for its
 * renderer. Each PollEvents call hands the waiting events to the input translator and reacts
 * itself to closing, Alt+F4 and changes of size or display. UpdateScreen measures the drawable,
 * and the sizes it stores are also what PollEvents scales positions by. The Post methods put
 * made-up events on SDL's queue, so they take the same path as real ones.
 */
#include "engine/window/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <exception>
#include <utility>

#include "engine/app/application.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/screen.hpp"
#include "engine/window/driver_allocations.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/window_input.hpp"

namespace engine {

// Made only after the video subsystem has started, so its destructor balances exactly one
// successful SDL_InitSubSystem. Copying is deleted because a second owner would release the same
// window and context twice.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        // The context goes before the window it was created for; either may still be null when
        // opening stopped halfway.
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // What SDL keeps beside its subsystems goes with the last of them.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
};

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (settings.width <= 0 || settings.height <= 0) {
        error = "a window needs a positive size";
        return nullptr;
    }
    const DriverAllocations lookAway;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // From here on, each early return releases what was opened so far by destroying the handles.
    auto handles = std::make_unique<Handles>();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    handles->window = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (handles->window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    handles->context = SDL_GL_CreateContext(handles->window);
    if (handles->context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The handles move into the window before its renderer is built, so an exception thrown there
    // unwinds the members in reverse order and the context outlives the renderer.
    try {
        return std::make_unique<Window>(Key{}, std::move(handles));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// SDL_GL_CreateContext has left the new context current, which the renderer relies on.
// UpdateScreen runs here so that the drawable size is known before the first PollEvents or Draw.
Window::Window(Key, std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {
    renderer_ = std::make_unique<GlRenderer>();
    input_ = std::make_unique<WindowInput>();
    UpdateScreen();
}

Window::~Window() {
    input_.reset();
    // The renderer's objects belong to the context, which goes with the handles.
    renderer_.reset();
}

// A false answer to SetVsync(true) is what makes WindowRunner pace real-time frames itself.
bool Window::SetVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
        return true;
    }
    // Adaptive sync where the driver has it, plain sync otherwise.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // An interval of -1 is adaptive sync; 1 is tried only when the driver refuses it, and vsync_
    // is false when both fail.
    return vsync_;
}

// SDL reports a rate of 0 when it is unspecified, so that case falls back to 60 as a failed lookup
// does. The result is always positive, and callers divide by it.
int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(handles_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool Window::PollEvents() {
    // The mouse mode is switched before events are read, and only when the wanted state differs
    // from the last one applied.
    const bool lock = Cursor::lockState() == CursorLockMode::Locked;
    if (lock != pointerLocked_) {
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        pointerLocked_ = lock;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(handles_->window, &width, &height);
    // Taken once for the whole batch of events. A window 1280 points wide with a drawable of 2560
    // pixels gives x = 2, so a click at x 100 lands at pixel 200. A side of zero keeps the factor
    // 1 instead of dividing by it.
    const WindowInput::Scale scale{
        .x = width > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width) : 1.0f,
        .y = height > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(height) : 1.0f,
        .drawableHeight = static_cast<float>(drawableHeight_)};
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Input sees each event first, so the F4 press that closes the window is also translated
        // as a key.
        input_->Handle(event, scale);
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // The posted close button sends just this window event, without the SDL_QUIT that
                // SDL adds when a user closes the last window.
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
                // SDL sends SIZE_CHANGED for resizes by the user and for those by
                // SDL_SetWindowSize, so RequestSize ends up here too.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    UpdateScreen();
                break;
            case SDL_KEYDOWN:
                // Window managers that leave Alt+F4 to the program still close it.
                if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT) != 0)
                    Application::Quit();
                break;
            default:
                break;
        }
    }
    // The queue is drained before this answer, so a quit among the events does not hold back those
    // behind it.
    return !Application::quitRequested();
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(handles_->window);
}

void Window::RequestSize(int width, int height) {
    SDL_SetWindowSize(handles_->window, width, height);
}

// The event starts zeroed, which leaves the key's repeat count at 0; WindowInput drops key events
// with any other count.
void Window::Post(Simulated simulated) {
    SDL_Event event{};
    switch (simulated) {
        case Simulated::CloseButton:
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            event.window.windowID = SDL_GetWindowID(handles_->window);
            break;
        case Simulated::AltF4:
            event.type = SDL_KEYDOWN;
            event.key.windowID = SDL_GetWindowID(handles_->window);
            event.key.state = SDL_PRESSED;
            event.key.keysym.scancode = SDL_SCANCODE_F4;
            event.key.keysym.sym = SDLK_F4;
            // PollEvents tests this event's own modifier bits, so no separate Alt press has to be
            // posted.
            event.key.keysym.mod = KMOD_LALT;
            break;
        case Simulated::SpaceDown:
        case Simulated::SpaceUp:
            event.type = simulated == Simulated::SpaceDown ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = SDL_GetWindowID(handles_->window);
            event.key.state = simulated == Simulated::SpaceDown ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = SDL_SCANCODE_SPACE;
            event.key.keysym.sym = SDLK_SPACE;
            break;
    }
    SDL_PushEvent(&event);
}

// Maps the key back through the tables WindowInput reads with, so the posted event translates to
// the same KeyCode.
void Window::PostKey(KeyCode key, bool down) {
    const int sym = WindowSystemKey(key);
    if (sym == SDLK_UNKNOWN) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(handles_->window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&event);
}

// The point stays in window points with y downwards; WindowInput scales and flips it when the
// event is handled.
void Window::PostMouseButton(int x, int y, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(handles_->window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void Window::UpdateScreen() {
    SDL_GL_GetDrawableSize(handles_->window, &drawableWidth_, &drawableHeight_);
    Screen::SetResolution(drawableWidth_, drawableHeight_);
    // A density of 0 stands for unknown: it is passed on when the display cannot be found or its
    // density cannot be read.
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(handles_->window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    Screen::SetDpi(dpi);
}

}  // namespace engine
