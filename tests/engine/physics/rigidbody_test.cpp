/*
 * Checks how rigidbodies move under gravity, forces, drag, constraints and contact, and how they
 * relate to transforms and colliders. Each test makes bodies, mostly through `Ball`, sets them up,
 * advances a number of fixed steps and compares position or velocity with a value worked out from
 * the step length. Forces and transform changes made before `Steps` are picked up by it, so the
 * order of these calls matters.
 */
#include "engine/physics/rigidbody.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/physics/physics.hpp"
#include "physics_fixture.hpp"

namespace engine {
namespace {

using testing_support::PhysicsTest;

class RigidbodyTest : public PhysicsTest {
protected:
    // A ball of radius 0.5 with a body, gravity off unless asked.
    Rigidbody& Ball(Vector3 position, bool gravity = false) {
        // The collider exists before the body is added, so the body has to adopt one that is
        // already on its object.
        SphereCollider& ball = Sphere("ball", position, 0.5f);
        auto& body = ball.gameObject().AddComponent<Rigidbody>();
        body.SetUseGravity(gravity);
        return body;
    }

    static float Y(const Rigidbody& body) { return body.transform().position().y; }
};

TEST_F(RigidbodyTest, BallFallsUnderGravityAndRestsOnABox) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& ball = Ball({0, 3, 0}, true);

    // One semi-implicit step per fixed step: after n steps it fell g·dt²·n(n+1)/2.
    Steps(20);
    const float dt = Time::kFixedDeltaTime;
    // With 0.02 s steps the fall is 9.81 · 0.0004 · 210 ≈ 0.82, so the ball is at about 2.18 and
    // has not met the floor yet.
    EXPECT_NEAR(Y(ball), 3.0f - 9.81f * dt * dt * 20 * 21 / 2, 1e-3f);
    EXPECT_NEAR(ball.velocity().y, -9.81f * dt * 20, 1e-3f);

