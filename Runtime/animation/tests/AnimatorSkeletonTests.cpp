// The Animator's skeleton side: where the avatar's root lies in the hierarchy, which transforms the skeleton
// takes, the pose written back into them, and the bone and muscle names shown to users.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"
#include "AvatarTestData.h"

#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorSkeletonBinding.h"
#include "Runtime/animation/animator/AvatarRootSearch.h"
#include "Runtime/animation/animator/ClipSetBindings.h"
#include "Runtime/animation/animator/HumanNameLists.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/animation/vantor/values/ValueArray.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <gtest/gtest.h>

// The fixture builds avatars whose node IDs are path hashes and keeps what the tests share. A test
// makes game objects, makes an avatar that fits them or does not, binds the two and compares
// transforms or binding records. The test destroys the bindings it makes itself; the clip set
// behind them belongs to the fixture.
class AnimatorSkeletonTest : public LegacyAnimationTest
{
protected:
    // A generic avatar whose skeleton is the root and the paths given, each node below the one before it
    // when the path continues it, else below the root.
    vantor::AvatarConstant* GenericAvatar(std::initializer_list<const char*> paths)
    {
        // Index i of both lists is node i. Node 0 is the root, with no parent (-1) and ID 0; the
        // paths take the nodes from 1 on, so seen[i] belongs to node i + 1.
        std::vector<int32_t> parents{-1};
        std::vector<uint32_t> ids{0};
        std::vector<std::string> seen;
        for (const char* path : paths)
        {
            int32_t parent = 0;
            // The last match wins, so ancestors have to be listed before their descendants, the
            // nearest one last. For "Hips", "Hips/Tail", "Hips/Spine" the parents become -1, 0, 1,
            // 1: "Hips/Spine" continues "Hips/" but not "Hips/Tail/". A path that continues none
            // stays below node 0.
            for (size_t i = 0; i < seen.size(); ++i)
            {
                // Searching backwards from position 0 tests the start of the path alone. The added
                // slash keeps a name such as "HipsLeft" from counting as a child of "Hips".
                if (std::string(path).rfind(seen[i] + "/", 0) == 0)
                    parent = static_cast<int32_t>(i + 1);
            }
            seen.emplace_back(path);
            parents.push_back(parent);
            ids.push_back(PathHash(path));
        }
        vantor::Skeleton* skeleton = vantor::CreateSkeleton(static_cast<uint32_t>(parents.size()), 0, memory);
        for (size_t i = 0; i < parents.size(); ++i)
        {
            skeleton->m_Node[i].m_ParentId = parents[i];
            skeleton->m_ID[i] = ids[i];
        }
        return vantor::CreateAvatarConstant(skeleton, vantor::CreateSkeletonPose(*skeleton, memory), nullptr,
                                            nullptr, nullptr, -1, vantor::xform(), memory);
    }
    // Stores the hashes of bare names, where m_ID holds the hashes of whole paths. Entry i stands
    // for node i when the names are given in node order with the root first, as the binding tests
    // do. The array comes from the same memory as the avatar, so no test frees it.
    void NameSkeleton(vantor::AvatarConstant& avatar, std::initializer_list<const char*> names)
    {
        auto* ids = vantor::AllocateBlobElements<uint32_t>(&memory, names.size());
        uint32_t i = 0;
        for (const char* name : names)
            ids[i++] = PathHash(name);
        avatar.m_SkeletonNameIDArray.Set(ids);
        avatar.m_SkeletonNameIDCount = i;
    }

