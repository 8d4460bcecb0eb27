// Frames of 1,000 mesh renderers of one 24-vertex cube (position, normal, one texture coordinate), each at
// its own place, drawn into a target of the player's screen size (1280 x 720): once as a list through
// RenderMultipleMeshes, which merges them into dynamic batches (two: the index limit of a batch ends the
// first after 888 cubes), once by a plain GL loop of its own: each vertex's position moved and its normal
// turned by its cube's matrix, its texture coordinate copied, into one mapped buffer, the indices written
// once into a buffer of their own, the same two draws. Each frame ends as the present ends it (the dynamic
// buffer's frame closed, a flush); the submission figure stops there, the frame-end figure waits for the
// frame to be drawn (glFinish every frame). The ratio rows compare the two.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/meshes/bench/MeshesBenchStart.h"
#include "Runtime/meshes/drawing/RenderMultipleMeshes.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"
#include "Runtime/testsupport/gfx_device/GlesBenchFrames.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int32_t kRenderers = 1000;
constexpr uint32_t kCubeVertices = 24;
constexpr uint32_t kCubeIndices = 36;
constexpr int64_t kFrames = 500;
constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 720;
// Position, normal and texture coordinate 0: 32 bytes a vertex.
constexpr uint32_t kChannels = 0x0B;
constexpr uint32_t kStride = 32;
// The cubes of the first batch: 888 x 36 indices stay within 32,000.
constexpr int32_t kFirstBatch = 888;

// A cube of half-size 0.02: four vertices a face, two triangles a face.
Mesh* MakeCube()
{
    const int axes[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Vector3f> positions(kCubeVertices, Vector3f(0, 0, 0));
    std::vector<Vector3f> normals(kCubeVertices, Vector3f(0, 0, 0));
    std::vector<float> uvs;
    std::vector<uint32_t> indices;
    for (int face = 0; face < 6; ++face)
    {
        const float side = face % 2 == 0 ? -1.0f : 1.0f;
        for (int corner = 0; corner < 4; ++corner)
        {
            float* position = &positions[face * 4 + corner].x;
            position[axes[face][0]] = corners[corner][0] * 0.02f;
            position[axes[face][1]] = corners[corner][1] * 0.02f;
            position[axes[face][2]] = side * 0.02f;
            (&normals[face * 4 + corner].x)[axes[face][2]] = side;
            uvs.push_back(corners[corner][0]);
            uvs.push_back(corners[corner][1]);
        }
        const uint32_t first = static_cast<uint32_t>(face * 4);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    Mesh* mesh = static_cast<Mesh*>(ProduceObject(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->SetVertices(positions.data(), kCubeVertices);
    mesh->SetNormals(normals.data(), kCubeVertices);
    mesh->SetUv(0, uvs.data(), kCubeVertices, 2);
    mesh->SetTriangles(0, indices.data(), kCubeIndices, kPrimitiveTriangles);
    return mesh;
}

// Where each renderer of a frame goes: a grid over the target, moving per frame.
void PlaceNodes(std::vector<BatchedDraw>& nodes, int64_t frame)
{
    for (int32_t index = 0; index < kRenderers; ++index)
    {
        Matrix4x4f& place = nodes[index].worldMatrix;
        place.SetIdentity();
        place.Get(0, 3) =
            static_cast<float>(index % 40) / 20.0f - 0.975f + static_cast<float>(frame % 3) * 0.01f;
        place.Get(1, 3) = static_cast<float>(index / 40) / 12.5f - 0.96f;
    }
}

// The device of the bench current, the meshes library and the object model with the mesh renderer started,
// the cube and the renderers made.
class Scene
{
public:
    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
    }

    Scene()
    {
        cube = MakeCube();
        nodes.resize(kRenderers);
        for (BatchedDraw& node : nodes)
        {
            auto* renderer = static_cast<MeshRenderer*>(
                ProduceObject(ClassID::MeshRenderer, 0, kMemBaseObject, kCreateObjectDefault));
            renderer->SetMaterialCount(1);
            renderer->SetSharedMesh(cube->GetInstanceID());
            node.renderer = renderer;
            node.transformType = 1;
        }
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelNormal, 2);
        channels.Set(kShaderChannelTexCoord0, 1);
    }

    GlesBenchDevice setup{kScreenWidth, kScreenHeight};
    MeshesBenchStart started{setup, &RegisterClasses};
    Mesh* cube = nullptr;
    std::vector<BatchedDraw> nodes;
    VertexInputMap channels;
};

void ListDrawing(benchmark::State& state, bool toFrameEnd)
{
    Scene scene;
    int64_t frame = 0;
    int64_t placed = 0;
    for (auto _ : state)
    {
        PlaceNodes(scene.nodes, placed++);
        RenderMultipleMeshes({scene.nodes.data(), kRenderers, true}, scene.channels);
        EndListFrame(scene.setup, toFrameEnd, frame, kFrames);
    }
}

// The plain loop's vertex: position, normal, texture coordinate 0.
struct PlainMeshVertex
{
    Vector3f position;
    Vector3f normal;
    float uv[2];
};
static_assert(sizeof(PlainMeshVertex) == kStride);

void PlainLoop(benchmark::State& state, bool toFrameEnd)
{
    Scene scene;
    const MeshVertexView source = scene.cube->GetBatchVertexSource();
    const auto* cubeVertices =
        reinterpret_cast<const PlainMeshVertex*>(source.data + source.streamOffsets[0]);
    const uint16_t* cubeIndices = scene.cube->GetSubMeshIndexPointer(0);
    constexpr GLsizeiptr kVertexBytes = kRenderers * kCubeVertices * kStride;
    const PlainLoopBuffers buffers(kVertexBytes,
                                   RepeatedIndices(cubeIndices, kCubeIndices, kCubeVertices, kRenderers));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(24));
    int64_t frame = 0;
    int64_t placed = 0;
    for (auto _ : state)
    {
        PlaceNodes(scene.nodes, placed++);
        auto* vertices = static_cast<PlainMeshVertex*>(glMapBufferRange(
            GL_ARRAY_BUFFER, 0, kVertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (int32_t index = 0; index < kRenderers; ++index)
        {
            const Matrix4x4f& matrix = scene.nodes[index].worldMatrix;
            for (uint32_t vertex = 0; vertex < kCubeVertices; ++vertex)
            {
                const PlainMeshVertex& local = cubeVertices[vertex];
                *vertices++ = {matrix.MultiplyPoint3(local.position),
                               matrix.MultiplyVector3(local.normal),
                               {local.uv[0], local.uv[1]}};
            }
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glDrawElements(GL_TRIANGLES, kFirstBatch * kCubeIndices, GL_UNSIGNED_SHORT, nullptr);
        glDrawElements(GL_TRIANGLES, (kRenderers - kFirstBatch) * kCubeIndices, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<size_t>(kFirstBatch) * kCubeIndices * 2));
        EndBenchFrame(toFrameEnd, frame, kFrames);
    }
}

BENCHMARK_CAPTURE(ListDrawing, Submission, false)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainLoop, Submission, false)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ListDrawing, ToFrameEnd, true)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainLoop, ToFrameEnd, true)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The list drawing against the plain loop: the target is at most 1.3x.
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {{"ListDrawing/Submission/iterations:500", "PlainLoop/Submission/iterations:500", 1.3},
         {"ListDrawing/ToFrameEnd/iterations:500", "PlainLoop/ToFrameEnd/iterations:500", 1.3}});
    return 0;
}
