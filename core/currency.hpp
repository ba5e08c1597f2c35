#pragma once
// A currency: an unsigned 64-bit amount kept in its saved record T and changed
// only through this object, which saves the record after every change and
// tells its listeners (OnUpdated). A currency type derives from Currency<T>
// over its own CurrencyData record and supplies OnUpdated.
//
// Amounts never wrap: Add stops at the largest 64-bit value, Min at 0, the int
// forms refuse a negative number, and the int conversion stops at the largest
// 32-bit value, so a large balance still passes price checks.

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/currency_data.hpp"
#include "core/currency_extension.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Currency {

template <class T>
class Currency : public std::enable_shared_from_this<Currency<T>> {
    static_assert(std::is_base_of_v<CurrencyData, T>,
                  "a currency keeps its amount in a CurrencyData");

public:
    // Naming the reset makes every currency type register it.
    Currency() { static_cast<void>(&kResetLive); }
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;
    virtual ~Currency() = default;

    // The record (owned by its record set); a change while it is gone is logged.
    engine::Ref<T> Data;
    // The thousands mark of the long form and the decimal mark of the short form.
    std::string Separator = ".";
    std::string KilosLabel = " KMBtqQsSondUDT";
    std::string Format = "<N> OX";
    int ShortDecimalCount = 1;

    // The live currency object of this record type, set by the currency's Init.
    static inline std::shared_ptr<Currency> Count;

    void SetData(T& data) { Data = engine::Ref<T>(data); }

    virtual std::string ToString() const { return Long(Format); }
    // Refuse a negative number (logged, nothing changed), else the unsigned form.
    virtual void Min(int count);
    virtual void Add(int count);
    virtual void Set(int amount);
    // Down to 0 at the lowest.
    virtual void Min(std::uint64_t count);
    // Up to the largest 64-bit value at the highest.
    virtual void Add(std::uint64_t count);
    virtual void Set(std::uint64_t amount);
    // Tells this currency's listeners that the amount changed.
    virtual void OnUpdated() = 0;

    // Spend and earn on the live object itself: each returns this currency.
    Currency& operator-(int count) {
        Min(count);
        return *this;
    }
    Currency& operator-(std::uint64_t count) {
        Min(count);
        return *this;
    }
    Currency& operator+(int count) {
        Add(count);
        return *this;
    }
    Currency& operator+(std::uint64_t count) {
        Add(count);
        return *this;
    }

    explicit operator std::string() const { return ToString(); }
    explicit operator std::uint64_t() const { return Amount(); }
    explicit operator int() const {
        constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        return static_cast<int>(Amount() < kLargest ? Amount() : kLargest);
    }

    std::string Long() const { return Long(Format, Separator); }
    std::string Long(std::string_view format) const { return Long(format, Separator); }
    std::string Long(std::string_view format, std::string_view separator) const {
        return CurrencyExtension::ToLongCurrency(Amount(), format, separator);
    }

    std::string Short() const { return Short(Format); }
    std::string Short(std::string_view format) const { return Short(format, KilosLabel); }
    std::string Short(std::string_view format, std::string_view kilosLabel) const {
        return Short(format, kilosLabel, Separator);
    }
    std::string Short(std::string_view format, std::string_view kilosLabel,
                      std::string_view separator) const {
        return Short(format, kilosLabel, separator, ShortDecimalCount);
    }
    std::string Short(std::string_view format, std::string_view kilosLabel,
                      std::string_view separator, int decimalPointCount) const {
        return CurrencyExtension::ToShortCurrency(Amount(), format, kilosLabel, separator,
                                                  decimalPointCount);
    }

    std::string ToString(std::string_view format) const { return Long(format); }
    // A template, so that a text literal never reads as a bool.
    template <std::same_as<bool> Flag>
    std::string ToString(Flag isShort) const {
        return isShort ? Short(Format) : Long(Format);
    }
    std::string ToString(std::string_view format, bool isShort) const {
        return isShort ? Short(format) : Long(format);
    }
    std::string ToString(std::string_view format, bool isShort, std::string_view kilosLabel) const {
        return isShort ? Short(format, kilosLabel) : Long(format);
    }
    std::string ToString(std::string_view format, bool isShort, std::string_view kilosLabel,
                         std::string_view separator) const {
        return isShort ? Short(format, kilosLabel, separator) : Long(format, separator);
    }
    std::string ToString(std::string_view format, bool isShort, std::string_view kilosLabel,
                         std::string_view separator, int decimalPointCount) const {
        return isShort ? Short(format, kilosLabel, separator, decimalPointCount)
                       : Long(format, separator);
    }

private:
    std::uint64_t Amount() const {
        const T* data = Data.Get();
        return data != nullptr ? data->Count : 0;
    }
    // The record to change; null (and logged) when it is gone.
    T* Changing(std::string_view action);
    void Changed(T& data);
    bool RefusesNegative(int number, std::string_view action);

    static inline const engine::StaticReset kResetLive{[] { Count.reset(); }};
};

// --- templates ---------------------------------------------------------------

template <class T>
void Currency<T>::Min(int count) {
    if (!RefusesNegative(count, "spent")) Min(static_cast<std::uint64_t>(count));
}

template <class T>
void Currency<T>::Add(int count) {
    if (!RefusesNegative(count, "added")) Add(static_cast<std::uint64_t>(count));
}

template <class T>
void Currency<T>::Set(int amount) {
    if (!RefusesNegative(amount, "set")) Set(static_cast<std::uint64_t>(amount));
}

template <class T>
void Currency<T>::Min(std::uint64_t count) {
    T* data = Changing("spent");
    if (data == nullptr) return;
    data->Count = data->Count > count ? data->Count - count : 0;
    Changed(*data);
}

template <class T>
void Currency<T>::Add(std::uint64_t count) {
    T* data = Changing("added");
    if (data == nullptr) return;
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    data->Count = data->Count > kLargest - count ? kLargest : data->Count + count;
    Changed(*data);
}

template <class T>
void Currency<T>::Set(std::uint64_t amount) {
    T* data = Changing("set");
    if (data == nullptr) return;
    data->Count = amount;
    Changed(*data);
}

template <class T>
T* Currency<T>::Changing(std::string_view action) {
    T* data = Data.Get();
    if (data == nullptr) {
        engine::Log::Error("A currency without its record cannot be " + std::string(action) +
                           "; nothing changed");
    }
    return data;
}

template <class T>
void Currency<T>::Changed(T& data) {
    // A listener may make a new live currency and so drop this one.
    const auto keepAlive = this->weak_from_this().lock();
    data.Save();
    OnUpdated();
}

template <class T>
bool Currency<T>::RefusesNegative(int number, std::string_view action) {
    if (number >= 0) return false;
    engine::Log::Error(std::to_string(number) + " is negative and cannot be " +
                           std::string(action) + "; the amount is unchanged",
                       Data.Get());
    return true;
}

}  // namespace Ondravex::Currency
