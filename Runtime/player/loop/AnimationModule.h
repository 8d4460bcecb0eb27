#pragma once
#include "Runtime/foundation/jobs/JobWaitHandle.h"

#include <cstddef>
#include <cstdint>

class Component;
class Matrix4x4f;

// What a bone-matrix job of a skinned mesh asks of the animation module: for each bone i, the pose matrix of
// skeleton node skeletonIndices[i] of the animator's current pose relative to node rootIndex, times bind
// pose i when bind poses are given, written to output[i].
struct AnimatorSkinJobData
{
    Component* animator = nullptr;
    const uint16_t* skeletonIndices = nullptr;
    uint16_t rootIndex = 0;
    int32_t boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* output = nullptr;
};

// The animation module's calls for skinned meshes (GetVantorAnimation answers the installed module, null
// without one). The animator (class 95) is a component of the module; its event 3 means that its binding
// data went away.
class IAnimation
{
public:
    virtual ~IAnimation() = default;

    // The fence of the animator's evaluation job; whoever replaces it makes later waiters wait for its own.
    virtual JobWaitHandle& GetAnimatorJobFence(Component& animator) = 0;
    // The skeleton node index of each name hash; false when the animator has no avatar or a hash is not
    // found (the module reports it).
    virtual bool GetSkeletonIndices(Component& animator, const uint32_t* nameHashes, size_t count,
                                    uint16_t* indices) = 0;
    // Runs on a worker thread.
    virtual void CalculateSkinMatrices(const AnimatorSkinJobData& data) = 0;
};
