/*
 * Checks Matrix4x4 against the same transform worked out by hand from a quaternion and vectors, so
 * the two have to agree on order and handedness. A fixture holds one translation, rotation and
 * scale with the matrix built from them. The tests then cover points against directions, inverses
 * and products, a matrix without an inverse, and the perspective divide.
 */
#include "engine/math/matrix4x4.hpp"

#include <gtest/gtest.h>

#include "math_expect.hpp"

namespace engine {
namespace {

using testing::Near;

class Matrix4x4Test : public ::testing::Test {
protected:
    // The members are initialised in order of declaration, so trs_ has to stay below the three it
    // is built from. The uneven scale and mixed angles make a wrong order of operations show up.
    const Vector3 position_{1, -2, 3};
    const Quaternion rotation_ = Quaternion::Euler(30, 45, -60);
    const Vector3 scale_{2, 0.5f, 3};
    const Matrix4x4 trs_ = Matrix4x4::TRS(position_, rotation_, scale_);
    const Vector3 point_{4, 5, -6};
};

TEST_F(Matrix4x4Test, TRSScalesThenRotatesThenMoves) {
    const Vector3 expected = position_ + rotation_ * Vector3::Scale(scale_, point_);
    EXPECT_TRUE(Near(trs_.MultiplyPoint3x4(point_), expected, 1e-4f));
    EXPECT_TRUE(Near(trs_.MultiplyPoint(point_), expected, 1e-4f));
    // A direction takes the scale and rotation but not the translation.
    EXPECT_TRUE(
        Near(trs_.MultiplyVector(point_), rotation_ * Vector3::Scale(scale_, point_), 1e-4f));
    EXPECT_TRUE(Near(trs_.GetPosition(), position_));
    EXPECT_EQ(Matrix4x4::TRS(Vector3::zero, Quaternion::identity, Vector3::one),
              Matrix4x4::identity);
}

TEST_F(Matrix4x4Test, InverseUndoesAndProductsCompose) {
    EXPECT_TRUE(
        Near(trs_.Inverse().MultiplyPoint3x4(trs_.MultiplyPoint3x4(point_)), point_, 1e-4f));
    EXPECT_EQ(trs_ * trs_.Inverse(), Matrix4x4::identity);
    const Matrix4x4 other =
        Matrix4x4::TRS(Vector3{0, 5, 0}, Quaternion::Euler(0, 90, 0), Vector3::one);
    // The right-hand matrix of a product acts first.
    EXPECT_TRUE(Near((other * trs_).MultiplyPoint3x4(point_),
                     other.MultiplyPoint3x4(trs_.MultiplyPoint3x4(point_)), 1e-4f));
}

TEST_F(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // A Y scale of 0 flattens space onto a plane, so the determinant is 0 and nothing can undo it.
    const Matrix4x4 flat = Matrix4x4::TRS(position_, rotation_, Vector3{1, 0, 1});
    EXPECT_EQ(flat.Inverse(), Matrix4x4::zero);
}

TEST_F(Matrix4x4Test, MultiplyPointDividesByW) {
    Matrix4x4 projective = Matrix4x4::identity;
    projective(3, 2) = 1.0f;  // w = z
    projective(3, 3) = 0.0f;
    // Here w is 2, so the point is halved; MultiplyPoint3x4 ignores the bottom row and returns it
    // as it was.
    EXPECT_TRUE(Near(projective.MultiplyPoint(Vector3{2, 4, 2}), Vector3{1, 2, 1}));
    EXPECT_TRUE(Near(projective.MultiplyPoint3x4(Vector3{2, 4, 2}), Vector3{2, 4, 2}));
}

}  // namespace
}  // namespace engine
