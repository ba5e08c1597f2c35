#include "player/attack/fracture_fx.hpp"

#include <vector>

#include "core/sequence.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Ondravex::Attack {

void FractureFX::Awake() {
    const float total = FadeOutDelay + FadeOutDuration;
    // The share of the time before the shrinking begins.
    const float start = total > 0 ? FadeOutDelay / total : 0;

    std::vector<engine::Transform*> pieces;
    pieces.reserve(static_cast<std::size_t>(transform().childCount()));
    for (int i = 0; i < transform().childCount(); ++i) pieces.push_back(&transform().GetChild(i));
    for (engine::Transform* piece : pieces) {
        engine::GameObject& owner = piece->gameObject();
        Sequence::Start(
            owner, total, Easing::Linear,
            [piece, start](float t) {
                if (t <= start) return;
                const float s = 1 - (t - start) / (1 - start);
                piece->SetLocalScale({s, s, s});
            },
            [piece] { engine::Destroy(&piece->gameObject()); });
    }
    engine::Destroy(&gameObject(), total + 1);
}

// The pieces' bodies join the world only once they are enabled, after this
// object's own creation callbacks; by the start step they all have.
void FractureFX::Start() {
    const engine::Vector3 centre = transform().position();
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* body = transform().GetChild(i).gameObject().GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius);
}

}  // namespace Ondravex::Attack
