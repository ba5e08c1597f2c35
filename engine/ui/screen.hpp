#pragma once
// The size of the screen the UI covers, in pixels. The window front end sets
// it from its window; headless it stays at the default unless a test sets it.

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

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
