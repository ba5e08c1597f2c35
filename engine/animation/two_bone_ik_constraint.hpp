#pragma once
// Bends a chain of three bones (root, mid, tip: an upper arm, a forearm and a
// hand) so that the tip reaches the target and takes its rotation, with the
// mid bone bending toward the hint. The bone lengths are what the pose gives
// them; a target out of reach stretches the chain straight toward it. The
// weight blends from the pose the bones have when the constraint runs (the
// animator's, which is written in the update step) to the solved one: 0
// leaves the pose alone, 1 applies the solve in full.
//
// It runs in late update, last in it, so it sees the frame's animated pose
// and the targets' final places; target and hint may be re-parented at any
// time, as only their world poses are read. Bones, target and hint are held
// by Ref: one destroyed or missing makes the solve do nothing, and the
// constraint registers nothing beyond its own per-frame entry.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"

namespace engine {

class TwoBoneIKConstraint : public Behaviour {
public:
    static constexpr int kExecutionOrder = 1'000'000'000;

    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    // Optional; without it the chain keeps bending in the plane it bends in.
    Ref<Transform> hint;
    // Clamped to 0..1 when solving.
    float weight = 1;

    // Solves once at once; LateUpdate calls it every frame.
    void Solve();
    void LateUpdate() override { Solve(); }
};

}  // namespace engine
