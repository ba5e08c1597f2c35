#pragma once
// Amounts as text. The long form writes every digit in groups of three
// ("$1.234.567"); the short form a few digits and a magnitude letter ("$1.5K").
// "<N>" in the format stands for the number. The class-wide defaults are
// writable; the game sets DefaultFormat to "$<N>" at start-up.

#include <cstdint>
#include <string>
#include <string_view>

namespace Ondravex::Currency {

class CurrencyExtension {
public:
    // "<N> OX".
    static std::string DefaultFormat;
    // " KMBtqQsSondUDT": one character per power of 1000, a blank first for units.
    static std::string DefaultKilos;
    // ".".
    static std::string DefaultSeparator;
    static inline int DefaultShortDecimalCount = 1;

    static std::string ToLongCurrency(std::uint64_t number, std::string_view format = DefaultFormat,
                                      std::string_view separator = DefaultSeparator);
    // Widened with its sign, then taken as unsigned: -1 reads 18446744073709551615.
    static std::string ToLongCurrency(int number, std::string_view format = DefaultFormat,
                                      std::string_view separator = DefaultSeparator);

    // The separator is also the decimal mark. Decimals are clamped to 0..15.
    // Throws std::out_of_range when kilosLabel has no letter for the magnitude.
    static std::string ToShortCurrency(std::uint64_t number,
                                       std::string_view format = DefaultFormat,
                                       std::string_view kilosLabel = DefaultKilos,
                                       std::string_view separator = DefaultSeparator,
                                       int decimalPointCount = DefaultShortDecimalCount);
    static std::string ToShortCurrency(int number, std::string_view format = DefaultFormat,
                                       std::string_view kilosLabel = DefaultKilos,
                                       std::string_view separator = DefaultSeparator,
                                       int decimalPointCount = DefaultShortDecimalCount);
};

}  // namespace Ondravex::Currency
