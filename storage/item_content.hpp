#pragma once
// Loads the item definitions in the content folder's items/ into the asset
// registry, one Item asset per entry, named by its key. Each entry names its
// kind with a type tag; kinds register their tag from a static initialiser
// (ItemTypeRegistration), so a subsystem adds a kind without touching the loader.
//
//   items/<any>.json
//       {"Icons": ["Icon_Rope"],
//        "Items": [{"type": "OXItem", "Key": "Rope", "Name": "Rope", "Price": 4,
//                   "Icon": "Icon_Rope", "Throwable": true, "Removable": true,
//                   "MaxStack": 32, "Tag": "Junk,Material"}]}
//
// Only "type" and "Key" are required; the other members default as Item does.
// "Icons" lists the pictures entries of any items file may name; until the
// art arrives each stands in as an empty sprite of that name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/item.hpp"
#include "storage/item_type.hpp"

namespace Ondravex::Storage {

class ItemContent {
public:
    using Factory = std::function<std::unique_ptr<Item>()>;

    // A tag registered twice keeps its first kind; the second is reported. A
    // factory that makes no item, or a ComplexItem kind whose copies are of
    // another type (one not derived through ItemClass), is refused with an error.
    // A kind registered with a bare factory is known to the loader but not
    // listed among Types().
    static void RegisterType(std::string tag, const Factory& factory, ItemType type = {});
    template <class T>
    static void RegisterType(std::string tag) {
        RegisterType(
            std::move(tag), [] { return std::unique_ptr<Item>(std::make_unique<T>()); },
            ItemType::Of<T>());
    }
    static bool HasType(std::string_view tag);
    // The item kinds known at run time, in tag order: what type filters may name.
    static std::vector<ItemType> Types();
    // The kind registered under the tag; no type when none is.
    static ItemType FindType(std::string_view tag);

    // Every .json file under items/, in name order. A broken file or entry (an
    // unknown tag, a bad member, a key used before) is logged with its file and
    // member and left out; the rest loads. An unknown member or icon name of an
    // entry is logged the same way, and the item loads without it. Answers how
    // many items were added.
    static int Load();
};

template <class T>
struct ItemTypeRegistration {
    explicit ItemTypeRegistration(std::string tag) { ItemContent::RegisterType<T>(std::move(tag)); }
};

}  // namespace Ondravex::Storage
