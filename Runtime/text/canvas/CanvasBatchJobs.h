#pragma once
#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/gfx_device/AsyncJobs.h"
#include "Runtime/meshes/mesh/SubMesh.h"

#include <cstddef>
#include <cstdint>

class CanvasBatchData;
class SharedMeshData;
struct RenderInstruction;

// The jobs of a canvas batch build and the records they pass on. Everything here runs on worker threads (or
// inline without a job queue); the main thread reads the results only after CanvasBatchData::WaitForJobs.

// One instruction's geometry for one of its materials.
struct RenderElement
{
    int32_t material;
    int32_t texture;
    // A counted reference of its own (none for a nested canvas's marker).
    SharedMeshData* meshData;
    SubMesh subMesh;
    int32_t index;
    Matrix4x4f matrix;
    Vector4f rectLow;
    Vector4f rectHigh;
    MinMaxAABB canvasBounds;
    ColorRGBA color;
    float groupAlpha;
    Vector4f clipRect;
    uint8_t alphaTexture;
    uint8_t clipping;
    uint8_t nested;
    uint8_t flat;
    uint8_t cull;
    uint8_t survives;
};

// What the sort orders elements by: depth, then material (signed), then texture (unsigned), then index.
struct ElementSortKey
{
    int32_t index;
    int32_t depth;
    int32_t material;
    int32_t texture;
};

// One element's geometry as the buffer fill writes it.
struct VertexFillCommand
{
    SharedMeshData* meshData;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t firstIndexByte;
    uint32_t indexCount;
    Matrix4x4f matrix;
    float colorMultiplier[4];
    int32_t batchFirstVertex;
    bool active;
};

// The shader property IDs a batch's block sets, interned on the main thread; -1 without the shaders.
struct BatchPropertyIDs
{
    int32_t mainTexture = -1;
    int32_t sampleAdd = -1;
    int32_t useClipRect = -1;
    int32_t clipRect = -1;
};

// The state of one build, allocated under the job label and freed by the last job that reads it.
struct CanvasBatchJob
{
    CanvasBatchData* owner = nullptr;
    const RenderInstruction* instructions = nullptr;
    JobRangeBlock ranges[kMaxJobsPerRange] = {};
    uint32_t rangeCount = 0;
    uint32_t survivors[kMaxJobsPerRange] = {};
    // Room for kMaxInstructionSubMeshes elements an instruction; after the combine the first elementCount
    // hold the survivors in order.
    RenderElement* elements = nullptr;
    size_t elementCount = 0;
    // The survivors in draw order.
    RenderElement* sorted = nullptr;
    VertexFillCommand* fills = nullptr;
    size_t fillCount = 0;
    uint8_t canvasAlphaByte = 255;
    BatchPropertyIDs properties;
    bool linearColorSpace = false;
    // The buffer fill runs after the batch job and frees the job; without one the batch job frees it.
    bool hasFill = false;
};

// The device's request for the fill, carrying the build.
class CanvasFillRequest : public AsyncJobRequest
{
public:
    AsyncJobOutput mapped;
    CanvasBatchJob* job = nullptr;
};

CanvasBatchJob* CreateCanvasBatchJob(size_t instructionCount);
// Drops the elements' and the fill commands' mesh data references and frees the job.
void DestroyCanvasBatchJob(CanvasBatchJob* job);

// The parallel extraction over job index's range of instructions, and the combine of the ranges.
void ExtractElements(void* job, uint32_t rangeIndex);
void CombineElements(void* job);
// The elements numbered into depths through the grid and put into draw order.
void AssignDepthsAndSort(void* job);
// The draw commands, batches and fill commands of the sorted elements; frees the job without a fill.
void BuildBatches(void* job);
// Writes the fill commands' geometry into the mapped buffers, then frees the job.
void FillCanvasBuffers(void* request);

// Same material, clipping flag, texture and alpha-texture flag, and with clipping on clip rectangles whose
// components differ by at most 0.000001.
bool SharesBatchState(const RenderElement& a, const RenderElement& b);
// Whether element b may share a depth with the earlier element a.
bool CanBatchTogether(const RenderElement& a, const RenderElement& b);