    // The optimised hierarchy: "Body" right below the root, standing for the avatar's "Hips/Body".
    vantor::AvatarConstant* OptimisedAvatar()
    {
        vantor::AvatarConstant* avatar = GenericAvatar({"Hips", "Hips/Body"});
        NameSkeleton(*avatar, {"Root", "Hips", "Body"});
        // Node 1 is "Hips", for which the optimised tests make no game object. A default of 1 for
        // its height or 3 for its scale can therefore come from this pose alone, and the tests
        // look for just these numbers.
        avatar->m_AvatarSkeletonPose->m_X[1].t = {0.0f, 1.0f, 0.0f, 0.0f};
        avatar->m_AvatarSkeletonPose->m_X[1].s = {3.0f, 3.0f, 3.0f, 1.0f};
        return avatar;
    }
    // Rebuilds the fixture's clip set for one clip and binds it. The previous set goes first, so a
    // caller that binds again destroys its earlier curve bindings before that. The returned
    // bindings belong to the caller. On the first call the set is still null.
    AnimatorCurveBindings* BindOptimised(AnimationClip* clip, Transform& root,
                                         const vantor::AvatarConstant& avatar,
                                         const AnimatorSkeletonBinding& exposed,
                                         std::span<const BodyMask> masks = {})
    {
        DestroyClipSetBindings(set, heap);
        set = BuildClipSetBindings(&clip, 1, heap);
        return CreateAnimatorCurveBindings(*set, root, &avatar, true, heap, &exposed, masks);
    }
    // The set is null here in tests that never bound a clip, and otherwise the one from the last
    // BindOptimised call.
    void TearDown() override
    {
        DestroyClipSetBindings(set, heap);
        LegacyAnimationTest::TearDown();
    }

    // Holds the avatars, skeletons and name arrays. They are not destroyed one by one and stay
    // valid for the whole test.
    vantor::memory::ChainedAllocator memory{4096};
    // Frees bindings and poses one by one; what is created with it has to be destroyed with it.
    vantor::memory::VantorAllocator heap{kMemAnimation};
    ClipSetBindings* set = nullptr;
};

TEST_F(AnimatorSkeletonTest, TheAvatarRootIsTheTransformTheSkeletonFitsBest)
{
    // Character holds Armature and Mesh, Armature holds Hips, and Hips holds Spine and Tail. The
    // skeleton's top bone is thus two levels below the object the search starts from.
    GameObject& character = MakeGameObject("Character");
    GameObject& armature = MakeGameObject("Armature", &character);
    GameObject& hips = MakeGameObject("Hips", &armature);
    MakeGameObject("Spine", &hips);
    MakeGameObject("Tail", &hips);
    MakeGameObject("Mesh", &character);
    Transform& own = *character.GetTransformComponent();

    // Tail comes before Spine in the skeleton, after it among the children: found by wrapping round.
    const vantor::AvatarConstant* fitting = GenericAvatar({"Hips", "Hips/Tail", "Hips/Spine"});
    // Seen from Armature the three paths lead to Hips, Tail and Spine. Seen from Character none
    // does, as its path to the hips begins with "Armature". The root node therefore stands for
    // Armature and not for the object searched from.
    EXPECT_EQ(&FindAvatarRoot(own, *fitting, true), armature.GetTransformComponent());
    // Nothing matches: the game object's own transform.
    const vantor::AvatarConstant* foreign = GenericAvatar({"Pelvis", "Pelvis/Chest"});
    EXPECT_EQ(&FindAvatarRoot(own, *foreign, true), &own);
    // No skeleton at all.
    const vantor::AvatarConstant* bare = vantor::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr,
                                                                      nullptr, -1, vantor::xform(), memory);
    EXPECT_EQ(&FindAvatarRoot(own, *bare, true), &own);

    // Optimised: the transform whose direct children carry the most skeleton names.
    vantor::AvatarConstant* named = GenericAvatar({"Spine", "Tail"});
    NameSkeleton(*named, {"Spine", "Tail", "Mesh"});
    // Counting named children gives 1 for Character (Mesh), 0 for Armature and 2 for Hips (Spine
    // and Tail), so Hips wins although the other two lie above it.
    EXPECT_EQ(&FindAvatarRoot(own, *named, false), hips.GetTransformComponent());
}

