#pragma once
#include <cstdint>

// The bone matrices of one skinned mesh on the GPU side, made, refilled and deleted through the device.
class GPUSkinPoseBuffer
{
public:
    // The bone count as stored (devices may round the requested count up).
    virtual int32_t BoneCount() const = 0;
    virtual ~GPUSkinPoseBuffer() = default;
};
