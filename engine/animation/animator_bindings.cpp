/*
 * Blends the values that playing clips give to object properties and writes the result to those
 * objects. Bind looks up the objects once and records each channel's resting value; then every
 * pose runs BeginPose, and for each layer from the bottom up BeginLayer, Sample per playing state
 * and EndLayer, and finally Write. Sampling touches only the shared channel table, in which each
 * target owns a run of kChannels entries, so objects change only in Write. Index values from the
 * controller address that table directly, so Bind must have run for the same controller before
 * anything is sampled.
 */
#include "engine/animation/animator_bindings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

namespace {

std::string Where(const std::string& path) {
    return path.empty() ? std::string("its own object") : fmt::format("\"{}\"", path);
}

// Bit for bit, so that a pose that holds still writes nothing.
bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Returns a reference, so the same mapping serves both reading and writing. Any channel other than
// 0 and 1 lands on z, which keeps Read in range for channels a vector doesn't use.
float& Axis(Vector3& v, int channel) {
    return channel == 0 ? v.x : channel == 1 ? v.y : v.z;
}

float& Part(Color& c, int channel) {
    switch (channel) {
        case 0:
            return c.r;
        case 1:
            return c.g;
        case 2:
            return c.b;
        default:
            return c.a;
    }
}

}  // namespace

// The generation moves on with every clear, and so with every Bind, which is how a Write still on
// the stack learns that the tables it was walking have been replaced.
void AnimatorBindings::Clear() {
    targets_.clear();
    kinds_.clear();
    channels_.clear();
    bound_ = false;
    ++generation_;
}

// Targets are held in the controller's order, because the states' curve channels refer to them by
// position. The kind stored beside each one also fixes the object's concrete type, which the
// static casts in Read and WritePose depend on.
void AnimatorBindings::Bind(const AnimatorController& controller, const GameObject& root,
                            const Object& context) {
    Clear();
    for (const AnimatedTarget& target : controller.animatedTargets()) {
        Transform* at = root.transform().Find(target.path);
        Object* found = nullptr;
        // Stays "object" when the path itself leads nowhere; the cases below narrow it to the
        // component that was looked for on an object that does exist.
        std::string_view missing = "object";
        if (at != nullptr) {
            switch (target.kind) {
                case AnimatedTargetKind::Position:
                case AnimatedTargetKind::Rotation:
                case AnimatedTargetKind::Scale:
                    found = at;
                    break;
                case AnimatedTargetKind::Alpha:
                    found = at->gameObject().GetComponent<CanvasGroup>();
                    missing = "CanvasGroup";
                    break;
                case AnimatedTargetKind::Color:
                    found = at->gameObject().GetComponent<Graphic>();
                    missing = "Graphic";
                    break;
                case AnimatedTargetKind::Active:
                    found = &at->gameObject();
                    break;
            }
        }
        if (found == nullptr)
            Log::Warning(fmt::format("Animator finds no {} at {} for its clips to move", missing,
                                     Where(target.path)),
                         &context);
        // A target that wasn't found still takes its slot, as null, so later targets keep their
        // indices. Read answers 0 for it and the write steps pass over it.
        targets_.emplace_back(found);
        kinds_.push_back(target.kind);
    }
    // Rest values can be read only once targets and kinds are filled, since Read looks in both.
    // Entry i belongs to target i / kChannels and channel i % kChannels.
    channels_.resize(targets_.size() * kChannels);
    for (std::size_t i = 0; i < channels_.size(); ++i)
        channels_[i].rest = Read(static_cast<int>(i / kChannels), static_cast<int>(i % kChannels));
    bound_ = true;
}

// Forgets which channels the previous pose set, but keeps the rest values, so a partly weighted
// first layer blends from the bound state and not from its own last output.
void AnimatorBindings::BeginPose() {
    for (Channel& channel : channels_) channel.set = false;
}

void AnimatorBindings::BeginLayer() {
    for (Channel& channel : channels_) {
        channel.sum = 0;
        channel.shares = 0;
        channel.peakShare = 0;
        channel.inLayer = false;
    }
}

void AnimatorBindings::Sample(const AnimatorControllerState& state, double normalizedTime,
                              float share) {
    const AnimationClip* clip = state.clip.Get();
    // Written as a negated comparison so that a NaN share is dropped along with zero and negative
    // ones. Every channel marked inLayer therefore has a positive share total to divide by.
    if (clip == nullptr || !(share > 0)) return;
    // A looping state is at its place in the cycle; one that does not loop
    // holds its last frame.
    const double place = state.loop ? normalizedTime - std::floor(normalizedTime)
                                    : std::clamp(normalizedTime, 0.0, 1.0);
    // At normalized time 2.25 with a clip 2 seconds long, a looping state has place 0.25 and
    // samples at 0.5 s, while one that doesn't loop has place 1 and samples at 2 s.
    const float seconds = static_cast<float>(place * clip->length());
    const auto curves = clip->curves();
    const std::size_t count = std::min(curves.size(), state.curveChannels.size());
    for (std::size_t i = 0; i < count; ++i) {
        const AnimatedChannel& at = state.curveChannels[i];
        Channel& channel = channels_[Index(at.target, at.channel)];
        const float value = curves[i].curve.Evaluate(seconds);
        channel.sum += share * value;
        channel.shares += share;
        // The heaviest state's value is kept apart for on/off channels, which can't be averaged.
        // On equal shares the state sampled later wins.
        if (share >= channel.peakShare) {
            channel.peakShare = share;
            channel.peakValue = value;
        }
        channel.inLayer = true;
    }
}

