#pragma once
// How slots and collections hold an item: a Ref to a shared definition (an
// asset the content owns), and, for a private copy that nothing else owns (a
// ComplexItem rebuilt from a save), a share in that copy so that it lives as
// long as some slot or collection still holds it.

#include <cstddef>
#include <memory>

#include "engine/object/ref.hpp"
#include "storage/item.hpp"

namespace Ondravex::Storage {

class ItemRef {
public:
    ItemRef() = default;
    ItemRef(std::nullptr_t) {}
    ItemRef(Item* item) : ref_(item) {
        if (item != nullptr) copy_ = item->weak_from_this().lock();
    }
    ItemRef(Item& item) : ItemRef(&item) {}
    ItemRef(std::shared_ptr<Item> copy) : ref_(copy.get()), copy_(std::move(copy)) {}

    // Null once the item is gone (its content was unloaded).
    Item* Get() const { return ref_.Get(); }
    Item* operator->() const { return Get(); }
    Item& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The same item object, not merely the same key.
    friend bool operator==(const ItemRef& a, const ItemRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ItemRef& a, const Item* b) { return a.Get() == b; }

private:
    engine::Ref<Item> ref_;
    std::shared_ptr<Item> copy_;
};

}  // namespace Ondravex::Storage
