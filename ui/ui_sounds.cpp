/*
 * Announces each sound key to the listeners, then hands it to the sound library.
 */
#include "ui/ui_sounds.hpp"

#include "engine/app/startup_hooks.hpp"
#include "sound/sound_manager.hpp"

namespace Ondravex::UI {

namespace {

const engine::StaticReset kReset([] { SoundRequested().RemoveAllListeners(); });

}  // namespace

engine::Event<const std::string&>& SoundRequested() {
    // Made on the first call, so it exists whichever static initializer asks for it first.
    static engine::Event<const std::string&> requested;
    return requested;
}

void PlaySound(std::string_view key) {
    SoundRequested().Invoke(std::string(key));
    Ondravex::Sounds::SoundManager::Play(key);
}

}  // namespace Ondravex::UI
