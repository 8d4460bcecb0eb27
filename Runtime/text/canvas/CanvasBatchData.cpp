/*
 * Takes a canvas's batch build from start to teardown. Build clears the last results, sizes the
 * buffers and puts the instructions through extraction, combine, sort and batching, either inline
 * or as chained jobs, then asks the device to run the buffer fill once batching is done.
 * WaitForJobs ends that work and must come before the next Build, which overwrites members that
 * running jobs use. Release waits as well, then drops what is kept from build to build: batch
 * records, buffers and declaration.
 */
#include "Runtime/text/canvas/CanvasBatchData.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/vertex/ChannelLayouts.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/text/canvas/CanvasBatchJobs.h"

#include <cmath>

namespace
{
// Buffers re-specified with dynamic usage.
constexpr int32_t kDynamicBufferUsage = 1;
constexpr uint32_t kIndexBytes = 2;

// Without the shaders (whose start makes the name registry) the batches carry no properties.
BatchPropertyIDs InternBatchPropertyIDs()
{
    BatchPropertyIDs ids;
    // BuildBatch tests only mainTexture against -1, so the four IDs are either all looked up or
    // all left at their defaults.
    if (GetGlobalShaderState() == nullptr)
        return ids;
    ids.mainTexture = GetFastPropertyID("_MainTex");
    ids.sampleAdd = GetFastPropertyID("_TextureSampleAdd");
    ids.useClipRect = GetFastPropertyID("_UseClipRect");
    ids.clipRect = GetFastPropertyID("_ClipRect");
    return ids;
}
} // namespace

CanvasBatchData::~CanvasBatchData()
{
    Release();
    // The request goes after Release, whose wait covers a fill that may still be using it.
    if (m_FillRequest != nullptr)
        m_FillRequest->Release();
}

void CanvasBatchData::EnsureBuffers(int32_t vertexCount, int32_t indexCount)
{
    // On a first call without a device the buffers stay null, so HasBuffers is false and Build
    // batches without a fill.
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (!m_HasDeclaration)
    {
        ChannelLayout layout{};
        BuildInterleavedChannelLayout(kChannelMask, kDefaultChannelFormats, layout);
        m_VertexDeclaration = GetLayoutVertexDeclaration(layout, kChannelMask);
        // Stays false when the lookup gives null, so the next call tries again.
        m_HasDeclaration = m_VertexDeclaration != nullptr;
    }
    if (m_VertexBuffer == nullptr)
        m_VertexBuffer = device.CreateVertexBuffer();
    // A negative total counts as 0, as the cast to size_t would make it huge. 100 vertices need
    // 6000 bytes; a later 50 need 3000 and leave the buffer alone.
    const size_t vertexBytes = static_cast<size_t>(std::max(vertexCount, 0)) * kVertexStride;
    if (m_VertexBuffer != nullptr && m_VertexBuffer->size < vertexBytes)
        device.UpdateVertexBuffer(m_VertexBuffer, kDynamicBufferUsage, 0, vertexBytes, nullptr);
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = device.CreateIndexBuffer();
    const size_t indexBytes = static_cast<size_t>(std::max(indexCount, 0)) * kIndexBytes;
    if (m_IndexBuffer != nullptr && m_IndexBuffer->size < indexBytes)
        device.UpdateIndexBuffer(m_IndexBuffer, kDynamicBufferUsage, 0, indexBytes, nullptr);
}

