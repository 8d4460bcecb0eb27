// Frames of 10,000 sprite renderers of one quad sprite (4 vertices, 6 indices), each at its own place: once
// drawn as a list through SpriteRenderer::RenderMultiple, which merges them into dynamic batches of at most
// 2,048 indices (341 sprites, 30 batches), once by a plain GL loop that writes the same transformed vertices
// (with the same sprite vertex writer) and re-based indices into one mapped buffer and issues the same 30
// draws. Each frame ends as the present ends it: the dynamic buffer's frame closed, a flush. The ratio row
// compares the two.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/sprites/SpriteVertexWriting.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t kSprites = 10000;
constexpr int32_t kQuadVertices = 4;
constexpr int32_t kQuadIndices = 6;
constexpr int64_t kFrames = 200;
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
    Scene()
    {
        SetGfxDevice(setup.device);
        StartMeshes();
        StartObjectModel(
            [](void*)
            {
                RegisterObjectModelClasses();
                RegisterRendererClass();
                RegisterSpriteClass();
                RegisterSpriteRendererClass();
            });
        PostInitializeAllClasses();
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
    ~Scene()
    {
        StopObjectModel();
        StopMeshes();
        SetGfxDevice(nullptr);
    }

    GlesBenchDevice setup;
    Sprite* sprite = nullptr;
    std::vector<BatchedDraw> nodes;
    VertexInputMap channels;
};

void ListDrawing(benchmark::State& state)
{
    Scene scene;
    int64_t frame = 0;
    for (auto _ : state)
    {
        PlaceNodes(scene.nodes, frame);
        scene.nodes.front().renderer->RenderMultiple({scene.nodes.data(), kSprites, true}, scene.channels);
        // The frame's end gives the dynamic vertex buffer's chunks back, as the present does.
        scene.setup.device->EndDynamicVBOFrame();
        BufferManagerGLES::Get().AdvanceFrame();
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
}

void HandWrittenBatches(benchmark::State& state)
{
    Scene scene;
    const SpriteRenderData& data = scene.sprite->GetRenderData();
    const ColorRGBA32 white(255, 255, 255, 255);
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    constexpr GLsizeiptr kVertexBytes = static_cast<GLsizeiptr>(kSprites) * kQuadVertices * kStride;
    constexpr GLsizeiptr kIndexBytes = static_cast<GLsizeiptr>(kSprites) * kQuadIndices * sizeof(uint16_t);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, kVertexBytes, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, kIndexBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<const void*>(12));
    int64_t frame = 0;
    for (auto _ : state)
    {
        PlaceNodes(scene.nodes, frame);
        auto* vertices = static_cast<uint8_t*>(glMapBufferRange(
            GL_ARRAY_BUFFER, 0, kVertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        auto* indices = static_cast<uint16_t*>(glMapBufferRange(
            GL_ELEMENT_ARRAY_BUFFER, 0, kIndexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (int32_t index = 0; index < kSprites; ++index)
        {
            WriteSpriteVertices(vertices + static_cast<size_t>(index) * kQuadVertices * kStride,
                                scene.nodes[index].worldMatrix, kQuadVertices, data.vertices.data(), white,
                                false, false);
            const int32_t base = index * kQuadVertices;
            for (int32_t corner = 0; corner < kQuadIndices; ++corner)
                *indices++ = static_cast<uint16_t>(data.indices[corner] + base);
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        // The same 30 draws as the batches: all 40,000 vertices lie in one buffer, so the indices stay whole.
        for (int32_t first = 0; first < kSprites; first += kBatchSprites)
        {
            const int32_t count = std::min(kBatchSprites, kSprites - first);
            glDrawElements(GL_TRIANGLES, count * kQuadIndices, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<size_t>(first) * kQuadIndices * 2));
        }
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    glDeleteBuffers(2, buffers);
}

BENCHMARK(ListDrawing)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenBatches)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The list drawing against the plain loop: the target is at most 1.3x.
    bench_ratios::RunAndPrintRatios(
        &argc, argv, {{"ListDrawing/iterations:200", "HandWrittenBatches/iterations:200", 1.3}});
    return 0;
}
