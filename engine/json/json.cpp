#include "engine/json/json.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/log/log.hpp"

namespace engine::json {

namespace {

std::string Prefix(std::string_view recordName) {
    if (recordName.empty()) return {};
    return std::string(recordName) + ": ";
}

// Enough to recognise a bad value in the log without copying a whole subtree.
std::string Describe(const Value& found) {
    if (found.is_object() || found.is_array() || found.is_string()) {
        return std::string(found.type_name());
    }
    return std::string(found.type_name()) + " " + Dump(found);
}

// What makes a text unreadable before the parser sees it, or nothing. The
// parser takes a NUL for the end of the text, and a value nested past the
// limit would be read, copied and freed by recursion deep enough to exhaust
// the stack.
std::string CheckShape(std::string_view text) {
    std::size_t depth = 0;
    bool inText = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') return fmt::format("a NUL character at byte {}", i);
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return fmt::format("nested deeper than {} levels at byte {}", kMaxDepth, i);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

// Builds the parsed value from the parser's events. The parser's own builder
// looks every member name up among the members before it, which makes a big
// object cost the square of its size; here a name is looked up in an index
// once the object has more than a handful of members, and each object's
// members are moved into place once, when it closes.
class ValueBuilder {
public:
    using number_integer_t = Value::number_integer_t;
    using number_unsigned_t = Value::number_unsigned_t;
    using number_float_t = Value::number_float_t;
    using string_t = Value::string_t;
    using binary_t = Value::binary_t;

    // The text was checked against kMaxDepth, so the open values never move.
    ValueBuilder() { open_.reserve(kMaxDepth); }

    bool null() { return Put(Value(nullptr)); }
    bool boolean(bool value) { return Put(Value(value)); }
    bool number_integer(number_integer_t value) { return Put(Value(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Value(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(Value(value)); }
    bool string(string_t& value) { return Put(Value(std::move(value))); }
    bool binary(binary_t& value) { return Put(Value::binary(std::move(value))); }

    bool start_object(std::size_t) {
        open_.emplace_back().isObject = true;
        return true;
    }
    bool key(string_t& name) {
        Open& object = open_.back();
        object.target = object.Find(name);
        if (object.target == object.members.size()) {
            object.members.emplace_back(std::move(name), Value());
            object.Indexed(object.target);
        }
        return true;
    }
    bool end_object() {
        Value object(Value::value_t::object);
        auto& members = open_.back().members;
        object.get_ref<Value::object_t&>() = Value::object_t(
            std::make_move_iterator(members.begin()), std::make_move_iterator(members.end()));
        open_.pop_back();
        return Put(std::move(object));
    }
    bool start_array(std::size_t) {
        open_.emplace_back();
        return true;
    }
    bool end_array() {
        Value array(Value::value_t::array);
        array.get_ref<Value::array_t&>() = std::move(open_.back().elements);
        open_.pop_back();
        return Put(std::move(array));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        error_ = e.what();
        return false;
    }

    Value Take() { return std::move(root_); }
    const std::string& Error() const { return error_; }

private:
    // Objects up to this size are searched member by member.
    static constexpr std::size_t kSearched = 8;

    struct Open {
        bool isObject = false;
        std::vector<Value> elements;
        std::vector<std::pair<std::string, Value>> members;
        // The member the next value belongs to.
        std::size_t target = 0;
        std::unordered_map<std::string, std::size_t> index;

        // The member's position, or members.size() when it is new.
        std::size_t Find(const std::string& name) const {
            if (members.size() <= kSearched) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    if (members[i].first == name) return i;
                }
                return members.size();
            }
            const auto found = index.find(name);
            return found != index.end() ? found->second : members.size();
        }
        // Keeps the index up to date once the object outgrows the search.
        void Indexed(std::size_t added) {
            if (members.size() <= kSearched) return;
            if (index.empty()) {
                for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
            } else {
                index.emplace(members[added].first, added);
            }
        }
    };

    bool Put(Value value) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (Open& top = open_.back(); top.isObject) {
            top.members[top.target].second = std::move(value);
        } else {
            top.elements.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Open> open_;
    Value root_;
    std::string error_;
};

}  // namespace

std::string Dump(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::optional<Value> Parse(std::string_view text, std::string* error) {
    std::string why = CheckShape(text);
    if (why.empty()) {
        ValueBuilder builder;
        try {
            if (Value::sax_parse(text.begin(), text.end(), &builder)) return builder.Take();
            why = builder.Error();
        } catch (const Value::exception& e) {
            why = e.what();
        }
    }
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
}

Value Traits<float>::ToValue(float value) {
    if (!std::isfinite(value)) return Value(static_cast<double>(value));
    // The double nearest the float's shortest text prints as that same text.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double shortest = 0;
    std::from_chars(std::begin(text), written.ptr, shortest);
    return Value(shortest);
}

bool Traits<float>::FromValue(const Value& value, float& out) {
    if (const auto* u = value.get_ptr<const Value::number_unsigned_t*>()) {
        out = static_cast<float>(*u);
        return true;
    }
    if (const auto* i = value.get_ptr<const Value::number_integer_t*>()) {
        out = static_cast<float>(*i);
        return true;
    }
    const auto* d = value.get_ptr<const Value::number_float_t*>();
    if (d == nullptr || !std::isfinite(*d)) return false;
    // Rounding the double straight to float rounds twice and misses a few
    // floats; going back through the shortest text reads every float exactly.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), *d);
    float result = 0;
    const auto read = std::from_chars(std::begin(text), written.ptr, result);
    if (read.ec == std::errc::result_out_of_range) {
        if (std::fabs(*d) > 1) return false;
        result = std::signbit(*d) ? -0.0f : 0.0f;
    }
    out = result;
    return true;
}

bool Traits<double>::FromValue(const Value& value, double& out) {
    if (const auto* u = value.get_ptr<const Value::number_unsigned_t*>()) {
        out = static_cast<double>(*u);
        return true;
    }
    if (const auto* i = value.get_ptr<const Value::number_integer_t*>()) {
        out = static_cast<double>(*i);
        return true;
    }
    const auto* d = value.get_ptr<const Value::number_float_t*>();
    if (d == nullptr || !std::isfinite(*d)) return false;
    out = *d;
    return true;
}

namespace detail {

void ReadContext::Skipped(const Value& found) {
    Warn("member", found, "skipped, it keeps its value");
}

void ReadContext::Defaulted(const Value& found) {
    Warn("element", found, "read as a default value");
}

void ReadContext::Warn(std::string_view what, const Value& found, std::string_view outcome) {
    if (warnings_.size() >= kWarningsLogged) {
        ++unlisted_;
        return;
    }
    std::string path;
    for (const Segment& segment : path_) {
        if (segment.isIndex) {
            path += '[';
            path += std::to_string(segment.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += segment.member;
        }
    }
    std::string message = Prefix(recordName_);
    message += what;
    message += " \"";
    message += path;
    message += "\" has the wrong type or range (found ";
    message += Describe(found);
    message += "); ";
    message += outcome;
    Log::Warning(message);
    warnings_.push_back(std::move(message));
}

ReadResult ReadContext::Finish() {
    if (unlisted_ > 0) {
        std::string message =
            Prefix(recordName_) + fmt::format(
                                      "{} more members or elements had the wrong type or "
                                      "range; they are not listed one by one",
                                      unlisted_);
        Log::Warning(message);
        warnings_.push_back(std::move(message));
    }
    return ReadResult{.parsed = true, .error = {}, .warnings = std::move(warnings_)};
}

ReadResult Rejected(std::string_view recordName, std::string error) {
    Log::Error(Prefix(recordName) + "unreadable JSON, nothing read: " + error);
    return ReadResult{.parsed = false, .error = std::move(error), .warnings = {}};
}

}  // namespace detail

}  // namespace engine::json
