/*
 * Owns the assets and finds them by type and name, where the type asked for may be a base class.
 * AddAsset files each asset in the bucket of its dynamic type and appends it to the entries, which
 * hold ownership and the order of adding. Lookups first turn the queried type into a list of
 * matching buckets, cached per type until a new dynamic type is added.
 */
#include "engine/assets/assets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/object/type_name.hpp"

namespace engine {

namespace {

// Together with std::equal_to<>, is_transparent lets byName be searched with a string_view without
// building a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Every asset in a bucket has the same dynamic type.
struct Bucket {
    // Not owned. It stands for the whole bucket in type tests, since one asset's answer holds for
    // all of the same type.
    const Asset* sample = nullptr;
    std::unordered_map<std::string, Asset*, NameHash, std::equal_to<>> byName;
};

struct Entry {
    std::unique_ptr<Asset> asset;
    // An index rather than a pointer, because the bucket vector may move its elements as it grows.
    std::size_t bucket = 0;
};

struct Registry {
    std::vector<Entry> entries;
    std::vector<Bucket> buckets;
    std::unordered_map<std::type_index, std::size_t> bucketOfType;
    // Queried type -> buckets whose assets are all of that type, its own first.
    std::unordered_map<std::type_index, std::vector<std::size_t>> matches;
};

Registry& State() {
    static Registry registry;
    return registry;
}

// isA runs once per bucket on the first query for a type; an empty result is cached too. The
// returned reference holds until the cache is cleared.
const std::vector<std::size_t>& MatchingBuckets(const std::type_info& type,
                                                bool (*isA)(const Asset&)) {
    Registry& r = State();
    auto [it, inserted] = r.matches.try_emplace(std::type_index(type));
    if (!inserted) return it->second;
    std::vector<std::size_t>& list = it->second;
    for (std::size_t i = 0; i < r.buckets.size(); ++i)
        if (isA(*r.buckets[i].sample)) list.push_back(i);
    // If the queried type's own bucket is 1 and the list is 0, 1, 2, the rotation gives 1, 0, 2.
    // This needs isA to accept the type itself, so that its bucket is in the list.
    if (auto own = r.bucketOfType.find(std::type_index(type)); own != r.bucketOfType.end()) {
        auto pos = std::find(list.begin(), list.end(), own->second);
        std::rotate(list.begin(), pos, pos + 1);
    }
    return list;
}

}  // namespace

Asset* Assets::AddAsset(std::unique_ptr<Asset> asset, const std::type_info& addedAs) {
    if (!asset) {
        Log::Error(fmt::format("Cannot add a null asset as {}", SimpleTypeName(addedAs)));
        return nullptr;
    }
    Registry& r = State();
    const Asset& ref = *asset;
    // Through a reference to a polymorphic object typeid gives the dynamic type, so an asset added
    // as a base is still filed under its own class.
    const std::type_info& type = typeid(ref);
    auto [typeIt, newType] = r.bucketOfType.try_emplace(std::type_index(type), r.buckets.size());
    if (newType) {
        // The sample stays valid: a new bucket has no names yet, so this asset cannot be refused
        // as a duplicate below.
        r.buckets.push_back(Bucket{.sample = asset.get(), .byName = {}});
        // A new type may answer queries for any of its bases.
        r.matches.clear();
    }
    const std::size_t bucketIndex = typeIt->second;
    Bucket& bucket = r.buckets[bucketIndex];
    // Names need to be unique only within one dynamic type. On a clash the new asset is destroyed
    // on return and the caller gets the first one.
    auto [nameIt, newName] = bucket.byName.try_emplace(asset->name, asset.get());
    if (!newName) {
        Log::Error(fmt::format("Duplicate asset {} \"{}\": keeping the first one",
                               SimpleTypeName(type), asset->name));
        return nameIt->second;
    }
    r.entries.push_back(Entry{.asset = std::move(asset), .bucket = bucketIndex});
    return r.entries.back().asset.get();
}

// When several matching types share the name, an asset of exactly the queried type wins, as its
// bucket is searched first.
Asset* Assets::FindAsset(const std::type_info& type, IsA isA, std::string_view name) {
    Registry& r = State();
    for (std::size_t index : MatchingBuckets(type, isA)) {
        const auto& byName = r.buckets[index].byName;
        if (auto it = byName.find(name); it != byName.end()) return it->second;
    }
    return nullptr;
}

Asset* Assets::GetAsset(const std::type_info& type, IsA isA, std::string_view name) {
    Asset* asset = FindAsset(type, isA, name);
    if (asset == nullptr)
        Log::Error(fmt::format("Missing asset {} \"{}\"", SimpleTypeName(type), name));
    return asset;
}

// Marks the matching buckets, then walks the entries, so the result keeps the order of adding even
// across types.
std::vector<Asset*> Assets::AllAssets(const std::type_info& type, IsA isA) {
    Registry& r = State();
    std::vector<bool> wanted(r.buckets.size(), false);
    for (std::size_t index : MatchingBuckets(type, isA)) wanted[index] = true;
    std::vector<Asset*> out;
    for (const Entry& entry : r.entries)
        if (wanted[entry.bucket]) out.push_back(entry.asset.get());
    return out;
}

std::size_t Assets::Count() {
    return State().entries.size();
}

void Assets::Reset() {
    // Empty the registry before any asset dies, so a destructor that looks
    // something up sees a consistent (empty) registry; later assets go first.
    std::vector<Entry> doomed = std::move(State().entries);
    State() = Registry{};
    while (!doomed.empty()) doomed.pop_back();
}

}  // namespace engine
