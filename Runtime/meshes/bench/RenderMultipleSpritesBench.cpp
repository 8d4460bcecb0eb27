// Frames of 10,000 sprite renderers of one quad sprite (4 vertices, 6 indices), each at its own place, drawn
// into a target of the player's screen size (1280 x 720): once as a list through
// SpriteRenderer::RenderMultiple, which merges them into dynamic batches of at most 2,048 indices (341
// sprites, 30 batches), once by a plain GL loop of its own: each corner moved by its sprite's matrix and
// written with the colour and texture coordinate into one mapped buffer, the indices written once into a
// buffer of their own, the same 30 draws. Each frame ends as the present ends it (the dynamic buffer's frame
// closed, a flush); the submission figure stops there, the frame-end figure waits for the frame to be drawn
// (glFinish every frame). The ratio rows compare the two.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/meshes/bench/MeshesBenchStart.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"
#include "Runtime/testsupport/gfx_device/GlesBenchFrames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t kSprites = 10000;
constexpr int32_t kQuadVertices = 4;
constexpr int32_t kQuadIndices = 6;
constexpr int64_t kFrames = 200;
constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 720;
// Position, colour and texture coordinate 0: 24 bytes a vertex.
constexpr uint32_t kStride = 24;
// The sprites of a full batch: 341 x 6 indices stay within 2,048.
constexpr int32_t kBatchSprites = SpriteRenderer::kMaxBatchIndices / kQuadIndices;

// A quad of side 0.02 around the origin.
Sprite* MakeQuadSprite()
{
    auto* sprite =
        static_cast<Sprite*>(ProduceObject(ClassID::Sprite, 0, kMemBaseObject, kCreateObjectDefault));
    SpriteRenderData& data = sprite->GetRenderData();
    data.vertices = {{Vector3f(-0.01f, -0.01f, 0.0f), Vector2f(0.0f, 0.0f)},
                     {Vector3f(-0.01f, 0.01f, 0.0f), Vector2f(0.0f, 1.0f)},
                     {Vector3f(0.01f, 0.01f, 0.0f), Vector2f(1.0f, 1.0f)},
                     {Vector3f(0.01f, -0.01f, 0.0f), Vector2f(1.0f, 0.0f)}};
    data.indices = {0, 1, 2, 2, 3, 0};
    return sprite;
}

// Where each sprite of a frame goes: a grid over the target, moving per frame.
void PlaceNodes(std::vector<BatchedDraw>& nodes, int64_t frame)
{
    for (int32_t index = 0; index < kSprites; ++index)
    {
        Matrix4x4f& place = nodes[index].worldMatrix;
        place.SetIdentity();
        place.Get(0, 3) =
            static_cast<float>(index % 100) / 50.0f - 0.99f + static_cast<float>(frame % 3) * 0.001f;
        place.Get(1, 3) = static_cast<float>(index / 100) / 50.0f - 0.99f;
    }
}

// The device of the bench current, the meshes library and the object model with the sprite renderer
// started, the sprite and the renderers made.
class Scene
{
public:
    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterRendererClass();
        RegisterSpriteClass();
        RegisterSpriteRendererClass();
    }

    Scene()
    {
        sprite = MakeQuadSprite();
        nodes.resize(kSprites);
        for (BatchedDraw& node : nodes)
        {
            auto* renderer = static_cast<SpriteRenderer*>(
                ProduceObject(ClassID::SpriteRenderer, 0, kMemBaseObject, kCreateObjectDefault));
            renderer->SetSprite(sprite->GetInstanceID());
            node.renderer = renderer;
            node.transformType = 2;
        }
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelColor, 1);
        channels.Set(kShaderChannelTexCoord0, 2);
    }

    GlesBenchDevice setup{kScreenWidth, kScreenHeight};
    MeshesBenchStart started{setup, &RegisterClasses};
    Sprite* sprite = nullptr;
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
        scene.nodes.front().renderer->RenderMultiple({scene.nodes.data(), kSprites, true}, scene.channels);
        EndListFrame(scene.setup, toFrameEnd, frame, kFrames);
    }
}

// The plain loop's vertex: position, colour, texture coordinate 0.
struct PlainSpriteVertex
{
    float position[3];
    uint32_t color;
    float uv[2];
};
static_assert(sizeof(PlainSpriteVertex) == kStride);

void PlainLoop(benchmark::State& state, bool toFrameEnd)
{
    Scene scene;
    const SpriteRenderData& data = scene.sprite->GetRenderData();
    constexpr GLsizeiptr kVertexBytes = static_cast<GLsizeiptr>(kSprites) * kQuadVertices * kStride;
    const PlainLoopBuffers buffers(
        kVertexBytes, RepeatedIndices(data.indices.data(), kQuadIndices, kQuadVertices, kSprites));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<const void*>(12));
    int64_t frame = 0;
    int64_t placed = 0;
    for (auto _ : state)
    {
        PlaceNodes(scene.nodes, placed++);
        auto* vertices = static_cast<PlainSpriteVertex*>(glMapBufferRange(
            GL_ARRAY_BUFFER, 0, kVertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (int32_t index = 0; index < kSprites; ++index)
        {
            const Matrix4x4f& matrix = scene.nodes[index].worldMatrix;
            for (int32_t corner = 0; corner < kQuadVertices; ++corner)
            {
                const SpriteVertex& local = data.vertices[static_cast<size_t>(corner)];
                const Vector3f position = matrix.MultiplyPoint3(local.position);
                *vertices++ = {{position.x, position.y, position.z}, 0xFFFFFFFFu, {local.uv.x, local.uv.y}};
            }
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
        for (int32_t first = 0; first < kSprites; first += kBatchSprites)
        {
            const int32_t count = std::min(kBatchSprites, kSprites - first);
            glDrawElements(GL_TRIANGLES, count * kQuadIndices, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<size_t>(first) * kQuadIndices * 2));
        }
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
    // The list drawing against the plain loop: the target is at most 1.3x, submitted and drawn to the end.
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {{"ListDrawing/Submission/iterations:200", "PlainLoop/Submission/iterations:200", 1.3},
         {"ListDrawing/ToFrameEnd/iterations:200", "PlainLoop/ToFrameEnd/iterations:200", 1.3}});
    return 0;
}
