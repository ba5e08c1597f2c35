/*
 * Turns the template file into a list, one entry at a time, reading each entry down through its
 * views to its hands and vectors. The entry, view and hand levels each report members they don't
 * know. An entry with an error is skipped and the loop goes on, so one bad template doesn't cost
 * the others.
 */
#include "player/holdable/holdable_ik_templates.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/content_file.hpp"
#include "engine/assets/content_reader.hpp"

namespace Ondravex::Holdable {

namespace {

engine::Vector3 ReadVector(engine::ContentReader& hand, std::string_view member) {
    // A missing member isn't an error, but one of the wrong length is: [1, 2] fails with "found
    // 2".
    if (!hand.Has(member)) return {};
    std::vector<engine::ContentReader> parts = hand.Array(member);
    if (parts.size() != 3) {
        hand.Fail(member, fmt::format("must be three numbers, found {}", parts.size()));
        return {};
    }
    return {parts[0].As<float>(), parts[1].As<float>(), parts[2].As<float>()};
}

HoldableIK ReadHand(engine::ContentReader& view, std::string_view member) {
    HoldableIK ik;
    if (!view.Has(member)) return ik;
    engine::ContentReader hand = view.Child(member);
    ik.Active = hand.Optional<bool>("Active", false);
    ik.Position = ReadVector(hand, "Position");
    ik.Rotation = ReadVector(hand, "Rotation");
    ik.Pole = ReadVector(hand, "Pole");
    hand.ReportUnknownMembers();
    return ik;
}

HoldableIKPOV ReadView(engine::ContentReader& entry, std::string_view member) {
    HoldableIKPOV pov;
    if (!entry.Has(member)) return pov;
    engine::ContentReader view = entry.Child(member);
    pov.LeftHand = ReadHand(view, "LeftHand");
    pov.RightHand = ReadHand(view, "RightHand");
    view.ReportUnknownMembers();
    return pov;
}

}  // namespace

std::vector<HoldableIKTemplate> LoadIKTemplates(const std::filesystem::path& relativePath) {
    std::vector<HoldableIKTemplate> templates;
    const std::optional<engine::ContentFile> file = engine::ContentFile::Load(relativePath);
    // With no file to read, the caller gets an empty list.
    if (!file) return templates;
    for (engine::ContentReader entry : file->Reader().Array("Templates")) {
        HoldableIKTemplate read;
        read.ID = entry.Required<std::string>("ID");
        read.FirstPerson = ReadView(entry, "FirstPerson");
        read.ThirdPerson = ReadView(entry, "ThirdPerson");
        entry.ReportUnknownMembers();
        // Tested after the whole entry is read, so one load can report several mistakes in it.
        if (!entry.Ok()) continue;
        // Compared with accepted templates, so the first valid use of an ID wins and a rejected
        // entry doesn't reserve its own.
        const bool taken =
            std::any_of(templates.begin(), templates.end(),
                        [&](const HoldableIKTemplate& t) { return t.ID == read.ID; });
        if (read.ID.empty() || taken) {
            entry.Fail("ID", read.ID.empty() ? "a template needs an ID"
                                             : fmt::format("\"{}\" is used before", read.ID));
            continue;
        }
        templates.push_back(std::move(read));
    }
    return templates;
}

}  // namespace Ondravex::Holdable