TEST_F(AnimatorSkeletonTest, TheHumanPoseTakesTheTransformsOfItsBonesAndLetsGoOfADestroyedOne)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& hips = MakeGameObject("Hips", &root);
    GameObject& spine = MakeGameObject("Spine", &hips);
    MakeGameObject("Tail", &hips);
    // Moved before the binding is made, because the binding reads its pose from the transforms at
    // that moment; the 1.5 turns up again in m_SkeletonPose below.
    hips.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 1.5f, 0.0f));
    const vantor::AvatarConstant* avatar =
        MakeTestHumanAvatar(memory, {0, PathHash("Hips"), PathHash("Hips/Spine"), PathHash("Hips/Tail")});
    vantor::memory::VantorAllocator heap{kMemAnimation};
    AnimatorSkeletonBinding* binding = BindSkeletonTransforms(*root.GetTransformComponent(), *avatar, heap);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->m_Flags, kSkeletonBindingHasTransforms);
    EXPECT_EQ(binding->m_RootInstanceID, root.GetInstanceID());
    ASSERT_EQ(binding->m_NodeTransforms.size(), 4u);
    EXPECT_EQ(binding->m_NodeTransforms[0], root.GetTransformComponent());
    EXPECT_EQ(binding->m_NodeTransforms[1], hips.GetTransformComponent());
    EXPECT_EQ(binding->m_NodeTransforms[2], spine.GetTransformComponent());
    // No human bone: left alone.
    EXPECT_EQ(binding->m_NodeTransforms[3], nullptr);
    // Node 1 is "Hips", and its height is the one set on the transform, not a value out of the
    // avatar.
    EXPECT_EQ(binding->m_SkeletonPose->m_X[1].t.y, 1.5f);

    // The pose goes back from node 1 on: the root stays, the rotation is normalised.
    vantor::SkeletonPose* pose = vantor::CreateSkeletonPose(*avatar->m_AvatarSkeleton, heap);
    // Node n gets the position (n, 2, 0) and a rotation of length 2. Spine, node 2, should then
    // end at x = 2, and the root would show y = 2 if it were written by mistake.
    for (uint32_t node = 0; node < pose->m_Count; ++node)
    {
        pose->m_X[node].t = {static_cast<float>(node), 2.0f, 0.0f, 0.0f};
        pose->m_X[node].q = {0.0f, 0.0f, 0.0f, 2.0f};
    }
    // The write adds flags for what it changed here, so the caller can report the changes
    // afterwards.
    uint32_t pending = 0;
    // Node 3 has no transform, so this call also has to step over an empty entry.
    WriteSkeletonPose(*binding, *pose, 1, pending);
    EXPECT_EQ(pending, kPositionChanged | kRotationChanged);
    EXPECT_EQ(root.GetTransformComponent()->GetLocalPosition().y, 0.0f);
    EXPECT_EQ(spine.GetTransformComponent()->GetLocalPosition().x, 2.0f);
    EXPECT_NEAR(spine.GetTransformComponent()->GetLocalRotation().w, 1.0f, 1e-6f);

    // Destroying the object has to empty its entry in the binding, else the next write would go
    // through a dangling pointer.
    DestroyObjectImmediate(&spine, false);
    EXPECT_EQ(binding->m_NodeTransforms[2], nullptr);
    // Starts at node 0 this time and has to pass over nodes 2 and 3, both empty now. No value is
    // checked; the point is that the write gets through.
    WriteSkeletonPose(*binding, *pose, 0, pending);
    vantor::DestroySkeletonPose(pose, heap);
    DestroySkeletonBinding(binding, heap);
}

TEST_F(AnimatorSkeletonTest, AnOptimisedAnimatorExposesTheNamedChildrenOfItsRoot)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& hips = MakeGameObject("Hips", &root);
    MakeGameObject("Spine", &hips);
    MakeGameObject("Prop", &root);
    vantor::AvatarConstant* avatar = GenericAvatar({"Hips", "Hips/Spine"});
    // The names are in node order, so "Hips" is entry 1 and "Spine" entry 2.
    NameSkeleton(*avatar, {"Root", "Hips", "Spine"});
    AnimatorSkeletonBinding* binding = BindExposedTransforms(*root.GetTransformComponent(), *avatar);
    // Spine has a known name but is no direct child of the root, and Prop is a direct child
    // without a known name. That leaves Hips.
    ASSERT_EQ(binding->m_Exposed.size(), 1u);
    EXPECT_EQ(binding->m_Exposed[0].transform, hips.GetTransformComponent());
    EXPECT_EQ(binding->m_Exposed[0].node, 1);
    EXPECT_EQ(binding->m_Exposed[0].boneNode, 1);
    vantor::memory::VantorAllocator heap{kMemAnimation};
    // BindExposedTransforms takes no allocator; its result is freed through a heap with the
    // kMemAnimation label.
    DestroySkeletonBinding(binding, heap);
}

