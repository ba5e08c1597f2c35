#pragma once
// The registry of loaded assets, looked up by type and name. It owns every
// asset added to it; Reset drops them all (a fresh engine per test, or a
// content reload).
//
// Assets are filed under their own dynamic type, so one bucket holds a single
// concrete type and answers "is every asset here a T?" by testing any one of
// them. Find<T> looks the name up in T's own bucket first (one hash look-up),
// then in each bucket whose type derives from T; the list of those buckets is
// worked out once per queried type and kept until a new type is registered.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset.hpp"

namespace engine {

class Assets {
public:
    // Files the asset under its name and its dynamic type, and answers it.
    // A second asset of the same type and name is refused with an error and
    // destroyed; the answer is then the one registered first.
    template <class T>
    static T* Add(std::unique_ptr<T> asset);

    // The asset of that name that is a T (exactly or by derivation); nullptr
    // when there is none. When several types derived from T share the name,
    // T's own bucket wins, then the type registered first.
    template <class T>
    static T* Find(std::string_view name);

    // As Find, for assets the caller cannot do without: a miss logs
    // `Missing asset <Type> "<name>"`.
    template <class T>
    static T* Get(std::string_view name);

    // Every asset that is a T, in the order they were added.
    template <class T>
    static std::vector<T*> All();

    static std::size_t Count();
    static void Reset();

private:
    using IsA = bool (*)(const Asset&);

    template <class T>
    static bool IsInstance(const Asset& asset) {
        if constexpr (std::is_same_v<T, Asset>) {
            return true;  // a cast to the reference's own type is never null
        } else {
            return dynamic_cast<const T*>(&asset) != nullptr;
        }
    }

    static Asset* AddAsset(std::unique_ptr<Asset> asset, const std::type_info& addedAs);
    static Asset* FindAsset(const std::type_info& type, IsA isA, std::string_view name);
    static Asset* GetAsset(const std::type_info& type, IsA isA, std::string_view name);
    static std::vector<Asset*> AllAssets(const std::type_info& type, IsA isA);
};

template <class T>
T* Assets::Add(std::unique_ptr<T> asset) {
    static_assert(std::is_base_of_v<Asset, T>, "only Asset types can be registered");
    return static_cast<T*>(AddAsset(std::move(asset), typeid(T)));
}

template <class T>
T* Assets::Find(std::string_view name) {
    static_assert(std::is_base_of_v<Asset, T>, "only Asset types can be looked up");
    return static_cast<T*>(FindAsset(typeid(T), &IsInstance<T>, name));
}

template <class T>
T* Assets::Get(std::string_view name) {
    static_assert(std::is_base_of_v<Asset, T>, "only Asset types can be looked up");
    return static_cast<T*>(GetAsset(typeid(T), &IsInstance<T>, name));
}

template <class T>
std::vector<T*> Assets::All() {
    static_assert(std::is_base_of_v<Asset, T>, "only Asset types can be looked up");
    std::vector<T*> out;
    for (Asset* asset : AllAssets(typeid(T), &IsInstance<T>)) out.push_back(static_cast<T*>(asset));
    return out;
}

}  // namespace engine
