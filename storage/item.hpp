#pragma once
// An item kind as the content authors define it: one shared asset per kind,
// which every slot holding that kind points at. Fish, bait, rods, guns,
// decorations and skins derive from it (through ItemClass, so that Clone
// makes the right type).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
class ContentReader;
}

namespace Ondravex::Storage {

class Item : public engine::Asset, public std::enable_shared_from_this<Item> {
public:
    Item() = default;
    Item(const Item& other) = default;
    Item& operator=(const Item& other) = default;
    ~Item() override = default;

    // True when one of the comma-separated pieces of Tag is exactly the tag.
    bool HasTag(std::string_view tag) const;
    // The pieces of Tag split at ",", untrimmed; an empty Tag is one empty piece.
    std::vector<std::string> GetTags() const;

    // A new item of this one's dynamic type with its fields copied. Every kind
    // derived through ItemClass answers its own type.
    virtual std::shared_ptr<Item> Clone() const;

    // Takes this kind's members from one entry of an items file; a kind with
    // members of its own reads the base's first. A bad member fails the entry;
    // an icon that names no loaded sprite is reported and left out.
    virtual void ReadContent(engine::ContentReader& entry);

    std::string Key;
    std::string Name;
    int32_t Price = 0;
    engine::Ref<engine::Sprite> Icon;
    bool Throwable = true;
    bool Removable = true;
    int32_t MaxStack = 64;
    std::string Tag;
};

// The base of every concrete item kind: `class BaitItem : public ItemClass<BaitItem> {...}`,
// or ItemClass<Self, ComplexItem> for a kind whose slots carry data.
template <class Self, class Base = Item>
class ItemClass : public Base {
public:
    std::shared_ptr<Item> Clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace Ondravex::Storage
