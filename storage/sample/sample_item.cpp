/*
 * Constructing one namespace-scope object registers the item type under its content name.
 */
#include "storage/sample/sample_item.hpp"

#include "storage/item_content.hpp"

namespace Ondravex::Storage::Sample {

namespace {

const ItemTypeRegistration<SampleItem> kSampleItem("SampleItem");

}  // namespace

}  // namespace Ondravex::Storage::Sample
