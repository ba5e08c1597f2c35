/*
 * Keeps two kinds of registered callbacks: start-up hooks, which run once per phase, and static
 * resets, which run on every RunAll. Both lists are function-local statics, built on first use, so
 * static initialisers in other files can register in whatever order they run. The first
 * StartupHooks::Reset seals the hooks, fixing which of them later resets keep.
 */
#include "engine/app/startup_hooks.hpp"

#include <array>
#include <vector>

namespace engine {

namespace {

// Hooks added after the first reset (by tests) are dropped by the next one;
// those registered by static initialisers stay.
struct Phases {
    std::array<std::vector<std::function<void()>>, 2> hooks;
    // Length of the leading part of each hook list that survives a reset; it stops growing once
    // sealed.
    std::array<std::size_t, 2> permanent{0, 0};
    std::array<bool, 2> ran{false, false};
    bool sealed = false;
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
    auto& phases = Registered();
    const std::size_t i = IndexOf(phase);
    phases.hooks[i].push_back(std::move(hook));
    if (!phases.sealed) phases.permanent[i] = phases.hooks[i].size();
}

void StartupHooks::Run(StartupPhase phase) {
    auto& phases = Registered();
    const std::size_t i = IndexOf(phase);
    if (phases.ran[i]) return;
    // Set before the hooks run, so a hook that runs the same phase again gets an immediate return.
    phases.ran[i] = true;
    for (const auto& hook : phases.hooks[i]) hook();
}

bool StartupHooks::HasRun(StartupPhase phase) {
    return Registered().ran[IndexOf(phase)];
}

void StartupHooks::Reset() {
    auto& phases = Registered();
    phases.sealed = true;
    // Cutting the tail works because Add only appends: with two permanent hooks and one added
    // later, resize(2) drops the third.
    for (std::size_t i = 0; i < phases.hooks.size(); ++i) phases.hooks[i].resize(phases.permanent[i]);
    phases.ran = {false, false};
}

StartupHook::StartupHook(StartupPhase phase, std::function<void()> hook) {
    StartupHooks::Add(phase, std::move(hook));
}

// Unlike hooks, resets are not sealed: one added at any time stays for every later RunAll.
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
