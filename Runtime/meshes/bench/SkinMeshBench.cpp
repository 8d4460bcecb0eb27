// CPU skinning of 10,000 vertices through SkinMesh against the foundation's kernel called directly: one bone
// over positions (the sprite kit's batches), four bones over positions, normals and tangents, and the latter
// after one blend-shape channel of two frames touching half the vertices, against a straightforward loop
// applying the same offsets before the kernel. Built by the normal build, run by hand:
// build/Runtime/meshes/oxlen_skin_mesh_bench. Each peer checks once that both write the same bytes.
// Targets: SkinMesh within 1.1x of the kernel, within 1.2x with the blend shapes.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/meshes/mesh/BlendShapeData.h"
#include "Runtime/meshes/skinning/SkinMesh.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Times SkinMesh in three cases and, for each, a direct peer working on the same input, then hands
// the pairs to the ratio printer. Both peers draw on one shared Scene: RunSkinMesh wraps it in a
// SkinMeshInfo record, while RunDirect passes the raw arrays to the kernel, blending first where
// the case asks for it. The flags full and blendShapes pick the case on both paths, so a change to
// the work of one path has to be mirrored in the other. RunDirect compares the two outputs before
// it starts timing and ends the process on a difference.
constexpr int32_t kVertexCount = 10000;
constexpr int32_t kBoneCount = 32;
constexpr size_t kPositionStride = 12;
// Position at byte 0, normal at 12, four-float tangent at 24: 12 + 12 + 16 bytes.
constexpr size_t kFullStride = 40;

// Pairs CreateSkinMeshInfo with DeleteSkinMeshInfo, so a record is released when the benchmark
// function holding it returns.
struct RecordDeleter
{
    void operator()(SkinMeshInfo* info) const { DeleteSkinMeshInfo(info); }
};
using Record = std::unique_ptr<SkinMeshInfo, RecordDeleter>;

// The vertices, influences, bones and blend shapes of every case, made once.
struct Scene
{
    // Ten floats a vertex, 400,000 bytes in all. The full cases read them as 40-byte vertices; the
    // one-bone case reads just the first 120,000 bytes as packed positions.
    std::vector<float> vertices;
    std::vector<uint32_t> oneBone;
    std::vector<BoneInfluence4> fourBones;
    std::vector<Matrix4x4f> bones;
    BlendShapeData shapes{kMemDynamicArray};

    Scene()
    {
        // The fixed seed gives the same input on each run of one build, which keeps timings
        // comparable between runs.
        std::mt19937 random(207);
        std::uniform_real_distribution<float> value(-2.0f, 2.0f);
        std::uniform_real_distribution<float> weight(0.0f, 0.5f);
        std::uniform_int_distribution<uint32_t> bone(0, kBoneCount - 1);
        vertices.resize(static_cast<size_t>(kVertexCount) * 10);
        for (float& element : vertices)
            element = value(random);
        bones.resize(kBoneCount);
        for (Matrix4x4f& matrix : bones)
            for (float& element : matrix.m_Data)
                element = value(random);
        for (int32_t vertex = 0; vertex < kVertexCount; ++vertex)
        {
            oneBone.push_back(bone(random));
            // The four weights are drawn independently and not scaled to a sum of 1. Both peers
            // use the same ones, and only their bytes and times are compared.
            fourBones.push_back({{weight(random), weight(random), weight(random), weight(random)},
                                 {bone(random), bone(random), bone(random), bone(random)}});
        }
        // One channel, frames at full weights 50 and 100, each moving every other vertex.
        for (uint32_t frame = 0; frame < 2; ++frame)
        {
            // The first value is where this frame's offsets start in the shared list: 0 for the
            // first frame, 5,000 for the second. It has to be taken before the loop below appends
            // them.
            shapes.shapes.push_back(
                {static_cast<uint32_t>(shapes.vertices.size()), kVertexCount / 2, true, true});
            shapes.fullWeights.push_back(50.0f * static_cast<float>(frame + 1));
            // The stored index is vertex + frame, so the first frame moves 0, 2 up to 9,998 and
            // the second 1, 3 up to 9,999. No vertex is moved by both, so the order in which the
            // frames are added cannot change the sums.
            for (uint32_t vertex = 0; vertex < kVertexCount; vertex += 2)
                shapes.vertices.push_back({Vector3f(value(random), value(random), value(random)),
                                           Vector3f(value(random), value(random), value(random)),
                                           Vector3f(value(random), value(random), value(random)),
                                           vertex + frame});
        }
        shapes.channels.resize(1);
        shapes.channels[0].frameIndex = 0;
        shapes.channels[0].frameCount = 2;
    }

    // Copies the bone matrices into the record but lends it pointers to the influences, vertices,
    // blend shapes and output, so this Scene and the output buffer have to outlive it. The output
    // must hold 10,000 strides: 400,000 bytes when full, 120,000 otherwise.
    Record MakeRecord(bool full, bool blendShapes, void* output) const
    {
        Record info(CreateSkinMeshInfo(kBoneCount, blendShapes ? 1 : 0));
        std::memcpy(info->boneMatrices, bones.data(), sizeof(Matrix4x4f) * kBoneCount);
        info->boneCount = kBoneCount;
        info->bonesPerVertex = full ? 4 : 1;
        info->influences = full ? static_cast<const void*>(fourBones.data()) : oneBone.data();
        info->inVertices = vertices.data();
        info->outVertices = output;
        info->inStride = info->outStride = static_cast<int32_t>(full ? kFullStride : kPositionStride);
        // Set in the one-bone case too, where hasNormals and hasTangents are false and the 12-byte
        // stride has no room for either.
        info->normalOffset = 12;
        info->tangentOffset = 24;
        info->hasNormals = info->hasTangents = full;
        info->vertexCount = kVertexCount;
        if (blendShapes)
        {
            info->blendShapes = &shapes;
            // Halfway between the full weights: (75 - 50) / (100 - 50) = 0.5, the factor
            // BlendThenSkin applies to both frames. A change to this weight or to the full weights
            // needs a new factor there.
            info->blendShapeWeights[0] = 75.0f;
            info->blendShapeWeightCount = 1;
        }
        return info;
    }
};

