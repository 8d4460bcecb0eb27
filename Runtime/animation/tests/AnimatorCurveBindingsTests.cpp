// A clip set bound to a hierarchy: which transform channels are written (trimming, human bones, paths
// under no transform), how they are written (fields or setters) and the defaults read back.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"
#include "AvatarTestData.h"

#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/ClipSetBindings.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/objects/transform/RectTransform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Binds sets of clips to small hierarchies and checks both the binding records and what the write
// functions do to the transforms. Bind first builds a ClipSetBindings from the clips and then
// AnimatorCurveBindings from that set and a root transform. Tests that write fill a value array
// shaped by the bound value constant, pass it to WriteTransformValues and read the transforms
// back. The two binding objects come from the heap allocator and are destroyed explicitly, the
// bound one before the set it was made from. The value arrays come from the chained allocator and
// are not freed one by one.
class AnimatorCurveBindingsTest : public LegacyAnimationTest
{
protected:
    // The bindings go before the base fixture is torn down. Both pointers may be null here, as
    // after the constant channel test, which destroys its own bindings.
    void TearDown() override
    {
        DestroyAnimatorCurveBindings(bound, heap);
        DestroyClipSetBindings(set, heap);
        LegacyAnimationTest::TearDown();
    }

    // Overwrites set and bound without freeing them, so a test that binds again must destroy the
    // earlier pair first. With trim on, constant channels that already match the hierarchy are
    // dropped.
    void Bind(std::vector<AnimationClip*> clips, Transform& root,
              const vantor::AvatarConstant* avatar = nullptr, bool trim = true)
    {
        set = BuildClipSetBindings(clips.data(), static_cast<uint32_t>(clips.size()), heap);
        ASSERT_NE(set, nullptr);
        bound = CreateAnimatorCurveBindings(*set, root, avatar, trim, heap);
        ASSERT_NE(bound, nullptr);
    }

    // The values of the bound set with every position at the value given.
    vantor::ValueArray* Positions(float x)
    {
        // A new array on each call, sized by the value constant, so Bind must have run before.
        vantor::ValueArray* values = vantor::CreateValueArray(*bound->m_ValueConstant, chain);
        for (uint32_t i = 0; i < values->m_PositionCount; ++i)
            values->m_PositionValues[i] = vantor::float4(x, 0, 0, 0);
        return values;
    }

    // The transform binding of the path's position.
    size_t PositionOf(const char* path) const
    {
        // Matches by path alone, so the result is a position index only while the clips bind
        // nothing but positions. Tests use it for the transform records and the default position
        // values too, which then run in the same order.
        for (size_t i = 0; i < set->m_TransformCount; ++i)
        {
            if (set->m_TransformBindings[i].path == PathHash(path))
                return i;
        }
        // The failure is recorded and index 0 is returned, so the test goes on to its remaining
        // checks.
        ADD_FAILURE() << path;
        return 0;
    }

    vantor::memory::VantorAllocator heap{kMemAnimation};
    vantor::memory::ChainedAllocator chain{4096};
    ClipSetBindings* set = nullptr;
    AnimatorCurveBindings* bound = nullptr;
};

TEST_F(AnimatorCurveBindingsTest, AConstantChannelIsWrittenOnlyWhenItDiffersFromTheHierarchy)
{
    // The two offsets lie on either side of the matching tolerance. 1 + 1e-6 is still a different
    // float from 1, so the match is not an exact comparison; 1 + 2e-5 is far enough to be kept as
    // one record.
    const struct
    {
        float offset;
        size_t records;
        bool match;
    } cases[] = {{2e-5f, 1, false}, {1e-6f, 0, true}};
    for (const auto& test : cases)
    {
        GameObject& root = MakeGameObject("Root");
        GameObject& arm = MakeGameObject("Arm", &root);
        arm.GetTransformComponent()->SetLocalPosition({1, 2, 3});
        // Only x is shifted: y and z equal the arm's position, and one differing component is
        // enough to keep the whole channel.
        Bind({MakeConstantClip({1 + test.offset, 2, 3}, {TransformChannel(PathHash("Arm"), 1)})},
             *root.GetTransformComponent());
        EXPECT_EQ(bound->m_TransformRecords.size(), test.records) << test.offset;
        EXPECT_EQ(bound->m_ConstantsMatch, test.match) << test.offset;
        EXPECT_EQ(bound->m_ValueConstant->m_Count, test.records) << test.offset;
        DestroyAnimatorCurveBindings(bound, heap);
        DestroyClipSetBindings(set, heap);
        // Cleared so that TearDown does not destroy the same objects again after the last round.
        bound = nullptr;
        set = nullptr;
    }
}

