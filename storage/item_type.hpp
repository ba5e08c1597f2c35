#pragma once
// An item kind as a class, for filters that take "every fish" rather than
// named keys: an item matches a type when its class is that type or derives
// from it. Any class derived from Item can be named in code with Of<T>();
// the kinds the items files may use are listed by ItemContent::Types().

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/object/type_name.hpp"
#include "storage/item.hpp"

namespace Ondravex::Storage {

class ItemType {
public:
    // No type: it matches nothing.
    ItemType() = default;

    template <class T>
    static ItemType Of() {
        static_assert(std::is_base_of_v<Item, T>, "an item type is a class derived from Item");
        ItemType type;
        type.type_ = &typeid(T);
        type.matches_ = [](const Item& item) {
            // Every item is an Item; the cast would only test its address.
            if constexpr (std::is_same_v<T, Item>)
                return (static_cast<void>(item), true);
            else
                return dynamic_cast<const T*>(&item) != nullptr;
        };
        return type;
    }

    // True when the item's class is this type or derives from it.
    bool IsAssignableFrom(const Item& item) const { return matches_ != nullptr && matches_(item); }
    // The simple class name ("GameFishItem"); empty for no type.
    const std::string& Name() const;
    explicit operator bool() const { return type_ != nullptr; }

    friend bool operator==(const ItemType& a, const ItemType& b) {
        if (a.type_ == nullptr || b.type_ == nullptr) return a.type_ == b.type_;
        return std::type_index(*a.type_) == std::type_index(*b.type_);
    }

private:
    const std::type_info* type_ = nullptr;
    bool (*matches_)(const Item&) = nullptr;
};

}  // namespace Ondravex::Storage
