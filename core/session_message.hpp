#pragma once
// The session board: values under text keys that live for the whole process,
// so a component about to be destroyed or to load a scene can leave a value
// for the component that picks it up in the next scene.
//
// A value is a number, boolean, enum, text or plain value struct (stored as a
// copy); a record with a field list (copied through its record JSON unless
// sent as itself, by value or as a std::shared_ptr: a shared record that is an
// engine::json::PolymorphicRecord, as saved records are, is copied as its
// run-time class, even when sent through a base); or an engine object,
// handed over as an engine::Ref and never copied (its scene or set owns it).
// Get and Use must name the stored type exactly; texts are std::string.

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/json/json.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/type_name.hpp"

namespace session_message_detail {

template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<std::shared_ptr<T>> = true;

template <class T>
inline constexpr bool kCopyable = !std::is_base_of_v<engine::RefBase, T>;
// A shared object is copied through its record JSON, so it needs a field list,
// or to copy itself as its run-time class.
template <class T>
inline constexpr bool kCopyable<std::shared_ptr<T>> =
    engine::json::Record<std::remove_cv_t<T>> ||
    std::is_base_of_v<engine::json::PolymorphicRecord, std::remove_cv_t<T>>;

}  // namespace session_message_detail

class SessionMessage {
public:
    // Stores DeepCopy(value), replacing any value under the key.
    template <class T>
    static void Send(std::string_view key, const T& value);
    // With sendInstance, the value itself (a shared object stays shared).
    template <class T>
    static void Send(std::string_view key, const T& value, bool sendInstance);

    static bool Has(std::string_view key);
    // An absent key is no error.
    static void Remove(std::string_view key);

    // std::out_of_range for an absent key, std::bad_any_cast for another type
    // than the stored one. An object comes back as the stored object itself.
    template <class T>
    static T Get(std::string_view key);
    // Get, then the key is removed (not when Get throws).
    template <class T>
    static T Use(std::string_view key);

    // A value as it is; a record as a fresh object of its class (its run-time
    // class for a PolymorphicRecord) read from the source's record JSON,
    // sharing nothing with it. Copying nothing (a null pointer), or a subclass
    // through a base that is no PolymorphicRecord, is a misuse:
    // std::invalid_argument.
    template <class T>
    static T DeepCopy(const T& value);

private:
    template <class T>
    struct Storage {
        using Type = T;
    };
    template <class T>
    using Stored = typename Storage<std::decay_t<T>>::Type;

    template <class T>
    static void Check();
    template <class T>
    static T Cast(const std::any& stored);

    static void Store(std::string_view key, std::any value);
    static const std::any& Find(std::string_view key);
    static void Erase(std::string_view key);
    static void RefuseOutsidePlay(const char* message);
};

// Texts in any form are kept as std::string.
template <>
struct SessionMessage::Storage<const char*> {
    using Type = std::string;
};
template <>
struct SessionMessage::Storage<char*> {
    using Type = std::string;
};
template <>
struct SessionMessage::Storage<std::string_view> {
    using Type = std::string;
};

// --- templates ---------------------------------------------------------------

template <class T>
void SessionMessage::Check() {
    static_assert(!std::is_pointer_v<T>,
                  "hand an object over as an engine::Ref or a std::shared_ptr, not a pointer");
    static_assert(std::is_copy_constructible_v<T>, "a session value must be copyable");
}

template <class T>
void SessionMessage::Send(std::string_view key, const T& value) {
    using S = Stored<T>;
    static_assert(session_message_detail::kCopyable<S>,
                  "an engine object, or a shared object without a field list, is "
                  "handed over as it is: pass sendInstance");
    Send(key, value, false);
}

template <class T>
void SessionMessage::Send(std::string_view key, const T& value, bool sendInstance) {
    using S = Stored<T>;
    Check<S>();
    RefuseOutsidePlay("Cant send session message outside playmode!");
    S stored(value);
    if (!sendInstance) {
        if constexpr (session_message_detail::kCopyable<S>) {
            stored = DeepCopy(stored);
        } else {
            throw std::invalid_argument(
                "This object cannot be copied onto the session board; send it as itself");
        }
    }
    Store(key, std::any(std::move(stored)));
}

template <class T>
T SessionMessage::Get(std::string_view key) {
    RefuseOutsidePlay("Cant get session message outside playmode!");
    return Cast<T>(Find(key));
}

template <class T>
T SessionMessage::Use(std::string_view key) {
    RefuseOutsidePlay("Cant use session message outside playmode!");
    T value = Cast<T>(Find(key));
    Erase(key);
    return value;
}

template <class T>
T SessionMessage::Cast(const std::any& stored) {
    if (const T* value = std::any_cast<T>(&stored)) return *value;
    throw std::bad_any_cast();
}

template <class T>
T SessionMessage::DeepCopy(const T& value) {
    Check<T>();
    static_assert(session_message_detail::kCopyable<T>,
                  "only values and records with a field list are copied");
    if constexpr (session_message_detail::kIsShared<T>) {
        using R = std::remove_cv_t<typename T::element_type>;
        if (!value) throw std::invalid_argument("Cant copy nothing onto the session board");
        if constexpr (std::is_base_of_v<engine::json::PolymorphicRecord, R>) {
            return std::dynamic_pointer_cast<R>(value->CopyAsRunTimeClass());
        } else {
            if constexpr (std::is_polymorphic_v<R>) {
                // Only the declared class is known here; a subclass would lose its fields.
                if (typeid(*value) != typeid(R)) {
                    throw std::invalid_argument(
                        "A session record is copied as its declared class; derive " +
                        engine::SimpleTypeName(typeid(*value)) +
                        " from engine::json::PolymorphicRecord, or send it as itself");
                }
            }
            return engine::json::CopyOf(*value);
        }
    } else if constexpr (engine::json::Record<T>) {
        T copy{};
        engine::json::FromValue(copy, engine::json::ToValue(value));
        return copy;
    } else {
        return value;
    }
}
