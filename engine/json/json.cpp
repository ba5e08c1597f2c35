#include "engine/json/json.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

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

}  // namespace

std::string Dump(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::optional<Value> Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const Value::exception& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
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
    return ReadResult{.parsed = true, .error = {}, .warnings = std::move(warnings_)};
}

ReadResult Rejected(std::string_view recordName, std::string error) {
    Log::Error(Prefix(recordName) + "unreadable JSON, nothing read: " + error);
    return ReadResult{.parsed = false, .error = std::move(error), .warnings = {}};
}

}  // namespace detail

}  // namespace engine::json
