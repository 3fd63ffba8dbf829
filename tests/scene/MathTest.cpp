/*
 * Checks the matrix, quaternion, sphere and bit array code, mostly by identities that must hold
 * for random input and otherwise by values worked out by hand. The random tests draw from a
 * generator with a fixed seed in the fixture, which is made anew for each test, so a failure
 * repeats on every run. Points are rows multiplied from the left, so in a product of matrices the
 * left one acts first.
 */
#include "Near.h"
#include "SampleScene.h"
#include "scene/math/BitArray.h"
#include "scene/math/Quaternion.h"
#include "support/RecordBytes.h"

#include <random>

namespace {

class Math : public testing::Test {
protected:
    float Number() { return std::uniform_real_distribution<float>(-1, 1)(m_random); }
    CVector3 Point() { return {Number(), Number(), Number()}; }

    /// Dense, and far from singular.
    CMatrix4 Matrix()
    {
        // The diagonal ends at 4 or more while the other three elements of a row add up to 3 at
        // most, so the matrix has an inverse.
        CMatrix4 matrix = CMatrix4::IDENTITY.MultiplyScalar(5);
        for (auto& row : matrix.m)
            for (float& element : row)
                element += Number();
        return matrix;
    }

    CQuaternion Rotation()
    {
        const CQuaternion q{Number(), Number(), Number(), Number()};
        const float length = std::sqrt(CQuaternion::Dot(q, q));
        return {q.w / length, q.x / length, q.y / length, q.z / length};
    }

private:
    std::mt19937 m_random{11};
};

} // namespace

TEST_F(Math, ProductsAndInversesHoldTheirIdentities)
{
    for (int round = 0; round < 500; ++round) {
        const CMatrix4 a = Matrix(), b = Matrix();
        // Halved coordinates keep w at 4 - 1.5 = 2.5 or more in the first transform, far from a
        // division by zero.
        const CVector3 point = Point() * 0.5f;
        ASSERT_THAT((a * b).TransformPoint(point), Near(b.TransformPoint(a.TransformPoint(point))));

        CMatrix4 inPlace = a;
        // Source and target are the same object here and in the product below, so neither function
        // may write before it has read its input.
        ASSERT_EQ(CMatrix4::Inverse(inPlace, inPlace), &inPlace);
        ASSERT_THAT(CMatrix4::Multiply(inPlace, a, inPlace), Near(CMatrix4::IDENTITY));
    }
}

TEST_F(Math, ASingularMatrixHasNoInverseAndPointsAreDividedByW)
{
    CMatrix4 out = Scaling(2);
    EXPECT_EQ(CMatrix4::Inverse(out, Scaling(0)), nullptr);
    // A failed inverse leaves the target as it was.
    EXPECT_EQ(out, Scaling(2));

    CMatrix4 matrix = Translation({2, 0, 0});
    matrix.m[3][3] = 2;
    // (2 + 2, 4, 6) is divided by w = 2.
    EXPECT_EQ(matrix.TransformPoint({2, 4, 6}), (CVector3{2, 2, 3}));
    EXPECT_TRUE(FloatEqual(1, 1.000005f));
    EXPECT_FALSE(FloatEqual(1, 1.00001f));
}

TEST_F(Math, QuaternionsTurnLikeTheirMatricesAndComeBackFromThem)
{
    for (int round = 0; round < 500; ++round) {
        const CQuaternion q = Rotation();
        const CVector3 point = Point(), axis{q.x, q.y, q.z};
        // Turns the point by the quaternion's own formula, without a matrix, so that the matrix is
        // checked against something independent.
        const CVector3 turned = point + axis.Cross(axis.Cross(point) + point * q.w) * 2;
        ASSERT_THAT(CMatrix4::FromRotationAndScale(q.ToRotationMatrix(), CVector3::ONE).TransformPoint(point),
                    Near(turned));
        // A quaternion and its negative are the same turn, so either sign may come back.
        ASSERT_NEAR(std::abs(CQuaternion::Dot(q, CQuaternion::FromRotationMatrix(q.ToRotationMatrix()))), 1, 1e-5);
    }
}

