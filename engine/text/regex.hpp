#pragma once
// Regular expressions as the game's text rules are written: UTF-8 subjects,
// Unicode-aware classes (\w and \b know letters beyond ASCII), look-behind and
// look-ahead, named groups "(?<label>...)", inline "(?i)". A pattern is
// compiled once, when its Regex is made; keep the Regex (a function-local
// static serves) rather than building one per call.
//
// Text that comes from outside (a name the player typed, a value a caller
// passed) is never compiled and never read as a replacement template: put it
// in with ReplaceLiteral, or append it from a ReplaceEach evaluator.
//
// Positions and lengths are byte offsets into the UTF-8 text. A subject that
// is not valid UTF-8 is searched all the same; no match covers a broken
// sequence. A Regex is for the game thread: its searches share one buffer.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Regex;

enum class RegexOptions { None, IgnoreCase };

// One match: group 0 is the whole match, then the capture groups by number.
// It views the searched text, which must outlive it.
class RegexMatch {
public:
    static constexpr int kMaxGroups = 16;  // group 0 included

    std::string_view Value() const { return Group(0); }
    std::size_t Index() const { return offsets_[0]; }
    std::size_t Length() const { return offsets_[1] - offsets_[0]; }

    // Groups that exist in the pattern but took no part in this match, and
    // numbers or names the pattern does not have, answer empty text.
    bool Matched(int number) const;
    std::string_view Group(int number) const;
    std::string_view Group(std::string_view name) const;
    // Capture groups of the pattern plus one.
    int GroupCount() const { return groupCount_; }

private:
    friend class Regex;
    static constexpr std::size_t kUnset = static_cast<std::size_t>(-1);

    std::string_view subject_;
    const Regex* regex_ = nullptr;
    int groupCount_ = 0;
    std::array<std::size_t, 2 * kMaxGroups> offsets_{};
};

class Regex {
public:
    // Throws std::invalid_argument, with PCRE2's reason and the offset, for a
    // pattern that does not compile or has more than RegexMatch::kMaxGroups - 1
    // capture groups: the patterns are the code's own, so that is a bug.
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);
    ~Regex();
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&& other) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    const std::string& Pattern() const { return pattern_; }
    // Capture groups plus one, as RegexMatch::GroupCount.
    int GroupCount() const { return groupCount_; }
    // The number of a named group; -1 when the pattern names none so.
    int GroupNumber(std::string_view name) const;

    bool IsMatch(std::string_view text) const;
    // The leftmost match that starts at `start` or later (look-behind still
    // sees the text before `start`).
    bool Find(std::string_view text, RegexMatch& match, std::size_t start = 0) const;
    // Every match, left to right, none overlapping; after an empty match the
    // search moves on by one character.
    std::vector<RegexMatch> FindAll(std::string_view text) const;
    template <class F>
    requires std::is_invocable_v<F&, const RegexMatch&>
    void ForEachMatch(std::string_view text, F&& onMatch) const;

    // Every match replaced by `replacement` read as a template: "$2" and
    // "${2}" are a group by number, "${label}" by name, "$$" is one "$"; a
    // "$" that names no group of the pattern stays as written. For the code's
    // own templates only.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    // Every match replaced by exactly `replacement`.
    std::string ReplaceLiteral(std::string_view text, std::string_view replacement) const;
    // Appends `text` to `out` with each match replaced by what `evaluator`
    // appends to `out` (it may append the match itself to leave it as it was).
    // Answers whether anything matched.
    template <class F>
    requires std::is_invocable_v<F&, const RegexMatch&, std::string&>
    bool ReplaceEach(std::string_view text, std::string& out, F&& evaluator) const;

    // The stretches between matches; after each match, the text of every
    // capture group that took part, in group order. A text without a match is
    // one piece; a match at either end gives an empty piece there. The pieces
    // view `text`.
    std::vector<std::string_view> Split(std::string_view text) const;

private:
    struct Compiled;
    using MatchSink = void (*)(void* context, const RegexMatch& match);

    void ForEachMatchImpl(std::string_view text, void* context, MatchSink sink) const;
    void AppendTemplate(const RegexMatch& match, std::string_view replacement,
                        std::string& out) const;

    std::string pattern_;
    int groupCount_ = 0;
    std::vector<std::pair<std::string, int>> names_;
    std::unique_ptr<Compiled> compiled_;
};

// Equal but for letter case, as a caseless pattern would match one text
// against the other (Unicode simple case folding, one character to one).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

template <class F>
requires std::is_invocable_v<F&, const RegexMatch&>
void Regex::ForEachMatch(std::string_view text, F&& onMatch) const {
    auto* context = static_cast<void*>(std::addressof(onMatch));
    ForEachMatchImpl(text, context, [](void* c, const RegexMatch& match) {
        (*static_cast<std::remove_reference_t<F>*>(c))(match);
    });
}

template <class F>
requires std::is_invocable_v<F&, const RegexMatch&, std::string&>
bool Regex::ReplaceEach(std::string_view text, std::string& out, F&& evaluator) const {
    std::size_t copied = 0;
    bool any = false;
    ForEachMatch(text, [&](const RegexMatch& match) {
        out.append(text.substr(copied, match.Index() - copied));
        evaluator(match, out);
        copied = match.Index() + match.Length();
        any = true;
    });
    out.append(text.substr(copied));
    return any;
}

}  // namespace engine
