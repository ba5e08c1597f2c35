/*
 * Replaces the live pearl, binds it to its saved record and passes changes on through one static
 * event. The record has to be bound before an amount is set.
 */
#include "shell/pearl.hpp"

#include <memory>

#include "core/instance.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"

namespace Gorlanveil {

namespace {

const engine::StaticReset kResetEvent([] { Pearl::OnUpdatedCallback = {}; });

}  // namespace

void Pearl::Init(std::uint64_t defaultCount) {
    auto pearl = std::make_shared<Pearl>();
    Count = pearl;
    pearl->FixFormat();
    PearlData* data = Instance::Get<PearlData>();
    if (data == nullptr) {
        engine::Log::Error("The registered PearlData is gone; the pearls have no record");
    } else {
        pearl->SetData(*data);
        if (!data->Initialized) {
            // Marked before Set, which saves the record, so the flag is stored together with the
            // starting amount.
            data->Initialized = true;
            pearl->Set(defaultCount);
        }
    }
    OnUpdatedCallback.Invoke(*pearl);
}

void Pearl::FixFormat() {
    Format = "<N>";
}

void Pearl::OnUpdated() {
    OnUpdatedCallback.Invoke(*this);
}

}  // namespace Gorlanveil
