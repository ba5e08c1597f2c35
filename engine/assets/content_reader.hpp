#pragma once
// Reads authored JSON and reports what is wrong with it by file and member
// ("items.json: /Items/3/Price: expected a number, found a string"). A bad or
// missing member answers a default and marks the reader failed, so a loader
// can skip that entry and go on with the rest.
//
//     for (ContentReader entry : file->Reader().Array("Items")) {
//         auto price = entry.Required<float>("Price");
//         if (!entry.Ok()) continue;
//         ...
//     }

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ContentReader {
public:
    using Json = nlohmann::ordered_json;

    // Reads `value`, which sits at JSON pointer `path` ("" for the whole
    // document) of `file`. The value is borrowed: it must outlive the reader.
    ContentReader(const Json& value, std::string file, std::string path = {});

    // Values: bool, integers (range-checked), float/double, std::string, and
    // enumerations by number.
    template <class T>
    T Required(std::string_view member);
    // Absent or null answers `fallback` without complaint; a wrong type does not.
    template <class T>
    T Optional(std::string_view member, T fallback);
    // The reader's own value, for the elements of a list of numbers or names.
    template <class T>
    T As();

    // A required object member, and a required array member's elements. When
    // either is missing or not of its kind, the answer is a reader that
    // reports nothing further, or no elements.
    ContentReader Child(std::string_view member);
    std::vector<ContentReader> Array(std::string_view member);
    // Present and not null.
    bool Has(std::string_view member) const;

    // For checks only the loader can make (an unknown type tag, a dangling
    // name): logs "<file>: <path>/<member>: <problem>" and marks the reader
    // failed. An empty member points at the reader's own value.
    void Fail(std::string_view member, std::string_view problem);
    // Logs the same error but leaves the reader as it was: for faults the
    // loader survives (the value still loads without the part at fault).
    void Report(std::string_view member, std::string_view problem);
    // Reports "unknown member" for each member of this object that no read
    // through this reader asked for (a misspelt name would otherwise be
    // ignored in silence). Call it once every member has been read.
    void ReportUnknownMembers();
    // False once a read through this reader, or a reader made from it, failed.
    bool Ok() const { return !status_->failed; }

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const Json& Value() const { return *value_; }

private:
    // Shared by copies of a reader; a failure is passed up to every parent.
    struct Status {
        std::shared_ptr<Status> parent;
        bool failed = false;
        // The value itself was reported as the wrong kind: its members are not
        // reported one by one on top of that.
        bool valueReported = false;
        // The members asked for, known or not.
        std::vector<std::string> asked;
    };

    ContentReader(const Json& value, std::string file, std::string path,
                  std::shared_ptr<Status> parent);

    const Json* Member(std::string_view member, bool required);
    void Asked(std::string_view member) const;
    void Write(std::string_view member, std::string_view problem) const;
    void ReportValue(std::string_view problem);
    std::string MemberPath(std::string_view member) const;

    template <class T>
    static bool Convert(const Json& value, T& out, std::string& problem);
    static std::string Expected(std::string_view what, const Json& found);
    static std::string OutOfRange(std::string_view what, std::string low, std::string high,
                                  const Json& found);
    static std::string NumberText(std::int64_t value);
    static std::string NumberText(std::uint64_t value);
    static std::string NumberText(float value);
    static std::string NumberText(double value);

    const Json* value_;
    std::string file_;
    std::string path_;
    std::shared_ptr<Status> status_;
};

template <class T>
T ContentReader::Required(std::string_view member) {
    T out{};
    const Json* value = Member(member, true);
    if (value == nullptr) return out;
    std::string problem;
    if (!Convert(*value, out, problem)) {
        Fail(member, problem);
        return T{};
    }
    return out;
}

template <class T>
T ContentReader::Optional(std::string_view member, T fallback) {
    const Json* value = Member(member, false);
    if (value == nullptr) return fallback;
    T out{};
    std::string problem;
    if (!Convert(*value, out, problem)) {
        Fail(member, problem);
        return fallback;
    }
    return out;
}

template <class T>
T ContentReader::As() {
    T out{};
    std::string problem;
    if (!Convert(*value_, out, problem)) {
        ReportValue(problem);
        return T{};
    }
    return out;
}

template <class T>
bool ContentReader::Convert(const Json& value, T& out, std::string& problem) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            problem = Expected("a boolean", value);
            return false;
        }
        out = value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            problem = Expected("a string", value);
            return false;
        }
        out = value.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Convert(value, raw, problem)) return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) {
            problem = Expected("an integer", value);
            return false;
        }
        // Non-negative numbers parse as unsigned; only negative ones as signed.
        const bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<std::uint64_t>())
                                                     : std::in_range<T>(value.get<std::int64_t>());
        if (!fits) {
            using Wide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
            problem = OutOfRange("an integer", NumberText(Wide{std::numeric_limits<T>::min()}),
                                 NumberText(Wide{std::numeric_limits<T>::max()}), value);
            return false;
        }
        out = value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                         : static_cast<T>(value.get<std::int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            problem = Expected("a number", value);
            return false;
        }
        const double number = value.get<double>();
        constexpr T kLowest = std::numeric_limits<T>::lowest();
        constexpr T kHighest = std::numeric_limits<T>::max();
        if (number < static_cast<double>(kLowest) || number > static_cast<double>(kHighest)) {
            problem = OutOfRange("a number", NumberText(kLowest), NumberText(kHighest), value);
            return false;
        }
        out = static_cast<T>(number);
    } else {
        static_assert(std::is_same_v<T, bool>, "ContentReader cannot read this type");
    }
    return true;
}

}  // namespace engine
