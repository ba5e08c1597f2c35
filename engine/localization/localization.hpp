#pragma once
// The game's texts in every language it ships: string tables per locale, the
// locale the player reads, look-ups in any locale, and C#-style composite
// formatting ("{0} of {1}") of the texts found.
//
// Content layout, under the content folder:
//
//   localization/locales.json
//       {"locales": [{"id": "en", "name": "English"},
//                    {"id": "id", "name": "Bahasa Indonesia"}],
//        "projectLocale": "en",    // the fallback for an entry a locale lacks
//        "startupLocale": "en"}    // selected after loading; projectLocale if absent
//   localization/<locale id>/<table>.json
//       {"entries": {"Key": "Text", ...}}
//
// Every .json file in a locale's folder is one table, named after the file.
// "Default.json" holds the default table (kDefaultTable); a named table
// ("Items", "Dialogues", ...) cannot take that name, since it would be the
// same file. Keys and texts are UTF-8 and kept exactly as written, rich-text
// tags and "{0}" placeholders included.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/event/event.hpp"

namespace engine {

struct Locale {
    std::string id;           // "en", "id": names the locale's content folder
    std::string displayName;  // as the language menu shows it
    friend bool operator==(const Locale&, const Locale&) = default;
};

// What Format accepts as an argument: texts, numbers and booleans.
template <class T>
concept FormatArgument = std::convertible_to<const T&, std::string_view> || std::is_arithmetic_v<T>;

class Localization {
public:
    static constexpr std::string_view kDefaultTable = "Default";

    // Replaces whatever was loaded with the tables under ContentFolder(). A
    // broken file or entry is logged with the file and entry at fault and the
    // rest loads; a listed locale without a folder is a warning and its
    // look-ups miss. Selects the start-up locale without raising
    // SelectedLocaleChanged: the game applies the player's choice afterwards.
    static void Load();
    // As Load, from another content folder (the one holding "localization/").
    static void LoadFrom(const std::filesystem::path& contentFolder);
    // Nothing loaded, nothing selected, no listeners.
    static void Reset();

    // In the order locales.json lists them.
    static std::span<const Locale> AvailableLocales();
    // nullptr when no available locale has that id.
    static const Locale* FindLocale(std::string_view id);

    // The locale look-ups without one read; an empty Locale while none is
    // loaded. The reference holds until the next Load or Reset.
    static const Locale& SelectedLocale();
    // An unknown id is refused with an error and changes nothing. Selecting
    // another locale raises SelectedLocaleChanged; selecting the current one
    // raises nothing. Answers whether the id is now selected.
    static bool SetSelectedLocale(std::string_view id);
    static Event<const Locale&>& SelectedLocaleChanged();

    // The fallback locale; an empty Locale when none is loaded.
    static const Locale& ProjectLocale();

    // Whether some locale has a table of that name.
    static bool HasTable(std::string_view table);

    // The entry's text in the locale, else in the project locale; nothing when
    // neither has it, or the locale is not available. The selection is left as
    // it is.
    static std::optional<std::string> Find(std::string_view table, std::string_view key,
                                           std::string_view localeId);
    // As above, in the selected locale.
    static std::optional<std::string> Find(std::string_view table, std::string_view key);

    // Composite formatting as C# does it: "{i}" is the i-th argument, "{{"
    // and "}}" are one brace each, an alignment ("{0,5}", "{0,-5}") pads with
    // spaces and a format string ("{0:N2}") is ignored, as C# ignores it for
    // texts. A placeholder beyond the arguments and a brace that opens or
    // closes nothing stay as written; argument texts are never read as
    // formats. Never fails.
    static std::string Format(std::string_view format, std::span<const std::string> args);
    template <FormatArgument... Args>
    static std::string Format(std::string_view format, const Args&... args);

    // The text Format writes for an argument, as C# writes it: integers in
    // decimal, floating-point numbers in their shortest round-trip form
    // (65 -> "65", 7.5 -> "7.5", 1e20 -> "1E+20"), booleans "True" / "False".
    template <FormatArgument T>
    static std::string ArgumentText(const T& value);

private:
    static std::string SignedText(std::int64_t value);
    static std::string UnsignedText(std::uint64_t value);
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
};

template <FormatArgument... Args>
std::string Localization::Format(std::string_view format, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{ArgumentText(args)...};
    return Format(format, std::span<const std::string>(texts));
}

template <FormatArgument T>
std::string Localization::ArgumentText(const T& value) {
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return {};
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return SignedText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return UnsignedText(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatText(value);
    } else {
        return DoubleText(static_cast<double>(value));
    }
}

}  // namespace engine
