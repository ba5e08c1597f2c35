/*
 * Keeps the layer names and the project's tags in function-local statics and turns layer names
 * into numbers and mask bits. The built-in names fill the table on first use and again on
 * Layers::Reset, while SetName changes only slots without a built-in name. A tag is defined if it
 * is in the standard list or was added by Define, and Tags::Reset clears only the added ones.
 */
#include "engine/object/layers.hpp"

#include <algorithm>

#include "engine/log/log.hpp"

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kBuiltInLayers{
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
constexpr std::array<std::string_view, 7> kStandardTags{
    "Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};

std::array<std::string, Layers::kCount>& LayerNames() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        for (std::size_t i = 0; i < kBuiltInLayers.size(); ++i)
            n[i] = std::string(kBuiltInLayers[i]);
        return n;
    }();
    return names;
}

std::vector<std::string>& ProjectTags() {
    static std::vector<std::string> tags;
    return tags;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// The view points into the table, so it must not be kept past a rename or reset of that layer.
std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return LayerNames()[static_cast<std::size_t>(layer)];
}

bool Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layer " + std::to_string(layer) + " does not exist; layers are 0 to 31");
        return false;
    }
    // The size test must come first, because layers from 6 up have no entry in the built-in table
    // to read.
    if (static_cast<std::size_t>(layer) < kBuiltInLayers.size() &&
        !kBuiltInLayers[static_cast<std::size_t>(layer)].empty()) {
        Log::Error("Layer " + std::to_string(layer) + " is built in and keeps its name");
        return false;
    }
    LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

void Layers::Reset() {
    auto& names = LayerNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = i < kBuiltInLayers.size() ? std::string(kBuiltInLayers[i]) : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        // Unknown names add no bit. Water and UI, at layers 4 and 5, add 16 and 32; the unsigned 1
        // keeps the shift valid for layer 31.
        if (layer >= 0) mask.value |= 1u << layer;
    }
    return mask;
}

bool Tags::IsDefined(std::string_view tag) {
    if (std::find(kStandardTags.begin(), kStandardTags.end(), tag) != kStandardTags.end())
        return true;
    const auto& tags = ProjectTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void Tags::Define(std::string tag) {
    // The check covers standard tags too, so the project list never repeats one of them or itself.
    if (!IsDefined(tag)) ProjectTags().push_back(std::move(tag));
}

void Tags::Reset() {
    ProjectTags().clear();
}

}  // namespace engine
