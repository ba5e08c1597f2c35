#include "engine/prefs/data_folder.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kGameFolder = "gorlanveil";

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

// Unset, empty and relative values are all ignored, as the XDG rules say.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataFolder() {
    if (!Override().empty()) return Override();
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / kGameFolder;
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / kGameFolder;
    }
    // Without a home there is nowhere better than where the program was started.
    std::error_code ec;
    return std::filesystem::current_path(ec) / kGameFolder;
}

void SetDataFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Override().clear();
        return;
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    Override() = ec ? folder : absolute;
}

}  // namespace engine
