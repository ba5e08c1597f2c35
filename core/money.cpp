/*
 * Creates the live money and answers its text forms. Each Init goes through MakeLive, which
 * fetches the registered MoneyData, binds a new Money to it and puts that in Count; the forms with
 * a look then set it and raise OnUpdatedCallback. The static ToLong and ToShort go from Count
 * through Live to the money's own Long and Short. So MoneyData has to be registered in Instance
 * before Init, and Init has to run before text is asked for.
 */
#include "core/money.hpp"

#include <memory>

#include "core/instance.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::Currency {

namespace {

// Swaps in an empty event, which drops its listeners; they have to subscribe again after a reset.
const engine::StaticReset kResetEvent([] { Money::OnUpdatedCallback = {}; });

}  // namespace

void Money::Init(std::uint64_t defaultCount) {
    MakeLive(defaultCount, true);
}

void Money::Init(std::uint64_t defaultCount, std::string_view defaultFormat) {
    // Passes false so that the event waits until the look is set. A record not yet initialized
    // still raises it once earlier, from Set inside MakeLive.
    const std::shared_ptr<Money> money = MakeLive(defaultCount, false);
    if (!money) return;
    money->Format = defaultFormat;
    OnUpdatedCallback.Invoke(*money);
}

void Money::Init(std::uint64_t defaultCount, std::string_view defaultFormat,
                 std::string_view defaultKilosLabel) {
    const std::shared_ptr<Money> money = MakeLive(defaultCount, false);
    if (!money) return;
    money->Format = defaultFormat;
    money->KilosLabel = defaultKilosLabel;
    OnUpdatedCallback.Invoke(*money);
}

void Money::Init(std::uint64_t defaultCount, std::string_view defaultFormat,
                 std::string_view defaultKilosLabel, std::string_view defaultSeparator) {
    const std::shared_ptr<Money> money = MakeLive(defaultCount, false);
    if (!money) return;
    money->Format = defaultFormat;
    money->KilosLabel = defaultKilosLabel;
    money->Separator = defaultSeparator;
    OnUpdatedCallback.Invoke(*money);
}

void Money::Init(std::uint64_t defaultCount, std::string_view defaultFormat,
                 std::string_view defaultKilosLabel, std::string_view defaultSeparator,
                 int defaultDecimalPoint) {
    const std::shared_ptr<Money> money = MakeLive(defaultCount, false);
    if (!money) return;
    money->Format = defaultFormat;
    money->KilosLabel = defaultKilosLabel;
    money->Separator = defaultSeparator;
    money->ShortDecimalCount = defaultDecimalPoint;
    OnUpdatedCallback.Invoke(*money);
}

std::shared_ptr<Money> Money::MakeLive(std::uint64_t defaultCount, bool invokeCallback) {
    // Looked up before anything changes: a money without its record never goes live.
    MoneyData* data = Instance::Get<MoneyData>();
    if (data == nullptr) {
        engine::Log::Error("The registered MoneyData is gone; the live money stays as it was");
        return nullptr;
    }
    auto money = std::make_shared<Money>();
    money->SetData(*data);
    // Made live before Set below, so a listener that asks for ToShort during the event gets this
    // money.
    Count = money;
    if (!data->Initialized) {
        // Marked before Set, because Set saves the record and the flag has to be in that save, or
        // a later start could give the starting amount again. Init(100) on a new record leaves
        // 100; on an initialized one that holds 250, the 100 is ignored.
        data->Initialized = true;
        money->Set(defaultCount);
    }
    if (invokeCallback) OnUpdatedCallback.Invoke(*money);
    return money;
}

void Money::OnUpdated() {
    OnUpdatedCallback.Invoke(*this);
}

const Money* Money::Live() {
    // Null both when Count is empty and when it holds something other than a Money. The pointer is
    // borrowed from Count, which the next Init replaces, so it is used at once and not kept.
    const Money* money = dynamic_cast<const Money*>(Count.get());
    if (money == nullptr) engine::Log::Error("There is no live money yet; Money::Init makes it");
    return money;
}

std::string Money::ToLong() {
    const Money* money = Live();
    return money != nullptr ? money->Long() : std::string();
}

std::string Money::ToLong(std::string_view format) {
    const Money* money = Live();
    return money != nullptr ? money->Long(format) : std::string();
}

std::string Money::ToLong(std::string_view format, std::string_view separator) {
    const Money* money = Live();
    return money != nullptr ? money->Long(format, separator) : std::string();
}

std::string Money::ToShort() {
    const Money* money = Live();
    return money != nullptr ? money->Short() : std::string();
}

std::string Money::ToShort(std::string_view format) {
    const Money* money = Live();
    return money != nullptr ? money->Short(format) : std::string();
}

std::string Money::ToShort(std::string_view format, std::string_view kilosLabel) {
    const Money* money = Live();
    return money != nullptr ? money->Short(format, kilosLabel) : std::string();
}

std::string Money::ToShort(std::string_view format, std::string_view kilosLabel,
                           std::string_view separator) {
    const Money* money = Live();
    return money != nullptr ? money->Short(format, kilosLabel, separator) : std::string();
}

std::string Money::ToShort(std::string_view format, std::string_view kilosLabel,
                           std::string_view separator, int decimalPointCount) {
    const Money* money = Live();
    return money != nullptr ? money->Short(format, kilosLabel, separator, decimalPointCount)
                            : std::string();
}

}  // namespace Ondravex::Currency
