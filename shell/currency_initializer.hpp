#pragma once
// Prepares the game's two currencies in its scene: fresh listener lists for
// money and pearls when it is created, so the counters of the last scene hear
// nothing more, and fresh live money and pearls over the registered records
// when it starts. Not the framework's Ondravex::Currency::CurrencyInitializer,
// though both share its registry entry by their simple name.

#include <cstdint>

#include "engine/object/behaviour.hpp"

class CurrencyInitializer final : public engine::Behaviour {
public:
    // Before the counters, which start at 9999999.
    static constexpr int kExecutionOrder = -999999;

    // What a new game starts with.
    std::uint64_t DefaultMoneyCount = 50000;
    std::uint64_t DefaultPearlCount = 3;

    void Awake() override;
    void Start() override;
};
