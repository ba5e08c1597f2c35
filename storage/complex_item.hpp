#pragma once
// An item kind whose slots carry a data text of their own (a named rod, a
// decorated shell). A slot rebuilt from a save holds a private copy of the
// definition with that slot's data set on it.

#include <string>

#include "storage/item.hpp"

namespace Ondravex::Storage {

class ComplexItem : public Item {
public:
    // The data text of this instance.
    virtual std::string GetData() const { return {}; }
    virtual void SetData(const std::string& data) = 0;
};

}  // namespace Ondravex::Storage
