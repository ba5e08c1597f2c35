#pragma once
// The framework's money: the currency over MoneyData. Init makes a new live
// money bound to the registered record and gives a new game its starting
// amount; OnUpdatedCallback tells the money labels about every change.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/currency.hpp"
#include "core/money_data.hpp"
#include "engine/event/event.hpp"

namespace Ondravex::Currency {

class Money final : public Currency<MoneyData> {
public:
    // Exists, empty, from the start; each currency initializer replaces it
    // with a new empty list when it is created.
    static inline engine::Event<Money&> OnUpdatedCallback;

    // Init(defaultCount, true).
    static void Init(std::uint64_t defaultCount);
    // A new live money over the MoneyData in Instance. A record not yet
    // initialized is marked so and set to defaultCount, which saves it and
    // raises the event; with invokeCallback the event is then raised with the
    // live money. Without the record nothing changes: std::out_of_range when
    // none was registered, an error logged when it is gone.
    template <std::same_as<bool> Flag>
    static void Init(std::uint64_t defaultCount, Flag invokeCallback) {
        MakeLive(defaultCount, invokeCallback);
    }
    // Init(defaultCount, false), then the given look, then the event; nothing
    // when the record is gone.
    static void Init(std::uint64_t defaultCount, std::string_view defaultFormat);
    static void Init(std::uint64_t defaultCount, std::string_view defaultFormat,
                     std::string_view defaultKilosLabel);
    static void Init(std::uint64_t defaultCount, std::string_view defaultFormat,
                     std::string_view defaultKilosLabel, std::string_view defaultSeparator);
    static void Init(std::uint64_t defaultCount, std::string_view defaultFormat,
                     std::string_view defaultKilosLabel, std::string_view defaultSeparator,
                     int defaultDecimalPoint);

    // Raises OnUpdatedCallback with this money.
    void OnUpdated() override;

    // The forms of the live money; empty (and logged) before the first Init.
    static std::string ToLong();
    static std::string ToLong(std::string_view format);
    static std::string ToLong(std::string_view format, std::string_view separator);
    static std::string ToShort();
    static std::string ToShort(std::string_view format);
    static std::string ToShort(std::string_view format, std::string_view kilosLabel);
    static std::string ToShort(std::string_view format, std::string_view kilosLabel,
                               std::string_view separator);
    static std::string ToShort(std::string_view format, std::string_view kilosLabel,
                               std::string_view separator, int decimalPointCount);

private:
    static std::shared_ptr<Money> MakeLive(std::uint64_t defaultCount, bool invokeCallback);
    static const Money* Live();
};

}  // namespace Ondravex::Currency
