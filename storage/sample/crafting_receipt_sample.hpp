#pragma once
// A crafting recipe of the sample crafting table: Item1Count of Item1 (in the
// first input slot) and Item2Count of Item2 (in the second) make OutputCount
// of Output. Recipes are content:
//
//   crafting/receipts.json
//       {"Receipts": [{"Item1": "Driftwood", "Item1Count": 2, "Item2": "Rope",
//                      "Item2Count": 1, "Output": "Raft", "OutputCount": 1}]}
//
// Items are named by their keys.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/object/ref.hpp"
#include "storage/item.hpp"

namespace Ondravex::Storage::Sample {

struct CraftingReceiptSample {
    engine::Ref<Item> Item1;
    int32_t Item1Count = 1;
    engine::Ref<Item> Item2;
    int32_t Item2Count = 1;
    engine::Ref<Item> Output;
    int32_t OutputCount = 1;

    // The recipes of a content file, in file order. An entry that names an
    // item no content defines, or a count below 1, is logged with the file
    // and member and left out; a missing or broken file gives none.
    static std::vector<CraftingReceiptSample> Load(const std::filesystem::path& relativePath);
};

}  // namespace Ondravex::Storage::Sample
