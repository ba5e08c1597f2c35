/*
 * Turns a progress value t into an eased one, by a direct call to a curve function or through
 * Evaluate, which picks the function from a table by number. No curve keeps state, so a result
 * depends on the arguments alone. Apart from Linear the curves come in threes: Out is In turned
 * about, 1 - In(1 - t), and InOut passes through 0.5 at t = 0.5, up to rounding.
 */
#include "core/ease.hpp"

#include <array>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
// Overshoot of the Back curves, and its in-out variant.
constexpr float kC1 = 1.70158f;
constexpr float kC2 = kC1 * 1.525f;
// The extra 1 makes BackIn end on 1: at t = 1 its two terms leave kC3 - kC1 = 1.
constexpr float kC3 = kC1 + 1.0f;
// Angular frequencies of the Elastic curves.
constexpr float kC4 = 2.0f * kPi / 3.0f;
constexpr float kC5 = 2.0f * kPi / 4.5f;
// The bounce parabolas.
constexpr float kBounce = 7.5625f;
// kBounce is this number squared (2.75 * 2.75 = 7.5625), which brings each parabola in BounceOut
// to 1 where the next takes over. Change the two together.
constexpr float kBounceSpan = 2.75f;

float Square(float x) {
    return x * x;
}
float Cube(float x) {
    return x * x * x;
}
float Fourth(float x) {
    return Square(Square(x));
}
float Fifth(float x) {
    return Fourth(x) * x;
}
float Exp2(float x) {
    return std::exp2(x);
}

using Curve = float (*)(float);

// Indexed by the enumeration's value.
constexpr std::array<Curve, 31> kCurves{
    &Ease::Linear,      &Ease::SineIn,     &Ease::SineOut,      &Ease::SineInOut, &Ease::QuadIn,
    &Ease::QuadOut,     &Ease::QuadInOut,  &Ease::CubicIn,      &Ease::CubicOut,  &Ease::CubicInOut,
    &Ease::QuartIn,     &Ease::QuartOut,   &Ease::QuartInOut,   &Ease::QuintIn,   &Ease::QuintOut,
    &Ease::QuintInOut,  &Ease::ExpoIn,     &Ease::ExpoOut,      &Ease::ExpoInOut, &Ease::CircIn,
    &Ease::CircOut,     &Ease::CircInOut,  &Ease::BackIn,       &Ease::BackOut,   &Ease::BackInOut,
    &Ease::ElasticIn,   &Ease::ElasticOut, &Ease::ElasticInOut, &Ease::BounceIn,  &Ease::BounceOut,
    &Ease::BounceInOut,
};

}  // namespace

// The number is the position in kCurves, so 4 runs QuadIn, and the table must keep the order of
// the enumeration. Both bounds are tested before the index is used: -1 or 31 gives t back.
float Ease::Evaluate(float t, Easing ease) {
    const int index = static_cast<int>(ease);
    if (index < 0 || index >= static_cast<int>(kCurves.size())) return t;
    return kCurves[static_cast<std::size_t>(index)](t);
}

float Ease::Linear(float t) {
    return t;
}

float Ease::SineIn(float t) {
    return 1.0f - std::cos(t * kHalfPi);
}
float Ease::SineOut(float t) {
    return std::sin(t * kHalfPi);
}
float Ease::SineInOut(float t) {
    return (std::cos(kPi * t) - 1.0f) * -0.5f;
}

float Ease::QuadIn(float t) {
    return t * t;
}
float Ease::QuadOut(float t) {
    return (2.0f - t) * t;
}
float Ease::QuadInOut(float t) {
    return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}

float Ease::CubicIn(float t) {
    return Cube(t);
}
float Ease::CubicOut(float t) {
    return 1.0f - Cube(1.0f - t);
}
// The left half is Cube(2t) / 2, hence the factor 4; the fourth and fifth powers need 8 and 16 in
// the same way. Both halves give 0.5 at the split.
float Ease::CubicInOut(float t) {
    return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
}

float Ease::QuartIn(float t) {
    return Fourth(t);
}
float Ease::QuartOut(float t) {
    return 1.0f - Fourth(1.0f - t);
}
float Ease::QuartInOut(float t) {
    return t < 0.5f ? 8.0f * Fourth(t) : 1.0f - Fourth(2.0f - 2.0f * t) / 2.0f;
}

float Ease::QuintIn(float t) {
    return Fifth(t);
}
float Ease::QuintOut(float t) {
    return 1.0f - Fifth(1.0f - t);
}
float Ease::QuintInOut(float t) {
    return t < 0.5f ? 16.0f * Fifth(t) : 1.0f - Fifth(2.0f - 2.0f * t) / 2.0f;
}

// The exponential curves never reach their ends by themselves, hence the exact cases.
float Ease::ExpoIn(float t) {
    return t == 0.0f ? 0.0f : Exp2(10.0f * t - 10.0f);
}
float Ease::ExpoOut(float t) {
    return t == 1.0f ? 1.0f : 1.0f - Exp2(-10.0f * t);
}
float Ease::ExpoInOut(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return t < 0.5f ? Exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - Exp2(10.0f - 20.0f * t)) / 2.0f;
}

// t must stay within -1 to 1 here, or the root is taken of a negative number and the result is
// NaN.
float Ease::CircIn(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float Ease::CircOut(float t) {
    return std::sqrt(1.0f - Square(t - 1.0f));
}
float Ease::CircInOut(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - Square(2.0f * t))) / 2.0f
                    : (std::sqrt(1.0f - Square(2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

float Ease::BackIn(float t) {
    return kC3 * Cube(t) - kC1 * t * t;
}
float Ease::BackOut(float t) {
    return 1.0f + kC3 * Cube(t - 1.0f) + kC1 * Square(t - 1.0f);
}
float Ease::BackInOut(float t) {
    // The curve first dips below its start: t = 0.25 gives about -0.1.
    if (t < 0.5f) return Square(2.0f * t) * ((kC2 + 1.0f) * 2.0f * t - kC2) / 2.0f;
    const float a = 2.0f * t - 2.0f;
    return (Square(a) * ((kC2 + 1.0f) * a + kC2) + 2.0f) / 2.0f;
}

float Ease::ElasticIn(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return -Exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kC4);
}
float Ease::ElasticOut(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return Exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kC4) + 1.0f;
}
float Ease::ElasticInOut(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // The shift of 11.125 puts the wave at -1 when t = 0.5, as -1.125 * kC5 is a quarter turn
    // back; both branches then give 0.5 and join without a jump.
    const float wave = std::sin((20.0f * t - 11.125f) * kC5);
    return t < 0.5f ? -(Exp2(20.0f * t - 10.0f) * wave) / 2.0f
                    : Exp2(10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
}

float Ease::BounceIn(float t) {
    return 1.0f - BounceOut(1.0f - t);
}
// The added 0.75, 0.9375 and 0.984375 are the lowest points of the later arcs. t = 0.5 falls in
// the second one: 7.5625 * 0.002066 + 0.75, about 0.7656.
float Ease::BounceOut(float t) {
    if (t < 1.0f / kBounceSpan) return kBounce * t * t;
    if (t < 2.0f / kBounceSpan) return kBounce * Square(t - 1.5f / kBounceSpan) + 0.75f;
    if (t < 2.5f / kBounceSpan) return kBounce * Square(t - 2.25f / kBounceSpan) + 0.9375f;
    return kBounce * Square(t - 2.625f / kBounceSpan) + 0.984375f;
}
float Ease::BounceInOut(float t) {
    return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
}