void CanvasBatchData::Build(size_t instructionCount, const RenderInstruction* instructions,
                            int32_t vertexTotal, int32_t indexTotal, float canvasAlpha)
{
    m_DrawCommands.resize(0);
    // Only the count goes back to 0: the records stay, and NextBatch hands them out again with
    // their property blocks.
    m_UsedBatchCount = 0;
    m_Bounds = MinMaxAABB();
    EnsureBuffers(vertexTotal, indexTotal);
    // Rounds to the nearest byte, so 0.5 gives 127.5 + 0.5 = 128. The clamp comes before the cast
    // because an alpha outside 0 to 1 would not fit a byte.
    const auto alphaByte =
        static_cast<uint8_t>(std::clamp(std::floor(canvasAlpha * 255.0f + 0.5f), 0.0f, 255.0f));
    if (instructionCount == 0)
        return;

    CanvasBatchJob* job = CreateCanvasBatchJob(instructionCount);
    job->owner = this;
    job->instructions = instructions;
    job->canvasAlphaByte = alphaByte;
    job->properties = InternBatchPropertyIDs();
    job->linearColorSpace = GetActiveColorSpace() == kLinearColorSpace;
    const bool fill = vertexTotal > 0 && indexTotal > 0 && HasBuffers();
    job->hasFill = fill;
    job->rangeCount =
        SplitRangeForJobs(job->ranges, static_cast<uint32_t>(instructionCount), kInstructionsPerJob);

    // Instructions that fit one extraction range are batched here: three hand-offs to workers in a row cost
    // more than the work.
    if (job->rangeCount == 1)
    {
        // Replaces the previous build's fence, since nothing is scheduled here for the fill to
        // depend on.
        m_BatchFence = JobWaitHandle{};
        ExtractElements(job, 0);
        CombineElements(job);
        AssignDepthsAndSort(job);
        BuildBatches(job);
    }
    else
    {
        JobWaitHandle extraction;
        ScheduleParallelJob(extraction, &ExtractElements, job, job->rangeCount, &CombineElements);
        JobWaitHandle sorting;
        ScheduleSingleJobAfter(sorting, &AssignDepthsAndSort, job, extraction);
        ScheduleSingleJobAfter(m_BatchFence, &BuildBatches, job, sorting);
    }
    // Tests the local copy, because without a fill BuildBatches frees the job, perhaps already by
    // now.
    if (!fill)
        return;

    GfxDevice& device = GetGfxDevice();
    if (m_FillRequest == nullptr)
        m_FillRequest = OXLEN_NEW(CanvasFillRequest, kMemGfxDevice);
    auto* request = static_cast<CanvasFillRequest*>(m_FillRequest);
    m_FillHandle = device.asyncHandles.Allocate();
    request->handle = m_FillHandle;
    request->output = &request->mapped;
    // Holds the fill back until BuildBatches has written the commands it reads.
    request->dependency = m_BatchFence;
    request->job = job;
    request->vertexBuffer = m_VertexBuffer;
    request->vertexOffset = 0;
    request->vertexBytes = static_cast<uint32_t>(vertexTotal) * kVertexStride;
    request->indexBuffer = m_IndexBuffer;
    request->indexOffset = 0;
    request->indexBytes = static_cast<uint32_t>(indexTotal) * kIndexBytes;
    AsyncJobRequest* requests[] = {request};
    device.ExecuteAsync(&FillCanvasBuffers, requests, 1);
}

void CanvasBatchData::WaitForJobs()
{
    WaitForJobGroup(m_BatchFence);
    if (m_FillHandle == 0)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().ReleaseAsyncHandle(m_FillHandle);
    m_FillHandle = 0;
}

void CanvasBatchData::Release()
{
    WaitForJobs();
    // Goes through the whole array, as records past m_UsedBatchCount still own their blocks.
    for (Batch& batch : m_Batches)
        if (batch.properties != nullptr)
            batch.properties->Release();
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        if (m_VertexBuffer != nullptr)
            device.DeleteVertexBuffer(m_VertexBuffer);
        if (m_IndexBuffer != nullptr)
            device.DeleteIndexBuffer(m_IndexBuffer);
    }
    m_DrawCommands = dynamic_array<DrawCommand>();
    m_Batches = dynamic_array<Batch>();
    m_UsedBatchCount = 0;
    m_Bounds = MinMaxAABB();
    m_VertexBuffer = nullptr;
    m_IndexBuffer = nullptr;
    m_VertexDeclaration = nullptr;
    m_HasDeclaration = false;
}

CanvasBatchData::Batch& CanvasBatchData::NextBatch()
{
    if (static_cast<size_t>(m_UsedBatchCount) == m_Batches.size())
    {
        Batch record;
        record.properties = OXLEN_NEW(MaterialPropertyBlock, kMemRenderer, kMemRenderer);
        m_Batches.push_back(record);
    }
    // The reference lasts until the next call, which may grow and move the array. After a build of
    // 3 batches, one of 4 reuses three records and allocates one.
    return m_Batches[static_cast<size_t>(m_UsedBatchCount++)];
}
