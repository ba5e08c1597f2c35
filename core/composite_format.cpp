#include "core/composite_format.hpp"

#include <string>
#include <unordered_set>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"

namespace Ondravex {

namespace {

std::unordered_set<std::string>& WarnedFormats() {
    static std::unordered_set<std::string> formats;
    return formats;
}

const engine::StaticReset kResetWarned([] { WarnedFormats().clear(); });

// A key shown with a fault is a content slip, not worth a line per frame.
void WarnOnce(std::string_view format, std::size_t argumentCount) {
    if (!WarnedFormats().emplace(format).second) return;
    engine::Log::Warning("The text \"" + std::string(format) + "\" has a placeholder beyond its " +
                         std::to_string(argumentCount) +
                         " argument(s) or an unmatched brace; it is shown as written there");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    bool faulty = false;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '}') {
            out += '}';
            if (!doubled) faulty = true;
            i += doubled ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (doubled) {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t index = 0;
        while (end < format.size() && IsDigit(format[end])) {
            // Past the argument count the exact value no longer matters.
            if (index <= args.size())
                index = index * 10 + static_cast<std::size_t>(format[end] - '0');
            ++end;
        }
        const bool placeholder = end > i + 1 && end < format.size() && format[end] == '}';
        if (placeholder && index < args.size()) {
            out += args[index];
            i = end + 1;
            continue;
        }
        // The brace is kept and the rest is read on as ordinary text.
        faulty = true;
        out += '{';
        ++i;
    }
    if (faulty) WarnOnce(format, args.size());
    return out;
}

}  // namespace Ondravex
