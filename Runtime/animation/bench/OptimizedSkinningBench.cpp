// The skin matrices of optimised Animators beside a plain loop doing the same work: 1,000 skinned meshes of
// 30 bones, each on its own optimised Animator (an avatar of a root and 30 bones "B0" .. "B29" below it,
// evaluated once, so that its global skeleton pose is ready). The engine side asks the animation module for
// each mesh's matrices (CalculateSkinMatrices: the inverse of the root bone's rotation and translation, times
// each bone's pose matrix, times its bind pose); the peer reads the same pose and bind poses and multiplies
// the same matrices in a plain loop. The rounds alternate the two sides in one process; the last line
// compares both sides' matrices.
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/bench/AnimatorBenchRig.h"
#include "Runtime/animation/bench/BenchTiming.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/objects/modules/AnimationInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kMeshCount = 1000;
constexpr int kBones = 30;
constexpr int kRepeats = 20;
constexpr int kRounds = 7;
constexpr double kTarget = 1.2;

void RegisterClasses(void*)
{
    RegisterAnimatorBenchClasses();
}

uint32_t Hash(const std::string& text)
{
    return CRC32Done(CRC32Update(CRC32Begin(), text.c_str(), text.size()));
}

// A root and the bones below it, bone b at (b / 10, 1, 0) turned about z by b / 20.
Avatar* MakeAvatar()
{
    auto* avatar = Produce<Avatar>();
    avatar->Reset();
    vantor::memory::ChainedAllocator chain(Avatar::kBlockSize);
    vantor::Skeleton* skeleton = vantor::CreateSkeleton(kBones + 1, 0, chain);
    skeleton->m_Node[0].m_ParentId = -1;
    skeleton->m_ID[0] = 0;
    for (int bone = 0; bone < kBones; ++bone)
    {
        skeleton->m_Node[bone + 1].m_ParentId = 0;
        skeleton->m_ID[bone + 1] = Hash("B" + std::to_string(bone));
    }
    vantor::SkeletonPose* pose = vantor::CreateSkeletonPose(*skeleton, chain);
    for (int bone = 0; bone < kBones; ++bone)
    {
        const float half = static_cast<float>(bone) / 40.0f;
        pose->m_X[bone + 1].t = {static_cast<float>(bone) / 10.0f, 1.0f, 0.0f, 0.0f};
        pose->m_X[bone + 1].q = {0.0f, 0.0f, std::sin(half), std::cos(half)};
    }
    vantor::SkeletonPose* defaults = vantor::CreateSkeletonPose(*skeleton, chain);
    vantor::CopySkeletonPose(*pose, *defaults);
    avatar->SetAvatarConstant(*vantor::CreateAvatarConstant(skeleton, pose, defaults, nullptr, nullptr, -1,
                                                            vantor::xform(), chain));
    return avatar;
}

Vector3f ToVector3(const vantor::float4& v)
{
    return {v.x, v.y, v.z};
}

Quaternionf ToQuaternion(const vantor::float4& q)
{
    return {q.x, q.y, q.z, q.w};
}

// The peer's matrices of one mesh from the pose, as plain matrix products.
void PeerMatrices(const vantor::SkeletonPose& pose, const uint16_t* nodes, uint16_t rootNode,
                  const Matrix4x4f* bindPoses, Matrix4x4f* output)
{
    const vantor::xform& root = pose.m_X[rootNode];
    Matrix4x4f rootInverse;
    rootInverse.SetInverseTranslationRotation(ToVector3(root.t), ToQuaternion(root.q));
    for (int bone = 0; bone < kBones; ++bone)
    {
        const vantor::xform& x = pose.m_X[nodes[bone]];
        Matrix4x4f boneMatrix;
        boneMatrix.SetTranslationRotationScale(ToVector3(x.t), ToQuaternion(x.q), ToVector3(x.s));
        Matrix4x4f placed;
        MultiplyMatrices4x4(&rootInverse, &boneMatrix, &placed);
        MultiplyMatrices4x4(&placed, &bindPoses[bone], &output[bone]);
    }
}
} // namespace

