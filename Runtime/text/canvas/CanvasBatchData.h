#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

class AsyncJobRequest;
class IndexBuffer;
class MaterialPropertyBlock;
class VertexBuffer;
class VertexDeclaration;
struct RenderInstruction;

// The batches of one canvas: its instructions split into elements (one per drawn material), ordered by depth,
// material and texture, merged into batches of compatible consecutive elements, and the geometry of all of
// them in one vertex buffer (interleaved position, normal, colour bytes, two texture coordinate sets and
// tangent, 60 bytes a vertex) and one 16-bit index buffer. A build runs as a chain of jobs (one whose
// instructions fit one extraction range is batched within Build, only its buffer fill left to a job); between
// Build and the next WaitForJobs the draw commands, batches, bounds and buffers belong to the jobs.
class CanvasBatchData
{
public:
    // The channel mask of the vertex buffer and its stride.
    static constexpr uint32_t kChannelMask = 159;
    static constexpr uint32_t kVertexStride = 60;
    // Instructions one extraction job takes at least.
    static constexpr uint32_t kInstructionsPerJob = 1024;

    enum CommandKind : int32_t
    {
        kDrawBatches = 0,
        kDrawNestedCanvas = 1,
    };

    // One step of drawing the canvas: a run of batches of one material, or the next nested canvas (all
    // other fields 0).
    struct DrawCommand
    {
        int32_t kind = kDrawBatches;
        int32_t material = 0;
        int32_t firstBatch = 0;
        int32_t batchCount = 0;
    };

    // One draw of the shared buffers with its own property block (texture, sample addition, clip rectangle),
    // which the record owns.
    struct Batch
    {
        MaterialPropertyBlock* properties = nullptr;
        DrawRange range;
    };

    CanvasBatchData() = default;
    // As Release.
    ~CanvasBatchData();
    CanvasBatchData(const CanvasBatchData&) = delete;
    CanvasBatchData& operator=(const CanvasBatchData&) = delete;

    // Starts a rebuild from the instructions with the totals the renderers will submit and the canvas
    // alpha (after waiting for the previous one); returns at once. The instructions must stay unchanged
    // until the next WaitForJobs.
    void Build(size_t instructionCount, const RenderInstruction* instructions, int32_t vertexTotal,
               int32_t indexTotal, float canvasAlpha);
    // Waits for the batch jobs, then releases the buffer fill (which ends the buffer writes).
    void WaitForJobs();
    // Waits, frees every batch's property block and both buffers and forgets the declaration, so that the
    // next build makes everything again.
    void Release();
    // Makes the declaration and the buffers on first use, and re-specifies a buffer (dynamic, no data) at
    // exactly the size needed when it holds less; buffers never shrink.
    void EnsureBuffers(int32_t vertexCount, int32_t indexCount);

    const dynamic_array<DrawCommand>& GetDrawCommands() const { return m_DrawCommands; }
    const Batch& GetBatch(int32_t index) const { return m_Batches[static_cast<size_t>(index)]; }
    size_t GetBatchRecordCount() const { return m_Batches.size(); }
    int32_t GetUsedBatchCount() const { return m_UsedBatchCount; }
    // The union of the canvas bounds of every element placed in a batch; empty before the first.
    const MinMaxAABB& GetBounds() const { return m_Bounds; }
    VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer; }
    IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer; }
    VertexDeclaration* GetVertexDeclaration() const { return m_VertexDeclaration; }
    bool HasBuffers() const { return m_VertexBuffer != nullptr && m_IndexBuffer != nullptr; }

    // The batch job's access to the results.
    dynamic_array<DrawCommand>& EditDrawCommands() { return m_DrawCommands; }
    // The next batch record, made with its property block when every record is in use.
    Batch& NextBatch();
    void SetBounds(const MinMaxAABB& bounds) { m_Bounds = bounds; }

private:
    dynamic_array<DrawCommand> m_DrawCommands;
    dynamic_array<Batch> m_Batches;
    int32_t m_UsedBatchCount = 0;
    MinMaxAABB m_Bounds;
    VertexBuffer* m_VertexBuffer = nullptr;
    IndexBuffer* m_IndexBuffer = nullptr;
    VertexDeclaration* m_VertexDeclaration = nullptr;
    bool m_HasDeclaration = false;
    JobWaitHandle m_BatchFence;
    uint32_t m_FillHandle = 0;
    // The fill's request to the device, kept from build to build.
    AsyncJobRequest* m_FillRequest = nullptr;
};
