#pragma once
// Whether the program opens a window or runs headless, decided once at start
// from the command line and the environment, so that a machine without a
// display never needs one.

#include <optional>
#include <string>

#include "app/command_line.hpp"

namespace app {

enum class FrontEnd { Window, Headless };

struct FrontEndChoice {
    FrontEnd frontEnd = FrontEnd::Headless;
    // The line to print once when the run is headless; empty for a window.
    std::string notice;
};

// `display` and `waylandDisplay` are the DISPLAY and WAYLAND_DISPLAY
// variables (null when unset); an empty variable names no display.
FrontEndChoice ChooseFrontEnd(const Options& options, const char* display,
                              const char* waylandDisplay);
// The same, read from this process's environment.
FrontEndChoice ChooseFrontEnd(const Options& options);

// The notice for a run that wanted a window and could not open one.
std::string WindowFailedNotice(const std::string& reason);

// Why the options cannot run headless (a picture needs a window); nothing when they can.
std::optional<std::string> HeadlessConflict(const Options& options);

}  // namespace app
