#pragma once
#include <cstddef>
#include <cstdint>

class Animator;
struct AnimatorSkinJobData;

// The avatar skeleton node of each bone name hash of a skinned mesh on an optimised Animator. False, without
// a report, for an Animator with a transform hierarchy (its bones are transforms) or without an avatar
// constant; false with an error naming the avatar at the first hash the skeleton lacks, the indices before it
// written.
bool GetSkeletonBoneIndices(Animator& animator, const uint32_t* nameHashes, size_t count, uint16_t* indices);

// The bone matrices of a skinned mesh from an optimised Animator's global pose, relative to the root bone
// (its rotation and translation), times the bind poses when given: the evaluated pose when it is ready, else
// the avatar's default pose placed at the Animator; identity matrices, with an error, without any pose. Runs
// on a worker thread once the Animator's jobs are done, reading its avatar data only.
void ComputeOptimizedSkinMatrices(const AnimatorSkinJobData& data);