TEST_F(Math, SlerpMovesEvenlyAlongTheShorterArc)
{
    for (int round = 0; round < 500; ++round) {
        const CQuaternion from = Rotation(), to = Rotation();
        const float t = std::abs(Number());
        // The absolute value picks the shorter of the two arcs.
        const float angle = std::acos(std::abs(CQuaternion::Dot(from, to)));
        const CQuaternion between = CQuaternion::Slerp(t, from, to);
        ASSERT_NEAR(CQuaternion::Dot(from, between), std::cos(t * angle), 1e-4);
        // The path starts at from itself but may end at the negative of to, so this side needs the
        // absolute value and the one above does not.
        ASSERT_NEAR(std::abs(CQuaternion::Dot(between, to)), std::cos((1 - t) * angle), 1e-4);

        const CQuaternion opposite{-from.w, -from.x, -from.y, -from.z};
        // The negative is the same turn, so there is no way to go. A plain average of the two
        // would be zero.
        ASSERT_NEAR(CQuaternion::Dot(from, CQuaternion::Slerp(0.5f, from, opposite)), 1, 1e-5);
    }
}

TEST_F(Math, MergedSpheresAreTheSmallestAroundBoth)
{
    for (int round = 0; round < 500; ++round) {
        const CBoundingSphere a{Point(), std::abs(Number())}, b{Point(), 2 * std::abs(Number())};
        CBoundingSphere merged = a;
        merged.Merge(b);
        // This is the radius that spans both far sides. If one sphere contains the other it comes
        // out too small: a distance of 1 with radii 0.5 and 2 gives 1.75, and the larger radius of
        // 2 counts instead.
        const float span = ((a.center - b.center).Length() + a.radius + b.radius) / 2;
        ASSERT_NEAR(merged.radius, std::max({span, a.radius, b.radius}), 1e-5);
        for (const CBoundingSphere& part : {a, b})
            ASSERT_LE((part.center - merged.center).Length() + part.radius, merged.radius + 1e-5);
    }
}

TEST_F(Math, ASphereIsFittedAroundTheMiddleOfTheBox)
{
    const CVector3 points[] = {{0, 0, 1}, {6, 0, 1}, {1, 8, 1}, {1, 1, 1}};
    CBoundingSphere sphere;
    sphere.Fit(points);
    // The box runs from (0, 0) to (6, 8) in x and y. Its middle is 5 away from the farthest
    // points, whereas the average of the points would lie elsewhere.
    EXPECT_EQ(sphere.center, (CVector3{3, 4, 1}));
    EXPECT_EQ(sphere.radius, 5);
    sphere.Fit({});
    EXPECT_EQ(sphere.center, CVector3::ZERO);
    EXPECT_EQ(sphere.radius, 0);
}

TEST(BitArray, KeepsEachBitAndIgnoresThoseBeyondItsWords)
{
    CBitArray bits(33);
    // 33 bits take two words, which hold the indices 0 to 63, so setting 64 has no effect.
    for (const size_t index : {0, 31, 32, 64})
        bits.SetBit(index, true);
    bits.SetBit(0, false);
    bits.SetBit(1, false);
    for (size_t index = 0; index < 100; ++index)
        EXPECT_EQ(bits.GetBit(index), index == 31 || index == 32) << index;

    ObjectStream output;
    bits.Save(output);
    const Bytes record = output.TakeOutput();
    // Bit 31 is the top bit of the first word and bit 32 the lowest of the second.
    EXPECT_EQ(record, RecordBytes(33, 2, 1, 0x80000000, 1));
    EXPECT_EQ(bits.GetDiskUsed(), record.size());
    ObjectStream input(record);
    CBitArray loaded;
    loaded.Load(input);
    EXPECT_TRUE(loaded.GetBit(32));
}

TEST(ValueText, ShowsTheEndsOfTheFloatsAsInfinite)
{
    EXPECT_EQ(FloatToText(1.5f), "1.500000");
    EXPECT_EQ(FloatToText(FLT_MAX), "INFINITY");
    EXPECT_EQ(FloatToText(-FLT_MAX), "-INFINITY");
    // NAN shares its text with the lowest float, so the text alone cannot tell them apart.
    EXPECT_EQ(FloatToText(NAN), "-INFINITY");
}
