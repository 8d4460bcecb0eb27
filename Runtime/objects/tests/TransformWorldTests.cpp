/*
 * Compares the world-space values of transform chains with matrices multiplied out in the test,
 * and pins down when cached world matrices and change messages come and go. The fixture builds
 * transforms without game objects for the pure math, while the tests about notifications use named
 * transforms and, where listeners matter, read the shared call log. Reading a world matrix fills
 * caches along the parent chain and a notification clears them, so the order of reads and stores
 * inside a test is part of what it checks.
 */
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/RotationConversion.h"
#include "support/TransformFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Turns the type into a plain number, so that expectations can be written as 0, 1, 2 or 6 and a
// failure prints that number.
uint32_t Bits(TransformType type)
{
    return static_cast<uint32_t>(type);
}

// Compares per component; a tolerance of 0 demands equal values, which the test of nearly zero
// scales relies on.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negation describe the same rotation, so the absolute value of the dot
// product is compared: it is 1 for both signs.
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected)
{
    EXPECT_NEAR(std::fabs(Dot(actual, expected)), 1.0f, 1e-5f);
}

class TransformWorldTest : public TransformTest
{
protected:
    // A transform without game object below the parent.
    Transform* NewBareTransform(Transform* parent, const Vector3f& position, const Vector3f& euler,
                                const Vector3f& scale)
    {
        // Euler angles are in radians here. The parent is set last with kLocalPositionStays, so
        // the values just stored remain the local ones; a null parent leaves the transform a root.
        Transform* transform = Produce<Transform>();
        transform->Reset();
        transform->SetLocalTRS(position, EulerToQuaternion(euler), scale);
        if (parent != nullptr)
            transform->SetParent(parent, kLocalPositionStays);
        return transform;
    }

    // 40 nested transforms, rotated, some scaled unevenly and three mirrored (levels 3, 17 and 29).
    std::vector<Transform*> NewDeepChain()
    {
        std::vector<Transform*> chain;
        Transform* parent = nullptr;
        for (int level = 0; level < 40; ++level)
        {
            Vector3f scale(1.0f, 1.0f, 1.0f);
            if (level == 3 || level == 17 || level == 29)
                scale = Vector3f(-1.0f, 1.0f, 1.0f);
            else if (level % 5 == 0)
                scale = Vector3f(1.1f, 0.9f, 1.0f);
            // The angles grow with the level, so neighbouring levels turn differently and a wrong
            // multiplication order would show in the result. Level 0 is unrotated.
            Vector3f euler(0.1f * level, 0.05f * level, -0.07f * level);
            parent = NewBareTransform(parent, Vector3f(0.1f * level, 1.0f, -0.5f), euler, scale);
            chain.push_back(parent);
        }
        return chain;
    }

    // Builds the local matrix from the stored position, rotation and scale alone, so a reference
    // product made from it doesn't depend on the world matrix caches.
    static Matrix4x4f LocalMatrix(const Transform& transform)
    {
        Matrix4x4f matrix;
        matrix.SetTranslationRotationScale(transform.GetLocalPosition(), transform.GetLocalRotation(),
                                           transform.GetLocalScale());
        return matrix;
    }
};

TEST_F(TransformWorldTest, ADeepChainCachesTheThirtyOneNearestTheLeafAndTheAncestorAbove)
{
    std::vector<Transform*> chain = NewDeepChain();
    Matrix4x4f expected = LocalMatrix(*chain[0]);
    for (size_t level = 1; level < chain.size(); ++level)
    {
        Matrix4x4f local = LocalMatrix(*chain[level]);
        // The parent's matrix stands on the left, and the product is written back over the left
        // operand, so after the loop it holds root * level 1 * ... * level 39.
        MultiplyMatrices4x4(&expected, &local, &expected);
    }

    Matrix4x4f world;
    TransformType type = chain.back()->GetLocalToWorldMatrix(world);
    EXPECT_TRUE(CompareApproximately(world, expected, 1e-3f));
    // Three mirrors: odd.
    EXPECT_EQ(Bits(type), 6u);
    // Levels 9 to 39 are the 31 nearest the leaf and level 8 is the ancestor above them, so 32
    // caches are filled by one read and levels 0 to 7 stay without.
    for (size_t level = 0; level < chain.size(); ++level)
        EXPECT_EQ(chain[level]->IsWorldMatrixCacheValid(), level >= 8) << level;

    // Cached types agree with the uncached walk: two mirrors above level 20, one above level 8 (the ancestor
    // computed by the walk past the chain).
    for (size_t level : {8u, 20u, 39u})
    {
        Vector3f position;
        Quaternionf rotation;
        TransformType walked = chain[level]->GetPositionRotationAndType(position, rotation);
        Matrix4x4f cached;
        EXPECT_EQ(chain[level]->GetLocalToWorldMatrix(cached), walked) << level;
        ExpectNear(cached.GetPosition(), position, 1e-3f);
    }
    // Level 20 lies below the mirrors at 3 and 17, which cancel out, but its chain is still
    // unevenly scaled: 2. Level 8 has just the mirror at level 3, an odd count, which gives 6.
    EXPECT_EQ(Bits(chain[20]->GetLocalToWorldMatrix(world)), 2u);
    EXPECT_EQ(Bits(chain[8]->GetLocalToWorldMatrix(world)), 6u);
}