int main()
{
    StartAnimatorBench(&RegisterClasses);
    IAnimation& module = *GetVantorAnimation();
    Avatar* avatar = MakeAvatar();
    // One bone's rotation animated, so that the Animators bind a controller and make their pose.
    ClipGenericBinding turn;
    turn.path = Hash("B0");
    turn.attribute = kAnimatorChannelRotation;
    turn.classID = ClassID::Transform;
    AnimatorController* controller =
        MakeBenchController(MakeBenchDenseClip({0, 0, 0, 1, 0, 0, 0.6f, 0.8f}, 4, 1.0f, {turn}));

    std::vector<uint32_t> names;
    for (int bone = 0; bone < kBones; ++bone)
        names.push_back(Hash("B" + std::to_string(bone)));
    std::vector<Matrix4x4f> bindPoses(kBones);
    for (int bone = 0; bone < kBones; ++bone)
        bindPoses[static_cast<size_t>(bone)].SetTranslation(
            Vector3f(-static_cast<float>(bone) / 10.0f, -1.0f, 0.0f));

    std::vector<Animator*> animators;
    std::vector<uint16_t> nodes(kBones);
    for (int index = 0; index < kMeshCount; ++index)
    {
        GameObject& gameObject = MakeBenchGameObject("Skinned", nullptr);
        gameObject.GetTransformComponent()->SetPosition(Vector3f(static_cast<float>(index), 0.0f, 2.0f));
        auto* animator = Produce<Animator>();
        animator->Reset();
        gameObject.AddComponentInternal(animator);
        animator->SetHasTransformHierarchy(false);
        animator->SetAvatar(avatar);
        animator->SetRuntimeAnimatorController(controller);
        if (!animator->EnsureBound() ||
            !module.GetSkeletonIndices(*animator, names.data(), kBones, nodes.data()))
        {
            std::printf("an Animator did not bind\n");
            return 1;
        }
        animators.push_back(animator);
    }
    PrepareAndEvaluate(animators, 0.0f, true);
    WriteAndIK(animators, 0.25f, true);
    PrepareAndEvaluate(animators, 0.25f, true);
    WriteAndIK(animators, 0.25f, true);

    const uint16_t rootNode = nodes[0];
    std::vector<Matrix4x4f> engineMatrices(static_cast<size_t>(kMeshCount) * kBones);
    std::vector<Matrix4x4f> peerMatrices(engineMatrices.size());
    const AlternatedTimes times = TimeAlternated(
        kRounds,
        [&]
        {
            for (int repeat = 0; repeat < kRepeats; ++repeat)
                for (int index = 0; index < kMeshCount; ++index)
                {
                    AnimatorSkinJobData data;
                    data.animator = animators[static_cast<size_t>(index)];
                    data.skeletonIndices = nodes.data();
                    data.rootIndex = rootNode;
                    data.boneCount = kBones;
                    data.bindPoses = bindPoses.data();
                    data.output = engineMatrices.data() + static_cast<size_t>(index) * kBones;
                    module.CalculateSkinMatrices(data);
                }
        },
        [&]
        {
            for (int repeat = 0; repeat < kRepeats; ++repeat)
                for (int index = 0; index < kMeshCount; ++index)
                    PeerMatrices(*animators[static_cast<size_t>(index)]->GetAvatarOutput()->m_SkeletonPose,
                                 nodes.data(), rootNode, bindPoses.data(),
                                 peerMatrices.data() + static_cast<size_t>(index) * kBones);
        });
    std::printf("optimised skin matrices, %d meshes x %d bones, %d passes per round, %d rounds:\n",
                kMeshCount, kBones, kRepeats, kRounds);
    PrintComparison("engine (CalculateSkinMatrices)", "plain loop (same matrix products)",
                    "engine / plain loop", times, kTarget);
    float largest = 0.0f;
    for (size_t i = 0; i < engineMatrices.size(); ++i)
        for (int element = 0; element < 16; ++element)
            largest = std::max(largest,
                               std::abs(engineMatrices[i].m_Data[element] - peerMatrices[i].m_Data[element]));
    std::printf("  same matrices on both sides: largest difference %.2e\n", largest);
    StopAnimatorBench();
    return 0;
}
