/*
 * Fixes the conventions of Quaternion: degrees, left-handed axes, Euler turns applied in the order
 * Z, X, Y, and products whose right-hand side acts first. Results are mostly judged by
 * SameRotation or by where a rotated axis lands, since the sign of a quaternion carries no
 * meaning. Euler angles are read back and rebuilt, and interpolation, stepping and axis extraction
 * are checked at their clamped and degenerate inputs as well as in the ordinary case.
 */
#include "engine/math/quaternion.hpp"

#include <gtest/gtest.h>

#include "engine/math/mathf.hpp"
#include "math_expect.hpp"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

// Angles in degrees; readBack is what EulerAngles should return for the rotation built from given.
struct EulerCase {
    Vector3 given;
    Vector3 readBack;
};

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    // -30, 400 and -10 come back as 330, 40 and 350, each brought into one turn. In the last row
    // the pitch is 90, where Y and Z turns cancel each other, so 30 and 20 merge into a Y of 30 -
    // 20 = 10.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 400, -10}, {330, 40, 350}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-90, 45, 0}, {270, 45, 0}},
        // Past the pole the same rotation is spelled with x folded back and y, z turned.
        {{120, 0, 0}, {60, 180, 180}},
        // Looking straight down, Y and Z share an axis; the read-back puts it all in Y.
        {{90, 30, 20}, {90, 10, 0}},
    };
    for (const EulerCase& c : cases) {
        const Quaternion q = Quaternion::Euler(c.given);
        const Vector3 angles = q.EulerAngles();
        SCOPED_TRACE(testing::Show(c.given) + " read back as " + testing::Show(angles));
        // The upper end is excluded, so a full turn has to read back as 0 and a tiny negative
        // angle mustn't round up to 360.
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compared as angles, so that 359.9999 counts as close to 0.
        EXPECT_NEAR(Mathf::DeltaAngle(angles.x, c.readBack.x), 0.0f, 2e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(angles.y, c.readBack.y), 0.0f, 2e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(angles.z, c.readBack.z), 0.0f, 2e-3f);
        // Whatever spelling was chosen, the angles have to rebuild the rotation they came from.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q));
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Pitch down first, then yaw: still looking down. Yaw first would give right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward, Vector3::down));
    // Roll takes up to left, then yaw turns left to forward.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up, Vector3::forward));
    // The rightmost factor acts first, so this is the roll of 130, then the pitch of 25, then the
    // yaw of -70, the order that Euler has to match.
    const Quaternion composed = Quaternion::AngleAxis(-70, Vector3::up) *
                                Quaternion::AngleAxis(25, Vector3::right) *
                                Quaternion::AngleAxis(130, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -70, 130), composed));
}

TEST(Quaternion, PositiveAnglesTurnTheLeftHandedWay) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up));
    // A zero axis names no direction to turn about, so the angle is ignored and nothing turns.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));
}

TEST(Quaternion, LookRotationFacesForwardAndKeepsUp) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
    // No direction to face gives the identity rather than NaN.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Up along forward has no roll to honour, but must still face the way asked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));

    const Vector3 direction{1, 1, 1};
    // Three times the length, because the direction needn't be normalised by the caller.
    const Quaternion general = Quaternion::LookRotation(direction * 3.0f);
    EXPECT_TRUE(Near(general * Vector3::forward, direction.Normalized()));
    // Forward fixes only two of the three degrees of freedom. A level right axis and an up axis
    // that still points upwards settle the roll.
    EXPECT_NEAR((general * Vector3::right).y, 0.0f, 1e-6f) << "right must stay level";
    EXPECT_GT((general * Vector3::up).y, 0.0f);

    // With up given as right, the result faces forward but is rolled a quarter turn.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(rolled * Vector3::up, Vector3::right));
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::right),
                             Quaternion::Euler(0, 90, 0)));
    // Only the directions count, so a target five times as long needs no turn.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::up, Vector3::up * 5.0f),
                             Quaternion::identity));
    // Opposite vectors have no single shortest turn, as any perpendicular axis will do, so just
    // the landing place of forward is checked.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward,
                     Vector3::back));

    const Vector3 from{1, 2, 3};
    const Vector3 to{-2, 0.5f, 1};
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized()));
    // Many rotations take from onto to, but those with an added twist about to are longer; an
    // angle equal to the one between the vectors shows that there is none.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(from, to), 1e-2f);
}

TEST(Quaternion, SlerpMidpointIsHalfTheAngle) {
    const Quaternion end = Quaternion::Euler(0, 170, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, end, 0.5f),
                             Quaternion::Euler(0, 85, 0)));
    // The far sign of the same rotation still blends along the short arc.
    const Quaternion negated{-end.x, -end.y, -end.z, -end.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, negated, 0.5f),
                             Quaternion::Euler(0, 85, 0)));
    // Slerp clamps t, so 3 stops at the end.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, end, 3.0f), end));
    const Quaternion forty = Quaternion::Euler(0, 40, 0);
    // Without the clamp t = 2 carries on at the same rate, from 40 degrees to 80.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, forty, 2.0f),
                             Quaternion::Euler(0, 80, 0)));
}

TEST(Quaternion, LerpIsNormalisedAndTakesTheShortArc) {
    const Quaternion end = Quaternion::Euler(0, 90, 0);
    const Quaternion negated{-end.x, -end.y, -end.z, -end.w};
    const Quaternion mid = Quaternion::Lerp(Quaternion::identity, negated, 0.5f);
    // A blend of components alone would be too short: halfway across 90 degrees its squared length
    // is about 0.85, so Lerp has to normalise the result.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0, 45, 0)));
    // A t below 0 is clamped to the start.
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(Quaternion::identity, end, -1.0f), Quaternion::identity));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDelta) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 30.0f),
                             Quaternion::Euler(0, 30, 0)));
    // The target is 90 degrees away, so a step of 200 stops on it instead of going past.
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 200.0f), target));
}

TEST(Quaternion, InverseAngleAndAxisAgree) {
    const Quaternion q = Quaternion::Euler(35, -60, 110);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    // Undoing the rotation on a vector checks the order in which products and vectors combine,
    // which q times its inverse alone would not show.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3}, 1e-4f));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 90, 0)), 60.0f,
                1e-3f);

    float degrees = 0.0f;
    Vector3 axis;
    // The axis is given with length 2 and comes back with length 1. An angle above 180 is kept as
    // it is, not turned into 110 about the opposite axis.
    Quaternion::AngleAxis(250, Vector3{0, 0, -2}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 250.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::back));
    // The identity turns about no axis in particular; it reports 0 degrees and right, so callers
    // still get a unit vector.
    Quaternion::identity.ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_TRUE(Near(axis, Vector3::right));
}

}  // namespace
}  // namespace engine
