/*
 * Picks a window or a headless run, from the options first and the display variables second, and
 * words the notices about that choice.
 */
#include "app/front_end.hpp"

#include <cstdlib>

namespace app {

namespace {
bool Names(const char* variable) {
    return variable != nullptr && variable[0] != '\0';
}
}  // namespace

// The checks run in order of priority, so --headless is the reason given even when --autoplay is
// set too or no display exists.
FrontEndChoice ChooseFrontEnd(const Options& options, const char* display,
                              const char* waylandDisplay) {
    if (options.headless)
        return {.frontEnd = FrontEnd::Headless,
                .notice = "gorlanveil: running headless (--headless)"};
    // The scripted player plays the headless frame loop.
    if (options.autoplay)
        return {.frontEnd = FrontEnd::Headless,
                .notice = "gorlanveil: running headless (--autoplay)"};
    // One variable is enough: with DISPLAY unset and WAYLAND_DISPLAY set to "wayland-0" the answer
    // is a window.
    if (!Names(display) && !Names(waylandDisplay))
        return {.frontEnd = FrontEnd::Headless,
                .notice = "gorlanveil: no display, running headless"};
    return {.frontEnd = FrontEnd::Window, .notice = {}};
}

FrontEndChoice ChooseFrontEnd(const Options& options) {
    return ChooseFrontEnd(options, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

std::string WindowFailedNotice(const std::string& reason) {
    return "gorlanveil: " + reason + ", running headless";
}

// Only --screenshot conflicts; a --window size is let through.
std::optional<std::string> HeadlessConflict(const Options& options) {
    if (options.screenshot) return "gorlanveil: --screenshot needs a window, and this run has none";
    return std::nullopt;
}

}  // namespace app
