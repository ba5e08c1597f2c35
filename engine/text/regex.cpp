/*
 * Wraps a PCRE2 pattern for searching, replacing and splitting text. All searches come down to
 * Find, which copies the group offsets out of the pattern's one match buffer into the caller's
 * match, so later searches do not disturb earlier results. The iteration on top of it decides
 * where each next search begins, and collecting, replacing and splitting are callbacks run from
 * that loop. A match keeps a view of the text and a pointer to its pattern, so looking up a group
 * by name needs both alive. The comparison at the end uses a pattern of its own for texts beyond
 * ASCII.
 */
#include "engine/text/regex.hpp"

// Must come before pcre2.h, where it makes the unsuffixed names stand for the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.hpp"

namespace engine {

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    // One per pattern, reused by every search: a search allocates nothing.
    pcre2_match_data* data = nullptr;

    Compiled() = default;
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    // Both calls accept null, so this also releases a half-built pattern when the Regex
    // constructor throws.
    ~Compiled() {
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

namespace {

std::string ErrorText(int code) {
    std::array<PCRE2_UCHAR, 256> buffer{};
    if (pcre2_get_error_message(code, buffer.data(), buffer.size()) < 0) return "unknown error";
    return std::string(reinterpret_cast<const char*>(buffer.data()));
}

// One character on, over the continuation bytes of a UTF-8 sequence.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    // The first step is unconditional, so the position always advances: from 0 in "é", which is
    // two bytes, it goes to 2.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

PCRE2_SPTR Subject(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

}  // namespace

Regex::Regex(std::string_view pattern, RegexOptions options)
    : pattern_(pattern), compiled_(std::make_unique<Compiled>()) {
    // UCP makes \w, \d, \b and the POSIX classes Unicode-aware, as .NET has them.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (options == RegexOptions::IgnoreCase) flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    compiled_->code =
        pcre2_compile(Subject(pattern_), pattern_.size(), flags, &error, &offset, nullptr);
    if (compiled_->code == nullptr)
        throw std::invalid_argument(fmt::format("The pattern \"{}\" does not compile: {} at {}",
                                                pattern_, ErrorText(error), offset));

    uint32_t captures = 0;
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &captures);
    // RegexMatch has a fixed array of offsets and Find fills it without a bounds check, so this
    // test is what keeps it in range: 15 capture groups pass, 16 throw.
    if (captures + 1 > static_cast<uint32_t>(RegexMatch::kMaxGroups))
        throw std::invalid_argument(fmt::format("The pattern \"{}\" has {} groups; at most {}",
                                                pattern_, captures, RegexMatch::kMaxGroups - 1));
    groupCount_ = static_cast<int>(captures) + 1;

    uint32_t nameCount = 0;
    uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < nameCount; ++i) {
        // Each entry: the group number in two bytes, then the name, NUL-terminated.
        const PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entrySize;
        // The high byte comes first: bytes 0 and 3 are group 3.
        const int number = (entry[0] << 8) | entry[1];
        names_.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
    }

    // The JIT is only a speed-up: without it the same search runs interpreted.
    pcre2_jit_compile(compiled_->code, PCRE2_JIT_COMPLETE);
    // Sized from the pattern, so there is an offset pair for each group and a successful search
    // does not return 0 for lack of room.
    compiled_->data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
    if (compiled_->data == nullptr) throw std::bad_alloc();
}

Regex::~Regex() = default;
Regex::Regex(Regex&& other) noexcept = default;
// A moved-from Regex has no compiled pattern and must not search. Matches found earlier still
// point at the object that found them, so a move does not carry their name lookups along.
Regex& Regex::operator=(Regex&& other) noexcept = default;

int Regex::GroupNumber(std::string_view name) const {
    for (const auto& [groupName, number] : names_)
        if (groupName == name) return number;
    return -1;
}

bool Regex::Find(std::string_view text, RegexMatch& match, std::size_t start) const {
    // A start equal to the size is allowed, since an empty match can still lie at the very end.
    if (start > text.size()) return false;
    // The whole text is passed with an offset rather than cut at start, so "^" and "\b" judge the
    // real surroundings.
    const int rc = pcre2_match(compiled_->code, Subject(text), text.size(), start, 0,
                               compiled_->data, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc < 0) {
        // Only a runaway pattern gets here (a match or depth limit).
        Log::Error(fmt::format("The pattern \"{}\" gave up on a text of {} bytes: {}", pattern_,
                               text.size(), ErrorText(rc)));
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(compiled_->data);
    // The match is written only from here on, so a failed search leaves the caller's object as it
    // was.
    match.subject_ = text;
    match.regex_ = this;
    match.groupCount_ = groupCount_;
    // Group n has its begin at 2n and its end at 2n + 1; groups that took no part are marked
    // unset.
    for (int i = 0; i < 2 * groupCount_; ++i)
        match.offsets_[static_cast<std::size_t>(i)] =
            ovector[i] == PCRE2_UNSET ? RegexMatch::kUnset : ovector[i];
    return true;
}

bool Regex::IsMatch(std::string_view text) const {
    RegexMatch match;
    return Find(text, match);
}

void Regex::ForEachMatchImpl(std::string_view text, void* context, MatchSink sink) const {
    RegexMatch match;
    std::size_t start = 0;
    while (Find(text, match, start)) {
        // The offsets are already copied, so the callback may itself search with this same Regex.
        sink(context, match);
        const std::size_t end = match.Index() + match.Length();
        // Traced with "a*" on "baa": empty at 0, so the search moves to 1; "aa" there, so it goes
        // on from 3; empty at 3, the end, so it stops after three matches.
        if (match.Length() > 0) {
            start = end;
            continue;
        }
        // An empty match: the next search starts one character on, as .NET
        // does, so the same place never matches twice.
        if (end >= text.size()) break;
        start = NextCharacter(text, end);
    }
}

std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
    std::vector<RegexMatch> matches;
    ForEachMatch(text, [&](const RegexMatch& match) { matches.push_back(match); });
    return matches;
}

void Regex::AppendTemplate(const RegexMatch& match, std::string_view replacement,
                           std::string& out) const {
    std::size_t at = 0;
    while (at < replacement.size()) {
        const std::size_t dollar = replacement.find('$', at);
        // Without a further "$" the count is huge, and substr cuts it to the rest of the template.
        out.append(replacement.substr(at, dollar - at));
        if (dollar == std::string_view::npos) return;
        at = dollar + 1;
        if (at < replacement.size() && replacement[at] == '$') {
            out += '$';
            ++at;
            continue;
        }
        // $n: every digit that follows; ${n} and ${name}: up to the brace.
        std::string_view reference;
        std::size_t after = at;
        if (at < replacement.size() && replacement[at] == '{') {
            // Without a closing brace the reference stays empty, so the "$" is written out and
            // scanning resumes at the "{".
            const std::size_t close = replacement.find('}', at);
            if (close != std::string_view::npos) {
                reference = replacement.substr(at + 1, close - at - 1);
                after = close + 1;
            }
        } else {
            // Digits are taken greedily: "$12" is group 12, while "${1}2" is group 1 followed by a
            // 2.
            while (after < replacement.size() && replacement[after] >= '0' &&
                   replacement[after] <= '9')
                ++after;
            reference = replacement.substr(at, after - at);
        }
        int number = -1;
        if (!reference.empty() && std::all_of(reference.begin(), reference.end(),
                                              [](char c) { return c >= '0' && c <= '9'; })) {
            // Longer numbers keep -1: no pattern has that many groups, and stoi is spared an
            // overflow.
            if (reference.size() <= 2) number = std::stoi(std::string(reference));
        } else if (!reference.empty()) {
            number = GroupNumber(reference);
        }
        if (number < 0 || number >= groupCount_) {
            // The position stays just behind the "$", so the reference itself is copied as plain
            // text: with two groups, "$9x" comes out as "$9x".
            out += '$';
            continue;
        }
        out.append(match.Group(number));
        at = after;
    }
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string out;
    out.reserve(text.size());
    ReplaceEach(text, out, [&](const RegexMatch& match, std::string& into) {
        AppendTemplate(match, replacement, into);
    });
    return out;
}

std::string Regex::ReplaceLiteral(std::string_view text, std::string_view replacement) const {
    std::string out;
    out.reserve(text.size());
    ReplaceEach(text, out, [&](const RegexMatch&, std::string& into) { into.append(replacement); });
    return out;
}

std::vector<std::string_view> Regex::Split(std::string_view text) const {
    std::vector<std::string_view> pieces;
    std::size_t copied = 0;
    // Splitting "a,b," on "(,)" gives "a", ",", "b", "," and an empty last piece; on "," alone the
    // separators are left out.
    ForEachMatch(text, [&](const RegexMatch& match) {
        pieces.push_back(text.substr(copied, match.Index() - copied));
        for (int group = 1; group < match.GroupCount(); ++group)
            if (match.Matched(group)) pieces.push_back(match.Group(group));
        copied = match.Index() + match.Length();
    });
    pieces.push_back(text.substr(copied));
    return pieces;
}

bool RegexMatch::Matched(int number) const {
    // A match that was never filled has a group count of 0, so even group 0 answers false.
    if (number < 0 || number >= groupCount_) return false;
    return offsets_[2 * static_cast<std::size_t>(number)] != kUnset;
}

std::string_view RegexMatch::Group(int number) const {
    // Needed before the offsets are used: an unset begin lies beyond the subject and substr would
    // throw.
    if (!Matched(number)) return {};
    const std::size_t at = 2 * static_cast<std::size_t>(number);
    const std::size_t begin = offsets_[at];
    const std::size_t end = offsets_[at + 1];
    return subject_.substr(begin, end - begin);
}

std::string_view RegexMatch::Group(std::string_view name) const {
    // An unknown name becomes -1, which the numbered overload answers with empty text.
    return regex_ != nullptr ? Group(regex_->GroupNumber(name)) : std::string_view();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto ascii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(a) && ascii(b)) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        // The sizes are compared first because std::equal reads as many bytes from b as a has.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [&](char x, char y) { return lower(x) == lower(y); });
    }
    // Beyond ASCII, let the engine's own case tables decide: a caseless
    // back-reference to the first text must match the whole second one.
    if (a.find('\0') != std::string_view::npos || b.find('\0') != std::string_view::npos)
        return false;
    // For "É" and "é" the joined text is É, NUL, é: group 1 takes the first, and \1 must match the
    // second without regard to case, right up to \z. The NUL marks the border, which is why texts
    // containing one were turned away above. (?s) lets the dot cross line breaks.
    static const Regex sameText("(?s)^(.*)\\x00\\1\\z", RegexOptions::IgnoreCase);
    // Kept between calls to reuse its storage, which ties this function to one thread at a time.
    static std::string joined;
    joined.assign(a);
    joined += '\0';
    joined.append(b);
    return sameText.IsMatch(joined);
}

}  // namespace engine
