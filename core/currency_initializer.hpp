#pragma once
// Prepares money in its scene: a fresh listener list when it is created, so
// the labels of the last scene hear nothing more, and a fresh live money over
// the registered record when it starts. Scenes use OXCurrencyInitializer.

#include <cstdint>

#include "engine/object/behaviour.hpp"

namespace Ondravex::Currency {

class CurrencyInitializer : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -999999;

    // The amount a new game starts with.
    std::uint64_t DefaultMoneyAmount = 20000;

    void Awake() override;
    void Start() override;
};

}  // namespace Ondravex::Currency
