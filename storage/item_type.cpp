/*
 * Names an item type; no type gives a reference to a static empty string.
 */
#include "storage/item_type.hpp"

namespace Ondravex::Storage {

const std::string& ItemType::Name() const {
    static const std::string kNone;
    return type_ != nullptr ? engine::SimpleTypeName(*type_) : kNone;
}

}  // namespace Ondravex::Storage
