#pragma once
// The "City" scene's one piece of logic: when the opening cutscene ends, the
// player is sent into the game behind a 4 s transition, and the cutscene is
// marked as seen so that later starts skip this scene.

#include "engine/object/behaviour.hpp"

class CityManager : public engine::Behaviour {
public:
    static constexpr float kTransitionSeconds = 4.0f;

    // Bound in the scene to the end of the opening cutscene. At the
    // transition's half the MainData record is marked and saved and "Main"
    // is loaded. The scene is left once: a second call while the first
    // transition runs does nothing.
    void OnCutsceneCompleted();

private:
    bool leaving_ = false;
};
