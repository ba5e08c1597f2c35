#pragma once
// Binds a callback to its owner: the result does nothing (and answers a
// default value) once the owner has been destroyed. Every callback kept
// beyond the current call is bound this way, never to a raw `this`.

#include <type_traits>
#include <utility>

#include "engine/object/ref.hpp"

namespace engine {

template <class Owner, class Fn>
auto BindToOwner(const Owner& owner, Fn fn) {
    static_assert(std::is_base_of_v<Object, Owner>, "the owner must be an engine object");
    return [ref = RefBase(&owner), fn = std::move(fn)](auto&&... args) mutable {
        using Result = std::invoke_result_t<Fn&, decltype(args)...>;
        if (!ref.IsAlive()) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result{};
            }
        }
        return fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
