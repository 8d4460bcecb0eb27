/*
 * Keeps a device's frame counters and its estimate of screen memory. The counters are cleared by
 * ResetCounters and carried from one record to another by CopyCountersFrom, while SetScreenParams
 * maintains the screen values apart from both. A new counter has to be added to the reset and the
 * copy by hand, as both name the fields one by one.
 */
#include "Runtime/gfx_device/GfxDeviceStats.h"

#include <algorithm>
#include <iterator>

// A negative argument keeps the stored value, so a caller can change the size alone.
void GfxDeviceStats::SetScreenParams(int32_t width, int32_t height, int32_t backBytesPerPixel,
                                     int32_t frontBytesPerPixel, int32_t depthBytesPerPixel, int32_t samples)
{
    screenWidth = width;
    screenHeight = height;
    if (backBytesPerPixel >= 0)
        backBufferBpp = backBytesPerPixel;
    if (frontBytesPerPixel >= 0)
        frontBufferBpp = frontBytesPerPixel;
    if (depthBytesPerPixel >= 0)
        depthBufferBpp = depthBytesPerPixel;
    if (samples >= 0)
        antialiasingSamples = samples;
    // Back and depth buffers count once per sample, the front buffer once; 0 samples count as 1.
    // With 4 bytes each, a pixel takes 4 + 1 * 8 = 12 bytes without antialiasing and 4 + 4 * 8 =
    // 36 with 4 samples.
    screenBytes = screenWidth * screenHeight *
                  (frontBufferBpp + std::max(antialiasingSamples, 1) * (backBufferBpp + depthBufferBpp));
}

// Leaves workerValue and shellValue as they are too.
void GfxDeviceStats::ResetCounters()
{
    renderTargetChanges = 0;
    vertexBufferUploads = vertexBufferUploadBytes = 0;
    indexBufferUploads = indexBufferUploadBytes = 0;
    batches = drawCalls = primitives = primitivesCopy = vertices = 0;
    dynamicBatches = dynamicBatchedObjects = dynamicBatchedPrimitives = dynamicBatchedVertices = 0;
    staticBatches = staticBatchedDraws = staticBatchedPrimitives = staticBatchedVertices = 0;
    setPassCalls = 0;
    skinnedMeshes = skinnedVertices = 0;
    dynamicBatchTime = 0;
    clearTime = 0;
    pipelineCount = 0;
    pipelineTicks = pipelineTicks2 = 0;
    std::fill(std::begin(reserved), std::end(reserved), 0);
}

// Also takes workerValue and frameTime, which the reset does not clear. Screen values,
// renderTextureBytes, shellValue and the frame timer's state stay the receiver's own.
void GfxDeviceStats::CopyCountersFrom(const GfxDeviceStats& source)
{
    renderTargetChanges = source.renderTargetChanges;
    vertexBufferUploads = source.vertexBufferUploads;
    vertexBufferUploadBytes = source.vertexBufferUploadBytes;
    indexBufferUploads = source.indexBufferUploads;
    indexBufferUploadBytes = source.indexBufferUploadBytes;
    batches = source.batches;
    drawCalls = source.drawCalls;
    primitives = source.primitives;
    primitivesCopy = source.primitivesCopy;
    vertices = source.vertices;
    dynamicBatches = source.dynamicBatches;
    dynamicBatchedObjects = source.dynamicBatchedObjects;
    dynamicBatchedPrimitives = source.dynamicBatchedPrimitives;
    dynamicBatchedVertices = source.dynamicBatchedVertices;
    staticBatches = source.staticBatches;
    staticBatchedDraws = source.staticBatchedDraws;
    staticBatchedPrimitives = source.staticBatchedPrimitives;
    staticBatchedVertices = source.staticBatchedVertices;
    setPassCalls = source.setPassCalls;
    skinnedMeshes = source.skinnedMeshes;
    skinnedVertices = source.skinnedVertices;
    dynamicBatchTime = source.dynamicBatchTime;
    clearTime = source.clearTime;
    std::copy(std::begin(source.reserved), std::end(source.reserved), std::begin(reserved));
    workerValue = source.workerValue;
    pipelineCount = source.pipelineCount;
    pipelineTicks = source.pipelineTicks;
    pipelineTicks2 = source.pipelineTicks2;
    frameTime = source.frameTime;
}
