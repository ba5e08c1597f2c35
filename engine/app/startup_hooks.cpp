#include "engine/app/startup_hooks.hpp"

#include <array>
#include <vector>

namespace engine {

namespace {

struct Phases {
    std::array<std::vector<std::function<void()>>, 2> hooks;
    std::array<bool, 2> ran{false, false};
};

Phases& Registered() {
    static Phases phases;
    return phases;
}

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

std::size_t IndexOf(StartupPhase phase) {
    return phase == StartupPhase::BeforeSplashScreen ? 0 : 1;
}

}  // namespace

void StartupHooks::Add(StartupPhase phase, std::function<void()> hook) {
    Registered().hooks[IndexOf(phase)].push_back(std::move(hook));
}

void StartupHooks::Run(StartupPhase phase) {
    auto& phases = Registered();
    const std::size_t i = IndexOf(phase);
    if (phases.ran[i]) return;
    phases.ran[i] = true;
    for (const auto& hook : phases.hooks[i]) hook();
}

bool StartupHooks::HasRun(StartupPhase phase) {
    return Registered().ran[IndexOf(phase)];
}

void StartupHooks::Reset() {
    Registered().ran = {false, false};
}

StartupHook::StartupHook(StartupPhase phase, std::function<void()> hook) {
    StartupHooks::Add(phase, std::move(hook));
}

void StaticResets::Add(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticResets::RunAll() {
    for (const auto& reset : Resets()) reset();
}

StaticReset::StaticReset(std::function<void()> reset) {
    StaticResets::Add(std::move(reset));
}

}  // namespace engine
