/*
 * Names and sorts the properties a curve can move, and builds a clip from its definition, logging
 * and then repairing or dropping what cannot be used. The constructor settles the length first
 * because event times are checked against it, then filters the curves and puts the events in
 * order. Readers of the finished clip can rely on at most one curve per path and property, each
 * with at least one key.
 */
#include "engine/animation/animation_clip.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/log.hpp"

namespace engine {

std::string_view ToString(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPositionX:
            return "localPosition.x";
        case AnimatedProperty::LocalPositionY:
            return "localPosition.y";
        case AnimatedProperty::LocalPositionZ:
            return "localPosition.z";
        case AnimatedProperty::LocalEulerX:
            return "localEulerAngles.x";
        case AnimatedProperty::LocalEulerY:
            return "localEulerAngles.y";
        case AnimatedProperty::LocalEulerZ:
            return "localEulerAngles.z";
        case AnimatedProperty::LocalScaleX:
            return "localScale.x";
        case AnimatedProperty::LocalScaleY:
            return "localScale.y";
        case AnimatedProperty::LocalScaleZ:
            return "localScale.z";
        case AnimatedProperty::CanvasGroupAlpha:
            return "CanvasGroup.alpha";
        case AnimatedProperty::GraphicColorR:
            return "Graphic.color.r";
        case AnimatedProperty::GraphicColorG:
            return "Graphic.color.g";
        case AnimatedProperty::GraphicColorB:
            return "Graphic.color.b";
        case AnimatedProperty::GraphicColorA:
            return "Graphic.color.a";
        case AnimatedProperty::GameObjectActive:
            return "GameObject.active";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Together with ChannelOf this splits a property into a target and a component: GraphicColorB
// gives Color and channel 2. A property added to the enumeration needs its place in both.
AnimatedTargetKind TargetKindOf(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ:
            return AnimatedTargetKind::Position;
        case AnimatedProperty::LocalEulerX:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalEulerZ:
            return AnimatedTargetKind::Rotation;
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ:
            return AnimatedTargetKind::Scale;
        case AnimatedProperty::CanvasGroupAlpha:
            return AnimatedTargetKind::Alpha;
        case AnimatedProperty::GraphicColorR:
        case AnimatedProperty::GraphicColorG:
        case AnimatedProperty::GraphicColorB:
        case AnimatedProperty::GraphicColorA:
            return AnimatedTargetKind::Color;
        case AnimatedProperty::GameObjectActive:
            return AnimatedTargetKind::Active;
    }
    return AnimatedTargetKind::Position;
}

int ChannelOf(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::GraphicColorG:
            return 1;
        case AnimatedProperty::LocalPositionZ:
        case AnimatedProperty::LocalEulerZ:
        case AnimatedProperty::LocalScaleZ:
        case AnimatedProperty::GraphicColorB:
            return 2;
        case AnimatedProperty::GraphicColorA:
            return 3;
        // The x components, red, the canvas group's alpha and the active state use channel 0. A
        // property missing from the cases above lands here too, without any notice.
        default:
            return 0;
    }
}

AnimationClip::AnimationClip(std::string clipName, AnimationClipDefinition definition)
    : Asset(std::move(clipName)), loop_(definition.loop) {
    // Reads the base class's name, because clipName has already been moved from.
    auto error = [this](std::string_view message) {
        Log::Error(fmt::format("Animation clip \"{}\": {}", name, message));
    };
    length_ = definition.length;
    // The negated comparison also catches NaN; infinity would pass it and is tested separately.
    if (!(length_ > 0) || !std::isfinite(length_)) {
        error(fmt::format("its length is {}; it must be above 0, so it gets 1 s", length_));
        length_ = 1;
    }
    for (AnimationClipCurve& curve : definition.curves) {
        if (curve.curve.Length() == 0) {
            error(fmt::format("a curve of \"{}\" has no keys and was dropped", curve.path));
            continue;
        }
        // Only kept curves are compared, so one dropped for having no keys does not block a later
        // one for the same path and property.
        const bool twice =
            std::any_of(curves_.begin(), curves_.end(), [&](const AnimationClipCurve& other) {
                return other.path == curve.path && other.property == curve.property;
            });
        if (twice) {
            error(fmt::format("\"{}\" has two curves for {}; keeping the first", curve.path,
                              ToString(curve.property)));
            continue;
        }
        curves_.push_back(std::move(curve));
    }
    for (AnimationEventDefinition& event : definition.events) {
        // Receivers pick events by function name, so one without a name is left out.
        if (event.functionName.empty()) {
            error("an event names no function");
            continue;
        }
        // Negated so that a NaN time fails the check as well.
        if (!(event.time >= 0 && event.time <= length_)) {
            error(fmt::format("event \"{}\" is at {} s; it must lie in 0..{}", event.functionName,
                              event.time, length_));
            // In a 2 s clip an event at 3 s moves to 2 and one at -1 s to 0. NaN is handled apart
            // because clamp would pass it through.
            event.time = std::isnan(event.time) ? 0.0f : std::clamp(event.time, 0.0f, length_);
        }
        // Events at the same time fire in the order given.
        auto at = std::upper_bound(
            events_.begin(), events_.end(), event.time,
            [](float time, const AnimationEventDefinition& other) { return time < other.time; });
        // Playback leaves a cycle at the first event beyond the stretch it covers, so the order by
        // time has to hold.
        events_.insert(at, std::move(event));
    }
}

}  // namespace engine
