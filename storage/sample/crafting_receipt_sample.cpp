/*
 * Turns the entries of a content file into recipes, checking each member as it is read. The
 * helpers record problems on the entry's reader, and Load looks at the reader's state once per
 * entry to decide whether to keep it.
 */
#include "storage/sample/crafting_receipt_sample.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"

namespace Ondravex::Storage::Sample {

namespace {

// The item under the entry's member, or none (reported) when no content defines it.
Item* ItemNamed(engine::ContentReader& entry, std::string_view member) {
    const auto key = entry.Required<std::string>(member);
    // After an earlier failure in the same entry the lookup is skipped, so null here means either
    // a failed read or an unknown key.
    if (!entry.Ok()) return nullptr;
    Item* item = engine::Assets::Find<Item>(key);
    if (item == nullptr) entry.Fail(member, fmt::format("no item has the key \"{}\"", key));
    return item;
}

int32_t CountOf(engine::ContentReader& entry, std::string_view member) {
    const auto count = entry.Required<int32_t>(member);
    // The range is tested only on a good entry, so a failed read is not reported a second time as
    // a low count.
    if (entry.Ok() && count < 1) entry.Fail(member, fmt::format("{} is below 1", count));
    return count;
}

}  // namespace

std::vector<CraftingReceiptSample> CraftingReceiptSample::Load(
    const std::filesystem::path& relativePath) {
    std::vector<CraftingReceiptSample> receipts;
    const std::optional<engine::ContentFile> file = engine::ContentFile::Load(relativePath);
    if (!file) return receipts;
    for (engine::ContentReader entry : file->Reader().Array("Receipts")) {
        CraftingReceiptSample receipt;
        receipt.Item1 = ItemNamed(entry, "Item1");
        receipt.Item1Count = CountOf(entry, "Item1Count");
        receipt.Item2 = ItemNamed(entry, "Item2");
        receipt.Item2Count = CountOf(entry, "Item2Count");
        receipt.Output = ItemNamed(entry, "Output");
        receipt.OutputCount = CountOf(entry, "OutputCount");
        // One check covers all six members, and a bad entry does not stop the ones after it.
        if (!entry.Ok()) continue;
        entry.ReportUnknownMembers();
        receipts.push_back(receipt);
    }
    return receipts;
}

}  // namespace Ondravex::Storage::Sample
