#include "core/composite_format.hpp"

#include <string>
#include <unordered_set>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/text/composite_format.hpp"

namespace Ondravex {

namespace {

// Built on first use, so it exists even if another file's static initialiser formats a text.
std::unordered_set<std::string>& WarnedFormats() {
    static std::unordered_set<std::string> formats;
    return formats;
}

const engine::StaticReset kResetWarned([] { WarnedFormats().clear(); });

// A key shown with a fault is a content slip, not worth a line per frame.
void WarnOnce(std::string_view format, std::size_t argumentCount) {
    // emplace reports false for a format already in the set, so the argument count logged is that
    // of the first faulty call.
    if (!WarnedFormats().emplace(format).second) return;
    engine::Log::Warning("The text \"" + std::string(format) + "\" has a placeholder beyond its " +
                         std::to_string(argumentCount) +
                         " argument(s) or an unmatched brace; it is shown as written there");
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const std::string> args) {
    bool faulty = false;
    std::string out = engine::CompositeFormat(format, args, &faulty);
    if (faulty) WarnOnce(format, args.size());
    return out;
}

}  // namespace Ondravex
