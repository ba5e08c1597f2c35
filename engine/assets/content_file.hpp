#pragma once
// One parsed JSON file of the content folder. Loading never throws: a file
// that is missing or does not parse is logged as "<file>: <what is wrong>"
// (with the line and column the parser stopped at) and answers nothing. Files
// are parsed as saved records are (engine/json), so a NUL inside or nesting
// past its depth limit is refused in the same way.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/content_reader.hpp"

namespace engine {

class ContentFile {
public:
    // `relativePath` is resolved with ContentPath, so it cannot leave the folder.
    static std::optional<ContentFile> Load(const std::filesystem::path& relativePath);
    // A file found by other means than ContentPath (the caller checked the path);
    // messages name it fileName.
    static std::optional<ContentFile> LoadFile(const std::filesystem::path& path,
                                               std::string fileName);
    // Text that came from somewhere else; `fileName` is what messages call it.
    static std::optional<ContentFile> Parse(std::string_view text, std::string fileName);

    // The content-relative name the file was loaded by, as messages show it.
    const std::string& FileName() const { return fileName_; }
    const nlohmann::ordered_json& Value() const { return value_; }
    // A reader over the whole document; it borrows from this file.
    ContentReader Reader() const { return ContentReader(value_, fileName_); }

private:
    ContentFile(std::string fileName, nlohmann::ordered_json value)
        : fileName_(std::move(fileName)), value_(std::move(value)) {}

    std::string fileName_;
    nlohmann::ordered_json value_;
};

}  // namespace engine
