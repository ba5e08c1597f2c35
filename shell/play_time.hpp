#pragma once
// The game's total play time on this device: what earlier runs played, kept
// in the device's key-value store, plus the real time since this run
// started. The records keep no play time of their own, so the cloud provider
// keeps this total: every save writes it into the saved game's metadata and
// beside the local copy, so that the service's conflict resolution by the
// longest play time, and the provider's choice between the local and the
// cloud copy, compare the progress each copy holds. Loading a copy that was
// played longer elsewhere raises the total to it, so this device's next saves
// never claim less play than the copy they continue.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class PlayTime {
public:
    // The key of the total in the device's store.
    static constexpr std::string_view kKey = "PlayTime";

    static std::chrono::milliseconds Total();
    // A copy played this long was loaded: the total is at least that from now on.
    static void Reach(std::chrono::milliseconds played);
    // Writes the total to the device's store; false when the store refused.
    static bool Store();

    // Decimal milliseconds, as the store keeps them; nothing for any other text.
    static std::string ToText(std::chrono::milliseconds played);
    static std::optional<std::chrono::milliseconds> FromText(std::string_view text);
};
