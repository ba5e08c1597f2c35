/*
 * Loads the string tables into one process-wide State and answers look-ups from it. LoadFrom
 * empties the state, lets ReadLocales fix the locale list and the selected and project indices,
 * then has ReadLocaleFolder fill the tables of each listed locale. Look-ups turn a locale into an
 * index and go through FindFrom, which tries that locale and then the project locale. Indices
 * point into State::locales, with kNone for no locale, so the list and its parallel tables must
 * change together. Listeners live outside the state and so survive a reload. ShortestText serves
 * number arguments of Format.
 */
#include "engine/localization/localization.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/text/composite_format.hpp"

namespace engine {

namespace {

// is_transparent here, together with std::equal_to<> in TextMap, lets find and contains take a
// string_view without building a std::string. Both are needed; with either one missing, the
// string_view look-ups below would not compile.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

using Table = TextMap<std::string>;

// The largest size_t, which no real index reaches. It must be tested for before indexing locales
// or tables.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct State {
    std::vector<Locale> locales;
    // Parallel to locales: each locale's tables by name.
    std::vector<TextMap<Table>> tables;
    // Once loading is done this is kNone only if no locale is listed, whereas project can stay
    // kNone beside a valid selection.
    std::size_t selected = kNone;
    std::size_t project = kNone;
};

// A function-local static is built on first call, so code that runs during static initialisation
// can already use it.
State& Current() {
    static State state;
    return state;
}

Event<const Locale&>& ChangedEvent() {
    static Event<const Locale&> event;
    return event;
}

// Gives the functions that return a reference something lasting to refer to when no locale
// applies.
const Locale& NoLocale() {
    static const Locale none;
    return none;
}

const StaticReset kReset([] { Localization::Reset(); });

// A linear search; ids match exactly, case included. ReadLocales refuses duplicates, so there is
// at most one match.
std::size_t IndexOf(const std::vector<Locale>& locales, std::string_view id) {
    for (std::size_t i = 0; i < locales.size(); ++i)
        if (locales[i].id == id) return i;
    return kNone;
}

// A locale id names a folder, so it may hold nothing that could lead elsewhere.
bool IsLocaleId(std::string_view id) {
    // all_of is true for an empty range, so without this test an empty id would pass and name the
    // localization folder itself.
    if (id.empty()) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// `relative` is how messages name the file; it was built from checked parts.
std::optional<ContentFile> ReadFile(const std::filesystem::path& root,
                                    const std::filesystem::path& relative) {
    return ContentFile::LoadFile(root / relative, relative.generic_string());
}

// The listed locale a member of locales.json names; kNone, reported, when it
// is missing, not a text, or names no listed locale.
std::size_t LocaleNamedBy(const std::vector<Locale>& locales, ContentReader& reader,
                          std::string_view member) {
    // Required reports a missing or non-text member, but its result alone does not show that it
    // failed. The type is therefore checked separately, which also avoids a second message about
    // an unlisted id.
    const auto& root = reader.Value();
    const auto found = root.find(std::string(member));
    const bool isText = found != root.end() && found->is_string();
    const auto id = reader.Required<std::string>(member);
    if (!isText) return kNone;
    const std::size_t index = IndexOf(locales, id);
    if (index == kNone) reader.Fail(member, fmt::format("no listed locale has the id \"{}\"", id));
    return index;
}

// Fills the locale list first, since the project and start-up ids are resolved against it. A
// faulty entry is reported and skipped while the others still load.
void ReadLocales(const ContentFile& file, State& state) {
    ContentReader reader = file.Reader();
    for (ContentReader entry : reader.Array("locales")) {
        auto id = entry.Required<std::string>("id");
        auto name = entry.Required<std::string>("name");
        if (!entry.Ok()) continue;
        if (!IsLocaleId(id)) {
            entry.Fail("id",
                       fmt::format("\"{}\" is not a locale id (letters, digits, '-', '_')", id));
            continue;
        }
        if (IndexOf(state.locales, id) != kNone) {
            entry.Fail("id", fmt::format("locale \"{}\" is listed twice", id));
            continue;
        }
        state.locales.push_back(Locale{.id = std::move(id), .displayName = std::move(name)});
    }
    // Sized only now that the list is final, so that tables[i] belongs to locales[i].
    state.tables.resize(state.locales.size());

    state.project = LocaleNamedBy(state.locales, reader, "projectLocale");
    state.selected = reader.Has("startupLocale")
                         ? LocaleNamedBy(state.locales, reader, "startupLocale")
                         : state.project;
    // Falls back from start-up locale to project locale to first in the list. With en and id
    // listed, project "id" and start-up "fr", the unlisted "fr" gives kNone and the selection
    // becomes index 1; were the project unknown too, it would be index 0.
    if (state.selected == kNone) state.selected = state.project;
    if (state.selected == kNone && !state.locales.empty()) state.selected = 0;
}

// False when the file holds no entries object at all (reported).
bool ReadTable(const ContentFile& file, Table& table) {
    ContentReader entries = file.Reader().Child("entries");
    // An empty object passes and gives an empty table, which HasTable still counts as existing.
    if (!entries.Value().is_object()) return false;
    for (const auto& [key, value] : entries.Value().items()) {
        if (value.is_string()) {
            table.insert_or_assign(key, value.get<std::string>());
        } else {
            // Reading it the strict way reports the file, the entry and what it holds.
            entries.Required<std::string>(key);
        }
    }
    return true;
}

// Takes the .json files directly inside the locale's folder, without descending into subfolders. A
// file that cannot be read or has no entries object adds no table; the other files still load.
void ReadLocaleFolder(const std::filesystem::path& root, const Locale& locale,
                      TextMap<Table>& tables) {
    const std::filesystem::path relativeFolder = std::filesystem::path("localization") / locale.id;
    const std::filesystem::path folder = root / relativeFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Warning(fmt::format("{}: no folder for locale \"{}\"; its look-ups will miss",
                                 relativeFolder.generic_string(), locale.id));
        return;
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Kept apart from error, which ends the loop: failing to learn the kind of one file skips
        // that file and the listing goes on.
        std::error_code kindError;
        if (it->path().extension() == ".json" && it->is_regular_file(kindError))
            files.push_back(it->path().filename());
    }
    // Files found before the listing failed are still loaded below.
    if (error)
        Log::Error(fmt::format("{}: cannot list the folder: {}", relativeFolder.generic_string(),
                               error.message()));
    // Directory order is the file system's whim; sorted, the log reads the same every run.
    std::sort(files.begin(), files.end());
    for (const auto& name : files) {
        const auto file = ReadFile(root, relativeFolder / name);
        if (!file) continue;
        Table table;
        if (ReadTable(*file, table))
            tables.insert_or_assign(name.stem().string(), std::move(table));
    }
}

// Looks in this one locale with no fallback. The pointer leads into the state, so it is good only
// until the next load or reset; FindFrom copies the text for that reason.
const std::string* FindIn(std::size_t locale, std::string_view table, std::string_view key) {
    if (locale == kNone) return nullptr;
    const auto& tables = Current().tables[locale];
    const auto found = tables.find(table);
    if (found == tables.end()) return nullptr;
    const auto entry = found->second.find(key);
    return entry == found->second.end() ? nullptr : &entry->second;
}

std::optional<std::string> FindFrom(std::size_t locale, std::string_view table,
                                    std::string_view key) {
    // An unknown locale gives nothing at all, even if the project locale has the entry. Only a
    // known locale that lacks the entry falls back.
    if (locale == kNone) return std::nullopt;
    const std::string* text = FindIn(locale, table, key);
    if (text == nullptr && locale != Current().project)
        text = FindIn(Current().project, table, key);
    if (text == nullptr) return std::nullopt;
    return *text;
}

// C#'s general format with the shortest round-trip digits: plain notation
// unless the exponent passes the type's precision (7 for float, 15 for
// double) or the number is below 0.0001; then d.dddE+XX.
template <class F>
std::string ShortestText(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buffer{};
    // Without a precision argument to_chars writes the fewest digits that read back as the same F,
    // so 0.1f gives 1e-01 and not the longer digits of its double value. Scientific form makes
    // digits and exponent easy to split.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    std::string_view scientific(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));

    std::string out;
    if (scientific.front() == '-') {
        out += '-';
        scientific.remove_prefix(1);
    }
    const std::size_t e = scientific.find('e');
    std::string digits(1, scientific[0]);
    // Skips the leading digit and the point. With a single digit, as in 1e+20, there is no point
    // and e is 1.
    if (e > 1) digits += scientific.substr(2, e - 2);
    // Zero has no meaningful exponent. The sign is already in out, so negative zero becomes "-0".
    if (digits == "0") return out + "0";

    std::string_view exponentText = scientific.substr(e + 1);
    const bool negativeExponent = exponentText.front() == '-';
    // from_chars does not accept a leading plus, so the sign is removed and applied by hand.
    exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (negativeExponent) exponent = -exponent;

    // The number is 0.digits times ten to the scale.
    const int scale = exponent + 1;
    const int count = static_cast<int>(digits.size());
    // For a float, 1e6 has scale 7 and stays "1000000", while 1e7 has scale 8 and becomes "1E+07".
    // Having more digits than the precision raises the limit to the digit count. At the low end
    // 0.0001 has scale -3 and stays plain; 0.00001 has -4 and becomes "1E-05".
    if (scale > std::max(count, precision) || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (scale <= 0) {
        out += "0.";
        // 0.05 has digits "5" and scale -1, so one zero goes between the point and the digits.
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (scale >= count) {
        out += digits;
        // 1500 has digits "15" and scale 4, so two zeros are appended.
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        // 12.5 has digits "125" and scale 2, so the point goes after "12".
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(digits, static_cast<std::size_t>(scale));
    }
    return out;
}

}  // namespace

void Localization::Load() {
    const std::filesystem::path folder = ContentFolder();
    if (folder.empty()) {
        Current() = State{};
        Log::Error(
            "No content folder for the string tables: none beside the program and no "
            "--content-dir given");
        return;
    }
    LoadFrom(folder);
}

void Localization::LoadFrom(const std::filesystem::path& contentFolder) {
    State& state = Current();
    // Cleared before anything is read, so a missing or unreadable locales.json leaves nothing
    // loaded instead of the previous tables. The change event is untouched.
    state = State{};
    const auto locales = ReadFile(contentFolder, "localization/locales.json");
    if (!locales) return;
    ReadLocales(*locales, state);
    for (std::size_t i = 0; i < state.locales.size(); ++i)
        ReadLocaleFolder(contentFolder, state.locales[i], state.tables[i]);
}

void Localization::Reset() {
    Current() = State{};
    ChangedEvent() = Event<const Locale&>{};
}

std::span<const Locale> Localization::AvailableLocales() {
    return Current().locales;
}

const Locale* Localization::FindLocale(std::string_view id) {
    const std::size_t index = IndexOf(Current().locales, id);
    return index == kNone ? nullptr : &Current().locales[index];
}

const Locale& Localization::SelectedLocale() {
    const State& state = Current();
    return state.selected == kNone ? NoLocale() : state.locales[state.selected];
}

bool Localization::SetSelectedLocale(std::string_view id) {
    State& state = Current();
    const std::size_t index = IndexOf(Current().locales, id);
    if (index == kNone) {
        Log::Error(
            fmt::format("Cannot select locale \"{}\": no available locale has that id; "
                        "\"{}\" stays selected",
                        id, SelectedLocale().id));
        return false;
    }
    if (index == state.selected) return true;
    // Set before the event is raised, so listeners that call SelectedLocale or Find already get
    // the new locale.
    state.selected = index;
    // A copy, so a listener that reloads the tables cannot pull it from under the others.
    const Locale chosen = state.locales[index];
    ChangedEvent().Invoke(chosen);
    return true;
}

Event<const Locale&>& Localization::SelectedLocaleChanged() {
    return ChangedEvent();
}

const Locale& Localization::ProjectLocale() {
    const State& state = Current();
    return state.project == kNone ? NoLocale() : state.locales[state.project];
}

bool Localization::HasTable(std::string_view table) {
    const auto& tables = Current().tables;
    // Asks every locale, not just the selected one, so a table found here may still miss in a
    // given look-up.
    return std::any_of(tables.begin(), tables.end(),
                       [&](const TextMap<Table>& locale) { return locale.contains(table); });
}

std::optional<std::string> Localization::Find(std::string_view table, std::string_view key,
                                              std::string_view localeId) {
    return FindFrom(IndexOf(Current().locales, localeId), table, key);
}

std::optional<std::string> Localization::Find(std::string_view table, std::string_view key) {
    return FindFrom(Current().selected, table, key);
}

std::string Localization::Format(std::string_view format, std::span<const std::string> args) {
    return CompositeFormat(format, args);
}

std::string Localization::SignedText(std::int64_t value) {
    return fmt::format("{}", value);
}

std::string Localization::UnsignedText(std::uint64_t value) {
    return fmt::format("{}", value);
}

// Kept apart from DoubleText because widening first would change the digits: 0.1f as a double
// prints as 0.10000000149011612.
std::string Localization::FloatText(float value) {
    return ShortestText(value, 7);
}

std::string Localization::DoubleText(double value) {
    return ShortestText(value, 15);
}

}  // namespace engine
