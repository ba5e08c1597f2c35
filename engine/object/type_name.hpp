#pragma once
// Short class names for messages and registries: the type's own name without
// the namespaces and classes that enclose it ("Currency<Gorlanveil::MoneyData>"
// for Ondravex::Currency<Gorlanveil::MoneyData>).

#include <string>
#include <typeinfo>

namespace engine {

// Template arguments are kept exactly as the demangler writes them. The answer
// is computed once per type and the reference stays valid for the process.
const std::string& SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string& name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace engine
