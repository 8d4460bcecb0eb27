#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GPUSkinPoseBuffer.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/opengles/TransformFeedbackMethodsGLES.h"

#include <cstdint>
#include <string>

class CallLayerGLES;
class GfxDeviceGLES;

// The pose buffer of the OpenGL ES device: the bone count rounded up to a multiple of 8 at each update and
// the method holding the bones on the GPU side (none before the first update), which it owns.
class TransformFeedbackSkinPoseBuffer final : public GPUSkinPoseBuffer
{
public:
    TransformFeedbackSkinPoseBuffer() = default;
    ~TransformFeedbackSkinPoseBuffer() override { OXLEN_DELETE(method, kMemGfxDevice); }
    TransformFeedbackSkinPoseBuffer(const TransformFeedbackSkinPoseBuffer&) = delete;
    TransformFeedbackSkinPoseBuffer& operator=(const TransformFeedbackSkinPoseBuffer&) = delete;

    int32_t BoneCount() const override { return boneCount; }

    int32_t boneCount = 0;
    TFMethod* method = nullptr;
};

// Channel bits of the skinning channel mask.
constexpr uint32_t kSkinChannelPosition = 1u << 0;
constexpr uint32_t kSkinChannelNormal = 1u << 1;
constexpr uint32_t kSkinChannelTangent = 1u << 7;

// GPU skinning with transform feedback: a generated vertex program per channel mask, influence count, method
// kind and bone capacity transforms every source vertex by its weighted bones, and the results are captured
// into the output buffer with rasterisation off. Jobs wait in a queue grouped by program until a flush.
namespace TransformFeedbackSkinning
{
// Stores the rounded bone count, keeps the pose buffer's method or replaces one that cannot hold it (the
// uniform array where the vertex uniforms hold it, else the uniform buffer where allowed and large enough,
// else the texture) and writes the bones into it. A count below 1 or no matrices change nothing.
void UpdateBones(GfxDeviceGLES& device, TransformFeedbackSkinPoseBuffer& pose, const Matrix4x4f* matrices,
                 int32_t boneCount);
// Queues one job (source vertices with their stride, bone indices and weights, pose, output, vertex count,
// 1, 2 or 4 influences, channel mask) and runs the queue when asked. A pose never updated, another influence
// count, an output too small for the vertices, or a program that cannot be built queues nothing.
void Skin(GfxDeviceGLES& device, const VertexStream& source, VertexBuffer* boneData,
          TransformFeedbackSkinPoseBuffer& pose, VertexBuffer* output, int32_t vertexCount,
          int32_t influences, uint32_t channelMask, bool flush);
// Draws every queued job, by ascending GL program and in queueing order within one, and empties the queue.
void Flush(GfxDeviceGLES& device);
// Drops the queued jobs of a pose buffer or an output buffer about to go.
void ForgetJobsOf(const void* buffer);
// Deletes every cached program with its vertex shader, and the shared fragment shader; queued jobs (which
// name those programs) are dropped.
void ReleasePrograms(CallLayerGLES& callLayer);

// The vertex program text of a key's parts.
std::string VertexShaderText(uint32_t channelMask, int32_t influences, int32_t methodKind, int32_t capacity);
// The cache's entry of a key: {program, vertex shader, bone location}; null when none is cached.
struct ProgramEntry
{
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    int32_t boneLocation = -1;
};
const ProgramEntry* FindProgram(uint32_t channelMask, int32_t influences, int32_t methodKind,
                                int32_t capacity);
size_t QueuedJobCount();
} // namespace TransformFeedbackSkinning