TEST_F(AnimatorSkeletonTest, AnOptimisedAnimatorTrimsAgainstTheAvatarsPoseAndWritesNoTransformRecord)
{
    GameObject& root = MakeGameObject("Root");
    MakeGameObject("Body", &root);
    const vantor::AvatarConstant* avatar = OptimisedAvatar();
    AnimatorSkeletonBinding* exposed = BindExposedTransforms(*root.GetTransformComponent(), *avatar);
    // The avatar holds Hips at height 1. A constant clip 2e-5 away from that still counts as a
    // change and keeps its value; one 1e-6 away counts as equal and is dropped, which leaves no
    // value to animate.
    const struct
    {
        float y;
        uint32_t values;
    } cases[] = {{1.0f + 2e-5f, 1}, {1.0f + 1e-6f, 0}};
    for (const auto& test : cases)
    {
        AnimatorCurveBindings* bound =
            BindOptimised(MakeConstantClip({0, test.y, 0}, {TransformChannel(PathHash("Hips"), 1)}),
                          *root.GetTransformComponent(), *avatar, *exposed);
        ASSERT_NE(bound, nullptr);
        // Hips has no transform in this hierarchy, so there is nothing a record could write to;
        // the value serves the skeleton pose.
        EXPECT_TRUE(bound->m_TransformRecords.empty());
        EXPECT_EQ(bound->m_ValueConstant->m_Count, test.values) << test.y;
        // With the value trimmed away there is no index and no default to look at.
        if (test.values == 1)
        {
            // The default is the avatar's pose, not the hierarchy's.
            EXPECT_EQ(bound->m_NodeValues[1].m_PositionIndex, 0);
            EXPECT_EQ(bound->m_DefaultValues->m_PositionValues[0].y, 1.0f);
        }
        // Has to happen before the next round, where BindOptimised destroys the clip set these
        // bindings were built from.
        DestroyAnimatorCurveBindings(bound, heap);
    }
    DestroySkeletonBinding(exposed, heap);
}

TEST_F(AnimatorSkeletonTest, AnExposedTransformFollowsItsNodeAndTakesAScaleAnimatedAboveIt)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& body = MakeGameObject("Body", &root);
    // The root's scale of 2 makes a world scale differ from a local one, which the last check on
    // Body relies on.
    root.GetTransformComponent()->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    const vantor::AvatarConstant* avatar = OptimisedAvatar();
    AnimatorSkeletonBinding* exposed = BindExposedTransforms(*root.GetTransformComponent(), *avatar);
    AnimatorCurveBindings* bound =
        BindOptimised(MakeConstantClip({2, 2, 2}, {TransformChannel(PathHash("Hips"), 3)}),
                      *root.GetTransformComponent(), *avatar, *exposed);
    ASSERT_NE(bound, nullptr);
    ASSERT_EQ(bound->m_ExposedScaleFlags.size(), 1u);
    // The clip scales Hips, node 1, and Body follows node 2 below it. The flag tells
    // WriteExposedTransforms to write Body's scale as well.
    EXPECT_EQ(bound->m_ExposedScaleFlags[0], 1) << "the scale of Hips passes down to Body";
    EXPECT_EQ(bound->m_DefaultValues->m_ScaleValues[0].x, 3.0f);

    vantor::SkeletonPose* global = vantor::CreateSkeletonPose(*avatar->m_AvatarSkeleton, heap);
    // Node 2 alone is filled in, as it is the node Body follows. The rotation has length 2 and
    // must come out normalised.
    global->m_X[2].t = {1.0f, 2.0f, 3.0f, 0.0f};
    global->m_X[2].q = {0.0f, 0.0f, 0.0f, 2.0f};
    global->m_X[2].s = {4.0f, 4.0f, 4.0f, 1.0f};
    WriteExposedTransforms(*bound, *exposed, *global);
    // The pose is global, so the position is compared in world space; under a root scaled by 2 the
    // local x would be 0.5.
    const Vector3f position = body.GetTransformComponent()->GetPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.z, 3.0f, 1e-5f);
    EXPECT_NEAR(body.GetTransformComponent()->GetLocalRotation().w, 1.0f, 1e-6f);
    // A global scale of 4 under a root scaled by 2 leaves 2 for the local scale.
    EXPECT_EQ(body.GetTransformComponent()->GetLocalScale().x, 2.0f);
    vantor::DestroySkeletonPose(global, heap);
    DestroyAnimatorCurveBindings(bound, heap);
    DestroySkeletonBinding(exposed, heap);
}

