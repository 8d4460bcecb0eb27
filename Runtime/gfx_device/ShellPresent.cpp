/*
 * Copies the device's frame counters field by field into the shell's own record type and passes
 * that record to the shell's present call.
 */
#include "Runtime/gfx_device/ShellPresent.h"

#include "Runtime/platform_ios/entry/OxlenFrameStats.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

#include <cstdint>

void PresentFrameToShell(const GfxDeviceStats& stats)
{
    // Zeroed first, so a record member without an assignment below reaches the shell as 0 and not
    // as leftover stack contents.
    OxlenFrameStats record = {};
    record.dynamicBatchTime = static_cast<uint64_t>(stats.dynamicBatchTime);
    record.batches = stats.batches;
    record.drawCalls = stats.drawCalls;
    record.pipelineTicks = static_cast<uint64_t>(stats.pipelineTicks);
    record.primitives = stats.primitives;
    record.vertices = stats.vertices;
    record.shellValue = stats.shellValue;
    record.pipelineTicks2 = static_cast<uint64_t>(stats.pipelineTicks2);
    record.dynamicBatches = stats.dynamicBatches;
    record.dynamicBatchedObjects = stats.dynamicBatchedObjects;
    record.dynamicBatchedPrimitives = stats.dynamicBatchedPrimitives;
    record.dynamicBatchedVertices = stats.dynamicBatchedVertices;
    record.staticBatches = stats.staticBatches;
    record.staticBatchedDraws = stats.staticBatchedDraws;
    record.staticBatchedPrimitives = stats.staticBatchedPrimitives;
    record.staticBatchedVertices = stats.staticBatchedVertices;
    // The record lives in this stack frame, so the pointer is good only until this function
    // returns.
    ShellCallbackPresent(&record);
}
