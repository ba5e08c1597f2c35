// gorlanveil: parses the command line, sets the engine up as it says, runs the
// start-up hooks, loads the first scene of the build list and runs the frame loop.

#include <cstdio>
#include <memory>
#include <span>

#include "app/command_line.hpp"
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

namespace {

// Reports each scene the game enters, so a headless run shows where it is.
// A run with a frame limit goes as fast as it can; an open-ended one keeps
// to real time instead of spinning a core.
void RunHeadless(const app::Options& options) {
    engine::HeadlessRunner runner =
        options.frames ? engine::HeadlessRunner() : engine::HeadlessRunner(engine::FramePacer());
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
    }
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::Parse(std::span<const char* const>(argv + 1, argv + argc));
    if (const auto status = app::ReportEarlyExit(parsed)) return *status;
    const app::Options& options = *parsed.options;

    if (options.contentDir) engine::SetContentFolder(*options.contentDir);
    // The string tables are content the start-up hooks already look texts up in.
    engine::Localization::Load();
    if (const auto status = app::SelectLanguage(options)) return *status;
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
    RunHeadless(options);
    if (!engine::Application::quitRequested()) engine::Application::Quit();
    // Closes the account file, as Close does the store.
    engine::CloudSaves::Reset();
    engine::Prefs::Close();
    return 0;
}
