#pragma once
// The program's command line, GNU style. Parse only reads the arguments; the
// caller prints and exits as the result says:
//
//     const app::ParseResult parsed = app::Parse({argv + 1, argv + argc});
//     if (const auto status = app::ReportEarlyExit(parsed)) return *status;

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ads/simulated_ads_backend.hpp"
#include "engine/app/application.hpp"
#include "engine/cloud/simulated_cloud_settings.hpp"

namespace app {

struct WindowSize {
    int width = 1280;
    int height = 720;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct Options {
    bool help = false;
    bool headless = false;
    // Headless, with the scripted player.
    bool autoplay = false;
    std::optional<std::int64_t> frames{};
    std::optional<std::filesystem::path> dataDir{};
    std::optional<std::filesystem::path> contentDir{};
    std::optional<std::uint64_t> seed{};
    // The window's size when one opens.
    std::optional<WindowSize> window{};
    std::optional<std::filesystem::path> screenshot{};
    // A scene to start in instead of the first of the build list.
    std::optional<std::string> scene{};
    // The locale selected at start, checked against the string tables once they are loaded.
    std::optional<std::string> lang{};
    // What the process presents itself as.
    std::optional<engine::RuntimePlatform> platform{};
    // How the simulated advertising service answers; unset, its defaults hold.
    std::optional<engine::SimulatedAdOutcome> adsOutcome{};
    std::optional<int> adsLatencyFrames{};
    // How the simulated saved-game service behaves (the --cloud options).
    engine::SimulatedCloudSettings cloud{};

    friend bool operator==(const Options&, const Options&) = default;
};

struct ParseResult {
    // Absent when the command line was refused.
    std::optional<Options> options{};
    // One line naming the problem when refused ("gorlanveil: unknown option '--x'").
    std::string error;
};

std::string UsageText();

// `args` are the arguments after the program name. Options may repeat (the
// last one counts); "--" ends the options; the program takes no operands.
// --help stops the parse at once, so a mistake after it is not reported.
ParseResult Parse(std::span<const char* const> args);

// When the program should stop instead of running: prints the usage to `out`
// after --help and answers 0, or prints the error line and then the usage to
// `err` and answers 2. Answers nothing when the program should run.
std::optional<int> ReportEarlyExit(const ParseResult& result, std::FILE* out = stdout,
                                   std::FILE* err = stderr);

// Selects the --lang locale once the string tables are loaded. An unknown
// code prints an error line listing the known ones to `err` and answers 2;
// otherwise answers nothing (without --lang, nothing changes).
std::optional<int> SelectLanguage(const Options& options, std::FILE* err = stderr);

}  // namespace app
