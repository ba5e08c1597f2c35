/*
 * Maps the vector, colour and quaternion types to JSON objects through one shared pair of loops.
 * Each Traits specialisation inherits detail::MemberwiseTraits and supplies a constexpr table,
 * kMembers, that pairs JSON names with pointers to members; its ToValue and FromValue pass that
 * table to Write and Read. Those hand each number on to Traits<float> or Traits<int>, so number
 * ranges and types are decided there. The names in a table are the saved format: renaming one
 * makes records written before the change unreadable.
 */
#pragma once
// JSON forms of the maths types, as saved records and content write them:
// vectors as {"x":..,"y":..,"z":..}, quaternions with "w", colours as
// {"r":..,"g":..,"b":..,"a":..}. Include this before writing or reading a
// record that holds one of them.

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/json/traits.hpp"
#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector2_int.hpp"
#include "engine/math/vector3.hpp"
#include "engine/math/vector3_int.hpp"
#include "engine/math/vector4.hpp"

namespace engine::json {

namespace detail {

// Writes or reads the named members of a plain struct of numbers; a read
// that lacks a member, or finds one of the wrong type, changes nothing.
template <class T, class Member>
struct MemberwiseTraits {
    // A table row. The pointer to member belongs to no object until value.*member applies it, so
    // one constexpr table serves every instance of T. All rows of a table share the type Member,
    // so a struct mixing float and int fields does not fit.
    struct Named {
        std::string_view name;
        Member T::*member;
    };
    template <std::size_t N>
    using MemberArray = std::array<Named, N>;

    template <std::size_t N>
    static Value Write(const T& value, const MemberArray<N>& members) {
        // The object keeps insertion order, so members come out in table order.
        Value out = Value::object();
        for (const auto& [name, member] : members)
            out.emplace(std::string(name), Traits<Member>::ToValue(value.*member));
        return out;
    }
    template <std::size_t N>
    static bool Read(const Value& value, T& out, const MemberArray<N>& members) {
        if (!value.is_object()) return false;
        // Work on a copy so that a failure half way leaves out whole: reading {"x":1,"y":"a"} into
        // (5, 6) sets result.x to 1, fails at y, and out is still (5, 6).
        T result = out;
        for (const auto& [name, member] : members) {
            // Looked up by name, so the order in the JSON is free and extra members are ignored.
            const auto found = value.find(name);
            if (found == value.end() || !Traits<Member>::FromValue(*found, result.*member))
                return false;
        }
        out = result;
        return true;
    }
};

}  // namespace detail

template <>
struct Traits<Vector2> : detail::MemberwiseTraits<Vector2, float> {
    static constexpr MemberArray<2> kMembers{{{"x", &Vector2::x}, {"y", &Vector2::y}}};
    static Value ToValue(const Vector2& value) { return Write(value, kMembers); }
    static bool FromValue(const Value& value, Vector2& out) { return Read(value, out, kMembers); }
};

template <>
struct Traits<Vector3> : detail::MemberwiseTraits<Vector3, float> {
    static constexpr MemberArray<3> kMembers{
        {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}};
    static Value ToValue(const Vector3& value) { return Write(value, kMembers); }
    static bool FromValue(const Value& value, Vector3& out) { return Read(value, out, kMembers); }
};

// Shares its four names with Quaternion, so JSON written from one also reads as the other.
template <>
struct Traits<Vector4> : detail::MemberwiseTraits<Vector4, float> {
    static constexpr MemberArray<4> kMembers{
        {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}}};
    static Value ToValue(const Vector4& value) { return Write(value, kMembers); }
    static bool FromValue(const Value& value, Vector4& out) { return Read(value, out, kMembers); }
};

// Components pass through as they are; nothing here normalises them.
template <>
struct Traits<Quaternion> : detail::MemberwiseTraits<Quaternion, float> {
    static constexpr MemberArray<4> kMembers{{{"x", &Quaternion::x},
                                              {"y", &Quaternion::y},
                                              {"z", &Quaternion::z},
                                              {"w", &Quaternion::w}}};
    static Value ToValue(const Quaternion& value) { return Write(value, kMembers); }
    static bool FromValue(const Value& value, Quaternion& out) {
        return Read(value, out, kMembers);
    }
};

// Alpha is as mandatory as the rest: an object with just r, g and b is refused. Values are not
// clamped.
template <>
struct Traits<Color> : detail::MemberwiseTraits<Color, float> {
    static constexpr MemberArray<4> kMembers{
        {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
    static Value ToValue(const Color& value) { return Write(value, kMembers); }
    static bool FromValue(const Value& value, Color& out) { return Read(value, out, kMembers); }
};

// Traits<int> takes JSON integers alone, so 1.5 and even 1.0 make the whole read fail, as does a
// number too large for int.
template <>
struct Traits<Vector2Int> : detail::MemberwiseTraits<Vector2Int, int> {
    static constexpr MemberArray<2> kMembers{{{"x", &Vector2Int::x}, {"y", &Vector2Int::y}}};
    static Value ToValue(const Vector2Int& value) { return Write(value, kMembers); }
    static bool FromValue(const Value& value, Vector2Int& out) {
        return Read(value, out, kMembers);
    }
};

template <>
struct Traits<Vector3Int> : detail::MemberwiseTraits<Vector3Int, int> {
    static constexpr MemberArray<3> kMembers{
        {{"x", &Vector3Int::x}, {"y", &Vector3Int::y}, {"z", &Vector3Int::z}}};
    static Value ToValue(const Vector3Int& value) { return Write(value, kMembers); }
    static bool FromValue(const Value& value, Vector3Int& out) {
        return Read(value, out, kMembers);
    }
};

}  // namespace engine::json
