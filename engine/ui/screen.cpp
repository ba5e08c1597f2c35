/*
 * Changes the screen size and refits the root canvases to it, and gives kReset a function that
 * restores the default size and an unknown density.
 */
#include "engine/ui/screen.hpp"

#include <string>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {
const StaticReset kReset([] {
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Screen::SetDpi(0.0f);
});
}  // namespace

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size must be positive, not " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    if (width == width_ && height == height_) return;
    // Stored before the canvases are fitted, so that width() and height() already give the new
    // size.
    width_ = width;
    height_ = height;
    Canvas::FitAllToScreen();
}

}  // namespace engine
