/*
 * Pins how the window or headless choice is made from the command line flags and the two display
 * variables, and which notice goes with it. Rows of inputs and expected results run through
 * ChooseFrontEnd, then HeadlessConflict and WindowFailedNotice are checked on their own.
 */
#include "app/front_end.hpp"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

TEST(FrontEnd, AWindowOpensOnlyWhereADisplayIsNamedAndNotRefused) {
    struct Case {
        bool headless;
        const char* display;
        const char* wayland;
        FrontEnd frontEnd;
        std::string notice;
        // Defaults to false so that only the rows about the scripted player have to spell it out.
        bool autoplay = false;
    };
    const Case cases[] = {
        {false, ":0", nullptr, FrontEnd::Window, ""},
        {false, nullptr, "wayland-0", FrontEnd::Window, ""},
        {false, nullptr, nullptr, FrontEnd::Headless, "gorlanveil: no display, running headless"},
        {false, "", "", FrontEnd::Headless, "gorlanveil: no display, running headless"},
        {true, ":0", "wayland-0", FrontEnd::Headless, "gorlanveil: running headless (--headless)"},
        {true, nullptr, nullptr, FrontEnd::Headless, "gorlanveil: running headless (--headless)"},
        // The scripted player plays headless even where a display is named.
        {false, ":0", "wayland-0", FrontEnd::Headless, "gorlanveil: running headless (--autoplay)",
         true},
        {true, ":0", nullptr, FrontEnd::Headless, "gorlanveil: running headless (--headless)",
         true},
    };
    for (const Case& c : cases) {
        // Names the failing row in the test output. A null pointer must become "(unset)" first,
        // since appending null to a std::string is undefined.
        SCOPED_TRACE(std::string(c.headless ? "--headless " : "") +
                     (c.autoplay ? "--autoplay " : "") +
                     "DISPLAY=" + (c.display ? c.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)"));
        const FrontEndChoice choice =
            ChooseFrontEnd({.headless = c.headless, .autoplay = c.autoplay}, c.display, c.wayland);
        // With both flags given, the last row expects the --headless notice, so that flag takes
        // precedence over --autoplay in the wording.
        EXPECT_EQ(choice.frontEnd, c.frontEnd);
        EXPECT_EQ(choice.notice, c.notice);
    }
}

TEST(FrontEnd, HeadlessRunsRefuseOnlyWhatNeedsAWindow) {
    // A frame limit works without a window, so nullopt, meaning no conflict, is expected; adding a
    // screenshot turns it into a message.
    EXPECT_EQ(HeadlessConflict({.frames = 3}), std::nullopt);
    EXPECT_EQ(HeadlessConflict({.frames = 3, .screenshot = "shot.png"}),
              "gorlanveil: --screenshot needs a window, and this run has none");
    EXPECT_EQ(WindowFailedNotice("no OpenGL 3.3 core context: none"),
              "gorlanveil: no OpenGL 3.3 core context: none, running headless");
}

}  // namespace
}  // namespace app
