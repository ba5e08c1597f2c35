#pragma once
// Saved records as JSON text: a compact writer in field-list order and a
// reader that overwrites only the members present. The same pair deep-copies
// values (ToValue, then FromValue into a fresh object).
//
// Reading never throws and never half-reads a text: a text that is not JSON,
// or not a JSON object, changes nothing. Inside a good object, a member of the
// wrong type or range, or of the wrong shape, is skipped with a warning and
// keeps its value; the other members are still read. A present list replaces
// the whole list; an unreadable element becomes a default-constructed element
// in its place, so the positions of the others hold. A std::array of the wrong
// length is skipped as a whole. Warnings and errors go to the log and into the
// ReadResult, the first kWarningsLogged of them one by one and the rest as a
// count. Floats that are not finite are written as null.
//
// Texts are outside input: a NUL inside, or brackets nested deeper than
// kMaxDepth, make a text unreadable before the parser sees it. Parsing takes
// time in proportion to the text, however many members an object has.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/fields.hpp"
#include "engine/json/traits.hpp"

namespace engine::json {

// Far deeper than any record or content file nests; a deeper text is refused
// rather than parsed, since its parse and its copies would exhaust the stack.
inline constexpr std::size_t kMaxDepth = 128;
// Warnings logged one by one in a read; the rest are logged as one count.
inline constexpr std::size_t kWarningsLogged = 5;

struct ReadResult {
    // False when the input was not JSON or not a JSON object: the record is untouched.
    bool parsed = false;
    // Why it was rejected (for a text, the parser's message); empty when parsed.
    std::string error;
    // The lines logged for members and elements that were skipped: one per
    // member or element up to kWarningsLogged, then one with the count of the rest.
    std::vector<std::string> warnings;
};

namespace detail {
template <class T>
inline constexpr bool kSerializable = HasTraits<T> || Record<T>;
template <class T, class Allocator>
inline constexpr bool kSerializable<std::vector<T, Allocator>> = kSerializable<T>;
template <class T, std::size_t N>
inline constexpr bool kSerializable<std::array<T, N>> = kSerializable<T>;
}  // namespace detail

// Records, plain values with Traits, and std::vector / std::array of those.
template <class T>
concept Serializable = detail::kSerializable<T>;

// The JSON value of a record, list or plain value, members in field-list order.
template <Serializable T>
Value ToValue(const T& value);

// Compact text, no white space. Invalid UTF-8 in a text is written as U+FFFD.
template <Record T>
std::string Write(const T& record);

// recordName names the record in warnings ("MoneyData: ..."); it may be empty.
template <Record T>
ReadResult FromValue(T& record, const Value& value, std::string_view recordName = {});

template <Record T>
ReadResult Read(T& record, std::string_view text, std::string_view recordName = {});

// A record class used through pointers to its bases derives from this, so a
// copy made through a base is of the run-time class and keeps all its fields.
// Each concrete class answers CopyOf(*this), defined after its field list.
class PolymorphicRecord {
public:
    virtual ~PolymorphicRecord() = default;
    virtual std::shared_ptr<PolymorphicRecord> CopyAsRunTimeClass() const = 0;
};

// A fresh T, made with its parameterless constructor and read from the
// source's JSON: it shares nothing with the source.
template <Record T>
std::shared_ptr<T> CopyOf(const T& source);

// The building blocks of Write and Read, for JSON that is not a record.
std::string Dump(const Value& value);
// Nothing when the text is not JSON, holds a NUL or nests deeper than kMaxDepth
// (error, when given, receives why: for a syntax error, the parser's message).
// A repeated member name keeps its first place and takes its last value.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

}  // namespace engine::json

// --- implementation --------------------------------------------------------------

namespace engine::json::detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class Allocator>
inline constexpr bool kIsVector<std::vector<T, Allocator>> = true;

template <class T>
inline constexpr bool kIsArray = false;
template <class T, std::size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;

// Where the reader is inside the record, so that a warning can name the member.
class ReadContext {
public:
    explicit ReadContext(std::string_view recordName) : recordName_(recordName) {}

