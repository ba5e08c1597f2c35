#pragma once
// A broken-apart object whose children are its pieces, each with a rigid
// body. Once it is created the pieces are blown apart from its centre, keep
// their size for FadeOutDelay seconds, shrink to nothing over FadeOutDuration
// and are removed; the object itself goes a second after that.
//
// Each piece's shrink is bound to the piece, so a piece destroyed early ends
// its own and no other.

#include "engine/object/behaviour.hpp"

namespace Ondravex::Attack {

class FractureFX : public engine::Behaviour {
public:
    FractureFX() = default;
    FractureFX(const FractureFX& other) = default;
    ~FractureFX() override = default;

    float FadeOutDelay = 4;
    float FadeOutDuration = 1;
    float ExplosionForce = 0;
    float ExplosionRadius = 3;

    // Starts the pieces' fades and the object's end.
    void Awake() override;
    // Blows the pieces apart.
    void Start() override;
};

}  // namespace Ondravex::Attack