TEST_F(TransformWorldTest, WorldValuesRoundTripThroughADeepMirroredChain)
{
    std::vector<Transform*> chain = NewDeepChain();
    Transform& leaf = *chain.back();
    Matrix4x4f world = leaf.GetLocalToWorldMatrix();
    // The components differ in size and sign, so a swapped axis or a lost mirror can't give the
    // same point by chance.
    const Vector3f point(0.5f, -2.0f, 3.0f);

    ExpectNear(leaf.GetPosition(), world.GetPosition(), 1e-3f);
    ExpectNear(leaf.TransformPoint(point), world.MultiplyPoint3(point), 1e-3f);
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(point)), point, 1e-3f);
    ExpectNear(leaf.InverseTransformDirection(leaf.TransformDirection(point)), point, 1e-4f);
    // The inverse is checked by its product with the world matrix, which must be the identity
    // despite three mirrors and the uneven scales.
    Matrix4x4f inverse = leaf.GetWorldToLocalMatrix();
    Matrix4x4f product;
    MultiplyMatrices4x4(&inverse, &world, &product);
    EXPECT_TRUE(product.IsIdentity(1e-3f));

    const Vector3f target(4.0f, -3.0f, 12.0f);
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.4f, -1.2f, 2.0f));
    leaf.SetPosition(target);
    ExpectNear(leaf.GetPosition(), target, 1e-3f);
    leaf.SetRotation(rotation);
    ExpectSameRotation(leaf.GetRotation(), rotation);
    // Fills the leaf's cache again. Without this read the later check that the cache is invalid
    // could pass just because the leaf's own setters had left it empty.
    leaf.GetLocalToWorldMatrix();
    chain[20]->SetPositionAndRotation(target, rotation);
    ExpectNear(chain[20]->GetPosition(), target, 1e-3f);
    ExpectSameRotation(chain[20]->GetRotation(), rotation);
    // The leaf's cache was cleared by its ancestor's move.
    EXPECT_FALSE(leaf.IsWorldMatrixCacheValid());
    ExpectNear(leaf.GetLocalToWorldMatrix().GetPosition(), leaf.GetPosition(), 1e-3f);

    // Moves the leaf so that the given local point, not its origin, lands on the world target.
    leaf.MoveLocalPointTo(target, point);
    ExpectNear(leaf.TransformPoint(point), target, 1e-3f);
}

