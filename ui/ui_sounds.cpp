#include "ui/ui_sounds.hpp"

#include "engine/app/startup_hooks.hpp"

namespace Ondravex::UI {

namespace {

const engine::StaticReset kReset([] { SoundRequested().RemoveAllListeners(); });

}  // namespace

engine::Event<const std::string&>& SoundRequested() {
    static engine::Event<const std::string&> requested;
    return requested;
}

void PlaySound(std::string_view key) {
    SoundRequested().Invoke(std::string(key));
    // The sound library is wired in here: Ondravex::Sounds::SoundManager::Play(key);
}

}  // namespace Ondravex::UI
