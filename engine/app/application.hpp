#pragma once
// Facts about the running program: whether the game is playing, which
// platform it presents itself as, its version, focus and quitting.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, IPhone, Editor, Desktop };

std::string_view ToString(RuntimePlatform platform);
// Case-insensitive; nothing for an unknown name.
std::optional<RuntimePlatform> ParsePlatform(std::string_view name);

class Application {
public:
    // False outside the running game (tools, and tests that check the refusals).
    static bool isPlaying() { return playing_; }
    static void SetPlaying(bool playing) { playing_ = playing; }

    static RuntimePlatform platform() { return platform_; }
    static void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    static bool isMobilePlatform() {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhone;
    }
    static bool isEditor() { return platform_ == RuntimePlatform::Editor; }

    // Developer tools (cheat keys, test shortcuts) act only in this mode, which
    // the program turns on from its command line; off by default.
    static bool isDeveloperMode() { return developerMode_; }
    static void SetDeveloperMode(bool developerMode) { developerMode_ = developerMode; }

    static const std::string& version();

    // Runs every application-quit callback once, flushes the prefs log, and
    // asks the loop to stop.
    static void Quit();
    static bool quitRequested() { return quitRequested_; }

    static bool isFocused() { return focused_; }
    // Runs the focus callbacks when the focus changes; on losing it, flushes
    // the prefs log after them.
    static void SetFocus(bool focused);

    static void Reset();

private:
    static inline bool playing_ = false;
    static inline RuntimePlatform platform_ = RuntimePlatform::Desktop;
    static inline bool quitRequested_ = false;
    static inline bool focused_ = true;
    static inline bool developerMode_ = false;
};

}  // namespace engine
