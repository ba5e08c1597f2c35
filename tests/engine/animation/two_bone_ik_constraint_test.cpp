/*
 * Tests a constraint that turns a two-bone chain so that its tip reaches a target, bending toward
 * a hint. The fixture builds a straight arm of two 1 m bones and wires it to a
 * TwoBoneIKConstraint. Some tests call Solve directly and compare world positions, while others
 * run frames to check that solving follows the pose update and stops when an object is gone.
 * Solving changes the pose it starts from, so tests that loop over cases straighten the arm first.
 */
#include "engine/animation/two_bone_ik_constraint.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    // Compares the distance between the points, not each axis. A NaN in the result makes the
    // comparison false and so counts as a failure.
    if ((actual - expected).Magnitude() <= tolerance) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
        << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionFailure() << out.str();
}

// Puts the arm back straight along +X every update, as an animator writing its pose would.
class StraightPose : public Behaviour {
public:
    Ref<Transform> root;
    Ref<Transform> mid;
    // Resets both joints during the update, so a tip found on the target after the frame shows
    // that the constraint solved later than this.
    void Update() override {
        root->SetLocalRotation(Quaternion::identity);
        mid->SetLocalRotation(Quaternion::identity);
    }
};

// An arm at the origin: upper arm 1 m and forearm 1 m along +X, unbent.
class TwoBoneIKTest : public testing_support::EngineTest {
protected:
    // The references are bound in declaration order, so each parent exists before its child.
    // Target and hint stay outside the rig, so moving the arm does not move them.
    TwoBoneIKTest()
        : rig(GameObject::Create("Rig")),
          shoulder(GameObject::Create("Shoulder", &rig)),
          elbow(GameObject::Create("Elbow", &shoulder)),
          hand(GameObject::Create("Hand", &elbow)),
          goal(GameObject::Create("Target")),
          pole(GameObject::Create("Hint")),
          ik(rig.AddComponent<TwoBoneIKConstraint>()) {
        // Each offset is local to the parent, which puts the elbow at (1, 0, 0) and the hand at
        // (2, 0, 0).
        elbow.transform().SetLocalPosition({1, 0, 0});
        hand.transform().SetLocalPosition({1, 0, 0});
        ik.root = &shoulder.transform();
        ik.mid = &elbow.transform();
        ik.tip = &hand.transform();
        ik.target = &goal.transform();
        ik.hint = &pole.transform();
        // Straight above the elbow, so the arm bends toward +Y unless a test moves the hint.
        pole.transform().SetPosition({1, 5, 0});
    }

    Vector3 Tip() const { return hand.transform().position(); }
    Vector3 Mid() const { return elbow.transform().position(); }

    GameObject& rig;
    GameObject& shoulder;
    GameObject& elbow;
    GameObject& hand;
    GameObject& goal;
    GameObject& pole;
    TwoBoneIKConstraint& ik;
};