TEST_F(AnimatorCurveBindingsTest, WritesReachTheBoundTransformsAndSkipUnboundPaths)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& arm = MakeGameObject("Arm", &root);
    GameObject& hand = MakeGameObject("Hand", &arm);
    hand.GetTransformComponent()->SetLocalPosition({5, 0, 0});
    // Nine curves, three for each position channel in the order listed: the hand, a path that is
    // not in the hierarchy, and the root, whose path is 0. Trimming is off.
    Bind({MakeDenseClip({0, 0, 0, 0, 0, 0, 1, 2, 3}, {1, 1, 1, 1, 1, 1, 1, 2, 3},
                        {TransformChannel(PathHash("Arm/Hand"), 1), TransformChannel(PathHash("Leg"), 1),
                         TransformChannel(0, 1)})},
         *root.GetTransformComponent(), nullptr, false);

    ASSERT_EQ(bound->m_TransformRecords.size(), 3u);
    // The root comes first although the clip lists it last. The order of the bindings is not the
    // clip's, which is why the other channels are looked up with PositionOf.
    EXPECT_EQ(bound->m_RootPositionIndex, 0);
    EXPECT_EQ(bound->m_WrittenChannels, 0x3);
    EXPECT_FALSE(bound->m_SetterMode);
    // The defaults are the hierarchy's values at binding.
    EXPECT_EQ(bound->m_DefaultValues->m_PositionValues[PositionOf("Arm/Hand")].x, 5.0f);
    // A path without a transform keeps its record and its value slot but has no target, so the
    // indices of the others do not shift and the write passes over it.
    EXPECT_EQ(bound->m_TransformRecords[PositionOf("Leg")].target, nullptr);

    vantor::ValueArray* values = Positions(7.0f);
    // The transform passed last is left out of the write: the root stays at 0 here, although its
    // value is 7, until WriteRootTransform moves it.
    WriteTransformValues(*bound, *values, root.GetTransformComponent());
    EXPECT_EQ(hand.GetTransformComponent()->GetLocalPosition().x, 7.0f);
    EXPECT_EQ(root.GetTransformComponent()->GetLocalPosition().x, 0.0f);
    EXPECT_TRUE(HasRootTransformValues(*bound, false));
    EXPECT_FALSE(HasRootTransformValues(*bound, true));
    WriteRootTransform(*bound, *values, *root.GetTransformComponent(), false);
    EXPECT_EQ(root.GetTransformComponent()->GetLocalPosition().x, 7.0f);
    // The root's 7 plus the hand's local 7; the arm between them adds nothing.
    EXPECT_EQ(hand.GetTransformComponent()->GetPosition().x, 14.0f);
}

TEST_F(AnimatorCurveBindingsTest, AHumanBoneIsLeftToTheHumanPose)
{
    GameObject& root = MakeGameObject("Root");
    MakeGameObject("Hips", &root);
    MakeGameObject("Tail", &root);
    vantor::memory::ChainedAllocator avatarMemory(4096);
    // The avatar's nodes in order: the root, Hips, Spine and Tail, so Tail is node 3. Hips is a
    // human bone and Tail is not.
    const vantor::AvatarConstant* avatar =
        MakeTestHumanAvatar(avatarMemory, {0, PathHash("Hips"), PathHash("Spine"), PathHash("Tail")});
    Bind({MakeDenseClip({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1},
                        {TransformChannel(PathHash("Hips"), 1), TransformChannel(PathHash("Tail"), 1)})},
         *root.GetTransformComponent(), avatar);
    ASSERT_EQ(bound->m_TransformRecords.size(), 2u);
    // The channel stays bound, but without a target the transform write cannot overwrite what the
    // human pose sets.
    EXPECT_EQ(bound->m_TransformRecords[PositionOf("Hips")].target, nullptr);
    EXPECT_NE(bound->m_TransformRecords[PositionOf("Tail")].target, nullptr);
    // The avatar's node leads to the value index of its position, which need not equal the node's
    // own index.
    EXPECT_EQ(bound->m_NodeValues[3].m_PositionIndex, static_cast<int32_t>(PositionOf("Tail")));
}

