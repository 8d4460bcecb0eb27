// The vector stream kernels against the plain scalar loops of the same formulas, on 1,000,000 vertices.
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/foundation/math/SpriteVertexTransforms.h"
#include "Runtime/foundation/math/VertexStreamTransforms.h"
#include "Runtime/foundation/tests/support/ScalarVertexStreams.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr size_t kVertices = 1000000;

std::vector<float> RandomFloats(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    std::vector<float> floats(count);
    for (float& f : floats)
        f = value(random);
    return floats;
}

Matrix4x4f BenchMatrix(uint32_t seed)
{
    return Matrix4x4f(RandomFloats(16, seed).data());
}

// One vertex stream layout: the kernel and the scalar loop of the same kind and copied bytes.
using ScalarStream = void (*)(const void*, size_t, const void*, const Matrix4x4f&, void*, size_t,
                              const void*);

struct StreamCase
{
    TransformVertexStreamKernel kernel;
    ScalarStream scalar;
    size_t copyOffset;
    size_t stride;
    size_t outputStride;
};

// 0: positions (stride 12); 1: positions, normals and 8 bytes of uv (stride 32); 2: the same with a
// tangent (stride 48).
const StreamCase kStreamCases[3] = {
    {kTransformVertexStreamKernels[0], &scalar_streams::TransformVertexStream<0, 0>, 12, 12, 12},
    {kTransformVertexStreamKernels[6 + 2], &scalar_streams::TransformVertexStream<1, 8>, 24, 32, 32},
    {kTransformVertexStreamKernels[12 + 2], &scalar_streams::TransformVertexStream<2, 8>, 24, 48, 48},
};

void TransformStream(benchmark::State& state, bool useKernel)
{
    const StreamCase& c = kStreamCases[state.range(0)];
    std::vector<float> input = RandomFloats(kVertices * c.stride / 4, 1);
    std::vector<unsigned char> output(kVertices * c.outputStride);
    const Matrix4x4f matrix = BenchMatrix(2);
    const unsigned char* start = reinterpret_cast<const unsigned char*>(input.data());
    const unsigned char* copy = start + c.copyOffset;
    const unsigned char* tangents = start + 32;
    for (auto _ : state)
    {
        if (useKernel)
            c.kernel(start, start + kVertices * c.stride, copy, matrix, output.data(), c.stride, tangents);
        else
            c.scalar(start, kVertices, copy, matrix, output.data(), c.stride, tangents);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_TransformVertexStreamScalar(benchmark::State& state)
{
    TransformStream(state, false);
}

void BM_TransformVertexStreamKernel(benchmark::State& state)
{
    TransformStream(state, true);
}

void Sprite(benchmark::State& state, bool useKernel)
{
    std::vector<float> input = RandomFloats(kVertices * 5, 3);
    std::vector<unsigned char> output(kVertices * 52);
    const Matrix4x4f matrix = BenchMatrix(4);
    for (auto _ : state)
    {
        if (useKernel)
            TransformSpriteVerticesWithNormalAndTangent(input.data(), input.data() + input.size(), matrix,
                                                        output.data(), 0xFFFFFFFFu);
        else
            scalar_streams::TransformSpriteVertices<true, true>(input.data(), kVertices, matrix,
                                                                output.data(), 0xFFFFFFFFu);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_SpriteScalar(benchmark::State& state)
{
    Sprite(state, false);
}

void BM_SpriteKernel(benchmark::State& state)
{
    Sprite(state, true);
}

// Four-bone skinning of positions, normals and tangents over 64 bones.
void Skin4Bones(benchmark::State& state, bool useKernel)
{
    constexpr uint32_t kBones = 64;
    std::vector<Matrix4x4f> bones;
    for (uint32_t i = 0; i < kBones; ++i)
        bones.push_back(BenchMatrix(10 + i));
    std::mt19937 random(5);
    std::vector<BoneInfluence4> influences(kVertices);
    for (BoneInfluence4& influence : influences)
    {
        for (int k = 0; k < 4; ++k)
        {
            influence.weight[k] = 0.25f;
            influence.boneIndex[k] = random() % kBones;
        }
    }
    std::vector<float> input = RandomFloats(kVertices * 10, 6);
    std::vector<float> output(input.size());
    for (auto _ : state)
    {
        if (useKernel)
            SkinVertices4BonesNormalsTangents(bones.data(), input.data(), input.data() + input.size(),
                                              influences.data(), output.data());
        else
            scalar_streams::SkinVertices<true, true>(bones.data(), input.data(), kVertices, influences.data(),
                                                     output.data());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_Skin4BonesScalar(benchmark::State& state)
{
    Skin4Bones(state, false);
}

void BM_Skin4BonesKernel(benchmark::State& state)
{
    Skin4Bones(state, true);
}
} // namespace

BENCHMARK(BM_TransformVertexStreamScalar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformVertexStreamKernel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteScalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteKernel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Skin4BonesScalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Skin4BonesKernel)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
