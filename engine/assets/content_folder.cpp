/*
 * Decides which folder holds the content and maps relative names into it. A folder set by
 * SetContentFolder wins over the one found beside the program, and the choice is made afresh on
 * each call, so a change applies from the next path on. ContentPath judges a name by its text
 * alone and does not check that the file exists.
 */
#include "engine/assets/content_folder.hpp"

#include <fmt/format.h>

#include <system_error>

#include "engine/log/log.hpp"

namespace engine {

namespace {

std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Log lines are C strings; show a NUL instead of letting it cut the line.
std::string Shown(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

// The program does not move while it runs, so the look-up is done once.
const std::filesystem::path& FolderBesideProgram() {
    static const std::filesystem::path folder = [] {
        // A failed look-up also counts as the answer: the empty path is kept for the rest of the
        // run.
        std::error_code error;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::filesystem::path();
        // A program at /opt/game/run looks for /opt/game/content.
        auto candidate = program.parent_path() / "content";
        return std::filesystem::is_directory(candidate, error) ? candidate
                                                               : std::filesystem::path();
    }();
    return folder;
}

}  // namespace

std::filesystem::path ContentFolder() {
    if (!ChosenFolder().empty()) return ChosenFolder();
    return FolderBesideProgram();
}

void SetContentFolder(const std::filesystem::path& folder) {
    ChosenFolder() = folder;
}

std::filesystem::path ContentPath(const std::filesystem::path& relative) {
    const std::string& text = relative.native();
    const auto refuse = [&](std::string_view why) {
        Log::Error(fmt::format("Content path \"{}\" refused: {}", Shown(text), why));
        return std::filesystem::path();
    };
    if (text.empty()) return refuse("it is empty");
    // System calls take C strings, so a NUL would cut the name short and open something other than
    // what was checked.
    if (text.find('\0') != std::string::npos) return refuse("it contains a NUL character");
    if (relative.has_root_path()) return refuse("it is absolute");
    // Normalising moves any surviving ".." to the front: "a/../b" becomes "b", while "a/../../b"
    // becomes "../b". Testing the first element is therefore enough.
    const std::filesystem::path normal = relative.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..")
        return refuse("it climbs out of the content folder");

    const std::filesystem::path folder = ContentFolder();
    if (folder.empty()) {
        Log::Error(
            fmt::format("No content folder for \"{}\": none beside the program and no "
                        "--content-dir given",
                        text));
        return {};
    }
    return folder / normal;
}

}  // namespace engine
