#include "app/command_line.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/app/application.hpp"

namespace app {

namespace {

constexpr std::string_view kProgram = "gorlanveil";

enum class Option { Help, Headless, Frames, DataDir, ContentDir, Seed, Platform, Ads, AdsLatency };

struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array kOptions = {
    OptionSpec{"help", Option::Help, false},
    OptionSpec{"headless", Option::Headless, false},
    OptionSpec{"frames", Option::Frames, true},
    OptionSpec{"data-dir", Option::DataDir, true},
    OptionSpec{"content-dir", Option::ContentDir, true},
    OptionSpec{"seed", Option::Seed, true},
    OptionSpec{"platform", Option::Platform, true},
    OptionSpec{"ads", Option::Ads, true},
    OptionSpec{"ads-latency", Option::AdsLatency, true},
};

ParseResult Refuse(std::string message) {
    return ParseResult{.options = std::nullopt,
                       .error = std::string(kProgram) + ": " + std::move(message)};
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Stores one option's value; answers the problem with it, or nothing.
std::optional<std::string> Apply(Options& options, const OptionSpec& known,
                                 std::string_view value) {
    const std::string flag = "'--" + std::string(known.name) + "'";
    if (known.takesValue && value.empty()) return "option " + flag + " needs a value";
    const auto malformed = [&](std::string_view wanted) {
        return "option " + flag + " needs " + std::string(wanted) + ", got '" + std::string(value) +
               "'";
    };
    switch (known.option) {
        case Option::Help:
            options.help = true;
            break;
        case Option::Headless:
            options.headless = true;
            break;
        case Option::Frames: {
            const auto frames = ParseInteger<std::int64_t>(value);
            if (!frames || *frames <= 0) return malformed("a positive integer");
            options.frames = frames;
            break;
        }
        case Option::DataDir:
            options.dataDir = std::filesystem::path(value);
            break;
        case Option::ContentDir:
            options.contentDir = std::filesystem::path(value);
            break;
        case Option::Seed: {
            const auto seed = ParseInteger<std::uint64_t>(value);
            if (!seed) return malformed("an unsigned 64-bit integer");
            options.seed = seed;
            break;
        }
        case Option::Platform: {
            const auto platform = engine::ParsePlatform(value);
            if (!platform) return malformed("one of Android, IPhone, Editor, Desktop");
            options.platform = platform;
            break;
        }
        case Option::Ads: {
            const auto outcome = engine::ParseSimulatedAdOutcome(value);
            if (!outcome) return malformed("one of watched, skipped, no-fill, silent");
            options.adsOutcome = outcome;
            break;
        }
        case Option::AdsLatency: {
            const auto frames = ParseInteger<int>(value);
            if (!frames || *frames <= 0) return malformed("a positive integer");
            options.adsLatencyFrames = frames;
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string UsageText() {
    return "Usage: gorlanveil [OPTION]...\n"
           "\n"
           "  -h, --help             show this help and exit\n"
           "      --headless         run without a window (the default where no display "
           "exists)\n"
           "      --frames N         run N frames (a positive integer) as fast as they go,\n"
           "                           then stop; without it the game keeps to real time\n"
           "      --data-dir PATH    keep preferences and saved games in PATH\n"
           "                           (default: $XDG_DATA_HOME/gorlanveil)\n"
           "      --content-dir PATH read the game's content from PATH\n"
           "                           (default: the content folder beside the program)\n"
           "      --seed N           seed the random generator (an unsigned 64-bit integer)\n"
           "      --platform NAME    present the game as running on NAME: Android, IPhone,\n"
           "                           Editor or Desktop (any letter case)\n"
           "      --ads OUTCOME      make every advertisement end as OUTCOME: watched,\n"
           "                           skipped, no-fill or silent (never answered, so each\n"
           "                           request times out as failed); default: watched\n"
           "      --ads-latency N    frames the advertising service takes to answer\n"
           "                           (a positive integer, default 30)\n"
           "\n"
           "An option's value may also follow an equals sign: --frames=600.\n";
}

ParseResult Parse(std::span<const char* const> args) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i] != nullptr ? args[i] : "";
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return Refuse("unexpected argument '" + std::string(arg) + "'");
        if (arg == "-h") {
            options.help = true;
            break;
        }
        if (!arg.starts_with("--")) return Refuse("unknown option '" + std::string(arg) + "'");

        const std::string_view body = arg.substr(2);
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& candidate : kOptions)
            if (candidate.name == name) known = &candidate;
        if (known == nullptr) return Refuse("unknown option '--" + std::string(name) + "'");

        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!known->takesValue)
                return Refuse("option '--" + std::string(name) + "' takes no value");
            value = body.substr(equals + 1);
        } else if (known->takesValue) {
            if (i + 1 == args.size())
                return Refuse("option '--" + std::string(name) + "' needs a value");
            value = args[++i] != nullptr ? args[i] : "";
        }
        if (auto problem = Apply(options, *known, value)) return Refuse(std::move(*problem));
        if (options.help) break;
    }
    return ParseResult{.options = options, .error = {}};
}

std::optional<int> ReportEarlyExit(const ParseResult& result, std::FILE* out, std::FILE* err) {
    if (!result.options) {
        std::fprintf(err, "%s\n%s", result.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (result.options->help) {
        std::fputs(UsageText().c_str(), out);
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
