#pragma once
// Base of every named piece of content (settings records, items, clips,
// prefabs, ...). The Assets registry owns each one until it is reset, and a
// Ref to an asset turns null when that happens.

#include <string>
#include <string_view>
#include <utility>

#include "engine/object/object.hpp"

namespace engine {

class Asset : public Object {
public:
    Asset() = default;
    explicit Asset(std::string assetName) : name(std::move(assetName)) {}

    std::string_view ObjectName() const override { return name; }

    // Registered under the name it had when added; renaming later does not move it.
    std::string name;
};

}  // namespace engine
