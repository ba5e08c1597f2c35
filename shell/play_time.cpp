/*
 * Counts play time as a stored offset plus the time since start-up. Total, Reach and Store all go
 * through Loaded, which keeps trying the store until it gets an answer. Reach raises only the
 * offset, and Store writes the whole sum, which the next run reads as its offset.
 */
#include "shell/play_time.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/time/time.hpp"

namespace {

using std::chrono::milliseconds;

struct Clock {
    // Total = offset + the real time since start-up.
    milliseconds offset{0};
    // The stored total has been read; until then every call tries again.
    bool loaded = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

const engine::StaticReset kReset([] { State() = Clock(); });

milliseconds RunTime() {
    return milliseconds(static_cast<std::int64_t>(
        std::floor(engine::Time::realtimeSinceStartupAsDouble() * 1000.0)));
}

Clock& Loaded() {
    Clock& clock = State();
    if (clock.loaded) return clock;
    std::string text;
    const auto status = engine::Prefs::GetString(PlayTime::kKey, text);
    // Left unloaded, so a failed read is tried again and not taken for an absent total.
    if (status == engine::Prefs::ReadStatus::Failed) return clock;
    clock.loaded = true;
    if (status == engine::Prefs::ReadStatus::Absent) return clock;
    if (const auto stored = PlayTime::FromText(text)) {
        // Reach may have raised the offset while reads were failing; the larger value wins.
        clock.offset = std::max(clock.offset, *stored);
    } else {
        engine::Log::Error("The stored play time \"" + text +
                           "\" is not a number; it counts from 0");
    }
    return clock;
}

}  // namespace

milliseconds PlayTime::Total() {
    return std::max(milliseconds(0), Loaded().offset + RunTime());
}

void PlayTime::Reach(milliseconds played) {
    Clock& clock = Loaded();
    // After 10 s of running, reaching 60 s from a lower total sets the offset to 50 s.
    if (played > clock.offset + RunTime()) clock.offset = played - RunTime();
}

bool PlayTime::Store() {
    return engine::Prefs::SetString(kKey, ToText(Total()));
}

std::string PlayTime::ToText(milliseconds played) {
    return std::to_string(played.count());
}

std::optional<milliseconds> PlayTime::FromText(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text such as "12x" parses as 12 but stops short of the end, so it is refused.
    if (text.empty() || error != std::errc() || stop != end || value < 0) return std::nullopt;
    return milliseconds(value);
}
