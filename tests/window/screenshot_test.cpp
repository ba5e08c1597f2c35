// The program's --screenshot: run it as a player would and read the picture.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/render_settings.hpp"
#include "window_fixture.hpp"

namespace window_testing {
namespace {

namespace fs = std::filesystem;

// Starts the program as a separate process, so the checks rest on its exit status, its printed
// text and the file it leaves.
class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        folder = fs::temp_directory_path() /
                 ("gorlanveil-screenshot-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run with the same folder name, so an old picture cannot
        // pass for a new one.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ScreenshotTest() override { fs::remove_all(folder); }

    // Runs the program with the options and answers its exit status; what it printed goes to
    // `output`.
    int Run(const std::string& options) {
        const fs::path log = folder / "output.txt";
        // The options go in unquoted so that the shell splits them into arguments; callers put
        // quotes round their own paths. Standard error follows standard output into the log.
        const std::string command = std::string("'") + GORLANVEIL_APP_PATH + "' --data-dir '" +
                                    (folder / "data").string() + "' " + options + " > '" +
                                    log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // A test may call Run more than once, so text from the previous call must go first.
        output.clear();
        if (std::FILE* file = std::fopen(log.c_str(), "r")) {
            char buffer[512];
            std::size_t read = 0;
            while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                output.append(buffer, read);
            std::fclose(file);
        }
        // Only a normal exit has a status to unpack; a program ended by a signal gives -1, which
        // matches no expected value.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path folder;
    std::string output;
};

TEST_F(ScreenshotTest, TheLastFrameIsWrittenAsAPictureOfTheWindow) {
    const fs::path picture = folder / "shot.png";
    ASSERT_EQ(Run("--window 200x150 --frames 3 --screenshot '" + picture.string() + "'"), 0)
        << output;
    engine::RgbaPicture read;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(picture, read, error)) << error;
    EXPECT_EQ(read.width, 200);
    EXPECT_EQ(read.height, 150);
    // The first scene is the splash: its full-screen backdrop fills the corners.
    const engine::Color32 corner(read.pixels[0], read.pixels[1], read.pixels[2], read.pixels[3]);
    EXPECT_TRUE(Near(corner, Bytes(engine::Color(0.05f, 0.18f, 0.3f, 1.0f))));
}

TEST_F(ScreenshotTest, APictureThatCannotBeWrittenOrTakenFailsTheRun) {
    // Each case expects exit status 1 and the given text at the very start of the output.
    struct Case {
        std::string options;
        std::string message;
    };
    const Case cases[] = {
        {"--frames 2 --screenshot '" + (folder / "missing" / "shot.png").string() + "'",
         "gorlanveil: cannot write " + (folder / "missing" / "shot.png").string()},
        {"--headless --frames 2 --screenshot '" + (folder / "shot.png").string() + "'",
         "gorlanveil: running headless (--headless)\n"
         "gorlanveil: --screenshot needs a window, and this run has none\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(Run(c.options), 1);
        // Compares only as many characters as the message has, so further output after it is
        // allowed.
        EXPECT_EQ(output.substr(0, c.message.size()), c.message) << output;
    }
    // The headless run named this file, and a refused screenshot must not leave one behind.
    EXPECT_FALSE(fs::exists(folder / "shot.png"));
}

}  // namespace
}  // namespace window_testing
