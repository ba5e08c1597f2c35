#pragma once
// Runs the frame loop in a window. While it lives it is the drawing step of
// the frame (FrameStep::Drawing): it builds the draw lists for the main
// camera and the canvases and hands them to the window's renderer. Each
// frame then shows once the window's events were handled.
//
// In real time, frames follow the display's refresh: the buffer swap waits
// for it where the driver can, and a pacer at the display's rate holds the
// loop where it cannot. Each frame is as long as the real time since the
// last one (the scaled step clamped as Runtime::Frame does). With a frame
// limit, frames run back to back, each one period of the target rate long,
// as headless runs do, so a run with a limit plays the same frames either way.

#include <optional>

#include "engine/app/frame_pacer.hpp"
#include "engine/render/scene_draw_list.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/window/png_file.hpp"

namespace engine {

class Window;

class WindowRunner {
public:
    explicit WindowRunner(Window& window);
    // Leaves the drawing step empty.
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Runs until the game quits or the window is closed; answers the frames run.
    int RunRealTime();
    // Runs `frames` frames back to back; stops early when the game quits.
    int RunFrames(long long frames);

    // From then on the last frame shown is kept as a picture.
    void KeepLastFrame() { keepLastFrame_ = true; }
    const RgbaPicture& lastFrame() const { return lastFrame_; }

    // Draw calls of the frame drawn last.
    int drawCalls() const;
    const SceneDrawList& sceneDrawList() const { return scene_; }
    const UIDrawList& uiDrawList() const { return ui_; }

private:
    void Draw();
    // Keeps the picture (when asked) and shows the frame.
    void Show(bool keep);

    Window& window_;
    std::optional<FramePacer> pacer_;
    SceneDrawList scene_;
    UIDrawList ui_;
    bool keepLastFrame_ = false;
    RgbaPicture lastFrame_;
};

}  // namespace engine