TEST_F(AnimatorSkeletonTest, ABodyMaskTakesTheRootMotionWhenItWeighsTheRootsPath)
{
    GameObject& root = MakeGameObject("Root");
    MakeGameObject("Body", &root);
    const vantor::AvatarConstant* avatar = OptimisedAvatar();
    AnimatorSkeletonBinding* exposed = BindExposedTransforms(*root.GetTransformComponent(), *avatar);
    // Without a root-motion bone the root's own path (0) counts.
    const BodyMask masks[] = {{}, {{0, 1.0f}}, {{0, 0.0f}}, {{PathHash("Hips"), 1.0f}}};
    AnimatorCurveBindings* bound =
        BindOptimised(MakeConstantClip({2, 2, 2}, {TransformChannel(PathHash("Hips"), 3)}),
                      *root.GetTransformComponent(), *avatar, *exposed, masks);
    ASSERT_NE(bound, nullptr);
    // The results follow the order of the masks. An empty mask takes the root motion and so does
    // weight 1 on path 0. Weight 0 there leaves it out, and so does a mask that lists Hips but not
    // the root.
    EXPECT_EQ(bound->m_MaskIncludesRootMotion, (std::vector<bool>{true, true, false, false}));
    DestroyAnimatorCurveBindings(bound, heap);
    DestroySkeletonBinding(exposed, heap);
}

TEST(HumanNameLists, BonesAndMusclesWithTheFingersOfBothHands)
{
    // The lists are shared by the whole program. They have to be built before they are read and
    // are freed at the end, so that nothing stays behind for another test.
    BuildHumanNameLists();
    const std::vector<EngineString>& bones = GetHumanBoneNames();
    const std::vector<EngineString>& muscles = GetHumanMuscleNames();
    ASSERT_EQ(bones.size(), kHumanBoneNameCount);
    ASSERT_EQ(muscles.size(), kHumanMuscleNameCount);
    // Bones 0 to 23 are the body's. Each hand then adds five fingers of three bones: the left
    // takes 24 to 38, the right 39 to 53. Left Index Intermediate is the second bone of the second
    // finger, 24 + 3 + 1 = 28.
    const std::pair<size_t, const char*> boneCases[] = {{0, "Hips"},
                                                        {23, "Jaw"},
                                                        {24, "Left Thumb Proximal"},
                                                        {28, "Left Index Intermediate"},
                                                        {38, "Left Little Distal"},
                                                        {39, "Right Thumb Proximal"},
                                                        {53, "Right Little Distal"}};
    for (const auto& [index, name] : boneCases)
        EXPECT_EQ(bones[index], name) << index;
    // Muscles 0 to 51 are the body's, and each hand adds five fingers of four: the left takes 52
    // to 71, the right 72 to 91. The spread is the second in a finger, so Left Index Spread is 52
    // + 4 + 1 = 57.
    const std::pair<size_t, const char*> muscleCases[] = {
        {0, "Spine Front-Back"},         {51, "Right Hand In-Out"},       {52, "Left Thumb 1 Stretched"},
        {53, "Left Thumb Spread"},       {57, "Left Index Spread"},       {71, "Left Little 3 Stretched"},
        {72, "Right Thumb 1 Stretched"}, {91, "Right Little 3 Stretched"}};
    for (const auto& [index, name] : muscleCases)
        EXPECT_EQ(muscles[index], name) << index;
    FreeHumanNameLists();
    EXPECT_TRUE(GetHumanBoneNames().empty());
}
