/*
 * Carries a human pose through three steps: evaluation turns it into the workspace's local
 * skeleton pose, the IK step bends that pose towards its goals, and retargeting writes it onto the
 * avatar skeleton. They share the output's human pose and the workspace poses, so they need to run
 * in that order. A step whose required data is absent returns without doing anything.
 */
#include "Runtime/animation/vantor/avatar/AvatarHumanSteps.h"

#include "Runtime/animation/vantor/avatar/AvatarRootMotion.h"
#include "Runtime/animation/vantor/human/HumanBody.h"
#include "Runtime/animation/vantor/human/HumanGoals.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/human/HumanPoseToSkeleton.h"
#include "Runtime/animation/vantor/human/HumanTwist.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include <algorithm>

namespace vantor
{
namespace
{
// Covers what the three steps have in common; those that need more, such as the source pose or the
// avatar skeleton, test it themselves.
bool HasHumanPoses(const AvatarConstant& constant, const AvatarOutput& output,
                   const AvatarWorkspace& workspace)
{
    return IsHumanAvatar(constant) && output.m_HumanPose != nullptr &&
           workspace.m_SkeletonPoseLocal != nullptr && workspace.m_SkeletonPoseGlobal != nullptr &&
           workspace.m_SkeletonPoseScratch != nullptr;
}

// Every goal's weights and hint weight and the look-at weights to 0.
void ClearHumanGoals(HumanPose& pose)
{
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_WeightT = 0.0f;
        goal.m_WeightR = 0.0f;
        goal.m_HintWeightT = 0.0f;
    }
    pose.m_LookAtWeight = {};
}

// A single positive weight is enough, even a hint weight alone.
bool IsIKActive(const HumanPose& pose)
{
    const float4& lookAt = pose.m_LookAtWeight;
    if (lookAt.x > 0.0f || lookAt.y > 0.0f || lookAt.z > 0.0f || lookAt.w > 0.0f)
        return true;
    for (const HumanGoal& goal : pose.m_GoalArray)
    {
        if (goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f || goal.m_HintWeightT > 0.0f)
            return true;
    }
    return false;
}
} // namespace

// On entry m_HumanPose holds the incoming pose. With a single source it is copied to
// m_SourceHumanPose; otherwise that pose must already be filled, and the incoming one is kept in
// goalSource because m_HumanPose is handed to the conversion as well.
void EvaluateHumanPose(const AvatarConstant& constant, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, bool singleSource)
{
    if (!HasHumanPoses(constant, output, workspace) || output.m_SourceHumanPose == nullptr)
        return;
    const xform avatarX = memory.m_AvatarX;
    HumanPose goalSource;
    if (singleSource)
        HumanPoseCopy(*output.m_SourceHumanPose, *output.m_HumanPose, false);
    else
        HumanPoseCopy(goalSource, *output.m_HumanPose, false);
    HumanPoseToSkeletonPose(*constant.m_Human, *output.m_SourceHumanPose,
                            singleSource ? nullptr : &goalSource, avatarX, *output.m_HumanPose,
                            *workspace.m_SkeletonPoseLocal, *workspace.m_SkeletonPoseGlobal);
    // Has to come before the foot goals are stabilized, or weights set there would be wiped before
    // SolveHumanIK reads them.
    ClearHumanGoals(*output.m_HumanPose);
    if (input.m_FootIK)
    {
        StabilizeFootGoal(true, constant, input, memory, workspace, output);
        StabilizeFootGoal(false, constant, input, memory, workspace, output);
    }
}

void SolveHumanIK(const AvatarConstant& constant, const AvatarInput&, AvatarOutput& output,
                  AvatarMemory& memory, AvatarWorkspace& workspace, bool updateHints)
{
    if (!HasHumanPoses(constant, output, workspace))
        return;
    const Human& human = *constant.m_Human;
    HumanPose& pose = *output.m_HumanPose;
    SkeletonPose& local = *workspace.m_SkeletonPoseLocal;
    SkeletonPose& global = *workspace.m_SkeletonPoseGlobal;
    const bool active = IsIKActive(pose);
    // The root must be in place before the globals are computed, since they build on node 0.
    local.m_X[0] = pose.m_RootX;
    if (active || updateHints)
    {
        LocalToGlobalPose(*human.m_Skeleton, local, global);
        if (updateHints)
        {
            // Hints are taken from the pose as it stands before solving, which then changes it.
            for (uint32_t goal = 0; goal < kHumanGoalCount; ++goal)
                pose.m_GoalArray[goal].m_HintT = HumanGoalHintPosition(human, global, goal);
        }
        if (active)
            HumanSolveGoals(human, pose, local, global, *workspace.m_SkeletonPoseScratch);
    }
    // The foot transforms are kept even when no goal was active. Clearing the weights afterwards
    // makes them last for one solve only.
    memory.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    ClearHumanGoals(pose);
}

void RetargetToAvatarSkeleton(const AvatarConstant& constant, const AvatarInput&, AvatarOutput& output,
                              AvatarMemory& memory, AvatarWorkspace& workspace)
{
    if (!HasHumanPoses(constant, output, workspace) || output.m_SkeletonPose == nullptr ||
        constant.m_AvatarSkeleton.IsNull() || constant.m_AvatarSkeletonPose.IsNull())
        return;
    const Human& human = *constant.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    const Skeleton& avatarSkeleton = *constant.m_AvatarSkeleton;
    SkeletonPose& avatar = *output.m_SkeletonPose;
    SkeletonPose& working = *workspace.m_SkeletonPoseGlobal;

    // Starts from the avatar's stored pose, so nodes that no human node maps to keep their stored
    // transforms.
    CopySkeletonPose(*constant.m_AvatarSkeletonPose, avatar);
    if (avatar.m_Count == 0)
        return;
    avatar.m_X[0] = memory.m_AvatarX;
    // Finds the avatar node that matches human node 0. Without one the avatar keeps its stored
    // pose, with only node 0 moved to m_AvatarX.
    const int32_t root = constant.m_HumanSkeletonIndexCount > 0 ? constant.m_HumanSkeletonIndexArray[0] : -1;
    if (root < 0 || static_cast<uint32_t>(root) >= avatar.m_Count || humanSkeleton.m_NodeCount < 2)
        return;

    // Works on a copy, so the twist leaves the local pose untouched; the globals held there before
    // are overwritten.
    CopySkeletonPose(*workspace.m_SkeletonPoseLocal, working);
    HumanLimbTwist(human, working, *workspace.m_SkeletonPoseScratch);
    // Along the avatar chain from node 0 to the human root's node the pose holds globals in between; the
    // human node 1 is made global and then local to that node.
    LocalToGlobalChain(avatarSkeleton, avatar, avatar, root, 0);
    LocalToGlobalChain(humanSkeleton, working, working, 1, 1);
    // Swaps in the avatar's global root so that human node 1, already global, becomes local to
    // that node below.
    working.m_X[0] = avatar.m_X[root];
    GlobalToLocalChain(avatarSkeleton, avatar, avatar, root, 0);
    GlobalToLocalChain(humanSkeleton, working, working, 1, 1);
    // The avatar's root is local again by now, so this is a different value from the one above.
    // With root 3, the copy writes it back to avatar node 3 and leaves that node unchanged.
    working.m_X[0] = avatar.m_X[root];
    CopySkeletonPoseToIndices(working, avatar, std::min(constant.m_HumanSkeletonIndexCount, working.m_Count),
                              constant.m_HumanSkeletonIndexArray.Get());
}
} // namespace vantor
