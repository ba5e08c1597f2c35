// gorlanveil: parses the command line, sets the engine up as it says, runs the
// start-up hooks, loads the first scene of the build list and runs the frame
// loop, in a window where there is a display and headless otherwise.

#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "app/autoplay.hpp"
#include "app/command_line.hpp"
#include "app/front_end.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/ads/simulated_ads_backend.hpp"
#include "engine/app/application.hpp"
#include "engine/app/headless_runner.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/cloud/cloud_saves.hpp"
#include "engine/cloud/simulated_cloud_backend.hpp"
#include "engine/localization/localization.hpp"
#include "engine/math/random.hpp"
#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_runner.hpp"

namespace {

// Reports each scene the game enters, so a headless run shows where it is,
// and lets the scripted player move (or say where the game waits for one).
// A run with a frame limit goes as fast as it can; an open-ended one keeps
// to real time instead of spinning a core.
void RunHeadless(const app::Options& options) {
    engine::HeadlessRunner runner =
        options.frames ? engine::HeadlessRunner() : engine::HeadlessRunner(engine::FramePacer());
    app::Autoplay player(options.autoplay);
    std::string sceneName;
    const long long frames = options.frames.value_or(-1);
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (runner.Run(1) == 0) break;
        const std::string& now = engine::SceneManager::GetActiveScene().name();
        if (now != sceneName) {
            sceneName = now;
            std::printf("scene: %s\n", sceneName.c_str());
            // A real-time run may go on for long: show each line as it happens.
            std::fflush(stdout);
        }
        player.Tick();
    }
}

// Answers the program's exit status.
int RunInWindow(const app::Options& options, engine::Window& window) {
    engine::WindowRunner runner(window);
    if (options.screenshot) runner.KeepLastFrame();
    if (options.frames) {
        runner.RunFrames(*options.frames);
    } else {
        runner.RunRealTime();
    }
    if (!options.screenshot) return 0;
    std::string error;
    if (runner.lastFrame().pixels.empty()) {
        std::fprintf(stderr, "gorlanveil: no frame was shown, so no screenshot was written\n");
        return 1;
    }
    if (!engine::WritePng(*options.screenshot, runner.lastFrame(), error)) {
        std::fprintf(stderr, "gorlanveil: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::Parse(std::span<const char* const>(argv + 1, argv + argc));
    if (const auto status = app::ReportEarlyExit(parsed)) return *status;
    const app::Options& options = *parsed.options;

    // Decided before anything else, so a headless run never reaches for a display.
    app::FrontEndChoice frontEnd = app::ChooseFrontEnd(options);
    std::unique_ptr<engine::Window> window;
    if (frontEnd.frontEnd == app::FrontEnd::Window) {
        const app::WindowSize size = options.window.value_or(app::WindowSize{});
        std::string error;
        window = engine::Window::Open(
            {.title = "Gorlanveil", .width = size.width, .height = size.height}, error);
        if (!window)
            frontEnd = {.frontEnd = app::FrontEnd::Headless,
                        .notice = app::WindowFailedNotice(error)};
    }
    if (!window) {
        std::fprintf(stderr, "%s\n", frontEnd.notice.c_str());
        if (const auto conflict = app::HeadlessConflict(options)) {
            std::fprintf(stderr, "%s\n", conflict->c_str());
            return 1;
        }
    }

    if (options.contentDir) engine::SetContentFolder(*options.contentDir);
    // The string tables are content the start-up hooks already look texts up in.
    engine::Localization::Load();
    if (const auto status = app::SelectLanguage(options)) return *status;
    if (options.scene && !engine::SceneManager::IsRegistered(*options.scene)) {
        std::fprintf(stderr, "gorlanveil: unknown scene '%s'\n", options.scene->c_str());
        return 2;
    }
    if (options.platform) engine::Application::SetPlatform(*options.platform);
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.dataDir) engine::SetDataFolder(*options.dataDir);
    if (options.adsOutcome || options.adsLatencyFrames) {
        engine::SimulatedAdsConfig ads;
        if (options.adsOutcome) ads.outcome = *options.adsOutcome;
        if (options.adsLatencyFrames) ads.latencyFrames = *options.adsLatencyFrames;
        engine::Advertising::SetBackend(std::make_unique<engine::SimulatedAdsBackend>(ads));
    }
    // A store that cannot be opened is logged inside; the game then runs on memory.
    engine::Prefs::Open(engine::DataFolder() / engine::Prefs::kFileName);
    // The saved-game service of this build keeps its account beside the store.
    engine::CloudSaves::Use(engine::SimulatedCloudBackend::Open(
        engine::DataFolder() / engine::SimulatedCloudBackend::kFileName, options.cloud));

    engine::Runtime::Boot();
    if (options.scene) engine::SceneManager::LoadScene(*options.scene);
    int status = 0;
    if (window) {
        status = RunInWindow(options, *window);
    } else {
        RunHeadless(options);
    }
    if (!engine::Application::quitRequested()) engine::Application::Quit();
    engine::Runtime::Shutdown();
    // Closes the account file, as Close does the store.
    engine::CloudSaves::Reset();
    engine::Prefs::Close();
    return status;
}
