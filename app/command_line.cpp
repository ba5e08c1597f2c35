/*
 * Turns the argument list into an Options value by way of one table, kOptions. Parse splits each
 * argument into a name and a value, looks the name up in the table and hands the entry to Apply,
 * which converts the value and stores it or answers with the text of the problem. The first
 * problem ends the parse, and Refuse makes it the error line. ReportEarlyExit has to look at the
 * result before its options are used, since a refusal carries none; SelectLanguage waits until the
 * string tables are loaded.
 */
#include "app/command_line.hpp"

#include <array>
#include <charconv>
#include <set>
#include <string_view>
#include <utility>

#include "engine/app/application.hpp"
#include "engine/localization/localization.hpp"

namespace app {

namespace {

constexpr std::string_view kProgram = "gorlanveil";

// Apply's switch has a case for each of these and no default, so a new entry needs a case there
// and a row in kOptions.
enum class Option {
    Help,
    Headless,
    Autoplay,
    Frames,
    DataDir,
    ContentDir,
    Seed,
    Lang,
    Platform,
    Cloud,
    CloudSignIn,
    CloudFail,
    CloudFailOnce,
    CloudLatency,
    CloudOffline,
    CloudConflict,
    Ads,
    AdsLatency,
    Window,
    Screenshot,
    Scene,
};

// An optional value can only follow an equals sign, as GNU programs have it.
enum class Argument { None, Required, Optional };

// The name is stored without its dashes, as Parse compares it after cutting them off; messages put
// them back.
struct OptionSpec {
    std::string_view name;
    Option option;
    Argument argument;
};

// Matching is by the whole name, so the order of the rows does not matter but each name must be
// unique. The short form -h is not in the table; Parse handles it by itself.
constexpr std::array kOptions = {
    OptionSpec{"help", Option::Help, Argument::None},
    OptionSpec{"headless", Option::Headless, Argument::None},
    OptionSpec{"autoplay", Option::Autoplay, Argument::None},
    OptionSpec{"frames", Option::Frames, Argument::Required},
    OptionSpec{"data-dir", Option::DataDir, Argument::Required},
    OptionSpec{"content-dir", Option::ContentDir, Argument::Required},
    OptionSpec{"seed", Option::Seed, Argument::Required},
    OptionSpec{"lang", Option::Lang, Argument::Required},
    OptionSpec{"platform", Option::Platform, Argument::Required},
    OptionSpec{"cloud", Option::Cloud, Argument::Required},
    OptionSpec{"cloud-sign-in", Option::CloudSignIn, Argument::Required},
    OptionSpec{"cloud-fail", Option::CloudFail, Argument::Required},
    OptionSpec{"cloud-fail-once", Option::CloudFailOnce, Argument::Required},
    OptionSpec{"cloud-latency", Option::CloudLatency, Argument::Required},
    OptionSpec{"cloud-offline", Option::CloudOffline, Argument::None},
    OptionSpec{"cloud-conflict", Option::CloudConflict, Argument::Optional},
    OptionSpec{"ads", Option::Ads, Argument::Required},
    OptionSpec{"ads-latency", Option::AdsLatency, Argument::Required},
    OptionSpec{"window", Option::Window, Argument::Required},
    OptionSpec{"screenshot", Option::Screenshot, Argument::Required},
    OptionSpec{"scene", Option::Scene, Argument::Required},
};

// Pairs a word accepted on the command line with the value it stands for, so that Find can serve
// several enumerations.
template <class Value>
struct Named {
    std::string_view name;
    Value value;
};

constexpr std::array kSignInResults = {
    Named<engine::SignInStatus>{"success", engine::SignInStatus::Success},
    Named<engine::SignInStatus>{"canceled", engine::SignInStatus::Canceled},
    Named<engine::SignInStatus>{"error", engine::SignInStatus::InternalError},
};

constexpr std::array kSecondDevices = {
    Named<engine::SecondDevice>{"longer", engine::SecondDevice::PlaysLonger},
    Named<engine::SecondDevice>{"shorter", engine::SecondDevice::PlaysShorter},
    Named<engine::SecondDevice>{"equal", engine::SecondDevice::PlaysAsLong},
};

// Compares exactly, letter case included, and answers nothing for an unknown name; the caller then
// words the error and lists the accepted names itself.
template <class Value, std::size_t N>
std::optional<Value> Find(const std::array<Named<Value>, N>& names, std::string_view name) {
    for (const Named<Value>& named : names)
        if (named.name == name) return named.value;
    return std::nullopt;
}

// "sign-in,open": every item known, none empty; repeats are harmless.
std::optional<std::set<engine::CloudOperation>> ParseOperations(std::string_view text) {
    std::set<engine::CloudOperation> operations;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma, find gives npos and substr takes all that is left, so the last item
        // needs no separate path. For "sign-in,open" the comma is at 7: "sign-in" is parsed, 8
        // characters are dropped and "open" is left for the second pass.
        const auto operation = engine::ParseCloudOperation(text.substr(0, comma));
        if (!operation) return std::nullopt;
        operations.insert(*operation);
        if (comma == std::string_view::npos) return operations;
        // A trailing comma leaves an empty text here, and the loop still makes one more pass to
        // hand that empty item to the parser.
        text.remove_prefix(comma + 1);
    }
}

// The message comes without the program name or a line break: the name is put in front here, and
// ReportEarlyExit adds the break when it prints.
ParseResult Refuse(std::string message) {
    return ParseResult{.options = std::nullopt,
                       .error = std::string(kProgram) + ": " + std::move(message)};
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed. from_chars reports an empty text or a number too large for the type
    // as an error, but it reads "12x" as 12 without one and merely stops early, which only the end
    // check catches. It takes no leading space or plus sign, and a minus only for signed types, so
    // a seed of "-1" is refused.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// "1280x720": two positive integers, no sign, no spaces.
std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which ParseInteger
    // refuses for its tail. A minus sign does get through ParseInteger<int>, and the check for
    // positive values below turns it away.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = ParseInteger<int>(text.substr(0, x));
    const auto height = ParseInteger<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return WindowSize{.width = *width, .height = *height};
}

// Stores one option's value; answers the problem with it, or nothing.
std::optional<std::string> Apply(Options& options, const OptionSpec& known,
                                 std::string_view value) {
    const std::string flag = "'--" + std::string(known.name) + "'";
    // Parse already refuses a required value that is missing altogether; this catches one that is
    // present but empty, as in "--seed=" or an empty argument after --seed.
    if (known.argument == Argument::Required && value.empty())
        return "option " + flag + " needs a value";
    // Captures by reference and is called only within this function, so the message quotes the
    // value just as it was typed.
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
        case Option::Autoplay:
            options.autoplay = true;
            break;
        case Option::Frames: {
            const auto frames = ParseInteger<std::int64_t>(value);
            // Zero is refused along with negative numbers, so a frame limit, once set, is at least
            // 1.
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
            // Any value of the type will do, zero included, so only a failed conversion is an
            // error.
            if (!seed) return malformed("an unsigned 64-bit integer");
            options.seed = seed;
            break;
        }
        case Option::Lang:
            options.lang = std::string(value);
            break;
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
        case Option::Window: {
            const auto size = ParseWindowSize(value);
            if (!size) return malformed("a size WIDTHxHEIGHT of positive integers");
            options.window = size;
            break;
        }
        case Option::Screenshot:
            options.screenshot = std::filesystem::path(value);
            break;
        case Option::Scene:
            options.scene = std::string(value);
            break;
        case Option::Cloud:
            if (value != "signed-in" && value != "signed-out")
                return malformed("one of signed-in, signed-out");
            options.cloud.signedIn = value == "signed-in";
            break;
        case Option::CloudSignIn: {
            const auto result = Find(kSignInResults, value);
            if (!result) return malformed("one of success, canceled, error");
            options.cloud.interactiveSignIn = *result;
            break;
        }
        case Option::CloudFail:
        case Option::CloudFailOnce: {
            auto operations = ParseOperations(value);
            if (!operations) {
                return malformed(
                    "a comma-separated list of sign-in, list, open, read, commit, delete");
            }
            // Both operands are lvalues, so this is a reference to the chosen set itself.
            // Assigning replaces the whole set: after --cloud-fail=open --cloud-fail=read only
            // read is left, in keeping with the rule that the last one counts.
            auto& failing = known.option == Option::CloudFail ? options.cloud.failAlways
                                                              : options.cloud.failOnce;
            failing = std::move(*operations);
            break;
        }
        case Option::CloudLatency: {
            const auto frames = ParseInteger<int>(value);
            if (!frames || *frames <= 0) return malformed("a positive integer");
            options.cloud.latencyFrames = *frames;
            break;
        }
        case Option::CloudOffline:
            options.cloud.connected = false;
            break;
        case Option::CloudConflict: {
            // Alone it is the one case in which the other device's version wins.
            const auto device = value.data() == nullptr ? engine::SecondDevice::PlaysLonger
                                                        : Find(kSecondDevices, value);
            // A bare --cloud-conflict has a view with null data and gets the default, while
            // "--cloud-conflict=" has an empty view that still points into the argument. That one
            // goes through Find, matches no name and is refused here.
            if (!device) return malformed("one of longer, shorter, equal");
            options.cloud.secondDevice = *device;
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

// Written by hand, apart from kOptions: a change to an option, its accepted words or its default
// has to be made here as well.
std::string UsageText() {
    return "Usage: gorlanveil [OPTION]...\n"
           "\n"
           "  -h, --help             show this help and exit\n"
           "      --headless         run without a window (the default where no display "
           "exists)\n"
           "      --autoplay         run headless with a scripted player that accepts the\n"
           "                           first-run settings and prints each of its moves\n"
           "      --window WxH       open the window WxH pixels large (default 1280x720)\n"
           "      --screenshot PATH  write the last frame shown to PATH as a PNG picture\n"
           "                           (with --frames, after that many frames)\n"
           "      --frames N         run N frames (a positive integer) as fast as they go,\n"
           "                           then stop; without it the game keeps to real time\n"
           "      --data-dir PATH    keep preferences and saved games in PATH\n"
           "                           (default: $XDG_DATA_HOME/gorlanveil)\n"
           "      --content-dir PATH read the game's content from PATH\n"
           "                           (default: the content folder beside the program)\n"
           "      --scene NAME       start in the scene NAME instead of the splash screen\n"
           "      --seed N           seed the random generator (an unsigned 64-bit integer)\n"
           "      --lang CODE        start in the language CODE (en, id); the player's saved\n"
           "                           language is selected once the records are loaded\n"
           "      --platform NAME    present the game as running on NAME: Android, IPhone,\n"
           "                           Editor or Desktop (any letter case)\n"
           "      --ads OUTCOME      make every advertisement end as OUTCOME: watched,\n"
           "                           skipped, no-fill or silent (never answered, so each\n"
           "                           request times out as failed); default: watched\n"
           "      --ads-latency N    frames the advertising service takes to answer\n"
           "                           (a positive integer, default 30)\n"
           "\n"
           "The simulated saved-game service (its account is cloud.sqlite3 in the data\n"
           "folder):\n"
           "      --cloud STATE      start with the player signed-in (the default) or\n"
           "                           signed-out\n"
           "      --cloud-sign-in RESULT\n"
           "                         what an interactive sign-in answers: success (the\n"
           "                           default), canceled or error\n"
           "      --cloud-fail LIST  fail every request of these kinds, a comma-separated\n"
           "                           list of sign-in, list, open, read, commit, delete\n"
           "      --cloud-fail-once LIST\n"
           "                         fail the first request of each of these kinds\n"
           "      --cloud-latency N  answer each request N frames later (a positive\n"
           "                           integer; default 1)\n"
           "      --cloud-offline    lose the connection: every request fails as unreachable\n"
           "      --cloud-conflict[=SIDE]\n"
           "                         a second device on the account saves beside this one\n"
           "                           with a longer (the default), shorter or equal play\n"
           "                           time; the next open resolves the conflict\n"
           "\n"
           "An option's value may also follow an equals sign: --frames=600.\n";
}

ParseResult Parse(std::span<const char* const> args) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A string_view must not be built from a null pointer, so a null argument is read as an
        // empty one, which is then refused as unexpected.
        const std::string_view arg = args[i] != nullptr ? args[i] : "";
        // Only the first "--" is skipped. Whatever follows it, even a second "--", reaches the
        // next check and is refused, as the program takes no operands.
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
        // Without an equals sign the position is npos and the name is the whole body. Only the
        // first sign splits, so "--data-dir=a=b" gives the value "a=b".
        const std::string_view name = body.substr(0, equals);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& candidate : kOptions)
            if (candidate.name == name) known = &candidate;
        if (known == nullptr) return Refuse("unknown option '--" + std::string(name) + "'");

        // No data at all (not even an empty text) when no value was given.
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (known->argument == Argument::None)
                return Refuse("option '--" + std::string(name) + "' takes no value");
            value = body.substr(equals + 1);
        } else if (known->argument == Argument::Required) {
            if (i + 1 == args.size())
                return Refuse("option '--" + std::string(name) + "' needs a value");
            // The next argument is taken whatever it looks like: "--lang --help" sets the language
            // to "--help" and shows no help. Advancing i here keeps the loop from reading the
            // value again as an option.
            value = args[++i] != nullptr ? args[i] : "";
        }
        // The views point into the caller's arguments, and Apply copies or converts what it keeps,
        // so the finished Options does not depend on them.
        if (auto problem = Apply(options, *known, value)) return Refuse(std::move(*problem));
        if (options.help) break;
    }
    return ParseResult{.options = options, .error = {}};
}

// The result is either a refusal, without options, or a set of options, so the refusal has to be
// ruled out before help is read.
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

std::optional<int> SelectLanguage(const Options& options, std::FILE* err) {
    if (!options.lang) return std::nullopt;
    // Looked up before it is selected, so an unknown code leaves the current locale as it was.
    if (engine::Localization::FindLocale(*options.lang) != nullptr) {
        engine::Localization::SetSelectedLocale(*options.lang);
        return std::nullopt;
    }
    std::string known;
    // Builds "id (name), id (name)"; the separator is left out while the list is still empty.
    for (const engine::Locale& locale : engine::Localization::AvailableLocales())
        known += (known.empty() ? "" : ", ") + locale.id + " (" + locale.displayName + ")";
    if (known.empty()) known = "none (no string tables were found)";
    // kProgram is a string_view, which promises no terminating null, so it is copied into a string
    // for %s.
    std::fprintf(err, "%s: unknown language '%s'; known languages: %s\n",
                 std::string(kProgram).c_str(), options.lang->c_str(), known.c_str());
    return 2;
}

}  // namespace app