TEST_F(TransformWorldTest, TransformTypesCombineTheScaleKindsOfTheChain)
{
    struct Case
    {
        std::vector<Vector3f> scales; // root first
        uint32_t type;
    };
    // The numbers follow from the whole chain: 0 for unit scales, 1 for even scaling, 2 once a
    // level is uneven, and 6 when the number of mirroring levels is odd. Two mirrors cancel to 2,
    // not to 0, and an even scale of -2 counts as mirrored, giving 6. An even 2 above an uneven
    // (2, 3, 2) stays 2.
    const Case cases[] = {
        {{{-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}, 6},
        {{{-1.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}, 2},
        {{{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}}, 1},
        {{{1.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 2.0f}}, 2},
        {{{2.0f, 2.0f, 2.0f}, {2.0f, 3.0f, 2.0f}}, 2},
        {{{-2.0f, -2.0f, -2.0f}, {1.0f, 1.0f, 1.0f}}, 6},
        {{{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}, 0},
    };
    for (const Case& c : cases)
    {
        Transform* transform = nullptr;
        for (const Vector3f& scale : c.scales)
            transform = NewBareTransform(transform, Vector3f(), Vector3f(), scale);
        Matrix4x4f world;
        // The matrix read and the walk that yields position and rotation work out the type
        // separately, so both are held to the same number.
        EXPECT_EQ(Bits(transform->GetLocalToWorldMatrix(world)), c.type) << c.scales.size() << " " << c.type;
        Vector3f position;
        Quaternionf rotation;
        EXPECT_EQ(Bits(transform->GetPositionRotationAndType(position, rotation)), c.type);
    }
}

TEST_F(TransformWorldTest, OnlyNotificationsClearTheCache)
{
    Transform* root = NewTransform("root");
    Transform* child = NewTransform("child", root);
    child->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    // This read also fills the child's cache, which the stores below must leave alone.
    ASSERT_EQ(child->GetLocalToWorldMatrix().GetPosition(), Vector3f(1.0f, 0.0f, 0.0f));

    // Stores without notification and deferred stores leave the caches as they were.
    root->SetPositionWithoutNotification(Vector3f(0.0f, 5.0f, 0.0f));
    root->SetLocalRotationDeferred(EulerToQuaternion(Vector3f(0.0f, 0.0f, 1.0f)));
    // Storing the value already there sends nothing, so this ordinary setter doesn't clear the
    // child's cache either.
    root->SetLocalPosition(root->GetLocalPosition());
    EXPECT_TRUE(child->IsWorldMatrixCacheValid());
    // The cached matrix still shows the old position although the root has moved; callers of the
    // silent and deferred setters get old world matrices until a notification goes out.
    EXPECT_EQ(child->GetLocalToWorldMatrix().GetPosition(), Vector3f(1.0f, 0.0f, 0.0f));

    root->FlushDeferredChanges();
    EXPECT_FALSE(child->IsWorldMatrixCacheValid());
    ExpectNear(child->GetLocalToWorldMatrix().GetPosition(), child->GetPosition(), 1e-5f);
    // The root now sits at y = 5 and is turned by 1 radian about z, which takes the child's offset
    // (1, 0, 0) to (cos 1, sin 1, 0), so y is about 5.84.
    EXPECT_NEAR(child->GetPosition().y, 5.0f + std::sin(1.0f), 1e-5f);
}

TEST_F(TransformWorldTest, NearlyZeroScalesInvertToZero)
{
    Transform* parent =
        NewBareTransform(nullptr, Vector3f(1.0f, 0.0f, 0.0f), Vector3f(), Vector3f(0.0f, 1.0f, 1.0f));
    Transform* child = NewBareTransform(parent, Vector3f(), Vector3f(), Vector3f(1.0f, 1.0f, 1e-6f));

    // Subtracting the parent's position gives (4, 2, 3). The parent's x scale of 0 and the child's
    // z scale of 1e-6 both invert to 0, so x and z vanish instead of becoming infinite or
    // 3,000,000, and y stays 2. The matrix below must agree exactly.
    ExpectNear(child->InverseTransformPoint(Vector3f(5.0f, 2.0f, 3.0f)), Vector3f(0.0f, 2.0f, 0.0f), 0.0f);
    Matrix4x4f worldToLocal = child->GetWorldToLocalMatrix();
    ExpectNear(worldToLocal.MultiplyPoint3(Vector3f(5.0f, 2.0f, 3.0f)), Vector3f(0.0f, 2.0f, 0.0f), 0.0f);
}

TEST_F(TransformWorldTest, LocalSettersNotifyOnlyRealChanges)
{
    Transform* transform = NewTransform("transform");
    Record(*transform, "t");
    CallLog().clear();
    const Quaternionf turned = EulerToQuaternion(Vector3f(0.0f, 0.5f, 0.0f));

    // Each setter is called twice with the same value and must be heard once: 0x1 for the
    // position, 0x2 for the rotation, 0xb for the scale.
    transform->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    transform->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    transform->SetLocalRotation(turned);
    transform->SetLocalRotation(turned);
    transform->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    transform->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_THAT(CallLog(), ElementsAre("t OnTransformChanged 0x1", "t OnTransformChanged 0x2",
                                       "t OnTransformChanged 0xb"));

    CallLog().clear();
    // A zero quaternion has no direction to normalize; the safe setter stores the identity
    // instead. That differs from the earlier turn, so it is heard as 0x2.
    transform->SetLocalRotationSafe(Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(transform->GetLocalRotation(), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    transform->SetPositionAndRotation(transform->GetPosition(), transform->GetRotation());
    // SetLocalTRS reports position and rotation together: the next call changes just x yet is
    // heard as 0x3, and the one after it, which changes the scale, as 0xb.
    transform->SetLocalTRS(Vector3f(1.0f, 2.0f, 3.0f), Quaternionf::Identity(), Vector3f(2.0f, 2.0f, 2.0f));
    transform->SetLocalTRS(Vector3f(0.0f, 2.0f, 3.0f), Quaternionf::Identity(), Vector3f(2.0f, 2.0f, 2.0f));
    transform->SetLocalTRS(Vector3f(0.0f, 2.0f, 3.0f), Quaternionf::Identity(), Vector3f(2.0f, 1.0f, 2.0f));
    EXPECT_THAT(CallLog(), ElementsAre("t OnTransformChanged 0x2", "t OnTransformChanged 0x3",
                                       "t OnTransformChanged 0x3", "t OnTransformChanged 0xb"));
    EXPECT_EQ(transform->GetScaleKind(), 2);

    // These angles are in degrees, unlike the radians EulerToQuaternion takes.
    transform->SetLocalEulerAngles(Vector3f(0.0f, 90.0f, 0.0f));
    Vector3f euler = transform->GetLocalEulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-4f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-4f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-4f);
}

TEST_F(TransformWorldTest, DeferredChangesWaitForTheFlush)
{
    Transform* root = NewTransform("root");
    Transform* child = NewTransform("child", root);
    Transform* grandchild = NewTransform("grandchild", child);
    Record(*child, "child");
    Record(*grandchild, "grandchild");
    CallLog().clear();

    // A deferred move of 5e-6 is too small to count: it is neither stored nor marked as pending,
    // while 2e-5 is both.
    child->SetLocalPositionDeferred(Vector3f(5e-6f, 0.0f, 0.0f));
    EXPECT_EQ(child->GetPendingChangeBits(), 0);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    child->SetLocalPositionDeferred(Vector3f(2e-5f, 0.0f, 0.0f));
    EXPECT_EQ(child->GetPendingChangeBits(), kPositionChanged);

    // The stored rotation's negation is the same rotation.
    child->SetLocalRotationDeferred(Quaternionf(-0.0f, -0.0f, -0.0f, -1.0f));
    EXPECT_EQ(child->GetPendingChangeBits(), kPositionChanged);
    grandchild->SetLocalScaleDeferred(Vector3f(1.0f, 3.0f, 1.0f));
    // The scale kind is updated at the store, without waiting for the flush.
    EXPECT_EQ(grandchild->GetScaleKind(), 2);
    EXPECT_THAT(CallLog(), IsEmpty());

    root->FlushDeferredChanges();
    // The grandchild gets one message, 0x9, which joins its own pending scale to the move of its
    // parent.
    EXPECT_THAT(CallLog(), ElementsAre("child OnTransformChanged 0x1", "grandchild OnTransformChanged 0x9"));
    EXPECT_EQ(child->GetPendingChangeBits(), 0);
    EXPECT_EQ(grandchild->GetPendingChangeBits(), 0);

    CallLog().clear();
    child->SetLocalRotationDeferred(EulerToQuaternion(Vector3f(0.1f, 0.0f, 0.0f)));
    EXPECT_EQ(child->GetPendingChangeBits(), kRotationChanged);
    child->FlushDeferredChanges();
    // With nothing pending of its own, the grandchild hears 0x103: 0x100 marks a change that came
    // from an ancestor, and a parent's rotation changes both the position and the rotation of what
    // hangs below it.
    EXPECT_THAT(CallLog(),
                ElementsAre("child OnTransformChanged 0x2", "grandchild OnTransformChanged 0x103"));
}

TEST_F(TransformWorldTest, ScaleIsSeparatedFromTheWorldRotation)
{
    Transform* parent = NewBareTransform(nullptr, Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.3f, 1.0f, -0.4f),
                                         Vector3f(2.0f, 2.0f, 2.0f));
    Transform* child =
        NewBareTransform(parent, Vector3f(), Vector3f(-0.2f, 0.5f, 0.1f), Vector3f(3.0f, 1.0f, 1.0f));
    // The parent's scale is even, so it multiplies straight through the child's rotation without
    // skew: 2 * (3, 1, 1) = (6, 2, 2).
    ExpectNear(child->GetLossyScale(), Vector3f(6.0f, 2.0f, 2.0f), 1e-4f);

    Matrix4x4f scale;
    EXPECT_EQ(Bits(child->GetWorldScaleMatrix(scale)), 2u);
    Matrix4x4f expected;
    expected.SetScale(Vector3f(6.0f, 2.0f, 2.0f));
    EXPECT_TRUE(CompareApproximately(scale, expected, 1e-4f));
    // The unscaled world matrix after the scale matrix gives the world matrix, translation included.
    Matrix4x4f noScale = child->GetWorldMatrixNoScale();
    Matrix4x4f recomposed;
    MultiplyMatrices4x4(&noScale, &scale, &recomposed);
    EXPECT_TRUE(CompareApproximately(recomposed, child->GetLocalToWorldMatrix(), 1e-4f));

    Transform* unscaled = NewBareTransform(nullptr, Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.3f, 1.0f, -0.4f),
                                           Vector3f(1.0f, 1.0f, 1.0f));
    // The matrix still holds the (6, 2, 2) scale from above, so the exact identity shows that the
    // call writes its result even when there is no scale.
    EXPECT_EQ(Bits(unscaled->GetWorldScaleMatrix(scale)), 0u);
    EXPECT_TRUE(scale.IsIdentity(0.0f));
}
} // namespace
