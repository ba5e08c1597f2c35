#pragma once
// The game's second currency: pearls, over PearlData. Init makes a new live
// pearl bound to the registered record and gives a new game its starting
// pearls; OnUpdatedCallback tells the pearl counters about every change.

#include <cstdint>

#include "core/currency.hpp"
#include "engine/event/event.hpp"
#include "shell/pearl_data.hpp"

namespace Gorlanveil {

class Pearl final : public Ondravex::Currency::Currency<PearlData> {
public:
    // Exists, empty, from the start; each currency initializer replaces it
    // with a new empty list when it is created.
    static inline engine::Event<Pearl&> OnUpdatedCallback;

    // A new live pearl (Count) over the PearlData in Instance; std::out_of_range
    // when none was ever registered. A record not yet initialized is marked so
    // and set to defaultCount, which saves it and raises the event; the event
    // is then raised with the live pearl in every case.
    static void Init(std::uint64_t defaultCount);

    // Pearls read as the bare number: "<N>".
    void FixFormat();
    // Raises OnUpdatedCallback with this pearl.
    void OnUpdated() override;
};

}  // namespace Gorlanveil
