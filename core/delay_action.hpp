#pragma once
// A no-argument action kept in place rather than on the heap, so that asking
// for a timed call and stopping it allocate nothing. It holds anything the
// deferred calls keep: a std::function, a callback bound to its owner, a small
// lambda. A larger callable does not compile; wrap it in a std::function.

#include <concepts>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Ondravex {

class DelayAction;

template <class Fn>
concept DelayCallable =
    !std::same_as<Fn, DelayAction> && std::invocable<Fn&> && std::copy_constructible<Fn>;

class DelayAction {
public:
    // Room for a std::function bound to its owner (engine::BindToOwner).
    static constexpr std::size_t kCapacity = 48;

    DelayAction() = default;
    DelayAction(std::nullptr_t) {}
    // An empty std::function or a null function pointer gives an empty action.
    template <DelayCallable Fn>
    DelayAction(Fn fn) {
        static_assert(sizeof(Fn) <= kCapacity && alignof(Fn) <= alignof(std::max_align_t),
                      "too large to keep in place: capture less, or wrap it in a std::function");
        if constexpr (std::is_constructible_v<bool, const Fn&>) {
            if (!static_cast<bool>(fn)) return;
        }
        ::new (static_cast<void*>(storage_)) Fn(std::move(fn));
        ops_ = &kOps<Fn>;
    }

    DelayAction(const DelayAction& other) : ops_(other.ops_) {
        if (ops_ != nullptr) ops_->copy(other.storage_, storage_);
    }
    DelayAction(DelayAction&& other) noexcept { TakeFrom(other); }
    DelayAction& operator=(const DelayAction& other) {
        if (this != &other) *this = DelayAction(other);
        return *this;
    }
    DelayAction& operator=(DelayAction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~DelayAction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calling an empty action does nothing.
    void operator()() {
        if (ops_ != nullptr) ops_->call(storage_);
    }

private:
    struct Ops {
        void (*call)(void* self);
        void (*copy)(const void* from, void* to);
        // Leaves `from` destroyed.
        void (*move)(void* from, void* to);
        void (*destroy)(void* self);
    };

    template <class Stored>
    static constexpr Ops kOps{
        .call = [](void* self) { (*static_cast<Stored*>(self))(); },
        .copy = [](const void* from,
                   void* to) { ::new (to) Stored(*static_cast<const Stored*>(from)); },
        .move =
            [](void* from, void* to) {
                ::new (to) Stored(std::move(*static_cast<Stored*>(from)));
                static_cast<Stored*>(from)->~Stored();
            },
        .destroy = [](void* self) { static_cast<Stored*>(self)->~Stored(); },
    };

    void Reset() {
        if (ops_ != nullptr) ops_->destroy(storage_);
        ops_ = nullptr;
    }
    // Expects this action empty; leaves `other` empty.
    void TakeFrom(DelayAction& other) noexcept {
        ops_ = std::exchange(other.ops_, nullptr);
        if (ops_ != nullptr) ops_->move(other.storage_, storage_);
    }

    alignas(std::max_align_t) std::byte storage_[kCapacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Ondravex
