/*
 * Poses skinned meshes whose bones are nodes of an avatar skeleton instead of transforms. One step
 * turns bone name hashes into node indices; the other reads node indices of that kind from the job
 * data and builds one matrix per bone. The matrices come from the evaluated global pose when it is
 * ready and otherwise from a temporary default pose, which has to outlive the matrix loop.
 */
#include "Runtime/animation/module/OptimizedSkinning.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/modules/AnimationInterface.h"

namespace
{
Vector3f SkinningToVector3(const vantor::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternion(const vantor::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
} // namespace

bool GetSkeletonBoneIndices(Animator& animator, const uint32_t* nameHashes, size_t count, uint16_t* indices)
{
    if (animator.GetHasTransformHierarchy())
        return false;
    const vantor::AvatarConstant* constant = animator.GetAvatarConstant();
    if (constant == nullptr)
        return false;
    // A constant without a skeleton is not rejected here: each lookup then yields -1, so the first
    // hash reports the error. With a count of 0 the result is true even then.
    const vantor::Skeleton* skeleton =
        constant->m_AvatarSkeleton.IsNull() ? nullptr : constant->m_AvatarSkeleton.Get();
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t node = skeleton != nullptr ? vantor::FindSkeletonNode(*skeleton, nameHashes[i]) : -1;
        if (node < 0)
        {
            const Avatar* avatar = animator.GetAvatar();
            ErrorStringObject(
                Format("The input bones do not match the skeleton of the Avatar(%s).\n"
                       "Please check if the Avatar is generated in optimized mode, or if the Avatar "
                       "is valid for the attached SkinnedMeshRenderer.",
                       avatar != nullptr ? avatar->GetName() : "NULL")
                    .c_str(),
                avatar != nullptr ? avatar->GetInstanceID() : 0);
            return false;
        }
        // Indices are stored in 16 bits, so a node index must stay below 65536 to survive the
        // cast.
        indices[i] = static_cast<uint16_t>(node);
    }
    return true;
}

void ComputeOptimizedSkinMatrices(const AnimatorSkinJobData& data)
{
    auto& animator = *static_cast<Animator*>(data.animator);
    const vantor::AvatarOutput* output = animator.GetAvatarOutput();
    const vantor::AvatarMemory* memory = animator.GetAvatarMemory();
    const vantor::AvatarConstant* constant = animator.GetBoundAvatarConstant();
    const vantor::SkeletonPose* pose = nullptr;
    vantor::SkeletonPose* placedDefault = nullptr;
    vantor::memory::VantorAllocator temporary(kMemTempAlloc);
    if (output != nullptr && output->m_SkeletonPose != nullptr && memory != nullptr &&
        memory->m_SkeletonPoseOutputReady)
        pose = output->m_SkeletonPose;
    else if (output != nullptr && output->m_SkeletonPose != nullptr && memory != nullptr &&
             constant != nullptr && !constant->m_AvatarSkeleton.IsNull() && !constant->m_DefaultPose.IsNull())
    {
        // Not evaluated this frame (culled): the default pose, placed where the Animator stands.
        const vantor::Skeleton& skeleton = *constant->m_AvatarSkeleton;
        vantor::SkeletonPose* local = vantor::CreateSkeletonPose(skeleton, temporary);
        placedDefault = vantor::CreateSkeletonPose(skeleton, temporary);
        if (local != nullptr && placedDefault != nullptr && local->m_Count > 0)
        {
            // The default pose is copied because the next step overwrites its root, and the avatar
            // constant must stay unchanged.
            vantor::CopySkeletonPose(*constant->m_DefaultPose, *local);
            // Node 0 takes the avatar's own transform before the conversion, so every node below
            // it inherits that placement in the global pose.
            local->m_X[0] = memory->m_AvatarX;
            vantor::LocalToGlobalPose(skeleton, *local, *placedDefault);
            pose = placedDefault;
        }
        // The local pose is done with once converted. The placed one stays, since pose may point
        // at it until the last matrix is built.
        vantor::DestroySkeletonPose(local, temporary);
    }

    if (pose == nullptr)
    {
        ErrorString("no animated pose. thread failure.");
        // Every output matrix is still written, so whoever reads the output finds no uninitialised
        // memory.
        for (int32_t bone = 0; bone < data.boneCount; ++bone)
            data.output[bone].SetIdentity();
        // This can be non-null even without a pose, when the local pose could not be made or has
        // no nodes.
        vantor::DestroySkeletonPose(placedDefault, temporary);
        return;
    }

    Matrix4x4f rootInverse;
    rootInverse.SetIdentity();
    // A root index outside the pose leaves the identity, and the matrices then stay in the space
    // of the pose.
    if (data.rootIndex < pose->m_Count)
    {
        const vantor::xform& root = pose->m_X[data.rootIndex];
        // The root's scale is left out, so it is not cancelled from the bones. With an unrotated
        // root at (0, 1, 0), a bone at (0, 1.5, 0) ends up at (0, 0.5, 0).
        rootInverse.SetInverseTranslationRotation(SkinningToVector3(root.t), ToQuaternion(root.q));
    }
    for (int32_t bone = 0; bone < data.boneCount; ++bone)
    {
        const uint16_t node = data.skeletonIndices[bone];
        Matrix4x4f boneMatrix;
        boneMatrix.SetIdentity();
        // A bone whose index lies outside the pose keeps the identity and so gets the root inverse
        // times its bind pose.
        if (node < pose->m_Count)
        {
            const vantor::xform& x = pose->m_X[node];
            boneMatrix.SetTranslationRotationScale(SkinningToVector3(x.t), ToQuaternion(x.q),
                                                   SkinningToVector3(x.s));
        }
        Matrix4x4f placed;
        MultiplyMatrices4x4(&rootInverse, &boneMatrix, &placed);
        if (data.bindPoses != nullptr)
            MultiplyMatrices4x4(&placed, &data.bindPoses[bone], &data.output[bone]);
        else
            data.output[bone] = placed;
    }
    vantor::DestroySkeletonPose(placedDefault, temporary);
}
