#pragma once
#include <cstdint>

// The largest index count that the mesh renderers' batched draw merges into one draw.
constexpr int32_t GetStaticBatchIndexLimit()
{
    return 0xC000;
}

// What a device counts per frame; most of it goes to the app shell with every presented frame.
class GfxDeviceStats
{
public:
    virtual ~GfxDeviceStats() = default;

    // Stores every argument that is not negative (width and height always) and recomputes screenBytes.
    virtual void SetScreenParams(int32_t width, int32_t height, int32_t backBytesPerPixel,
                                 int32_t frontBytesPerPixel, int32_t depthBytesPerPixel, int32_t samples);
    virtual void Unused() {}

    // Clears the counters; the screen values, render texture memory and frame timing stay.
    void ResetCounters();
    // Copies the counters, the pipeline counters and the frame time from another record.
    void CopyCountersFrom(const GfxDeviceStats& source);

    int32_t renderTargetChanges = 0;
    int32_t vertexBufferUploads = 0;
    int32_t vertexBufferUploadBytes = 0;
    int32_t indexBufferUploads = 0;
    int32_t indexBufferUploadBytes = 0;
    int32_t batches = 0;
    int32_t drawCalls = 0;
    int32_t primitives = 0;
    int32_t primitivesCopy = 0;
    int32_t vertices = 0;
    int32_t dynamicBatches = 0;
    int32_t dynamicBatchedObjects = 0;
    int32_t dynamicBatchedPrimitives = 0;
    int32_t dynamicBatchedVertices = 0;
    int32_t staticBatches = 0;
    int32_t staticBatchedDraws = 0;
    int32_t staticBatchedPrimitives = 0;
    int32_t staticBatchedVertices = 0;
    int32_t setPassCalls = 0;
    // Meshes skinned on the GPU and their vertices.
    int32_t skinnedMeshes = 0;
    int32_t skinnedVertices = 0;
    // Reported to the app shell; written by no code of the device.
    int32_t shellValue = 0;
    int64_t dynamicBatchTime = 0;
    // Nanoseconds the cameras' target clears took.
    int64_t clearTime = 0;
    // Added to by the rendering pipeline: a count and elapsed clock ticks of rendering.
    int32_t pipelineCount = 0;
    int64_t pipelineTicks = 0;
    int64_t pipelineTicks2 = 0;
    int32_t screenWidth = 64;
    int32_t screenHeight = 64;
    int32_t frontBufferBpp = 4;
    int32_t backBufferBpp = 4;
    int32_t depthBufferBpp = 4;
    int32_t antialiasingSamples = 0;
    int32_t screenBytes = 64 * 64 * 12;
    int64_t renderTextureBytes = 0;
    int64_t reserved[8] = {};
    double frameTimerStart = 0.0;
    float frameTime = 0.0f;
    int32_t workerValue = 0;
    bool timingFrame = false;
};