TEST_F(AnimatorCurveBindingsTest, ARectTransformTurnsEveryTransformWriteToTheSetters)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& plain = MakeGameObject("Plain", &root);
    // Assembled by hand so that its transform is a RectTransform. The component is added before it
    // is parented, and the object is activated last.
    auto* panel = Produce<GameObject>();
    panel->Reset();
    panel->SetName("Panel");
    auto* rect = Produce<RectTransform>();
    rect->Reset();
    panel->AddComponentInternal(rect);
    rect->SetParent(root.GetTransformComponent(), 0);
    panel->Activate();

    Bind({MakeDenseClip({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1},
                        {TransformChannel(PathHash("Plain"), 1), TransformChannel(PathHash("Panel"), 1)})},
         *root.GetTransformComponent());
    // One RectTransform switches the whole binding, so the checks below look at Plain, which has
    // an ordinary transform.
    EXPECT_TRUE(bound->m_SetterMode);
    // The setters leave a move within their tolerance alone; a field write would store it.
    vantor::ValueArray* values = Positions(4e-6f);
    WriteTransformValues(*bound, *values, nullptr);
    EXPECT_EQ(plain.GetTransformComponent()->GetLocalPosition().x, 0.0f);
    values = Positions(3.0f);
    WriteTransformValues(*bound, *values, nullptr);
    // The setters leave change bits pending on the transforms they touch; the flush delivers them,
    // and they must be zero afterwards.
    FlushTransformChanges(*bound, *root.GetTransformComponent());
    EXPECT_EQ(plain.GetTransformComponent()->GetLocalPosition().x, 3.0f);
    EXPECT_EQ(plain.GetTransformComponent()->GetPendingChangeBits(), 0);
}

TEST_F(AnimatorCurveBindingsTest, AScaleWriteKeepsTheScaleKindOfTheWrittenScale)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& arm = MakeGameObject("Arm", &root);
    // Attribute 3 selects the scale, as the scale count checked below confirms; the position
    // channels above use 1.
    Bind({MakeDenseClip({1, 1, 1}, {2, 2, 2}, {TransformChannel(PathHash("Arm"), 3)})},
         *root.GetTransformComponent());
    ASSERT_EQ(bound->m_TransformRecords.size(), 1u);
    Transform& transform = *arm.GetTransformComponent();
    // In turn, so that a repeated scale (left as it is) follows each kind and a changed one follows it.
    const struct
    {
        vantor::float4 scale;
        uint8_t kind;
    } writes[] = {{{2, 2, 2, 0}, 1},  {{2, 2, 2, 0}, 1}, {{1, 2, 3, 0}, 2}, {{1, 2, 3, 0}, 2},
                  {{-1, 2, 3, 0}, 6}, {{1, 1, 1, 0}, 0}, {{1, 1, 1, 0}, 0}, {{-2, -2, -2, 0}, 6}};
    for (const auto& write : writes)
    {
        vantor::ValueArray* values = vantor::CreateValueArray(*bound->m_ValueConstant, chain);
        ASSERT_EQ(values->m_ScaleCount, 1u);
        values->m_ScaleValues[0] = write.scale;
        WriteTransformValues(*bound, *values, nullptr);
        EXPECT_EQ(transform.GetLocalScale().x, write.scale.x) << write.scale.x;
        EXPECT_EQ(transform.GetScaleKind(), write.kind) << write.scale.x << " " << write.scale.y;
        // Expected for the repeated scales too, not only for those that change the transform.
        EXPECT_NE(bound->m_PendingChangeBits & kScaleChanged, 0u);
        FlushTransformChanges(*bound, *root.GetTransformComponent());
    }
}