    void Enter(std::string_view member) { path_.push_back({.member = member}); }
    void Enter(std::size_t index) {
        path_.push_back({.member = {}, .index = index, .isIndex = true});
    }
    void Leave() { path_.pop_back(); }

    // The member here keeps its value.
    void Skipped(const Value& found);
    // The list element here was read as a default value.
    void Defaulted(const Value& found);

    ReadResult Finish();

private:
    void Warn(std::string_view what, const Value& found, std::string_view outcome);

    struct Segment {
        std::string_view member;
        std::size_t index = 0;
        bool isIndex = false;
    };
    std::string_view recordName_;
    std::vector<Segment> path_;
    std::vector<std::string> warnings_;
    std::size_t unlisted_ = 0;
};

// A rejected root: logged, and the result says nothing was read.
ReadResult Rejected(std::string_view recordName, std::string error);

template <class T>
Value WriteAny(const T& value) {
    if constexpr (HasTraits<T>) {
        return Traits<T>::ToValue(value);
    } else if constexpr (Record<T>) {
        Value out = Value::object();
        auto visit = [&]<class Member, class Owner>(std::string_view name, Member Owner::*member) {
            out.emplace(std::string(name), WriteAny(value.*member));
        };
        VisitFields<T>(visit);
        return out;
    } else {
        static_assert(kIsVector<T> || kIsArray<T>, "no JSON form for this type");
        Value out = Value::array();
        for (const auto& element : value) out.push_back(WriteAny(element));
        return out;
    }
}

// False when the value as a whole cannot be read into out; out is then unchanged.
template <class T>
bool ReadAny(const Value& value, T& out, ReadContext& context) {
    if constexpr (HasTraits<T>) {
        return Traits<T>::FromValue(value, out);
    } else if constexpr (Record<T>) {
        if (!value.is_object()) return false;
        auto visit = [&]<class Member, class Owner>(std::string_view name, Member Owner::*member) {
            const auto found = value.find(name);
            if (found == value.end()) return;
            context.Enter(name);
            if (!ReadAny(*found, out.*member, context)) context.Skipped(*found);
            context.Leave();
        };
        VisitFields<T>(visit);
        return true;
    } else {
        static_assert(kIsVector<T> || kIsArray<T>, "no JSON form for this type");
        if (!value.is_array()) return false;
        T result{};
        if constexpr (kIsVector<T>) {
            result.reserve(value.size());
        } else if (value.size() != result.size()) {
            return false;
        }
        std::size_t index = 0;
        for (const Value& item : value) {
            typename T::value_type element{};
            context.Enter(index);
            if (!ReadAny(item, element, context)) context.Defaulted(item);
            context.Leave();
            if constexpr (kIsVector<T>) {
                result.push_back(std::move(element));
            } else {
                result[index] = std::move(element);
            }
            ++index;
        }
        out = std::move(result);
        return true;
    }
}

}  // namespace engine::json::detail

namespace engine::json {

template <Serializable T>
Value ToValue(const T& value) {
    return detail::WriteAny(value);
}

template <Record T>
std::string Write(const T& record) {
    return Dump(detail::WriteAny(record));
}

template <Record T>
ReadResult FromValue(T& record, const Value& value, std::string_view recordName) {
    if (!value.is_object()) {
        return detail::Rejected(recordName,
                                std::string("expected a JSON object, found ") + value.type_name());
    }
    detail::ReadContext context(recordName);
    detail::ReadAny(value, record, context);
    return context.Finish();
}

template <Record T>
std::shared_ptr<T> CopyOf(const T& source) {
    auto copy = std::make_shared<T>();
    FromValue(*copy, ToValue(source));
    return copy;
}

template <Record T>
ReadResult Read(T& record, std::string_view text, std::string_view recordName) {
    std::string error;
    const std::optional<Value> value = Parse(text, &error);
    if (!value) return detail::Rejected(recordName, std::move(error));
    return FromValue(record, *value, recordName);
}

}  // namespace engine::json
