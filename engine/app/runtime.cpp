/*
 * Takes the engine through its life: Boot once, Frame over and over, then Shutdown, with ResetAll
 * to start afresh. The work is done by the facilities it calls, so what this code decides is their
 * order. The one piece of state kept here is the fixed-step accumulator, which carries unspent
 * time from one frame to the next.
 */
#include "engine/app/runtime.hpp"

#include <algorithm>

#include "engine/ads/advertising.hpp"
#include "engine/app/application.hpp"
#include "engine/app/frame_steps.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/cloud/cloud_saves.hpp"
#include "engine/debug/debug_lines.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input_system.hpp"
#include "engine/math/random.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/layout_rebuilder.hpp"

namespace engine {

namespace {
float& FixedAccumulator() {
    static float accumulator = 0;
    return accumulator;
}
}  // namespace

// Playing is set first, so the start-up hooks already see isPlaying() as true. With an empty build
// list no scene is asked for.
void Runtime::Boot() {
    Application::SetPlaying(true);
    StartupHooks::Run(StartupPhase::BeforeSplashScreen);
    StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
    if (SceneManager::sceneCountInBuildSettings() > 0) SceneManager::LoadScene(0);
}

void Runtime::Frame(float deltaSeconds, float realDeltaSeconds) {
    // Only the first delta is capped: a 2 s stall passes 1/3 s as the frame's delta but the full 2
    // s as the real one.
    Time::BeginFrame(std::min(deltaSeconds, kMaximumDeltaTime), realDeltaSeconds);
    DebugLines::BeginFrame();

    SceneManager::ProcessPendingLoad();
    FrameSteps::Run(FrameStep::InputSampling);
    Advertising::DeliverAnswers();
    CloudSaves::DeliverAnswers();

    float& accumulator = FixedAccumulator();
    accumulator += Time::deltaTime();
    // With a step of 0.02 s, a delta time of 0.05 s runs two steps and leaves about 0.01 s for the
    // next frame; a frame shorter than a step may run none.
    while (accumulator >= Time::fixedDeltaTime()) {
        accumulator -= Time::fixedDeltaTime();
        Time::AdvanceFixed();
        Lifecycle::RunFixedUpdate();
        FrameSteps::Run(FrameStep::Physics);
    }

    Lifecycle::RunStart();
    Lifecycle::RunUpdate();
    RoutineScheduler::ResumeWaiting();
    Lifecycle::RunLateUpdate();
    LayoutRebuilder::RebuildMarked();
    FrameSteps::Run(FrameStep::CameraPlacement);
    Lifecycle::RunDestroys();
    AudioMixer::Mix();
    GUI::RunPass();
    FrameSteps::Run(FrameStep::Drawing);
    RoutineScheduler::ResumeEndOfFrame();
    // Last, so that whatever the frame saved is covered.
    Prefs::EndFrame();
}

void Runtime::ResetAll() {
    // Routine frames go first: their locals may still refer to their owners.
    RoutineScheduler::Reset();
    Lifecycle::Reset();
    Prefabs::Reset();
    SceneManager::Reset();
    Time::Reset();
    WallClock::Reset();
    Application::Reset();
    // Lets the next Boot run both start-up phases again.
    StartupHooks::Reset();
    Random::Reset();
    Assets::Reset();
    Prefs::OpenInMemory();
    FixedAccumulator() = 0;
    // Called by name, so that the input facility (its frame step, its content
    // loading) is linked into every program.
    InputSystem::Reset();
    // FrameSteps has its reset registered here, so the frame steps return to their built-in
    // callbacks in this call.
    StaticResets::RunAll();
}

// Scenes are unloaded first, while the assets and other facilities their callbacks may use still
// stand; the playing flag drops last, so those callbacks still see the game as playing.
void Runtime::Shutdown() {
    SceneManager::UnloadAll();
    RoutineScheduler::Reset();
    Lifecycle::Reset();
    Prefabs::Reset();
    SceneManager::Reset();
    Assets::Reset();
    StaticResets::RunAll();
    Application::SetPlaying(false);
}

}  // namespace engine
