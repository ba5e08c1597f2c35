#pragma once
// What one animator's clips move. Each object its controller names is looked
// up once, from the animator's object down by path, and kept by Ref; it is
// not looked up again when the hierarchy changes afterwards (Rebind does
// that), and one destroyed meanwhile is skipped. Each frame the animator
// hands over the states it plays with their shares; the values are gathered
// per channel, blended by share and layer weight, and written where they
// changed.
//
// Blending: inside a layer a channel takes the share-weighted mean of the
// states that animate it (a state that leaves it alone does not pull it
// anywhere); each layer then moves the channel from what lies below it (under
// the first layer, the value the property had when it was bound) towards its
// own value by its weight. An object's active state is not blended: in a layer the state
// with the larger share decides (the state faded to, at a tie), and a layer
// decides when its weight is at least one half.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/animation/animator_controller.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class GameObject;

class AnimatorBindings {
public:
    AnimatorBindings() = default;
    // Bindings belong to the objects of one animator: a copy starts unbound.
    AnimatorBindings(const AnimatorBindings&) : AnimatorBindings() {}
    AnimatorBindings& operator=(const AnimatorBindings&) = delete;

    bool bound() const { return bound_; }
    // Forgets the targets; the next Bind looks them up afresh.
    void Clear();
    // A target that is missing is warned about, with `context`, and skipped.
    void Bind(const AnimatorController& controller, const GameObject& root, const Object& context);
    bool empty() const { return targets_.empty(); }

    // One pose: BeginPose, then per layer BeginLayer, Sample for each state
    // it plays, EndLayer; then Write.
    void BeginPose();
    void BeginLayer();
    void Sample(const AnimatorControllerState& state, double normalizedTime, float share);
    void EndLayer(float layerWeight);
    // Switching an object on or off runs its callbacks, which may destroy the
    // owner or rebind it; Write answers false then, having touched nothing
    // after, and the caller must not touch the owner either.
    bool Write(const Object& owner);

private:
    struct Channel {
        // This layer's gathering.
        float sum = 0;
        float shares = 0;
        float peakValue = 0;
        float peakShare = 0;
        bool inLayer = false;
        // The pose so far.
        float value = 0;
        bool set = false;
        // What lies below the first layer.
        float rest = 0;
    };
    static constexpr int kChannels = 4;
    static std::size_t Index(int target, int channel) {
        return static_cast<std::size_t>(target) * kChannels + static_cast<std::size_t>(channel);
    }

    float Read(int target, int channel) const;
    void WritePose(int target);

    std::vector<Ref<Object>> targets_;
    std::vector<AnimatedTargetKind> kinds_;
    // kChannels per target.
    std::vector<Channel> channels_;
    bool bound_ = false;
    // Bumped by Clear and Bind, so Write notices a callback's rebind.
    uint32_t generation_ = 0;
};

}  // namespace engine
