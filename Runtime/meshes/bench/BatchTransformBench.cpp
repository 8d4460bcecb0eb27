// A batch's vertex transform against a straightforward scalar loop written here from the same rule: 10,000
// vertices of position, normal, colour and one texture coordinate (36 bytes) transformed with the renormalise
// flag, which takes the generic loops. Built by the normal build, run by hand:
// build/Runtime/meshes/oxlen_batch_transform_bench. The loop checks once that both write the same bytes.
// Target: the batch transform within 1.2x of the loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/meshes/batch/BatchVertexTransforms.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int32_t kVertexCount = 10000;
constexpr uint32_t kStride = 36;
constexpr int32_t kNormalOffset = 12;
constexpr uint32_t kCopyOffset = 24;
constexpr uint32_t kCopySize = 12;

std::vector<uint8_t> MakeVertices()
{
    std::mt19937 random(86);
    std::uniform_real_distribution<float> value(-4.0f, 4.0f);
    std::vector<uint8_t> vertices(static_cast<size_t>(kVertexCount) * kStride);
    for (size_t vertex = 0; vertex < static_cast<size_t>(kVertexCount); ++vertex)
    {
        uint8_t* bytes = vertices.data() + vertex * kStride;
        const float floats[6] = {value(random), value(random), value(random),
                                 value(random), value(random), value(random)};
        std::memcpy(bytes, floats, sizeof(floats));
        const uint32_t color = static_cast<uint32_t>(random());
        std::memcpy(bytes + kCopyOffset, &color, sizeof(color));
        const float uv[2] = {value(random), value(random)};
        std::memcpy(bytes + kCopyOffset + 4, uv, sizeof(uv));
    }
    return vertices;
}

Matrix4x4f MakeMatrix()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.Get(0, 0) = 2.0f;
    matrix.Get(0, 1) = 0.25f;
    matrix.Get(1, 2) = -0.5f;
    matrix.Get(2, 2) = 3.0f;
    matrix.Get(0, 3) = 1.0f;
    matrix.Get(1, 3) = -2.0f;
    return matrix;
}

// The rule vertex by vertex: M (p, 1), the inverse transpose of M's 3x3 part times the normal, the colour and
// texture coordinate copied.
void Loop(const uint8_t* source, const Matrix4x4f& matrix, uint8_t* destination)
{
    Matrix3x3f normals(matrix);
    normals.InvertTranspose();
    for (int32_t vertex = 0; vertex < kVertexCount; ++vertex)
    {
        Vector3f position;
        Vector3f normal;
        std::memcpy(&position, source, sizeof(position));
        std::memcpy(&normal, source + kNormalOffset, sizeof(normal));
        const Vector3f transformed[2] = {matrix.MultiplyPoint3(position), normals.MultiplyVector3(normal)};
        std::memcpy(destination, transformed, sizeof(transformed));
        std::memcpy(destination + sizeof(transformed), source + kCopyOffset, kCopySize);
        source += kStride;
        destination += kStride;
    }
}

void BatchTransform(benchmark::State& state)
{
    const std::vector<uint8_t> source = MakeVertices();
    const Matrix4x4f matrix = MakeMatrix();
    std::vector<uint8_t> destination(source.size());
    for (auto _ : state)
    {
        TransformVerticesForBatch(destination.data(), matrix, kVertexCount, source.data(), kNormalOffset, -1,
                                  kStride, source.data() + kCopyOffset, kCopySize, kStride,
                                  kBatchTransformRenormalize);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BatchTransform)->Unit(benchmark::kMicrosecond);

void ScalarLoop(benchmark::State& state)
{
    const std::vector<uint8_t> source = MakeVertices();
    const Matrix4x4f matrix = MakeMatrix();
    std::vector<uint8_t> destination(source.size());
    std::vector<uint8_t> check(source.size());
    TransformVerticesForBatch(check.data(), matrix, kVertexCount, source.data(), kNormalOffset, -1, kStride,
                              source.data() + kCopyOffset, kCopySize, kStride, kBatchTransformRenormalize);
    Loop(source.data(), matrix, destination.data());
    if (destination != check)
    {
        std::fprintf(stderr, "the batch transform and the loop differ\n");
        std::exit(1);
    }
    for (auto _ : state)
    {
        Loop(source.data(), matrix, destination.data());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(ScalarLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // A figure read from unoptimised or unvectorised loops is several times the loops' own: say what ran.
#if defined(__OPTIMIZE__)
    const char* peerCompilation = "optimised";
#else
    const char* peerCompilation = "not optimised";
#endif
    const std::vector<uint8_t> vertices = MakeVertices();
    std::printf("path: %s, generic loops %s, scalar loop %s\n",
                BatchTransformPathFor(kNormalOffset, -1, kStride, vertices.data() + kCopyOffset, kCopySize,
                                      kStride, kBatchTransformRenormalize),
                BatchTransformLoopsCompilation(), peerCompilation);
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"BatchTransform", "ScalarLoop", 1.2}});
    return 0;
}
