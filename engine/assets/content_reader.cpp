/*
 * Reads members out of borrowed JSON and turns each fault into one log line with a JSON-pointer
 * path. Member is the common gate: it notes the name as asked for, then finds the value, which the
 * typed reads convert and Child and Array wrap in further readers. Each such reader has its own
 * status linked to its parent's, so a failure climbs to the document while siblings stay unmarked.
 * The links are shared pointers, so a child may outlive the reader that made it, but not the JSON.
 */
#include "engine/assets/content_reader.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/log.hpp"

namespace engine {

namespace {

std::string_view KindOf(const ContentReader::Json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::binary:
            return "binary data";
        case nlohmann::json::value_t::discarded:
            return "nothing";
    }
    return "something else";
}

// A member name as one JSON-pointer step: "~" and "/" are escaped.
std::string PointerStep(std::string_view member) {
    // "a/b~c" becomes "a~1b~0c", so a slash inside a name is not taken for a step between two
    // members.
    std::string out;
    out.reserve(member.size());
    for (char c : member) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Static, because a reader keeps only a pointer to its value and may outlive the call that made
// it.
const ContentReader::Json& NullValue() {
    static const ContentReader::Json value;
    return value;
}

}  // namespace

// A reader made this way has no parent, so its failures stop at itself.
ContentReader::ContentReader(const Json& value, std::string file, std::string path)
    : ContentReader(value, std::move(file), std::move(path), nullptr) {}

ContentReader::ContentReader(const Json& value, std::string file, std::string path,
                             std::shared_ptr<Status> parent)
    : value_(&value),
      file_(std::move(file)),
      path_(std::move(path)),
      status_(std::make_shared<Status>(Status{
          .parent = std::move(parent), .failed = false, .valueReported = false, .asked = {}})) {}

// Each call makes a reader with a fresh status. Two calls for the same member do not share the
// names asked for, so use one reader for all the reads that precede ReportUnknownMembers.
ContentReader ContentReader::Child(std::string_view member) {
    const Json* value = Member(member, true);
    if (value != nullptr && !value->is_object()) {
        Fail(member, Expected("an object", *value));
        value = nullptr;
    }
    ContentReader child(value != nullptr ? *value : NullValue(), file_, MemberPath(member),
                        status_);
    if (value == nullptr) {
        // The fault is already logged. Setting both flags makes Ok() false from the start and
        // keeps later member reads on the null value silent.
        child.status_->failed = true;
        child.status_->valueReported = true;
    }
    return child;
}

// An empty array gives no elements and no failure, so the caller tells it from a bad one by Ok().
// Elements are not checked here: a null or wrongly typed one is reported when it is read.
std::vector<ContentReader> ContentReader::Array(std::string_view member) {
    std::vector<ContentReader> elements;
    const Json* value = Member(member, true);
    if (value == nullptr) return elements;
    if (!value->is_array()) {
        Fail(member, Expected("an array", *value));
        return elements;
    }
    const std::string arrayPath = MemberPath(member);
    elements.reserve(value->size());
    // The third element of a top-level "Items" gets the path "/Items/2".
    for (std::size_t i = 0; i < value->size(); ++i)
        elements.push_back(
            ContentReader((*value)[i], file_, fmt::format("{}/{}", arrayPath, i), status_));
    return elements;
}

// Testing a member counts as asking for it, so one that is only tested is not reported as unknown
// later.
bool ContentReader::Has(std::string_view member) const {
    Asked(member);
    if (!value_->is_object()) return false;
    auto it = value_->find(std::string(member));
    return it != value_->end() && !it->is_null();
}

void ContentReader::Fail(std::string_view member, std::string_view problem) {
    Write(member, problem);
    // A bad price in /Items/3 marks that entry and the document's reader, but not /Items/2.
    for (Status* status = status_.get(); status != nullptr; status = status->parent.get())
        status->failed = true;
}

void ContentReader::Report(std::string_view member, std::string_view problem) {
    Write(member, problem);
}

// Looks at direct members only; a nested object needs the call on its own reader.
void ContentReader::ReportUnknownMembers() {
    if (!value_->is_object()) return;
    const std::vector<std::string>& asked = status_->asked;
    for (const auto& [name, value] : value_->items())
        if (std::find(asked.begin(), asked.end(), name) == asked.end())
            Report(name, "unknown member");
}

void ContentReader::Write(std::string_view member, std::string_view problem) const {
    // The place is empty only for the whole document, and the line then reads "items.json:
    // expected an object, found an array".
    const std::string where = member.empty() ? path_ : MemberPath(member);
    if (where.empty()) {
        Log::Error(fmt::format("{}: {}", file_, problem));
    } else {
        Log::Error(fmt::format("{}: {}: {}", file_, where, problem));
    }
}

void ContentReader::Asked(std::string_view member) const {
    std::vector<std::string>& asked = status_->asked;
    if (std::find(asked.begin(), asked.end(), member) == asked.end()) asked.emplace_back(member);
}

// A null result means there is nothing to convert, and any complaint due has been made. Only a
// required member that is absent, or a value that is no object, counts as a failure here.
const ContentReader::Json* ContentReader::Member(std::string_view member, bool required) {
    Asked(member);
    if (!value_->is_object()) {
        ReportValue(Expected("an object", *value_));
        return nullptr;
    }
    auto it = value_->find(std::string(member));
    // A required null is handed back as a value, so the message becomes "expected a number, found
    // null" rather than "missing required member".
    if (it == value_->end() || (!required && it->is_null())) {
        if (required) Fail(member, "missing required member");
        return nullptr;
    }
    return &*it;
}

// Reading five members from a value that is no object logs one line, not five. The flag belongs to
// the status, so copies of the reader keep quiet too.
void ContentReader::ReportValue(std::string_view problem) {
    if (status_->valueReported) return;
    status_->valueReported = true;
    Fail({}, problem);
}

std::string ContentReader::MemberPath(std::string_view member) const {
    return fmt::format("{}/{}", path_, PointerStep(member));
}

std::string ContentReader::Expected(std::string_view what, const Json& found) {
    // "expected an integer, found a number" would not say what is wrong with 2.5.
    if (what == "an integer" && found.is_number())
        return fmt::format("expected {}, found {}", what, found.dump());
    return fmt::format("expected {}, found {}", what, KindOf(found));
}

// Reading 300 into an 8-bit unsigned integer gives "expected an integer from 0 to 255, found 300".
std::string ContentReader::OutOfRange(std::string_view what, std::string low, std::string high,
                                      const Json& found) {
    return fmt::format("expected {} from {} to {}, found {}", what, low, high, found.dump());
}

std::string ContentReader::NumberText(std::int64_t value) {
    return fmt::format("{}", value);
}

std::string ContentReader::NumberText(std::uint64_t value) {
    return fmt::format("{}", value);
}

// Kept apart from the double overload so that a float limit prints in its own shortest digits,
// 3.4028235e+38, without the extra digits of its double value.
std::string ContentReader::NumberText(float value) {
    return fmt::format("{}", value);
}

std::string ContentReader::NumberText(double value) {
    return fmt::format("{}", value);
}

}  // namespace engine
