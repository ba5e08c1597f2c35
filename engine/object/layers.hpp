#pragma once
// The 32 named layers every object sits on, masks over them, and the tags the
// project defines. Names are project settings: the engine names the built-in
// layers and the game names the rest.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index out of range.
    static std::string_view LayerToName(int layer);
    // Refused (error logged) for an index out of range or a built-in layer.
    static bool SetName(int layer, std::string name);
    static void Reset();
};

struct LayerMask {
    uint32_t value = 0;

    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0}; }
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < 32 ? 1u << layer : 0u};
    }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask other) const { return {value | other.value}; }
    constexpr LayerMask operator&(LayerMask other) const { return {value & other.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

class Tags {
public:
    // "Untagged" and the engine's standard tags always exist.
    static bool IsDefined(std::string_view tag);
    static void Define(std::string tag);
    static void Reset();
};

}  // namespace engine
