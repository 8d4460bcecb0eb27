#pragma once
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"

// The three steps that turn a human avatar's evaluated human pose into the local pose of the avatar's own
// skeleton, in this order: the pose to the human skeleton (with the foot goals made IK targets), the IK, and
// the retarget onto the avatar skeleton. Each does nothing unless the avatar is human and its records are
// there.
namespace vantor
{
// The human pose (or, without a single source, the source pose with the human pose's goals and muscles) to
// the workspace's local and global human poses, placed by the avatar transform; the goals are cleared and,
// with foot IK, the feet goals stabilised (left, then right).
void EvaluateHumanPose(const AvatarConstant& constant, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, bool singleSource);
// The IK when any goal weight, hint weight or look-at weight is above 0, the hints rewritten from the pose
// when asked; remembers where the feet goals ended for the next frame's foot stabilisation and clears the
// goals.
void SolveHumanIK(const AvatarConstant& constant, const AvatarInput& input, AvatarOutput& output,
                  AvatarMemory& memory, AvatarWorkspace& workspace, bool updateHints);
// The avatar skeleton's pose: its stored local pose with the avatar transform at node 0, overwritten at every
// node a human node maps to, the limbs' twist corrected, the human root on the avatar node it maps to and
// the human node 1 re-expressed relative to it. A human root without an avatar node, or a human skeleton of
// fewer than two nodes, leaves the stored local pose with the avatar transform at node 0.
void RetargetToAvatarSkeleton(const AvatarConstant& constant, const AvatarInput& input, AvatarOutput& output,
                              AvatarMemory& memory, AvatarWorkspace& workspace);
} // namespace vantor