void AnimatorBindings::EndLayer(float layerWeight) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& channel = channels_[i];
        if (!channel.inLayer) continue;
        const int target = static_cast<int>(i / kChannels);
        // Switching on or off is all or nothing: a layer below half weight leaves whatever the
        // layers under it decided, even if that is nothing.
        if (kinds_[static_cast<std::size_t>(target)] == AnimatedTargetKind::Active) {
            if (layerWeight >= 0.5f) {
                channel.value = channel.peakValue;
                channel.set = true;
            }
            continue;
        }
        // Dividing by the shares gathered means a channel only one of two fading states moves
        // takes that state's value in full. Values 8 at share 0.25 and 4 at 0.75 sum to 5 over 1,
        // giving 5; at layer weight 0.5 above a value of 1, the result is 1 + (5 - 1) * 0.5 = 3.
        const float layerValue = channel.sum / channel.shares;
        if (layerWeight >= 1) {
            channel.value = layerValue;
        } else {
            const float below = channel.set ? channel.value : channel.rest;
            channel.value = below + (layerValue - below) * layerWeight;
        }
        channel.set = true;
    }
}

float AnimatorBindings::Read(int target, int channel) const {
    Object* object = targets_[static_cast<std::size_t>(target)].Get();
    if (object == nullptr) return 0;
    switch (kinds_[static_cast<std::size_t>(target)]) {
        case AnimatedTargetKind::Position: {
            Vector3 v = static_cast<Transform*>(object)->localPosition();
            return Axis(v, channel);
        }
        case AnimatedTargetKind::Rotation: {
            Vector3 v = static_cast<Transform*>(object)->localEulerAngles();
            return Axis(v, channel);
        }
        case AnimatedTargetKind::Scale: {
            Vector3 v = static_cast<Transform*>(object)->localScale();
            return Axis(v, channel);
        }
        case AnimatedTargetKind::Alpha:
            return static_cast<CanvasGroup*>(object)->alpha();
        case AnimatedTargetKind::Color: {
            Color c = static_cast<Graphic*>(object)->color;
            return Part(c, channel);
        }
        case AnimatedTargetKind::Active:
            return static_cast<GameObject*>(object)->activeSelf() ? 1.0f : 0.0f;
    }
    return 0;
}

// Channels no layer set keep the object's present value, so game code can go on moving y while a
// clip moves only x.
void AnimatorBindings::WritePose(int target) {
    const Channel* channels = &channels_[Index(target, 0)];
    Object* object = targets_[static_cast<std::size_t>(target)].Get();
    if (object == nullptr) return;
    auto apply = [&](Vector3 v) {
        for (int c = 0; c < 3; ++c)
            if (channels[c].set) Axis(v, c) = channels[c].value;
        return v;
    };
    switch (kinds_[static_cast<std::size_t>(target)]) {
        case AnimatedTargetKind::Position: {
            auto* transform = static_cast<Transform*>(object);
            const Vector3 now = transform->localPosition();
            const Vector3 pose = apply(now);
            if (!Same(pose, now)) transform->SetLocalPosition(pose);
            break;
        }
        case AnimatedTargetKind::Rotation: {
            auto* transform = static_cast<Transform*>(object);
            // Angles left alone are read back only when needed: the read wraps them.
            const bool whole = channels[0].set && channels[1].set && channels[2].set;
            const Vector3 pose = apply(whole ? Vector3::zero : transform->localEulerAngles());
            const Quaternion rotation = Quaternion::Euler(pose);
            const Quaternion now = transform->localRotation();
            // Compared as quaternions, since the stored rotation is what would change; an equal
            // one skips the setter.
            if (rotation.x != now.x || rotation.y != now.y || rotation.z != now.z ||
                rotation.w != now.w)
                transform->SetLocalRotation(rotation);
            break;
        }
        case AnimatedTargetKind::Scale: {
            auto* transform = static_cast<Transform*>(object);
            const Vector3 now = transform->localScale();
            const Vector3 pose = apply(now);
            if (!Same(pose, now)) transform->SetLocalScale(pose);
            break;
        }
        case AnimatedTargetKind::Alpha:
            if (channels[0].set) static_cast<CanvasGroup*>(object)->SetAlpha(channels[0].value);
            break;
        case AnimatedTargetKind::Color: {
            Color& color = static_cast<Graphic*>(object)->color;
            for (int c = 0; c < kChannels; ++c)
                if (channels[c].set) Part(color, c) = channels[c].value;
            break;
        }
        case AnimatedTargetKind::Active:
            break;
    }
}

// Returns false once a callback has destroyed the owner or rebound the targets, and the caller
// must then leave the animator alone.
bool AnimatorBindings::Write(const Object& owner) {
    const int count = static_cast<int>(targets_.size());
    for (int target = 0; target < count; ++target)
        if (kinds_[static_cast<std::size_t>(target)] != AnimatedTargetKind::Active)
            WritePose(target);
    // Last, as their callbacks may end everything here.
    const Ref<const Object> alive(&owner);
    const uint32_t generation = generation_;
    for (int target = 0; target < count; ++target) {
        if (kinds_[static_cast<std::size_t>(target)] != AnimatedTargetKind::Active) continue;
        const Channel& channel = channels_[Index(target, 0)];
        auto* object = static_cast<GameObject*>(targets_[static_cast<std::size_t>(target)].Get());
        if (!channel.set || object == nullptr) continue;
        const bool active = channel.value >= 0.5f;
        // An object already in the wanted state is skipped, so SetActive and its callbacks run
        // only on a real change.
        if (object->activeSelf() == active) continue;
        object->SetActive(active);
        // The owner is tested first because the generation is a member of these bindings and may
        // be gone with it.
        if (!alive || generation_ != generation) return false;
    }
    return true;
}

}  // namespace engine
