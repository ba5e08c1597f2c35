#pragma once
// The scripted player of headless runs (--autoplay): where the game waits for
// a player, it does what one would, through the same pointer input, and
// prints a line for each thing it did. Without --autoplay it only watches, and
// says once where the game waits for a player, so a headless run never waits
// silently.
//
// What it plays so far: the first-run settings menu of the splash, accepted
// with its defaults by pressing its close button.

#include <cstdio>
#include <optional>

#include "engine/input/scripted_input.hpp"
#include "engine/object/ref.hpp"
#include "shell/first_run_menu.hpp"

class SplashScreen;

namespace app {

class Autoplay {
public:
    static constexpr const char* kSettingsAccepted = "autoplay: first-run settings accepted";
    static constexpr const char* kSettingsNotClosed =
        "autoplay: the first-run settings menu stayed open after its close button was pressed";
    static constexpr const char* kNoCloseButton =
        "autoplay: the first-run settings menu has no close button to press";
    static constexpr const char* kWaitingForPlayer =
        "waiting for the player: the first-run settings menu is open (--autoplay accepts it)";

    // `play` false only watches. Lines go to `out`, each flushed at once.
    explicit Autoplay(bool play, std::FILE* out = stdout);

    // After each frame: looks at where the game stands and makes its move.
    void Tick();

private:
    // The splash's first-run menu while it is shown; null elsewhere.
    IFirstRunMenu* ShownFirstRunMenu();
    void Print(const char* line);

    std::FILE* out_;
    // Made only when it plays: a source takes part in every input step.
    std::optional<engine::ScriptedInput> input_;
    engine::Ref<SplashScreen> splash_;
    // The menu last seen shown, so each opening is met once.
    engine::Ref<IFirstRunMenu> met_;
    // The menu whose close button was pressed, until it has closed.
    engine::Ref<IFirstRunMenu> pressed_;
};

}  // namespace app
