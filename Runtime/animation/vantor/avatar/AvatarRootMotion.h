#pragma once
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"

// After an Animator's playable graph has been evaluated: the root-motion delta corrected by the feet pivot,
// composed into the avatar transform, and the foot goals of the human pose turned into IK targets that slide
// and turn no faster than the root and the clip's feet allow. Each step touches only the records of one
// avatar; a step whose output record is missing does nothing.
namespace vantor
{
// For a human avatar: shifts the delta by how far last frame's feet pivot lies from the pivot of this
// frame's clip feet (horizontally, from the second evaluation on), places the new pivot between the two foot
// goals (toward the foot that moves least, by the clip's pivot factor) and predicts the avatar transform at
// the end of the frame into the workspace.
void ApplyFeetPivot(const AvatarConstant& constant, const AvatarInput& input, AvatarMemory& memory,
                    AvatarWorkspace& workspace, AvatarOutput& output);
// Composes the delta (its translation times the human's scale for a human avatar) into the avatar
// transform.
void ApplyRootMotion(const AvatarConstant& constant, const AvatarInput& input, const AvatarOutput& output,
                     AvatarMemory& memory, AvatarWorkspace& workspace);
// Turns one foot goal into an IK target of full weight: with feet stabilisation, from the second evaluation
// on, the remembered foot moves toward the goal by at most what the root's and the foot's speeds allow, and
// the goal takes it; then the goal is spread sideways by the human's feet spacing. Left first.
void StabilizeFootGoal(bool leftSide, const AvatarConstant& constant, const AvatarInput& input,
                       AvatarMemory& memory, const AvatarWorkspace& workspace, AvatarOutput& output);
} // namespace vantor
