#pragma once
// Field lists of saved records: each record struct names its members once,
// base members first, and the json writer and reader walk that list in order.
//
// Use the macro right after the struct, at namespace scope in the struct's own
// namespace (for a nested struct, the namespace of the outermost class):
//
//     struct MoneyData { int64_t Count = 0; bool Initialized = false; };
//     ENGINE_FIELDS(MoneyData, Count, Initialized)
//
//     struct PearlData : CurrencyData { int Bonus = 0; };
//     ENGINE_FIELDS_DERIVED(PearlData, CurrencyData, Bonus)
//
// The macro defines a function found by argument-dependent lookup on
// std::type_identity<Type>, so the list works for a type in any namespace and a
// derived type without a list of its own is never mistaken for its base. The
// members must be public; their JSON names are the C++ member names.

#include <string_view>
#include <type_traits>

#define ENGINE_FIELDS(Type, ...)                                                  \
    template <class EngineFieldVisitor>                                           \
    constexpr void EngineJsonFields(std::type_identity<Type>,                     \
                                    [[maybe_unused]] EngineFieldVisitor& visit) { \
        ENGINE_FIELDS_DETAIL_EACH(Type, __VA_ARGS__)                              \
    }

#define ENGINE_FIELDS_DERIVED(Type, BaseType, ...)                                              \
    template <class EngineFieldVisitor>                                                         \
    constexpr void EngineJsonFields(std::type_identity<Type>, EngineFieldVisitor& visit) {      \
        static_assert(std::is_base_of_v<BaseType, Type>, #BaseType " is not a base of " #Type); \
        EngineJsonFields(std::type_identity<BaseType>{}, visit);                                \
        ENGINE_FIELDS_DETAIL_EACH(Type, __VA_ARGS__)                                            \
    }

// Helpers of the two macros above: one visit(name, &Type::member) per member,
// up to 256 members, by repeated rescanning.
#define ENGINE_FIELDS_DETAIL_EACH(Type, ...) \
    __VA_OPT__(ENGINE_FIELDS_DETAIL_EXPAND(ENGINE_FIELDS_DETAIL_STEP(Type, __VA_ARGS__)))
#define ENGINE_FIELDS_DETAIL_STEP(Type, member, ...) \
    visit(std::string_view(#member), &Type::member); \
    __VA_OPT__(ENGINE_FIELDS_DETAIL_AGAIN ENGINE_FIELDS_DETAIL_PARENS(Type, __VA_ARGS__))
#define ENGINE_FIELDS_DETAIL_PARENS ()
#define ENGINE_FIELDS_DETAIL_AGAIN() ENGINE_FIELDS_DETAIL_STEP
#define ENGINE_FIELDS_DETAIL_EXPAND(...)                       \
    ENGINE_FIELDS_DETAIL_EXPAND4(ENGINE_FIELDS_DETAIL_EXPAND4( \
        ENGINE_FIELDS_DETAIL_EXPAND4(ENGINE_FIELDS_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_FIELDS_DETAIL_EXPAND4(...)                      \
    ENGINE_FIELDS_DETAIL_EXPAND3(ENGINE_FIELDS_DETAIL_EXPAND3( \
        ENGINE_FIELDS_DETAIL_EXPAND3(ENGINE_FIELDS_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_FIELDS_DETAIL_EXPAND3(...)                      \
    ENGINE_FIELDS_DETAIL_EXPAND2(ENGINE_FIELDS_DETAIL_EXPAND2( \
        ENGINE_FIELDS_DETAIL_EXPAND2(ENGINE_FIELDS_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_FIELDS_DETAIL_EXPAND2(...)                      \
    ENGINE_FIELDS_DETAIL_EXPAND1(ENGINE_FIELDS_DETAIL_EXPAND1( \
        ENGINE_FIELDS_DETAIL_EXPAND1(ENGINE_FIELDS_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_FIELDS_DETAIL_EXPAND1(...) __VA_ARGS__

namespace engine::json {

namespace detail {
struct FieldProbe {
    template <class Member, class Owner>
    constexpr void operator()(std::string_view, Member Owner::*) const {}
};
}  // namespace detail

// A type with a field list.
template <class T>
concept Record = std::is_class_v<T> && requires(detail::FieldProbe& probe) {
    EngineJsonFields(std::type_identity<T>{}, probe);
};

// Calls visit(name, memberPointer) for every member of T, base members first.
template <Record T, class Visitor>
constexpr void VisitFields(Visitor& visit) {
    EngineJsonFields(std::type_identity<T>{}, visit);
}

}  // namespace engine::json