// Built on the first call, ahead of the timed loops, and shared by all the benchmarks here, so
// both peers of a pair read identical input.
const Scene& GetScene()
{
    static const Scene scene;
    return scene;
}

// Goes through memcpy because the vertex is addressed as plain bytes. It changes 12 bytes, so the
// fourth float of a tangent stays as it was.
void AddScaled(uint8_t* at, const Vector3f& offset, float weight)
{
    Vector3f value;
    std::memcpy(&value, at, sizeof(value));
    value = value + offset * weight;
    std::memcpy(at, &value, sizeof(value));
}

// The blend shapes the straightforward way: the copy, then both frames at 0.5 (weight 75 between 50 and 100),
// then the kernel.
void BlendThenSkin(const Scene& scene, uint8_t* blended, uint8_t* output)
{
    // Starts from the unblended vertices on each call; adding to the previous result would pile
    // the offsets up from one iteration to the next. The copy therefore counts as timed work.
    std::memcpy(blended, scene.vertices.data(), static_cast<size_t>(kVertexCount) * kFullStride);
    for (const BlendShapeVertex& offsets : scene.shapes.vertices)
    {
        uint8_t* vertex = blended + static_cast<size_t>(offsets.index) * kFullStride;
        AddScaled(vertex, offsets.vertex, 0.5f);
        AddScaled(vertex + 12, offsets.normal, 0.5f);
        AddScaled(vertex + 24, offsets.tangent, 0.5f);
    }
    SkinVertices4BonesNormalsTangents(scene.bones.data(), blended, blended + kVertexCount * kFullStride,
                                      scene.fourBones.data(), output);
}

void Kernel(bool full, const Scene& scene, uint8_t* output)
{
    const auto* input = reinterpret_cast<const uint8_t*>(scene.vertices.data());
    if (full)
        SkinVertices4BonesNormalsTangents(scene.bones.data(), input, input + kVertexCount * kFullStride,
                                          scene.fourBones.data(), output);
    else
        SkinVertices1Bone(scene.bones.data(), input, input + kVertexCount * kPositionStride,
                          scene.oneBone.data(), output);
}

// The comparison is exact, without a tolerance: a rounding difference in the last bit of one float
// is enough to end the process with status 1.
void CheckSame(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const char* what)
{
    if (a != b)
    {
        std::fprintf(stderr, "SkinMesh and the direct form differ: %s\n", what);
        std::exit(1);
    }
}

void RunSkinMesh(benchmark::State& state, bool full, bool blendShapes)
{
    const Scene& scene = GetScene();
    std::vector<uint8_t> output(static_cast<size_t>(kVertexCount) * kFullStride);
    Record info = scene.MakeRecord(full, blendShapes, output.data());
    for (auto _ : state)
    {
        SkinMesh(*info);
        // These two keep the compiler from dropping the writes to a buffer that nothing reads
        // afterwards.
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void RunDirect(benchmark::State& state, bool full, bool blendShapes)
{
    const Scene& scene = GetScene();
    // The vectors start zeroed. In the one-bone case both forms write just the first 120,000
    // bytes, and the 280,000 after them compare equal because they are still zero.
    std::vector<uint8_t> output(static_cast<size_t>(kVertexCount) * kFullStride);
    std::vector<uint8_t> blended(output.size());
    std::vector<uint8_t> check(output.size());
    Record info = scene.MakeRecord(full, blendShapes, check.data());
    // Both forms run once and are compared ahead of the loop, so the check stays out of the
    // measured time.
    SkinMesh(*info);
    if (blendShapes)
        BlendThenSkin(scene, blended.data(), output.data());
    else
        Kernel(full, scene, output.data());
    CheckSame(output, check, full ? (blendShapes ? "blend shapes" : "four bones") : "one bone");
    for (auto _ : state)
    {
        if (blendShapes)
            BlendThenSkin(scene, blended.data(), output.data());
        else
            Kernel(full, scene, output.data());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void SkinMeshOneBone(benchmark::State& state)
{
    RunSkinMesh(state, false, false);
}
void KernelOneBone(benchmark::State& state)
{
    RunDirect(state, false, false);
}
void SkinMeshFourBones(benchmark::State& state)
{
    RunSkinMesh(state, true, false);
}
void KernelFourBones(benchmark::State& state)
{
    RunDirect(state, true, false);
}
void SkinMeshBlendShapes(benchmark::State& state)
{
    RunSkinMesh(state, true, true);
}
void LoopBlendShapes(benchmark::State& state)
{
    RunDirect(state, true, true);
}
BENCHMARK(SkinMeshOneBone)->Unit(benchmark::kMicrosecond);
BENCHMARK(KernelOneBone)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkinMeshFourBones)->Unit(benchmark::kMicrosecond);
BENCHMARK(KernelFourBones)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkinMeshBlendShapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoopBlendShapes)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // Each row gives two benchmarks by their registered names and the target ratio of the first to
    // the second. Renaming a benchmark function means changing its string here as well.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"SkinMeshOneBone", "KernelOneBone", 1.1},
                                     {"SkinMeshFourBones", "KernelFourBones", 1.1},
                                     {"SkinMeshBlendShapes", "LoopBlendShapes", 1.2}});
    return 0;
}
