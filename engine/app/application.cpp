/*
 * Keeps the program-wide flags and announces two of them, quitting and focus, through Lifecycle.
 * Quit and SetFocus change their flag before they broadcast, so a callback that makes the same
 * request again returns at once instead of recursing. One table serves both directions of the
 * platform names: ToString reads it by value, ParsePlatform by name.
 */
#include "engine/app/application.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/object/lifecycle.hpp"
#include "engine/prefs/prefs.hpp"

namespace engine {

namespace {

constexpr std::array kPlatforms{
    std::pair{RuntimePlatform::Android, std::string_view("Android")},
    std::pair{RuntimePlatform::IPhone, std::string_view("IPhone")},
    std::pair{RuntimePlatform::Editor, std::string_view("Editor")},
    std::pair{RuntimePlatform::Desktop, std::string_view("Desktop")},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts keep a negative char out of std::tolower, where it would be undefined
               // behaviour.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
    for (const auto& [value, name] : kPlatforms)
        if (value == platform) return name;
    return "Unknown";
}

std::optional<RuntimePlatform> ParsePlatform(std::string_view name) {
    for (const auto& [value, text] : kPlatforms)
        if (EqualsIgnoreCase(text, name)) return value;
    return std::nullopt;
}

const std::string& Application::version() {
    static const std::string version = GORLANVEIL_VERSION;
    return version;
}

void Application::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    Lifecycle::BroadcastApplicationQuit();
    // After the callbacks, which may save: no frame follows to flush it.
    Prefs::SyncLog();
}

void Application::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    Lifecycle::BroadcastApplicationFocus(focused);
    // A phone out of focus may be killed or lose power without another frame.
    if (!focused) Prefs::SyncLog();
}

// Assigns the flags directly, so no quit or focus callback runs; afterwards Quit can broadcast
// again.
void Application::Reset() {
    playing_ = false;
    platform_ = RuntimePlatform::Desktop;
    quitRequested_ = false;
    focused_ = true;
    developerMode_ = false;
}

}  // namespace engine
