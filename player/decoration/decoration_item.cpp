/*
 * Registers the item type under its tag during static initialization and fills an item from its
 * content entry. The holdable members are read first, then the three of this class, and only then
 * are the surface word and the prefab name checked. A failed check is reported on the entry under
 * the member's name and ends the read.
 */
#include "player/decoration/decoration_item.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/assets/content_reader.hpp"
#include "engine/object/prefabs.hpp"
#include "storage/item_content.hpp"

namespace Ondravex::Decoration {

namespace {

const Storage::ItemTypeRegistration<OXDecorationItem> kRegistration("OXDecorationItem");

}  // namespace

void DecorationItem::ReadContent(engine::ContentReader& entry) {
    HoldableItem::ReadContent(entry);
    const auto surface = entry.Optional<std::string>("TargetSurface", "Floors");
    Rotateable = entry.Optional<bool>("Rotateable", Rotateable);
    const auto object = entry.Optional<std::string>("DecorationObject", {});
    // Stops before the checks, so an entry that has already failed gets no further errors from
    // them.
    if (!entry.Ok()) return;

    if (surface == "Floors") {
        TargetSurface = SurfaceType::Floors;
    } else if (surface == "Walls") {
        TargetSurface = SurfaceType::Walls;
    } else if (surface == "Ceilings") {
        TargetSurface = SurfaceType::Ceilings;
    } else {
        entry.Fail(
            "TargetSurface",
            fmt::format("must be \"Floors\", \"Walls\" or \"Ceilings\", found \"{}\"", surface));
        return;
    }
    if (object.empty()) return;
    // Asked before Find, so a misspelled name is reported with its text.
    if (!engine::Prefabs::IsRegistered(object)) {
        entry.Fail("DecorationObject", fmt::format("no prefab is named \"{}\"", object));
        return;
    }
    DecorationObject = engine::Prefabs::Find(object);
}

}  // namespace Ondravex::Decoration
