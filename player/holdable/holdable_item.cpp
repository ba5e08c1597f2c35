/*
 * Loads the holdable side of an item from its content entry and gives copied items a Holdable of
 * their own. ReadContent lets the base class read first, then fills the shared Holdable in place:
 * pose and template names, then hand use, then visual. Hand use and visual are written only after
 * the checks before them pass.
 */
#include "player/holdable/holdable_item.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/assets/content_reader.hpp"
#include "engine/object/prefabs.hpp"
#include "storage/item_content.hpp"

namespace Ondravex::Holdable {

namespace {

const Storage::ItemTypeRegistration<OXHoldableItem> kRegistration("OXHoldableItem");

}  // namespace

HoldableItem::HoldableItem(const HoldableItem& other)
    : ItemClass(other), HoldableInfo(std::make_shared<Holdable>(*other.HoldableInfo)) {}

// Makes a new Holdable instead of writing into the old one, so a holding that still shares the old
// pointer keeps its values.
HoldableItem& HoldableItem::operator=(const HoldableItem& other) {
    if (this != &other) {
        ItemClass::operator=(other);
        HoldableInfo = std::make_shared<Holdable>(*other.HoldableInfo);
    }
    return *this;
}

void HoldableItem::ReadContent(engine::ContentReader& entry) {
    Item::ReadContent(entry);
    const auto visual = entry.Optional<std::string>("Visual", {});
    const auto handUse = entry.Optional<std::string>("HandUse", "Right");
    Holdable& info = *HoldableInfo;
    info.HandAnimName = entry.Optional<std::string>("HandAnimName", info.HandAnimName);
    info.IK_ID = entry.Optional<std::string>("IK_ID", info.IK_ID);
    if (!entry.Ok()) return;

    // Matching is exact: a missing key reads as "Right", while "left" fails the entry.
    if (handUse == "Left") {
        info.HandUse = HoldableHandUse::Left;
    } else if (handUse == "Right") {
        info.HandUse = HoldableHandUse::Right;
    } else if (handUse == "Both") {
        info.HandUse = HoldableHandUse::Both;
    } else {
        entry.Fail("HandUse",
                   fmt::format("must be \"Left\", \"Right\" or \"Both\", found \"{}\"", handUse));
        return;
    }
    if (visual.empty()) return;
    // Held without a visual, the hands show nothing; the item still works.
    if (!engine::Prefabs::IsRegistered(visual)) {
        entry.Report("Visual", fmt::format("no prefab is named \"{}\"", visual));
        return;
    }
    info.Item = engine::Prefabs::Find(visual);
}

}  // namespace Ondravex::Holdable
