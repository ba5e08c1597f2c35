/*
 * Turns a 64-bit amount into display text and puts it into a format at the number mark. The long
 * form groups the exact integer digits; the short form scales by powers of 1000 in a double,
 * rounds the result as decimal text and appends a label character. The int overloads widen their
 * number and then take the same path.
 */
#include "core/currency_extension.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/app/startup_hooks.hpp"

namespace Ondravex::Currency {

namespace {

constexpr std::string_view kFormat = "<N> OX";
constexpr std::string_view kKilos = " KMBtqQsSondUDT";
constexpr std::string_view kSeparator = ".";

// Puts the writable defaults back, so a format assigned earlier is lost when this runs.
const engine::StaticReset kResetDefaults([] {
    CurrencyExtension::DefaultFormat = std::string(kFormat);
    CurrencyExtension::DefaultKilos = std::string(kKilos);
    CurrencyExtension::DefaultSeparator = std::string(kSeparator);
    CurrencyExtension::DefaultShortDecimalCount = 1;
});

constexpr std::string_view kNumberMark = "<N>";
constexpr int kMaximumDecimals = 15;

// Each mark in the format gets the number; a format without one comes back as it is, with no
// number. Only the format is searched, so inserted text is not scanned again.
std::string PutInto(std::string_view format, std::string_view number) {
    std::string out;
    out.reserve(format.size() + number.size());
    std::size_t from = 0;
    for (std::size_t at = format.find(kNumberMark); at != std::string_view::npos;
         at = format.find(kNumberMark, from)) {
        out += format.substr(from, at - from);
        out += number;
        from = at + kNumberMark.size();
    }
    out += format.substr(from);
    return out;
}

std::uint64_t Widened(int number) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
}

// v with at most `decimals` fraction digits, rounded half away from zero on
// its exact decimal value, trailing zeros and a bare mark dropped, and an
// integer part of 0 written as nothing.
std::string Rounded(double v, int decimals, std::string_view mark) {
    // Every double below 1000 prints exactly with this many fraction digits.
    constexpr int kExactDigits = 80;
    std::array<char, 128> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                       std::chars_format::fixed, kExactDigits);
    const std::string_view exact(buffer.data(),
                                 static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t point = exact.find('.');
    const auto fractionLength = static_cast<std::size_t>(decimals);

    // The digits are joined without the point so that a carry can run from the fraction into the
    // integer part. 1.25 at one decimal: kept is "12", the next digit 5 makes it "13", split again
    // as 1 and 3.
    std::string kept(exact.substr(0, point));
    kept.append(exact.substr(point + 1, fractionLength));
    if (exact[point + 1 + fractionLength] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i > 0) {
            ++kept[i - 1];
        } else {
            // All nines carried over: one digit more.
            kept[0] = '1';
            kept.push_back('0');
        }
    }
    // Counted from the end, so a digit gained by the carry falls to the integer part: 999.96 at
    // one decimal goes from "9999" to "10000", split as 1000 and 0.
    std::string_view whole(kept.data(), kept.size() - fractionLength);
    std::string_view fraction(kept.data() + whole.size(), fractionLength);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (whole == "0") whole = {};
    std::string out(whole);
    if (!fraction.empty()) {
        out += mark;
        out += fraction;
    }
    return out;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string CurrencyExtension::DefaultFormat(kFormat);
std::string CurrencyExtension::DefaultKilos(kKilos);
std::string CurrencyExtension::DefaultSeparator(kSeparator);

std::string CurrencyExtension::ToLongCurrency(std::uint64_t number, std::string_view format,
                                              std::string_view separator) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    grouped.reserve(digits.size() + (digits.size() / 3) * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A mark goes in where the digits left are a multiple of three: 1234567 gets one before i
        // = 1 and i = 4. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return PutInto(format, grouped);
}

std::string CurrencyExtension::ToLongCurrency(int number, std::string_view format,
                                              std::string_view separator) {
    return ToLongCurrency(Widened(number), format, separator);
}

std::string CurrencyExtension::ToShortCurrency(std::uint64_t number, std::string_view format,
                                               std::string_view kilosLabel,
                                               std::string_view separator, int decimalPointCount) {
    // Powers of 1000 are exact in a double up to 10^21, past every 64-bit amount.
    const double value = static_cast<double>(number);
    std::size_t k = 1;
    double unit = 1;
    // 1234567 ends with unit = 1000000 and k = 3; scaled is 1.234567, one decimal gives "1.2", and
    // index 2 of the default labels adds M. The unit is chosen before rounding, so 999960 reads
    // 1000K.
    while (!(value < unit * 1000)) {
        unit *= 1000;
        ++k;
    }
    const double scaled = value / unit;
    const int decimals = std::clamp(decimalPointCount, 0, kMaximumDecimals);
    std::string text = Rounded(scaled, decimals, separator);
    // A label is a single char, and the largest 64-bit amount needs index 6.
    text += kilosLabel.at(k - 1);
    // Trimming drops the blank label of plain units, so 950 goes in without a trailing space.
    return PutInto(format, Trimmed(text));
}

std::string CurrencyExtension::ToShortCurrency(int number, std::string_view format,
                                               std::string_view kilosLabel,
                                               std::string_view separator, int decimalPointCount) {
    return ToShortCurrency(Widened(number), format, kilosLabel, separator, decimalPointCount);
}

}  // namespace Ondravex::Currency
