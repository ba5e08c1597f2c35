#pragma once
// How one plain value is written to and read from JSON. The engine covers
// booleans, integers, floats, texts and enums; another header adds a type by
// specialising Traits (the maths types write themselves as {"x":..,"y":..}).
//
// A specialisation provides
//     static Value ToValue(const T& value);
//     static bool FromValue(const Value& value, T& out);
// FromValue answers false, and leaves out as it was, when the value has the
// wrong type or range. Declare the specialisation before any use of T.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

namespace engine::json {

// Objects keep their members in insertion order, which is declaration order.
using Value = nlohmann::ordered_json;

template <class T>
struct Traits;

template <class T>
concept HasTraits = requires(const T& value, const Value& json, T& out) {
    { Traits<T>::ToValue(value) } -> std::convertible_to<Value>;
    { Traits<T>::FromValue(json, out) } -> std::same_as<bool>;
};

// Character types are left out: a char field is more likely text than a number.
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                  !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                  !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

template <>
struct Traits<bool> {
    static Value ToValue(bool value) { return Value(value); }
    static bool FromValue(const Value& value, bool& out) {
        if (!value.is_boolean()) return false;
        out = value.get_ref<const Value::boolean_t&>();
        return true;
    }
};

// Every integer size, exact up to the full range of uint64_t; a number outside
// the field's range counts as the wrong type.
template <Integer T>
struct Traits<T> {
    static Value ToValue(T value) {
        if constexpr (std::is_signed_v<T>) {
            return Value(static_cast<std::int64_t>(value));
        } else {
            return Value(static_cast<std::uint64_t>(value));
        }
    }
    static bool FromValue(const Value& value, T& out) {
        if (const auto* u = value.get_ptr<const Value::number_unsigned_t*>()) {
            if (!std::in_range<T>(*u)) return false;
            out = static_cast<T>(*u);
            return true;
        }
        if (const auto* i = value.get_ptr<const Value::number_integer_t*>()) {
            if (!std::in_range<T>(*i)) return false;
            out = static_cast<T>(*i);
            return true;
        }
        return false;
    }
};

// Written in the shortest text that reads back as the same float (0.1f is 0.1);
// any finite JSON number within range reads, integers included.
template <>
struct Traits<float> {
    static Value ToValue(float value);
    static bool FromValue(const Value& value, float& out);
};

template <>
struct Traits<double> {
    static Value ToValue(double value) { return Value(value); }
    static bool FromValue(const Value& value, double& out);
};

template <>
struct Traits<std::string> {
    static Value ToValue(const std::string& value) { return Value(value); }
    static bool FromValue(const Value& value, std::string& out) {
        if (!value.is_string()) return false;
        out = value.get_ref<const std::string&>();
        return true;
    }
};

// Enums as their integer value.
template <class T>
requires std::is_enum_v<T>
struct Traits<T> {
    using Underlying = std::underlying_type_t<T>;
    static Value ToValue(T value) {
        return Traits<Underlying>::ToValue(static_cast<Underlying>(value));
    }
    static bool FromValue(const Value& value, T& out) {
        Underlying raw{};
        if (!Traits<Underlying>::FromValue(value, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    }
};

}  // namespace engine::json
