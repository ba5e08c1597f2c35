/*
 * Takes a content file from name to parsed document in three steps: Load resolves a
 * content-relative name, LoadFile reads the bytes and Parse builds the JSON value. Each step can
 * also be entered directly when the caller already holds its input. The short name travels along
 * so that messages use it as their prefix. A failing step ends the chain with an empty optional.
 */
#include "engine/assets/content_file.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/assets/content_folder.hpp"
#include "engine/json/json.hpp"
#include "engine/log/log.hpp"

namespace engine {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] ";
// the reader of our log wants the part that says where and what.
std::string_view WithoutExceptionTag(std::string_view message) {
    if (!message.starts_with('[')) return message;
    const auto end = message.find("] ");
    return end == std::string_view::npos ? message : message.substr(end + 2);
}

}  // namespace

std::optional<ContentFile> ContentFile::Load(const std::filesystem::path& relativePath) {
    const std::filesystem::path path = ContentPath(relativePath);
    // ContentPath has already logged the reason, so a second message here would only repeat it.
    if (path.empty()) return std::nullopt;
    return LoadFile(path, relativePath.generic_string());
}

std::optional<ContentFile> ContentFile::LoadFile(const std::filesystem::path& path,
                                                 std::string fileName) {
    // With an error code the check answers false for a missing file instead of throwing.
    std::error_code error;
    // A folder opens as a stream on Linux and reads as empty text.
    const bool isFile = std::filesystem::is_regular_file(path, error);
    std::ifstream stream;
    if (isFile) stream.open(path, std::ios::binary);
    if (!isFile || !stream) {
        Log::Error(fmt::format("{}: cannot open {}", fileName, path.string()));
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        Log::Error(fmt::format("{}: cannot read {}", fileName, path.string()));
        return std::nullopt;
    }
    return Parse(text, std::move(fileName));
}

std::optional<ContentFile> ContentFile::Parse(std::string_view text, std::string fileName) {
    std::string error;
    std::optional<nlohmann::ordered_json> value = json::Parse(text, &error);
    if (!value) {
        Log::Error(fmt::format("{}: {}", fileName, WithoutExceptionTag(error)));
        return std::nullopt;
    }
    return ContentFile(std::move(fileName), std::move(*value));
}

}  // namespace engine
