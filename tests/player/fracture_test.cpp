/*
 * Checks the life of a fractured object: its pieces are pushed apart, keep their size for a while,
 * shrink and vanish, and then the object itself goes. MakeFracture() builds it inactive with its
 * pieces and settings and switches it on last, which starts the effect. The tests then run time
 * forward and read scales, velocities and weak references at chosen moments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/delay_controller.hpp"
#include "core/sequence_controller.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "player/attack/fracture_fx.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using Ondravex::Attack::FractureFX;

class FractureTest : public testing_support::EngineTest {
protected:
    FractureTest() {
        // Both controllers are set up before a fracture exists, so its waits and fades have
        // something to run on.
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        // Time advances in steps of 0.05 seconds, so the timed checks keep some distance from the
        // moments they test.
        step = 0.05f;
    }

    // A fracture at the origin with a floating piece at each of the points.
    template <class Configure>
    FractureFX& MakeFracture(const std::vector<Vector3>& pieces, Configure configure) {
        GameObject& object = GameObject::Create("Fracture");
        // Inactive while the pieces are added and configure() runs, so the effect does not start
        // without them.
        object.SetActive(false);
        for (const Vector3 at : pieces) {
            GameObject& piece = GameObject::Create("Piece", &object);
            piece.transform().SetLocalPosition(at);
            piece.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
            // Without gravity a piece moves only when something pushes it.
            piece.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        }
        auto& fracture = object.AddComponent<FractureFX>();
        configure(fracture);
        object.SetActive(true);
        return fracture;
    }
};

TEST_F(FractureTest, PiecesKeepTheirSizeThenShrinkAwayAndTheObjectFollows) {
    FractureFX& fracture = MakeFracture({{1, 0, 0}, {-1, 0, 0}}, [](FractureFX&) {});
    // References are used because both objects are destroyed during the test; these then read
    // false, where a plain pointer would dangle.
    const engine::Ref<GameObject> object(&fracture.gameObject());
    const engine::Ref<GameObject> piece(&fracture.transform().GetChild(0).gameObject());
    // The totals are 3.9, 4.5, 5.1, 5.8 and 6.0 seconds. Pieces keep their size for 4 seconds,
    // shrink during the fifth and are gone by 5.1; the object follows about a second later.
    RunFor(3.9f);
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, 1);
    RunFor(0.6f);
    EXPECT_NEAR(piece->transform().localScale().y, 0.5f, 0.06f) << "halfway through the fade";
    RunFor(0.6f);
    EXPECT_FALSE(piece);
    EXPECT_EQ(object->transform().childCount(), 0);
    RunFor(0.7f);
    EXPECT_TRUE(object) << "the object waits a second after its pieces";
    RunFor(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(FractureTest, TheExplosionPushesEachPieceAwayFromTheCentre) {
    FractureFX& fracture = MakeFracture({{1, 0, 0}, {0, 0, -1}}, [](FractureFX& f) {
        f.ExplosionForce = 100;
        // Both pieces lie at distance 1 from the centre, well within this radius.
        f.ExplosionRadius = 3;
    });
    RunFrames(2);
    const auto velocity = [&](int i) {
        return fracture.transform()
            .GetChild(i)
            .gameObject()
            .GetComponent<engine::Rigidbody>()
            ->velocity();
    };
    EXPECT_GT(velocity(0).x, 0.1f);
    EXPECT_LT(velocity(1).z, -0.1f);
}

TEST_F(FractureTest, APieceDestroyedEarlyEndsOnlyItsOwnFade) {
    FractureFX& fracture = MakeFracture({{1, 0, 0}, {-1, 0, 0}}, [](FractureFX&) {});
    // Destroyed before any frame has run, so the piece is missing well before the fades begin.
    engine::Destroy(&fracture.transform().GetChild(0).gameObject());
    RunFor(4.5f);
    ASSERT_EQ(fracture.transform().childCount(), 1);
    // At 4.5 seconds the remaining piece is about half its size, which shows that its fade went on
    // without the other.
    EXPECT_LT(fracture.transform().GetChild(0).localScale().x, 0.6f);
}

}  // namespace