    // Three seconds in all, well past the landing. The floor's top is at y = 0, so the resting
    // centre is one radius above it.
    Steps(130);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
    EXPECT_NEAR(ball.velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AddForceChangesVelocityByItsModeForOneStep) {
    struct Case {
        ForceMode mode;
        float expected;  // Δv along x for 10 units on 2 kg over a 0.02 s step
    };
    // Force and Acceleration are spread over the step, the other two are not; Force and Impulse
    // divide by the mass, the other two do not. So 10 units give 0.1, 0.2, 5 and 10.
    const std::vector<Case> cases = {
        {ForceMode::Force, 10 * 0.02f / 2},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = Ball({0, 0, 0});
        body.SetMass(2);
        body.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        // Nothing is left over for the next step.
        Steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        // Every case makes its ball at the origin, so the old one has to be gone at once or the
        // two would collide.
        DestroyImmediate(&body.gameObject());
    }
}

TEST_F(RigidbodyTest, AddTorqueSpinsByItsMode) {
    Rigidbody& body = Ball({0, 0, 0});
    // Keeps drag from taking anything off the spin before it is compared.
    body.SetAngularDrag(0);
    body.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 3.0f, 1e-4f);
    // `Angle` is in degrees: one step at 3 rad/s turns 0.06 rad, about 3.44 degrees.
    EXPECT_NEAR(Quaternion::Angle(body.transform().rotation(), Quaternion::identity),
                3.0f * Time::kFixedDeltaTime * Mathf::Rad2Deg, 1e-2f);
}

TEST_F(RigidbodyTest, GravityCanBeTurnedOffAndFollowsTheWorldSetting) {
    Rigidbody& floating = Ball({0, 0, 0});
    Rigidbody& falling = Ball({5, 0, 0}, true);
    // Set after both bodies were made, so it has to apply to bodies that already exist.
    Physics::SetGravity({0, 0, -5});
    Steps(10);
    EXPECT_EQ(floating.transform().position(), Vector3(0, 0, 0));
    EXPECT_NEAR(falling.velocity().z, -5 * 10 * Time::kFixedDeltaTime, 1e-4f);
    EXPECT_NEAR(falling.velocity().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodyIsMovedOnlyByItsTransform) {
    Rigidbody& body = Ball({0, 0, 0}, true);
    body.SetIsKinematic(true);
    // Has no effect now, and must not be kept for later: a stored push of 100 would spoil the
    // check of x at the end.
    body.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_EQ(body.transform().position(), Vector3(0, 0, 0));

    body.transform().SetPosition({4, 0, 0});
    // The query sees the new place only after a step has carried the transform over to physics.
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 5, 0}, Vector3::down, hit));
    EXPECT_EQ(hit.collider.Get(), body.GetComponent<SphereCollider>());

    // Dynamic again, it falls from where its transform put it.
    body.SetIsKinematic(false);
    Steps(5);
    EXPECT_LT(Y(body), 0.0f);
    EXPECT_NEAR(body.transform().position().x, 4.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnes) {
    Rigidbody& pusher = Ball({0, 0, 0});
    pusher.SetIsKinematic(true);
    // The balls touch when their centres are 1 apart, so contact begins once the pusher passes x =
    // 0.2. It ends at x = 1, which should leave the other near 2; the bound of 1.5 leaves room for
    // how the contact is resolved.
    Rigidbody& pushed = Ball({1.2f, 0, 0});
    for (int i = 1; i <= 20; ++i) {
        pusher.transform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_GT(pushed.transform().position().x, 1.5f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeMovementAndRotationOnWorldAxes) {
    Rigidbody& body = Ball({0, 0, 0}, true);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
    // X is left free, to show that freezing one axis does not hold the others: 10 steps at 1 unit
    // per second make 0.2.
    body.SetVelocity({1, 0, 0});
    body.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Steps(10);
    const Vector3 at = body.transform().position();
    EXPECT_NEAR(at.x, 10 * Time::kFixedDeltaTime, 1e-4f);
    // Compared exactly, since a frozen axis may not drift at all.
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(body.transform().rotation(), Quaternion::identity);
}

TEST_F(RigidbodyTest, DragTakesDragTimesStepOfTheVelocityEachStep) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetDrag(2);
    body.SetVelocity({10, 0, 0});
    Steps(1);
    // A drag of 2 takes 4% per step: 10 becomes 9.6, then 9.216.
    EXPECT_NEAR(body.velocity().x, 10 * (1 - 2 * Time::kFixedDeltaTime), 1e-4f);
    Steps(1);
    EXPECT_NEAR(body.velocity().x,
                10 * (1 - 2 * Time::kFixedDeltaTime) * (1 - 2 * Time::kFixedDeltaTime), 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionForcePushesAwayAndFallsOffToItsRadius) {
    struct Case {
        Vector3 at;
        float radius;
        float upwards;
        Vector3 expected;  // Δv for an impulse of 8 on 1 kg from the origin
    };
    // Within a radius the push falls off linearly with the distance to the body's centre: at 2 of
    // 4 it is half, at 1 of 4 three quarters, past 4 nothing. A radius of 0 means no fall-off, so
    // the body at 10 gets the full 8. An upwards value of 4 lowers the source to y = -4, and the
    // line from there to (3, 0, 0) has the direction (3, 4) / 5.
    const std::vector<Case> cases = {
        {{2, 0, 0}, 4, 0, {8 * 0.5f, 0, 0}},
        {{0, 0, -1}, 4, 0, {0, 0, -8 * 0.75f}},
        {{5, 0, 0}, 4, 0, {0, 0, 0}},
        {{10, 0, 0}, 0, 0, {8, 0, 0}},
        // Pushed from below the origin, the push leans upwards.
        {{3, 0, 0}, 0, 4, {8 * 0.6f, 8 * 0.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z << " r " << c.radius);
        Rigidbody& body = Ball(c.at);
        body.AddExplosionForce(8, Vector3::zero, c.radius, c.upwards, ForceMode::Impulse);
        // Read without a step: an impulse changes the velocity at once.
        const Vector3 v = body.velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        DestroyImmediate(&body.gameObject());
    }
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheirBodyUntilItGoes) {
    GameObject& hull = GameObject::Create("hull");
    auto& body = hull.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& child = GameObject::Create("part", &hull);
    child.transform().SetLocalPosition({0, 0, 2});
    auto& part = child.AddComponent<BoxCollider>();
    // The collider belongs to the body on its parent, as it has none of its own.
    EXPECT_EQ(part.attachedRigidbody(), &body);

    body.SetVelocity({1, 0, 0});
    // One second at 1 unit per second, which takes the part to (1, 0, 2).
    Steps(50);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 2}, Vector3::down, hit));
    EXPECT_EQ(hit.collider.Get(), &part);
    // The transform is that of the body, while the game object stays that of the collider that was
    // struck.
    EXPECT_EQ(hit.transform(), &hull.transform());
    EXPECT_EQ(hit.gameObject(), &part.gameObject());

    // Takes away only the body. The child's collider stays where the motion left it and is found
    // there as a collider without a body.
    DestroyImmediate(&body);
    EXPECT_EQ(part.attachedRigidbody(), nullptr);
    Steps(10);
    ASSERT_TRUE(Physics::Raycast({1, 5, 2}, Vector3::down, hit));
    EXPECT_EQ(hit.collider.Get(), &part);
    EXPECT_EQ(hit.transform(), &part.transform());
}

TEST_F(RigidbodyTest, MovedTransformTeleportsADynamicBody) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetVelocity({0, 0, 1});
    Steps(5);
    body.transform().SetPosition({-3, 2, 0});
    Steps(1);
    const Vector3 at = body.transform().position();
    EXPECT_NEAR(at.x, -3, 1e-5f);
    EXPECT_NEAR(at.y, 2, 1e-5f);
    // The z from before the move is replaced, but the velocity is kept, so one step from the new
    // place gives 0.02.
    EXPECT_NEAR(at.z, Time::kFixedDeltaTime, 1e-5f);
}

TEST_F(RigidbodyTest, CopyKeepsTheSettingsAndStartsAtRest) {
    Rigidbody& original = Ball({0, 0, 0});
    original.SetMass(3);
    original.SetDrag(0.5f);
    original.SetIsKinematic(true);
    original.SetConstraints(RigidbodyConstraints::FreezeAll);
    original.SetIsKinematic(false);
    original.SetVelocity({4, 0, 0});

    // Copying a component copies its whole object, which is why the copy has a sphere collider of
    // its own.
    Rigidbody& copy = Instantiate(original);
    EXPECT_EQ(copy.mass(), 3);
    EXPECT_EQ(copy.drag(), 0.5f);
    EXPECT_FALSE(copy.useGravity());
    EXPECT_EQ(copy.constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(copy.velocity(), Vector3::zero);
    // The copied collider must join the copied body and not stay tied to the original.
    EXPECT_EQ(copy.GetComponent<SphereCollider>()->attachedRigidbody(), &copy);
}

}  // namespace
}  // namespace engine
