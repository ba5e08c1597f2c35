#pragma once
// A fresh engine with both timing runners, eighth-of-a-second frames (so fades
// and track lengths land on whole frames), and helpers that author clips,
// settings and a live sound controller.

#include <memory>
#include <string>
#include <utility>

#include "core/delay_controller.hpp"
#include "core/sequence_controller.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/game_object.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_settings.hpp"
#include "support/engine_test.hpp"

namespace sound_testing {

class SoundTest : public testing_support::EngineTest {
protected:
    SoundTest() {
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        step = kStep;
        // A frame has run, so a fade started now counts whole frames from here.
        RunFrames(1);
    }

    static engine::AudioClip& Clip(std::string name, float length = 8.0f) {
        return *engine::Assets::Add(std::make_unique<engine::AudioClip>(std::move(name), length));
    }
    // No music, so library tests hear only their own sounds.
    static Ondravex::Sounds::SoundSettings& Settings(std::string name = "Test Sound Settings") {
        auto& settings = *engine::Assets::Add(
            std::make_unique<Ondravex::Sounds::SoundSettings>(std::move(name)));
        settings.Persistent = false;
        return settings;
    }
    // Made outside a scene load, so its start-up runs inside this call.
    template <class Controller = Ondravex::Sounds::SoundController>
    static Controller& MakeController(Ondravex::Sounds::SoundSettings& settings,
                                      int audioPool = 30) {
        return MakeControllerOn<Controller>(engine::GameObject::Create("Sound Controller"),
                                            settings, audioPool);
    }
    // Fields are authored before the start-up step, as a scene would have them.
    template <class Controller = Ondravex::Sounds::SoundController>
    static Controller& MakeControllerOn(engine::GameObject& object,
                                        Ondravex::Sounds::SoundSettings& settings,
                                        int audioPool = 30) {
        object.SetActive(false);
        auto& controller = object.AddComponent<Controller>();
        controller.Settings = &settings;
        controller.AudioPool = audioPool;
        object.SetActive(true);
        return controller;
    }

    static constexpr float kStep = 0.125f;
};

}  // namespace sound_testing
