#include "engine/object/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

std::string Demangle(const char* mangled) {
    int status = 0;
    const std::unique_ptr<char, FreeDeleter> text(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status));
    // A name the demangler refuses is still better shown than lost.
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

std::string StripScopes(std::string_view demangledName) {
    // Scopes inside <...> belong to the arguments, and ones inside (...) to a
    // function that encloses a local class: only depth zero counts.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < demangledName.size(); ++i) {
        const char c = demangledName[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if ((c == '>' || c == ')') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < demangledName.size() &&
                   demangledName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return std::string(demangledName.substr(start));
}

}  // namespace

const std::string& SimpleTypeName(const std::type_info& type) {
    // Node-based map: references to the names survive later insertions.
    static std::unordered_map<std::type_index, std::string> cache;
    auto [it, inserted] = cache.try_emplace(std::type_index(type));
    if (inserted) it->second = StripScopes(Demangle(type.name()));
    return it->second;
}

}  // namespace engine
