#pragma once
// A developer behaviour of the fish chest's test scene: it moves one fish
// into a chest that holds none, the way a catch is moved in, and writes what
// the chest holds to the log, so a run shows whether the catch of an earlier
// run was kept.

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "storage/item.hpp"

class ChestTestSupply : public engine::Behaviour {
public:
    // After the chest has loaded its slots at its own start.
    static constexpr int kExecutionOrder = 1000;

    void Start() override;

    // The fish moved in.
    engine::Ref<Ondravex::Storage::Item> Fish;
};