TEST_F(TwoBoneIKTest, ReachableTargetPutsTheTipOnItKeepingBoneLengths) {
    struct Case {
        const char* name;
        Vector3 target;
    };
    // All targets lie within the reach of 2 m. With bones of equal length the chain can also fold
    // nearly shut, as "close in" asks for.
    const Case cases[] = {
        {"ahead, bent", {1.2f, 0, 0}},  {"up and aside", {0.5f, 1, 0.7f}},
        {"behind", {-1, 0.3f, -0.5f}},  {"nearly straight", {1.99f, 0, 0}},
        {"close in", {0.1f, 0.05f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Straightens the arm, so a case does not start from the bend the previous one left.
        shoulder.transform().SetLocalRotation(Quaternion::identity);
        elbow.transform().SetLocalRotation(Quaternion::identity);
        goal.transform().SetPositionAndRotation(c.target, Quaternion::Euler(10, 20, 30));
        ik.Solve();
        EXPECT_TRUE(Near(Tip(), c.target));
        // The solver may only rotate the bones, so both must still measure 1 m; the tip also takes
        // on the target's rotation.
        EXPECT_NEAR((Mid() - shoulder.transform().position()).Magnitude(), 1, 1e-4f);
        EXPECT_NEAR((Tip() - Mid()).Magnitude(), 1, 1e-4f);
        EXPECT_LT(Quaternion::Angle(hand.transform().rotation(), Quaternion::Euler(10, 20, 30)),
                  0.1f);
    }
}

TEST_F(TwoBoneIKTest, UnreachableTargetStretchesTheChainStraightTowardIt) {
    // The target is 10 m away and the arm reaches 2 m, so elbow and hand line up at 1 m and 2 m
    // along +Z.
    goal.transform().SetPosition({0, 0, 10});
    ik.Solve();
    EXPECT_TRUE(Near(Mid(), {0, 0, 1}));
    EXPECT_TRUE(Near(Tip(), {0, 0, 2}));
}

TEST_F(TwoBoneIKTest, HintPicksTheBendPlane) {
    struct Case {
        const char* name;
        Vector3 hint;
        Vector3 bendSide;
    };
    // The hints share x = 1 and differ in the direction away from the line to the target, which is
    // the part that sets the bend.
    const Case cases[] = {
        {"up", {1, 3, 0}, {0, 1, 0}},
        {"down", {1, -3, 0}, {0, -1, 0}},
        {"forward", {1, 0, 3}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shoulder.transform().SetLocalRotation(Quaternion::identity);
        elbow.transform().SetLocalRotation(Quaternion::identity);
        pole.transform().SetPosition(c.hint);
        goal.transform().SetPosition({1.2f, 0, 0});
        ik.Solve();
        EXPECT_TRUE(Near(Tip(), {1.2f, 0, 0}));
        // Elbow at x = 0.6, off the line by sqrt(1 - 0.36) = 0.8, toward the hint.
        EXPECT_TRUE(Near(Mid(), Vector3{0.6f, 0, 0} + c.bendSide * 0.8f));
    }
}

TEST_F(TwoBoneIKTest, WeightZeroLeavesThePoseAndAHalfBlendsPartWay) {
    goal.transform().SetPosition({0, 1.5f, 0});
    ik.weight = 0;
    ik.Solve();
    // Exact comparison, because at weight 0 the bones must not be touched at all.
    EXPECT_EQ(Mid(), Vector3(1, 0, 0));
    EXPECT_EQ(Tip(), Vector3(2, 0, 0));

    ik.weight = 0.5f;
    ik.Solve();
    // The tip starts 2.5 m from the target, sqrt(4 + 2.25). Half weight must bring it closer
    // without reaching it.
    const float toTarget = (Tip() - Vector3{0, 1.5f, 0}).Magnitude();
    EXPECT_GT(toTarget, 0.05f);
    EXPECT_LT(toTarget, (Vector3{2, 0, 0} - Vector3{0, 1.5f, 0}).Magnitude());
}

TEST_F(TwoBoneIKTest, SolvesEachFrameAfterTheAnimatedPoseFollowingAReparentedTarget) {
    auto& pose = rig.AddComponent<StraightPose>();
    pose.root = &shoulder.transform();
    pose.mid = &elbow.transform();
    GameObject& carrier = GameObject::Create("Carrier");
    carrier.transform().SetPosition({0, 1, 0});
    goal.transform().SetParent(&carrier.transform(), false);
    // The carrier is at (0, 1, 0), so the target's world position is (0.5, 1, 0). Moving the
    // carrier to (1, 0, 0.5) takes it to (1.5, 0, 0.5) without touching the target itself.
    goal.transform().SetLocalPosition({0.5f, 0, 0});

    RunFrames(1);
    EXPECT_TRUE(Near(Tip(), {0.5f, 1, 0}));
    carrier.transform().SetPosition({1, 0, 0.5f});
    RunFrames(1);
    EXPECT_TRUE(Near(Tip(), {1.5f, 0, 0.5f}));
}

TEST_F(TwoBoneIKTest, DestroyedTargetOrBoneLeavesThePoseAlone) {
    goal.transform().SetPosition({0, 1.5f, 0});
    // The constraint still refers to the target destroyed here, and the frame must then leave the
    // arm straight.
    DestroyImmediate(&goal);
    RunFrames(1);
    EXPECT_EQ(Tip(), Vector3(2, 0, 0));

    // A living target within reach makes the destroyed hand the one thing that can stop the solve.
    GameObject& other = GameObject::Create("Other");
    other.transform().SetPosition({0, 1.5f, 0});
    ik.target = &other.transform();
    DestroyImmediate(&hand);
    RunFrames(1);
    // Checks the elbow, since Tip() would read the destroyed hand.
    EXPECT_EQ(Mid(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace engine
