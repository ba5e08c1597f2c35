/*
 * Forwards every draw to one shared generator, so all callers consume a single sequence and an
 * extra draw anywhere shifts the values that later callers receive.
 */
#include "engine/math/random.hpp"

namespace engine {

RandomGenerator& Random::Global() {
    // Constructed on first use, so even a draw made during static initialisation finds it seeded.
    static RandomGenerator generator(kStartupSeed);
    return generator;
}

void Random::InitState(uint64_t seed) {
    Global().Seed(seed);
}
void Random::Reset() {
    InitState(kStartupSeed);
}

float Random::Value() {
    return Global().Value();
}
float Random::Range(float min, float max) {
    return Global().Range(min, max);
}
int Random::Range(int min, int max) {
    return Global().Range(min, max);
}
Vector2 Random::InsideUnitCircle() {
    return Global().InsideUnitCircle();
}
Vector3 Random::InsideUnitSphere() {
    return Global().InsideUnitSphere();
}
Vector3 Random::OnUnitSphere() {
    return Global().OnUnitSphere();
}
Quaternion Random::RotationUniform() {
    return Global().RotationUniform();
}
Color Random::ColorHSV() {
    return Global().ColorHSV();
}

}  // namespace engine
