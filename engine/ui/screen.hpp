#pragma once
// The size of the screen the UI covers, in pixels, and its density. The
// window front end sets them from its window; headless they stay at the
// defaults unless a test sets them.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int width() { return width_; }
    static int height() { return height_; }
    // Every root canvas is fitted to the new size at once. A size that is not
    // positive is refused with an error.
    static void SetResolution(int width, int height);

    // Dots per inch of the display the window is on; 0 where it is not known.
    static float dpi() { return dpi_; }
    // A density that is negative or not a number is taken as not known.
    static void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 0.0f; }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = 0.0f;
};

}  // namespace engine
