// The vector stream kernels against the plain scalar loops of the same formulas, as built here and as the
// compiler vectorises them itself (-O3 -march=native, NativeScalarStreams.cpp), on 10,000 vertices (in cache)
// and 1,000,000 vertices (bound by memory). Ratio rows close the output.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/bench/NativeScalarStreams.h"
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/foundation/math/SpriteVertexTransforms.h"
#include "Runtime/foundation/math/VertexStreamTransforms.h"
#include "Runtime/testsupport/ScalarVertexStreams.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

namespace
{
// Runs each vertex workload in three forms on identical data and pairs the timings as ratios. One
// function per workload builds its seeded buffers ahead of the timed loop and picks the
// implementation by form; thin wrappers fix the form, so each one becomes a benchmark of its own.
// The argument functions attach the vertex counts below. main then spells out the resulting
// benchmark names to pair a kernel with its peers, so wrapper names, argument order and main's
// format strings have to change together.
constexpr int64_t kVertexCounts[] = {10000, 1000000};

// What runs the formulas: the scalar loop, the engine's kernel, the scalar loop vectorised by the compiler.
enum class Form
{
    kScalar,
    kKernel,
    kNative,
};

std::vector<float> RandomFloats(size_t count, uint32_t seed)
{
    // A fixed seed gives the same sequence on every call, so the three forms of a workload are
    // timed on equal input.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    std::vector<float> floats(count);
    for (float& f : floats)
        f = value(random);
    return floats;
}

Matrix4x4f BenchMatrix(uint32_t seed)
{
    // The temporary vector lives until the full expression ends, so the pointer stays valid while
    // the constructor reads the 16 floats. Nothing makes the result a rotation or an affine
    // matrix: its elements are just random values between -10 and 10.
    return Matrix4x4f(RandomFloats(16, seed).data());
}

// One vertex stream layout: the kernel and the scalar loop of the same kind and copied bytes.
using ScalarStream = void (*)(const void*, size_t, const void*, const Matrix4x4f&, void*, size_t,
                              const void*);

// Within a row, the kernel's table index and the scalar template's arguments must describe the
// same layout, or the ratio would compare different work.
struct StreamCase
{
    TransformVertexStreamKernel kernel;
    ScalarStream scalar;
    // Byte offset, within a vertex, of the data passed through unchanged: 24 is 12 bytes of
    // position plus 12 of normal. Kind 0 copies no bytes, and its offset of 12 is simply the end
    // of the vertex.
    size_t copyOffset;
    size_t stride;
    // Only sizes the output buffer. The calls are given stride instead, which equals this value in
    // all three rows.
    size_t outputStride;
};

// 0: positions (stride 12); 1: positions, normals and 8 bytes of uv (stride 32); 2: the same with a
// tangent (stride 48).
const StreamCase kStreamCases[3] = {
    {kTransformVertexStreamKernels[0], &scalar_streams::TransformVertexStream<0, 0>, 12, 12, 12},
    {kTransformVertexStreamKernels[6 + 2], &scalar_streams::TransformVertexStream<1, 8>, 24, 32, 32},
    {kTransformVertexStreamKernels[12 + 2], &scalar_streams::TransformVertexStream<2, 8>, 24, 48, 48},
};

// range(0) is the layout kind and index into kStreamCases, range(1) the vertex count, in the order
// StreamArguments gives them.
void TransformStream(benchmark::State& state, Form form)
{
    const StreamCase& c = kStreamCases[state.range(0)];
    const size_t vertexCount = static_cast<size_t>(state.range(1));
    // Strides are in bytes and the buffer is in floats, hence the division by 4: 10,000 vertices
    // of stride 32 are 320,000 bytes, or 80,000 floats. A stride has to stay a multiple of 4.
    std::vector<float> input = RandomFloats(vertexCount * c.stride / 4, 1);
    // The vector zero-fills its bytes, so the output pages are already touched before timing
    // starts and first-use page faults stay out of the measurement.
    std::vector<unsigned char> output(vertexCount * c.outputStride);
    const Matrix4x4f matrix = BenchMatrix(2);
    const unsigned char* start = reinterpret_cast<const unsigned char*>(input.data());
    const unsigned char* copy = start + c.copyOffset;
    // In kind 2 the tangent follows position (12), normal (12) and uv (8), so it starts at byte 32
    // and ends at the stride of 48. The other kinds have no tangent but are passed the pointer as
    // well, since all share one signature.
    const unsigned char* tangents = start + 32;
    for (auto _ : state)
    {
        // The form is tested once per pass over the whole stream, not per vertex, so the branch
        // costs next to nothing even at 10,000 vertices. Kernels take an end pointer where the two
        // loops take a count.
        if (form == Form::kKernel)
            c.kernel(start, start + vertexCount * c.stride, copy, matrix, output.data(), c.stride, tangents);
        else if (form == Form::kNative)
            native_scalar::TransformVertexStream(static_cast<int>(state.range(0)), start, vertexCount, copy,
                                                 matrix, output.data(), c.stride, tangents);
        else
            c.scalar(start, vertexCount, copy, matrix, output.data(), c.stride, tangents);
        // Nothing reads the output afterwards. Exposing its address and then clobbering memory
        // makes the compiler treat the writes as observed, so it cannot drop them.
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    // Counts vertices as items, which makes the reported rate vertices per second and comparable
    // between the two sizes.
    state.SetItemsProcessed(state.iterations() * vertexCount);
}

// Each form needs its own function because BENCHMARK takes the benchmark's name from it, and main
// looks for the Scalar, Kernel and Native endings.
void BM_TransformVertexStreamScalar(benchmark::State& state)
{
    TransformStream(state, Form::kScalar);
}

void BM_TransformVertexStreamKernel(benchmark::State& state)
{
    TransformStream(state, Form::kKernel);
}

void BM_TransformVertexStreamNative(benchmark::State& state)
{
    TransformStream(state, Form::kNative);
}

void Sprite(benchmark::State& state, Form form)
{
    const size_t vertexCount = static_cast<size_t>(state.range(0));
    // A sprite vertex is 5 floats (20 bytes) in and 52 bytes out, so 1,000,000 vertices read 20 MB
    // and write 52 MB per pass.
    std::vector<float> input = RandomFloats(vertexCount * 5, 3);
    std::vector<unsigned char> output(vertexCount * 52);
    const Matrix4x4f matrix = BenchMatrix(4);
    for (auto _ : state)
    {
        if (form == Form::kKernel)
            TransformSpriteVerticesWithNormalAndTangent(input.data(), input.data() + input.size(), matrix,
                                                        output.data(), 0xFFFFFFFFu);
        else if (form == Form::kNative)
            native_scalar::TransformSpriteVerticesWithNormalAndTangent(input.data(), vertexCount, matrix,
                                                                       output.data(), 0xFFFFFFFFu);
        else
            scalar_streams::TransformSpriteVertices<true, true>(input.data(), vertexCount, matrix,
                                                                output.data(), 0xFFFFFFFFu);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * vertexCount);
}

void BM_SpriteScalar(benchmark::State& state)
{
    Sprite(state, Form::kScalar);
}

void BM_SpriteKernel(benchmark::State& state)
{
    Sprite(state, Form::kKernel);
}

void BM_SpriteNative(benchmark::State& state)
{
    Sprite(state, Form::kNative);
}

// Four-bone skinning of positions, normals and tangents over 64 bones.
void Skin4Bones(benchmark::State& state, Form form)
{
    const size_t vertexCount = static_cast<size_t>(state.range(0));
    constexpr uint32_t kBones = 64;
    std::vector<Matrix4x4f> bones;
    // Seeds 10 to 73 give each bone a different matrix.
    for (uint32_t i = 0; i < kBones; ++i)
        bones.push_back(BenchMatrix(10 + i));
    std::mt19937 random(5);
    std::vector<BoneInfluence4> influences(vertexCount);
    for (BoneInfluence4& influence : influences)
    {
        for (int k = 0; k < 4; ++k)
        {
            // Four equal weights sum to 1, and none is zero, so no influence is trivial.
            influence.weight[k] = 0.25f;
            // The remainder keeps the index within 0 to 63, inside bones. One vertex may draw the
            // same bone twice.
            influence.boneIndex[k] = random() % kBones;
        }
    }
    // Ten floats per vertex: position 3, normal 3, tangent 4. The output has the same layout and
    // size.
    std::vector<float> input = RandomFloats(vertexCount * 10, 6);
    std::vector<float> output(input.size());
    for (auto _ : state)
    {
        if (form == Form::kKernel)
            SkinVertices4BonesNormalsTangents(bones.data(), input.data(), input.data() + input.size(),
                                              influences.data(), output.data());
        else if (form == Form::kNative)
            native_scalar::SkinVertices4BonesNormalsTangents(bones.data(), input.data(), vertexCount,
                                                             influences.data(), output.data());
        else
            scalar_streams::SkinVertices<true, true>(bones.data(), input.data(), vertexCount,
                                                     influences.data(), output.data());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * vertexCount);
}

void BM_Skin4BonesScalar(benchmark::State& state)
{
    Skin4Bones(state, Form::kScalar);
}

void BM_Skin4BonesKernel(benchmark::State& state)
{
    Skin4Bones(state, Form::kKernel);
}

void BM_Skin4BonesNative(benchmark::State& state)
{
    Skin4Bones(state, Form::kNative);
}
} // namespace

// Gives 2 x 3 = 6 runs per benchmark. Kind goes first, so names end in /kind/count, as in
// /1/10000, which is the order main prints.
void StreamArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int64_t vertices : kVertexCounts)
        for (int64_t kind = 0; kind < 3; ++kind)
            benchmark->Args({kind, vertices});
    benchmark->Unit(benchmark::kMicrosecond);
}

void VertexArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int64_t vertices : kVertexCounts)
        benchmark->Arg(vertices);
    benchmark->Unit(benchmark::kMicrosecond);
}

// Options that extend the name, such as UseRealTime or Threads, would also have to appear in the
// names main builds.
BENCHMARK(BM_TransformVertexStreamScalar)->Apply(StreamArguments);
BENCHMARK(BM_TransformVertexStreamKernel)->Apply(StreamArguments);
BENCHMARK(BM_TransformVertexStreamNative)->Apply(StreamArguments);
BENCHMARK(BM_SpriteScalar)->Apply(VertexArguments);
BENCHMARK(BM_SpriteKernel)->Apply(VertexArguments);
BENCHMARK(BM_SpriteNative)->Apply(VertexArguments);
BENCHMARK(BM_Skin4BonesScalar)->Apply(VertexArguments);
BENCHMARK(BM_Skin4BonesKernel)->Apply(VertexArguments);
BENCHMARK(BM_Skin4BonesNative)->Apply(VertexArguments);

int main(int argc, char** argv)
{
    // Each kernel's time over its scalar loop's (at 10,000 vertices the target is at most 0.5, 2x faster),
    // and over the compiler's vectorisation of that loop (at most 1: where the compiler's loop wins, the
    // kernel should be it).
    std::vector<bench_ratios::RatioRow> rows;
    char engine[96];
    char peer[96];
    for (int64_t vertices : kVertexCounts)
    {
        // The 0.5 target applies to the scalar rows at 10,000 vertices; at 1,000,000 they carry 0.
        // The rows against the native loop keep 1.0 at both counts.
        const double target = vertices == 10000 ? 0.5 : 0;
        // %lld requires long long, while int64_t may be plain long.
        const long long count = static_cast<long long>(vertices);
        for (int kind = 0; kind < 3; ++kind)
        {
            std::snprintf(engine, sizeof(engine), "BM_TransformVertexStreamKernel/%d/%lld", kind, count);
            std::snprintf(peer, sizeof(peer), "BM_TransformVertexStreamScalar/%d/%lld", kind, count);
            rows.push_back({engine, peer, target});
            // Overwrites peer right after a row was made from it, so a row has to hold its own
            // copy of the text rather than the pointer.
            std::snprintf(peer, sizeof(peer), "BM_TransformVertexStreamNative/%d/%lld", kind, count);
            rows.push_back({engine, peer, 1.0});
        }
        // These names have no kind part, because VertexArguments passes the count alone:
        // BM_SpriteKernel/10000.
        for (const char* kernel : {"Sprite", "Skin4Bones"})
        {
            std::snprintf(engine, sizeof(engine), "BM_%sKernel/%lld", kernel, count);
            std::snprintf(peer, sizeof(peer), "BM_%sScalar/%lld", kernel, count);
            rows.push_back({engine, peer, target});
            std::snprintf(peer, sizeof(peer), "BM_%sNative/%lld", kernel, count);
            rows.push_back({engine, peer, 1.0});
        }
    }
    bench_ratios::RunAndPrintRatios(&argc, argv, rows);
    return 0;
}
