/*
 * Checks the command line from parsing to the running program. The table tests feed argument lists
 * to Parse and compare either the whole Options or the exact error text. ReportEarlyExit and
 * SelectLanguage are then tested on memory streams for their status and messages. The ProgramRun
 * tests start the program itself and compare its complete output and exit status, some of them
 * running twice on one data folder to see what the first run left behind.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/localization/localization.hpp"
#include "memory_stream.hpp"
#include "program_run_fixture.hpp"

namespace app {
namespace {

// Turns options into text for failure messages. Optional settings appear only when they hold a
// value, while help, headless and the cloud settings are always printed, so a mismatch there can
// be read off directly. An option added to Options needs a line here too, or a case that differs
// only in it would fail without showing why.
std::string Describe(const Options& o) {
    std::string out = "help=" + std::to_string(o.help) + " headless=" + std::to_string(o.headless);
    if (o.autoplay) out += " autoplay";
    if (o.developer) out += " developer";
    if (o.frames) out += " frames=" + std::to_string(*o.frames);
    if (o.dataDir) out += " dataDir=" + o.dataDir->string();
    if (o.contentDir) out += " contentDir=" + o.contentDir->string();
    if (o.seed) out += " seed=" + std::to_string(*o.seed);
    if (o.window)
        out +=
            " window=" + std::to_string(o.window->width) + "x" + std::to_string(o.window->height);
    if (o.screenshot) out += " screenshot=" + o.screenshot->string();
    if (o.scene) out += " scene=" + *o.scene;
    if (o.lang) out += " lang=" + *o.lang;
    if (o.platform) out += " platform=" + std::string(engine::ToString(*o.platform));
    if (o.adsOutcome) out += " ads=" + std::string(engine::ToString(*o.adsOutcome));
    if (o.adsLatencyFrames) out += " adsLatency=" + std::to_string(*o.adsLatencyFrames);
    const engine::SimulatedCloudSettings& cloud = o.cloud;
    out += " cloud={signedIn=" + std::to_string(cloud.signedIn) +
           " interactiveSignIn=" + std::string(engine::ToString(cloud.interactiveSignIn)) +
           " latency=" + std::to_string(cloud.latencyFrames) +
           " connected=" + std::to_string(cloud.connected) + " failAlways=";
    // Every operation is followed by a comma, the last one too, so an empty list prints nothing
    // after the equals sign.
    for (const auto operation : cloud.failAlways)
        out += std::string(engine::ToString(operation)) + ",";
    out += " failOnce=";
    for (const auto operation : cloud.failOnce)
        out += std::string(engine::ToString(operation)) + ",";
    out += " secondDevice=" + std::to_string(static_cast<int>(cloud.secondDevice)) + "}";
    return out;
}

// The cloud settings the defaults would have, changed as `change` says.
Options Cloud(void (*change)(engine::SimulatedCloudSettings&)) {
    // Starting from default Options means a case states only the cloud settings its arguments
    // change. The parameter is a plain function pointer, so the lambdas passed in cannot capture
    // anything.
    Options options;
    change(options.cloud);
    return options;
}

std::string Joined(const std::vector<const char*>& args) {
    std::string out;
    // The separator depends on the text gathered so far, not on the argument, so an empty argument
    // after another still leaves its mark: "--data-dir" and "" give "--data-dir " with a trailing
    // space.
    for (const char* arg : args) out += std::string(out.empty() ? "" : " ") + arg;
    return out;
}

// An argument list without the program's name, and the complete Options it must give. Fields left
// out of expected keep their defaults, so the case also says that those options stay untouched.
struct AcceptedCase {
    std::vector<const char*> args;
    Options expected;
};

TEST(CommandLine, AcceptedArgumentsGiveTheirOptions) {
    // The cases cover both ways of giving a value, "--frames 600" and "--frames=1". A repeated
    // option keeps its last value, so 5 and then 7 gives 7. Platform names match in any case, as
    // "iphone" and "EDITOR" show. Parsing stops at --help, which is why the unknown option after
    // it is not refused, while --headless before it still counts. Scene and language names are
    // taken as they come: "xx" is accepted here and refused only when the language is selected.
    const AcceptedCase cases[] = {
        {{}, {}},
        {{"--headless"}, {.headless = true}},
        {{"--autoplay"}, {.autoplay = true}},
        {{"--autoplay", "--headless", "--autoplay"}, {.headless = true, .autoplay = true}},
        {{"--developer"}, {.developer = true}},
        {{"--frames", "600"}, {.frames = 600}},
        {{"--frames=1"}, {.frames = 1}},
        {{"--frames", "5", "--frames", "7"}, {.frames = 7}},
        {{"--data-dir", "/tmp/save"}, {.dataDir = "/tmp/save"}},
        {{"--data-dir=saves/a b"}, {.dataDir = "saves/a b"}},
        {{"--content-dir", "../content"}, {.contentDir = "../content"}},
        {{"--content-dir=/opt/c"}, {.contentDir = "/opt/c"}},
        {{"--seed", "0"}, {.seed = 0}},
        {{"--seed=18446744073709551615"}, {.seed = 18446744073709551615u}},
        {{"--scene", "ChestTest"}, {.scene = "ChestTest"}},
        {{"--lang", "id"}, {.lang = "id"}},
        {{"--lang=en", "--lang", "xx"}, {.lang = "xx"}},
        {{"--platform", "Android"}, {.platform = engine::RuntimePlatform::Android}},
        {{"--platform=iphone"}, {.platform = engine::RuntimePlatform::IPhone}},
        {{"--platform", "EDITOR"}, {.platform = engine::RuntimePlatform::Editor}},
        {{"--platform", "desktop"}, {.platform = engine::RuntimePlatform::Desktop}},
        {{"--ads", "watched"}, {.adsOutcome = engine::SimulatedAdOutcome::Watched}},
        {{"--ads", "skipped"}, {.adsOutcome = engine::SimulatedAdOutcome::Skipped}},
        {{"--ads=no-fill"}, {.adsOutcome = engine::SimulatedAdOutcome::NoFill}},
        {{"--ads", "silent"}, {.adsOutcome = engine::SimulatedAdOutcome::Silent}},
        {{"--ads-latency", "1"}, {.adsLatencyFrames = 1}},
        {{"--ads-latency=2147483647"}, {.adsLatencyFrames = 2147483647}},
        {{"--ads-latency", "90", "--ads", "skipped", "--ads", "silent"},
         {.adsOutcome = engine::SimulatedAdOutcome::Silent, .adsLatencyFrames = 90}},
        {{"--headless", "--frames", "3", "--seed", "42", "--"},
         {.headless = true, .frames = 3, .seed = 42}},
        {{"--window", "640x480"}, {.window = WindowSize{640, 480}}},
        {{"--window=1x2", "--window", "3840x2160"}, {.window = WindowSize{3840, 2160}}},
        {{"--screenshot", "shot.png"}, {.screenshot = "shot.png"}},
        {{"--frames=5", "--screenshot=out/a b.png"}, {.frames = 5, .screenshot = "out/a b.png"}},
        {{"--scene", "Developer"}, {.scene = "Developer"}},
        {{"--scene=City", "--scene", "Main"}, {.scene = "Main"}},
        {{"--help"}, {.help = true}},
        {{"-h"}, {.help = true}},
        {{"--headless", "--help", "--no-such-option"}, {.help = true, .headless = true}},
        {{"--cloud", "signed-out"}, Cloud([](auto& c) { c.signedIn = false; })},
        {{"--cloud=signed-out", "--cloud=signed-in"}, {}},
        {{"--cloud-sign-in", "canceled"},
         Cloud([](auto& c) { c.interactiveSignIn = engine::SignInStatus::Canceled; })},
        {{"--cloud-sign-in=error"},
         Cloud([](auto& c) { c.interactiveSignIn = engine::SignInStatus::InternalError; })},
        {{"--cloud-sign-in=success"}, {}},
        {{"--cloud-fail", "open,read"}, Cloud([](auto& c) {
             // The two names after a single --cloud-fail become two operations; the next but one
             // case shows that a second --cloud-fail replaces the list instead of adding to it.
             c.failAlways = {engine::CloudOperation::Open, engine::CloudOperation::Read};
         })},
        {{"--cloud-fail=sign-in,list,open,read,commit,delete,open"}, Cloud([](auto& c) {
             // The argument has seven entries but names open twice, and the expected value holds
             // the six operations once each, so a repeat adds nothing.
             c.failAlways = {engine::CloudOperation::SignIn, engine::CloudOperation::List,
                             engine::CloudOperation::Open,   engine::CloudOperation::Read,
                             engine::CloudOperation::Commit, engine::CloudOperation::Delete};
         })},
        {{"--cloud-fail", "open", "--cloud-fail", "commit"},
         Cloud([](auto& c) { c.failAlways = {engine::CloudOperation::Commit}; })},
        {{"--cloud-fail-once=commit", "--cloud-fail", "list"}, Cloud([](auto& c) {
             // The two options fill separate lists, so commit fails once and list fails always,
             // and neither replaces the other.
             c.failOnce = {engine::CloudOperation::Commit};
             c.failAlways = {engine::CloudOperation::List};
         })},
        {{"--cloud-latency", "30"}, Cloud([](auto& c) { c.latencyFrames = 30; })},
        {{"--cloud-offline"}, Cloud([](auto& c) { c.connected = false; })},
        {{"--cloud-conflict"},
         Cloud([](auto& c) { c.secondDevice = engine::SecondDevice::PlaysLonger; })},
        {{"--cloud-conflict=shorter"},
         Cloud([](auto& c) { c.secondDevice = engine::SecondDevice::PlaysShorter; })},
        {{"--cloud-conflict=equal"},
         Cloud([](auto& c) { c.secondDevice = engine::SecondDevice::PlaysAsLong; })},
        {{"--cloud-conflict=longer", "--cloud", "signed-out", "--cloud-latency=2"},
         Cloud([](auto& c) {
             // Different cloud options add up in one settings object. "longer" gives the same side
             // as --cloud-conflict without a value.
             c.secondDevice = engine::SecondDevice::PlaysLonger;
             c.signedIn = false;
             c.latencyFrames = 2;
         })},
    };
    for (const AcceptedCase& c : cases) {
        const ParseResult result = Parse(c.args);
        // This has to be an ASSERT, because the next check dereferences the options. A refused
        // case therefore ends the test, and the cases after it are not run.
        ASSERT_TRUE(result.options) << Joined(c.args) << ": " << result.error;
        // The whole Options is compared, so an argument that also changed some other setting would
        // fail its case.
        EXPECT_EQ(*result.options, c.expected)
            << Joined(c.args) << ": got " << Describe(*result.options);
        EXPECT_EQ(result.error, "");
    }
}

// An argument list that must give no options, with the full error text expected for it. The text
// has no line break at its end; that is added when the error is printed.
struct RefusedCase {
    std::vector<const char*> args;
    std::string error;
};

TEST(CommandLine, RefusedArgumentsNameTheProblem) {
    // Parsing reports the first problem it meets, so "--bogus --help" is refused although --help
    // alone is fine. An option that needs a value takes the next argument whatever it looks like,
    // so "--frames --headless" complains about the value '--headless'. Numbers must be digits from
    // end to end: "+3", "12abc", "1.5" and "0x10" are refused. The limits are tested one step past
    // the largest accepted value, 2147483648 for --ads-latency and 18446744073709551616 for
    // --seed. Unlike platform names, the --ads and --cloud words must match in case.
    const RefusedCase cases[] = {
        {{"--bogus"}, "gorlanveil: unknown option '--bogus'"},
        {{"--head"}, "gorlanveil: unknown option '--head'"},
        {{"--bogus=1"}, "gorlanveil: unknown option '--bogus'"},
        {{"-x"}, "gorlanveil: unknown option '-x'"},
        {{"-hx"}, "gorlanveil: unknown option '-hx'"},
        {{"level1"}, "gorlanveil: unexpected argument 'level1'"},
        {{"-"}, "gorlanveil: unexpected argument '-'"},
        {{"--", "--headless"}, "gorlanveil: unexpected argument '--headless'"},
        {{"--bogus", "--help"}, "gorlanveil: unknown option '--bogus'"},
        {{"--headless=yes"}, "gorlanveil: option '--headless' takes no value"},
        {{"--help=me"}, "gorlanveil: option '--help' takes no value"},
        {{"--autoplay=on"}, "gorlanveil: option '--autoplay' takes no value"},
        {{"--frames"}, "gorlanveil: option '--frames' needs a value"},
        {{"--frames="}, "gorlanveil: option '--frames' needs a value"},
        {{"--data-dir", ""}, "gorlanveil: option '--data-dir' needs a value"},
        {{"--content-dir"}, "gorlanveil: option '--content-dir' needs a value"},
        {{"--lang"}, "gorlanveil: option '--lang' needs a value"},
        {{"--lang="}, "gorlanveil: option '--lang' needs a value"},
        {{"--frames", "0"}, "gorlanveil: option '--frames' needs a positive integer, got '0'"},
        {{"--frames", "-3"}, "gorlanveil: option '--frames' needs a positive integer, got '-3'"},
        {{"--frames=+3"}, "gorlanveil: option '--frames' needs a positive integer, got '+3'"},
        {{"--frames", "12abc"},
         "gorlanveil: option '--frames' needs a positive integer, got '12abc'"},
        {{"--frames", "99999999999999999999"},
         "gorlanveil: option '--frames' needs a positive integer, got '99999999999999999999'"},
        {{"--frames", "--headless"},
         "gorlanveil: option '--frames' needs a positive integer, got '--headless'"},
        {{"--seed", "-1"},
         "gorlanveil: option '--seed' needs an unsigned 64-bit integer, got '-1'"},
        {{"--seed=18446744073709551616"},
         "gorlanveil: option '--seed' needs an unsigned 64-bit integer, got "
         "'18446744073709551616'"},
        {{"--seed", "0x10"},
         "gorlanveil: option '--seed' needs an unsigned 64-bit integer, got '0x10'"},
        {{"--platform", "Windows"},
         "gorlanveil: option '--platform' needs one of Android, IPhone, Editor, Desktop, got "
         "'Windows'"},
        {{"--platform=Androi"},
         "gorlanveil: option '--platform' needs one of Android, IPhone, Editor, Desktop, got "
         "'Androi'"},
        {{"--ads"}, "gorlanveil: option '--ads' needs a value"},
        {{"--ads="}, "gorlanveil: option '--ads' needs a value"},
        {{"--ads", "Watched"},
         "gorlanveil: option '--ads' needs one of watched, skipped, no-fill, silent, got "
         "'Watched'"},
        {{"--ads=nofill"},
         "gorlanveil: option '--ads' needs one of watched, skipped, no-fill, silent, got "
         "'nofill'"},
        {{"--ads-latency"}, "gorlanveil: option '--ads-latency' needs a value"},
        {{"--ads-latency", "0"},
         "gorlanveil: option '--ads-latency' needs a positive integer, got '0'"},
        {{"--ads-latency=-5"},
         "gorlanveil: option '--ads-latency' needs a positive integer, got '-5'"},
        {{"--ads-latency", "2147483648"},
         "gorlanveil: option '--ads-latency' needs a positive integer, got '2147483648'"},
        {{"--ads-latency", "1.5"},
         "gorlanveil: option '--ads-latency' needs a positive integer, got '1.5'"},
        {{"--ads-lat", "3"}, "gorlanveil: unknown option '--ads-lat'"},
        {{"--window"}, "gorlanveil: option '--window' needs a value"},
        {{"--window", "640"},
         "gorlanveil: option '--window' needs a size WIDTHxHEIGHT of positive integers, got '640'"},
        {{"--window=0x480"},
         "gorlanveil: option '--window' needs a size WIDTHxHEIGHT of positive integers, got "
         "'0x480'"},
        {{"--window", "640x-1"},
         "gorlanveil: option '--window' needs a size WIDTHxHEIGHT of positive integers, got "
         "'640x-1'"},
        {{"--window", "640X480"},
         "gorlanveil: option '--window' needs a size WIDTHxHEIGHT of positive integers, got "
         "'640X480'"},
        {{"--window", "640x480x2"},
         "gorlanveil: option '--window' needs a size WIDTHxHEIGHT of positive integers, got "
         "'640x480x2'"},
        {{"--window", " 640x480"},
         "gorlanveil: option '--window' needs a size WIDTHxHEIGHT of positive integers, got ' "
         "640x480'"},
        {{"--screenshot"}, "gorlanveil: option '--screenshot' needs a value"},
        {{"--scene="}, "gorlanveil: option '--scene' needs a value"},
        {{"--screenshot="}, "gorlanveil: option '--screenshot' needs a value"},
        {{"--cloud"}, "gorlanveil: option '--cloud' needs a value"},
        {{"--cloud", "online"},
         "gorlanveil: option '--cloud' needs one of signed-in, signed-out, got 'online'"},
        {{"--cloud=Signed-In"},
         "gorlanveil: option '--cloud' needs one of signed-in, signed-out, got 'Signed-In'"},
        {{"--cloud-sign-in", "yes"},
         "gorlanveil: option '--cloud-sign-in' needs one of success, canceled, error, got 'yes'"},
        {{"--cloud-fail="}, "gorlanveil: option '--cloud-fail' needs a value"},
        {{"--cloud-fail", "open,write"},
         "gorlanveil: option '--cloud-fail' needs a comma-separated list of sign-in, list, open, "
         "read, commit, delete, got 'open,write'"},
        {{"--cloud-fail-once", "open,"},
         "gorlanveil: option '--cloud-fail-once' needs a comma-separated list of sign-in, list, "
         "open, read, commit, delete, got 'open,'"},
        {{"--cloud-fail", ",read"},
         "gorlanveil: option '--cloud-fail' needs a comma-separated list of sign-in, list, open, "
         "read, commit, delete, got ',read'"},
        {{"--cloud-latency", "0"},
         "gorlanveil: option '--cloud-latency' needs a positive integer, got '0'"},
        {{"--cloud-latency=99999999999"},
         "gorlanveil: option '--cloud-latency' needs a positive integer, got '99999999999'"},
        {{"--cloud-offline=yes"}, "gorlanveil: option '--cloud-offline' takes no value"},
        {{"--cloud-conflict="},
         "gorlanveil: option '--cloud-conflict' needs one of longer, shorter, equal, got ''"},
        {{"--cloud-conflict=both"},
         "gorlanveil: option '--cloud-conflict' needs one of longer, shorter, equal, got 'both'"},
        // An optional value only ever follows an equals sign.
        {{"--cloud-conflict", "shorter"}, "gorlanveil: unexpected argument 'shorter'"},
    };
    for (const RefusedCase& c : cases) {
        const ParseResult result = Parse(c.args);
        // The message dereferences the options, which is sound because it is built only when this
        // check fails, and then the options are there.
        EXPECT_FALSE(result.options) << Joined(c.args) << ": got " << Describe(*result.options);
        // The error is compared in full, including the list of accepted words, so adding a choice
        // to an option means changing its cases here.
        EXPECT_EQ(result.error, c.error) << Joined(c.args);
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    // The text is searched for each option together with its value's placeholder, so an option
    // listed without its placeholder fails as well. Order and descriptions are left free.
    const std::string usage = UsageText();
    for (const char* option :
         {"-h, --help", "--headless", "--window WxH", "--screenshot PATH", "--frames N",
          "--data-dir PATH", "--content-dir PATH", "--seed N", "--lang CODE", "--platform NAME",
          "--ads OUTCOME", "--ads-latency N", "--cloud STATE", "--cloud-sign-in RESULT",
          "--cloud-fail LIST", "--cloud-fail-once LIST", "--cloud-latency N", "--cloud-offline",
          "--cloud-conflict[=SIDE]"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The spaces around the name are part of the check: the six before it pin the indentation of
    // an option without a short form, and those after it keep a longer name from matching.
    EXPECT_NE(usage.find("      --autoplay  "), std::string::npos);
    EXPECT_NE(usage.find("--scene NAME"), std::string::npos);
    EXPECT_NE(usage.find("      --developer "), std::string::npos);
    // The defaults it names are the simulated service's own.
    const engine::SimulatedAdsConfig ads;
    for (const std::string& fallback : {"default: " + std::string(engine::ToString(ads.outcome)),
                                        "default " + std::to_string(ads.latencyFrames) + ")"})
        EXPECT_NE(usage.find(fallback), std::string::npos) << fallback;
}

// What a parse result must lead to before the game starts. An empty status means the program goes
// on; otherwise it is the exit status, with the text expected on each stream.
struct ExitCase {
    std::vector<const char*> args;
    std::optional<int> status;
    std::string out;
    std::string err;
};

TEST(CommandLine, EarlyExitPrintsWhereGnuProgramsDo) {
    // Accepted arguments print nothing and let the run go on. Help is what was asked for, so it
    // goes to the output stream with status 0. A refused argument gives status 2 and leaves the
    // output stream empty, with the problem on the error stream first, then a line break and the
    // usage text.
    const ExitCase cases[] = {
        {{"--headless"}, std::nullopt, "", ""},
        {{"--help"}, 0, UsageText(), ""},
        {{"--frames", "x"},
         2,
         "",
         "gorlanveil: option '--frames' needs a positive integer, got 'x'\n" + UsageText()},
    };
    for (const ExitCase& c : cases) {
        // Each case gets its own pair of streams, so the comparison sees only what this call
        // printed.
        MemoryStream out;
        MemoryStream err;
        EXPECT_EQ(ReportEarlyExit(Parse(c.args), out.File(), err.File()), c.status)
            << Joined(c.args);
        EXPECT_EQ(out.Text(), c.out) << Joined(c.args);
        EXPECT_EQ(err.Text(), c.err) << Joined(c.args);
    }
}

// The language asked for, if any, and what must follow: the status, the locale in use afterwards
// and the error text. An empty status means the run may go on.
struct LanguageCase {
    std::optional<std::string> lang;
    std::optional<int> status;
    std::string selected;
    std::string err;
};

TEST(CommandLine, LanguageIsSelectedOnceTheTablesAreLoadedAndAnUnknownOneListsTheKnown) {
    // Without --lang the selection is "en". An unknown language gives status 2 and leaves "en"
    // selected. Language codes must match in case, so "ID" is refused although "id" is known.
    const LanguageCase cases[] = {
        {std::nullopt, std::nullopt, "en", ""},
        {"id", std::nullopt, "id", ""},
        {"en", std::nullopt, "en", ""},
        {"fr", 2, "en",
         "gorlanveil: unknown language 'fr'; known languages: en (English), id (Bahasa "
         "Indonesia)\n"},
        {"ID", 2, "en",
         "gorlanveil: unknown language 'ID'; known languages: en (English), id (Bahasa "
         "Indonesia)\n"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.lang.value_or("no --lang"));
        // The tables are loaded before each selection, because the known languages, which the
        // error message also lists, come from them.
        engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
        MemoryStream err;
        EXPECT_EQ(SelectLanguage(Options{.lang = c.lang}, err.File()), c.status);
        EXPECT_EQ(engine::Localization::SelectedLocale().id, c.selected);
        EXPECT_EQ(err.Text(), c.err);
    }
    // Later tests should not find these tables or a selected language. The loop uses only EXPECT
    // checks, so a failed case does not skip this line.
    engine::Localization::Reset();
}

// The program itself, run on a fresh data folder.
class ProgramRun : public ProgramRunFixture {
protected:
    // Runs the program with dataFolder, a subfolder of the fixture's folder, as its data folder,
    // and gives back its output and exit status. Two runs in one test share their saved records
    // when they use the same name, and start apart when the names differ.
    std::pair<std::string, int> Run(const std::string& arguments,
                                    const std::string& dataFolder = "data") const {
        return RunOn(folder / dataFolder, arguments);
    }
};

// The splash pauses 0.2 to 1 s at each of its steps, so the frames given are
// enough for its longest start-up at 60 frames a second, and for the opening
// cutscene and its transition after it.
TEST_F(ProgramRun, HeadlessRunGoesFromTheSplashToTheFirstScene) {
    // The platform's name also names the data folder, so the Android round is a first run of its
    // own and does not find the records of the Desktop round.
    for (const char* platform : {"Desktop", "Android"}) {
        SCOPED_TRACE(platform);
        // At 60 frames a second, 1800 frames are 30 seconds of play.
        const std::string arguments =
            std::string("--headless --frames 1800 --autoplay --platform ") + platform;
        const auto [out, status] = Run(arguments, platform);
        EXPECT_EQ(status, 0);
        // The whole output is compared, so the order of the scenes counts and any extra line, such
        // as a logged error, fails the test.
        EXPECT_EQ(out,
                  "gorlanveil: running headless (--headless)\n"
                  "scene: SplashScreen\n"
                  "autoplay: first-run settings accepted\n"
                  "scene: City\n"
                  "scene: Main\n");
        // The first run's records are kept: the next start skips the first-run
        // settings and the opening cutscene.
        const auto [again, againStatus] = Run(arguments, platform);
        EXPECT_EQ(againStatus, 0);
        EXPECT_EQ(again,
                  "gorlanveil: running headless (--headless)\nscene: SplashScreen\nscene: Main\n");
    }
}

// Without the scripted player nobody closes the first-run settings: the run
// says so once and ends with its frames. The menu counts as offered, so the
// next start goes on to the first scene.
TEST_F(ProgramRun, HeadlessRunWithoutAutoplaySaysTheFirstRunSettingsWaitForThePlayer) {
    // With --headless alone nothing accepts the menu, so the run uses up its frames in the splash
    // scene and still ends with status 0.
    const auto [out, status] = Run("--headless --frames 1800");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out,
              "gorlanveil: running headless (--headless)\n"
              "scene: SplashScreen\n"
              "waiting for the player: the first-run settings menu is open (--autoplay "
              "accepts it)\n");
    // This run leaves out --headless and is headless because of --autoplay, as its first line
    // says. The menu is not offered again, so no "autoplay:" line appears. City still comes before
    // Main, because the first run never got as far as the opening cutscene.
    const auto [again, againStatus] = Run("--frames 1800 --autoplay");
    EXPECT_EQ(againStatus, 0);
    EXPECT_EQ(again,
              "gorlanveil: running headless (--autoplay)\nscene: SplashScreen\nscene: City\n"
              "scene: Main\n");
}

// The developer scene's path follower, clouds and buttons run for a while
// without a fault (the sanitizers watch the run).
TEST_F(ProgramRun, TheDeveloperSceneRunsHeadless) {
    // Starting with --scene skips the splash, so Developer is the only scene named. The exact
    // comparison also means that nothing may be logged during the 400 frames.
    const auto [out, status] = Run("--headless --frames 400 --scene Developer");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "gorlanveil: running headless (--headless)\nscene: Developer\n");
}

TEST_F(ProgramRun, UnknownSceneExitsWithStatusTwo) {
    // Parsing accepts any scene name, so the refusal comes only after the program has announced
    // its headless run. The status is 2, as for a refused argument, but no usage text follows.
    const auto [out, status] = Run("--headless --frames 10 --scene Nowhere");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out,
              "gorlanveil: running headless (--headless)\n"
              "gorlanveil: unknown scene 'Nowhere'\n");
}

TEST_F(ProgramRun, UnknownLanguageExitsWithStatusTwo) {
    // "xx" passes the parser too and is refused when the language is selected, before any scene is
    // entered: the output has no "scene:" line.
    const auto [out, status] = Run("--headless --frames 10 --lang xx");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out,
              "gorlanveil: running headless (--headless)\n"
              "gorlanveil: unknown language 'xx'; known languages: en (English), id (Bahasa "
              "Indonesia)\n");
}

}  // namespace
}  // namespace app
