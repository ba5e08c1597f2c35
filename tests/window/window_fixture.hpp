#pragma once
// A real window for tests that read back the pixels they drew. One window is
// opened for the whole test program (opening one costs far more than a
// test); every test gets a fresh engine, the window's size back on Screen,
// and a runner that is the frame's drawing step.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/color32.hpp"
#include "engine/window/png_file.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_runner.hpp"
#include "support/engine_test.hpp"

namespace window_testing {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

inline engine::Window& SharedWindow() {
    static std::unique_ptr<engine::Window> window = [] {
        std::string error;
        auto opened = engine::Window::Open(
            {.title = "Gorlanveil tests", .width = kWidth, .height = kHeight}, error);
        if (!opened) {
            std::fprintf(stderr, "cannot open the test window: %s\n", error.c_str());
            std::abort();
        }
        return opened;
    }();
    return *window;
}

// Channels within a tolerance: software rendering rounds, blending rounds again.
inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected,
                                       int tolerance = 6) {
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), wanted (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

inline engine::Color32 Bytes(engine::Color color) {
    return engine::Color32(color);
}

class WindowTest : public testing_support::EngineTest {
protected:
    WindowTest() : window(SharedWindow()) {
        if (window.drawableWidth() != kWidth || window.drawableHeight() != kHeight) {
            window.RequestSize(kWidth, kHeight);
            for (int i = 0; i < 100 && window.drawableWidth() != kWidth; ++i) window.PollEvents();
        }
        window.UpdateScreen();
        runner.emplace(window);
        runner->KeepLastFrame();
    }

    // Runs frames and keeps the last one shown.
    const engine::RgbaPicture& Show(int frames = 1) {
        runner->RunFrames(frames);
        return runner->lastFrame();
    }

    // The pixel at x, y from the lower left of the frame shown last.
    engine::Color32 Pixel(int x, int y) const {
        const engine::RgbaPicture& frame = runner->lastFrame();
        EXPECT_TRUE(x >= 0 && y >= 0 && x < frame.width && y < frame.height) << x << ", " << y;
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
             static_cast<std::size_t>(x)) *
            4;
        if (at + 3 >= frame.pixels.size()) return {};
        return {frame.pixels[at], frame.pixels[at + 1], frame.pixels[at + 2], frame.pixels[at + 3]};
    }

    engine::Window& window;
    std::optional<engine::WindowRunner> runner;
};

}  // namespace window_testing
