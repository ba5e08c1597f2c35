/*
 * Converts cloud operations to and from their text names through one shared table, so the two
 * directions cannot disagree.
 */
#include "engine/cloud/simulated_cloud_settings.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<CloudOperation, std::string_view>, 6> kNames = {{
    {CloudOperation::SignIn, "sign-in"},
    {CloudOperation::List, "list"},
    {CloudOperation::Open, "open"},
    {CloudOperation::Read, "read"},
    {CloudOperation::Commit, "commit"},
    {CloudOperation::Delete, "delete"},
}};

}  // namespace

std::string_view ToString(CloudOperation operation) {
    for (const auto& [known, name] : kNames)
        if (known == operation) return name;
    return "?";
}

std::optional<CloudOperation> ParseCloudOperation(std::string_view name) {
    // Matching is exact and case-sensitive: "sign-in" gives SignIn, while "Sign-In" matches
    // nothing and falls through to an empty result.
    for (const auto& [known, knownName] : kNames)
        if (knownName == name) return known;
    return std::nullopt;
}

}  // namespace engine
