#pragma once
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/human/HumanPose.h"

// A human pose turned into the local and global poses of the human skeleton: the muscles turn the bones of
// the reference pose, the hips are placed relative to the body's centre of mass and rotation (the pose's root
// transform is that centre's), and the optional translations move seven bones.
namespace vantor
{
// The working pose gets the source pose with its root and goals scaled by the human's scale and placed by
// the avatar transform, the feet goals moved back by their foot's length; a second pose, when given,
// supplies the goals and the muscles, while the body placement stays the source pose's. The global pose
// left is the one the hips were measured in (with the translations' changes), not that of the final local
// pose.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& source, const HumanPose* second,
                             const xform& avatarX, HumanPose& working, SkeletonPose& localPose,
                             SkeletonPose& globalPose);
// Moves Spine, Chest, Neck, the upper legs and the shoulders by the pose's translations, in the joint frame
// of each one's reference bone (Hips, Spine or Chest); rows whose bones the avatar lacks are skipped. The
// global pose is scratch space afterwards.
void HumanApplyTranslationDoF(const Human& human, const HumanPose& pose, SkeletonPose& localPose,
                              SkeletonPose& globalPose);
} // namespace vantor
