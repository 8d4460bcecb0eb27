// An overlay canvas of 1,000 quads (20 x 20 pixels in a grid over a 1024 x 640 target) with one material over
// the built-in "UI/Default" and four textures, every renderer's colour changed each frame, on the OpenGL ES
// device over Mesa: (a) the canvas: the colours set, the will-render hook (instructions written, the batches
// built on the job queue's workers and the buffers filled) and the overlay hook (four batches drawn);
// (b) a raw GLES loop doing the same frame's work directly: the same 4,000 vertices of 60 bytes transformed
// and coloured into one array with their indices, uploaded into one vertex and one index buffer, and the same
// four draws with the same program, textures and uniforms. Each iteration ends with glFinish. Ratio row: (a)
// against (b) with the target of at most 1.3x; the worker count is printed as a counter.
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasManager.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/textures/Texture2D.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The grid has to fit the target: 40 columns of pitch 25 end at 39 * 25 + 20 = 995 of 1024 pixels,
// and 1000 / 40 = 25 rows end at 24 * 25 + 20 = 620 of 640. As the pitch exceeds the side by 5
// pixels, no quads overlap, so drawing them grouped by texture gives the same picture as drawing
// them in order.
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 640;
constexpr int32_t kColumns = 40;
constexpr int32_t kQuads = 1000;
constexpr int32_t kTextures = 4;
constexpr float kSide = 20.0f;
constexpr float kPitch = 25.0f;

// Handed to StartObjectModel as its callback, so the classes are known before the scene produces
// its first object.
void RegisterClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTextAssetClass();
    RegisterTextureClass();
    RegisterTexture2DClass();
    RegisterMeshClass();
    RegisterShaderClass();
    RegisterMaterialClass();
    RegisterCanvasClass();
    RegisterCanvasRendererClass();
}

// The colour of quad i in frame f.
ColorRGBA ColourOf(int32_t quad, int32_t frame)
{
    // The remainder runs from 0 to 63, so the phase covers 0 to 1 inclusive: quad 60 in frame 5
    // gives 65 % 64 = 1 and a phase of 1/63. The next frame always moves a quad to another step,
    // so no quad keeps its colour between two frames.
    const float phase = static_cast<float>((quad + frame) % 64) / 63.0f;
    return ColorRGBA(phase, 1.0f - phase, 0.5f, 1.0f);
}

// The interleaved vertex both sides write.
struct Vertex
{
    // Byte offsets: position 0, normal 12, colour 24, uv0 28, uv1 36, tangent 44. RawLoop::Frame
    // passes 24 and 28 to GL as plain numbers, so a change of order or size here has to be made
    // there too.
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv0[2];
    float uv1[2];
    float tangent[4];
};
static_assert(sizeof(Vertex) == 60);

uint8_t ToByte(float value)
{
    // Adding 0.5 rounds to the nearest byte, as the cast cuts off the fraction: 0.5 becomes 128,
    // and 1.0 gives 255.5 and so 255. The clamp keeps the product within what a byte can hold.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The engine's side and what the peer takes from it: the device, the canvas with its renderers, the
// program and the textures.
struct Scene
{
    Scene()
    {
        StartSerialization();
        StartMeshes();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        StartShaders();
        CreateJobQueue();
        // The device is made here, after the subsystems and the job queue have started, and made
        // current before the shader runtime starts and the first texture is uploaded.
        bench.emplace(kWidth, kHeight);
        SetGfxDevice(bench->device);
        Prismatica::InitShaderRuntime();
        screen.emplace();
        screen->Get().width = kWidth;
        screen->Get().height = kHeight;

        std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/UI-Default.shader",
                             std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        shader = Produce<Shader>();
        shader->SetScript(EngineString(text.c_str()), false);
        material = Material::CreateMaterial(shader, 0);
        for (int32_t t = 0; t < kTextures; ++t)
        {
            Texture2D* texture = Produce<Texture2D>();
            texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1, -1, 0);
            // The 16 bytes are 2 x 2 texels of four bytes. The textures are filled with 200, 210,
            // 220 and 230, alpha included.
            std::memset(texture->GetWritableImageData(0), 200 + 10 * t, 16);
            texture->UploadTexture(true);
            textures.push_back(texture);
        }

        GameObject* root = Produce<GameObject>();
        root->Reset();
        RectTransform* rootTransform = Produce<RectTransform>();
        rootTransform->Reset();
        root->AddComponentInternal(rootTransform);
        canvas = Produce<Canvas>();
        canvas->Reset();
        root->AddComponentInternal(canvas);
        canvas->SetRenderMode(RenderMode::Overlay);
        root->Activate();

        // One unit quad is shared by all the renderers; each transform scales it to 20 pixels. Its
        // corner order, texture coordinates and triangles are the ones RawLoop::Frame writes, so a
        // change here must be repeated there to keep the two sides alike.
        quad = Produce<Mesh>();
        quad->Reset();
        const Vector3f corners[] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0),
                                    Vector3f(1, 0, 0)};
        quad->SetVertices(corners, 4);
        const float uvs[] = {0, 0, 0, 1, 1, 1, 1, 0};
        quad->SetUv(0, uvs, 4, 2);
        quad->SetSubMeshCount(1, false);
        const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
        quad->SetTriangles(0, indices, 6, kPrimitiveTriangles);
        quad->RecalculateBounds();
        for (int32_t i = 0; i < kQuads; ++i)
        {
            GameObject* gameObject = Produce<GameObject>();
            gameObject->Reset();
            RectTransform* transform = Produce<RectTransform>();
            transform->Reset();
            gameObject->AddComponentInternal(transform);
            transform->SetParent(rootTransform, kWorldPositionStays);
            // Canvas units from the screen's centre.
            const Vector3f place(static_cast<float>(i % kColumns) * kPitch - kWidth * 0.5f,
                                 static_cast<float>(i / kColumns) * kPitch - kHeight * 0.5f, 0.0f);
            // Set after the parenting, which was told to keep the world position, so that these
            // local values are the ones that stand.
            transform->SetLocalPosition(place);
            transform->SetLocalScale(Vector3f(kSide, kSide, 1.0f));
            // The peer works in pixels from the lower-left corner, so the shift to the centre is
            // undone: quad 41 (column 1, row 1) lies at (-487, -295) on the canvas and is kept
            // here as (25, 25).
            places.push_back(Vector3f(place.x + kWidth * 0.5f, place.y + kHeight * 0.5f, 0.0f));
            auto* renderer = Produce<CanvasRenderer>();
            renderer->Reset();
            gameObject->AddComponentInternal(renderer);
            gameObject->Activate();
            renderer->SetMesh(quad);
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(material, 0);
            // Neighbouring quads get different textures, so the canvas reaches four batches only
            // by gathering quads that are not next to each other.
            renderer->SetTexture(textures[static_cast<size_t>(i % kTextures)]);
            renderers.push_back(renderer);
        }
        // A first frame outside the timing. It must come before the query below, which reads the
        // program that the canvas's drawing left bound; RawLoop then draws with that same program.
        EngineFrame(0);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    }

    // The objects go while the device and the shaders still run; the device last.
    ~Scene()
    {
        // The workers stop first, so that no job can still be building batches when the objects
        // go.
        DestroyJobQueue();
        StopObjectModel();
        Prismatica::CleanupShaderRuntime();
        StopShaders();
        StopMeshes();
        StopSerialization();
        screen.reset();
        // The global pointer is cleared before the device behind it is destroyed.
        SetGfxDevice(nullptr);
        bench.reset();
    }
    // The destructor stops process-wide systems, so a copy would stop them a second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The colours must be set before the will-render hook, which builds the batches from them, and
    // that hook must run before the overlay hook, which draws what it built.
    void EngineFrame(int32_t frame)
    {
        for (int32_t i = 0; i < kQuads; ++i)
            renderers[static_cast<size_t>(i)]->SetColor(ColourOf(i, frame));
        GetCanvasManager()->WillRenderCanvases();
        GetCanvasManager()->DrawOverlayCanvases();
    }

    // Optional so that the constructor and the destructor choose when the device and the screen
    // come and go, rather than the order of the members.
    std::optional<GlesBenchDevice> bench;
    std::optional<ScopedTestScreen> screen;
    // The object pointers below do not own anything: the destructor deletes none of them and
    // leaves them to StopObjectModel.
    Shader* shader = nullptr;
    Material* material = nullptr;
    std::vector<Texture2D*> textures;
    Canvas* canvas = nullptr;
    Mesh* quad = nullptr;
    std::vector<CanvasRenderer*> renderers;
    // Each quad's lower-left corner in screen pixels.
    std::vector<Vector3f> places;
    GLint program = 0;
};

// Benchmark functions receive only their state, so the scene reaches them through this pointer,
// which main sets before it runs them.
Scene* g_Scene = nullptr;

void Canvas1000Quads(benchmark::State& state)
{
    Scene& scene = *g_Scene;
    // Frame 0 was drawn by the scene's constructor, so starting at 1 changes the colours from the
    // first iteration on.
    int32_t frame = 1;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Done off the clock. The device drops what it remembers of the GL state, which RawLoop
        // also changes behind its back, and so sets it anew in each frame, as the raw loop does.
        scene.bench->device->InvalidateState();
        state.ResumeTiming();
        scene.EngineFrame(frame++);
        // Waits until GL has carried out the drawing, so the time covers the rendering and not
        // just the issuing of commands.
        glFinish();
    }
    state.counters["workers"] = GetJobWorkerCount();
    state.counters["batches"] = scene.canvas->GetBatchData().GetUsedBatchCount();
}

// The same frame written and drawn with GLES directly.
class RawLoop
{
public:
    // The arrays and buffers get their full size once, 4,000 vertices (240,000 bytes) and 6,000
    // indices (12,000 bytes), so Frame only overwrites them and allocates nothing.
    explicit RawLoop(const Scene& scene) : m_Scene(scene), m_Vertices(kQuads * 4), m_Indices(kQuads * 6)
    {
        glGenBuffers(1, &m_VertexBuffer);
        glGenBuffers(1, &m_IndexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(Vertex)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Indices.size() * 2), nullptr,
                     GL_DYNAMIC_DRAW);
        const auto program = static_cast<GLuint>(scene.program);
        // A uniform the program does not use gives -1, and GL silently ignores values set at that
        // location.
        m_Mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
        m_MainTex = glGetUniformLocation(program, "_MainTex");
        m_SampleAdd = glGetUniformLocation(program, "_TextureSampleAdd");
        m_UseClip = glGetUniformLocation(program, "_UseClipRect");
        m_Clip = glGetUniformLocation(program, "_ClipRect");
        m_Position = glGetAttribLocation(program, "in_POSITION0");
        m_Color = glGetAttribLocation(program, "in_COLOR0");
        m_TexCoord = glGetAttribLocation(program, "in_TEXCOORD0");
    }
    ~RawLoop()
    {
        glDeleteBuffers(1, &m_VertexBuffer);
        glDeleteBuffers(1, &m_IndexBuffer);
    }

    void Frame(int32_t frame)
    {
        // Grouped by texture, as the canvas batches them: quads t, t + 4, t + 8, ... for texture t.
        size_t v = 0;
        size_t n = 0;
        // Where each texture's indices begin in the shared array: 0, 1500, 3000 and 4500, at 250
        // quads of six indices each.
        std::array<size_t, kTextures> firstIndex{};
        for (int32_t t = 0; t < kTextures; ++t)
        {
            firstIndex[static_cast<size_t>(t)] = n;
            const size_t batchFirst = v;
            for (int32_t i = t; i < kQuads; i += kTextures)
            {
                const Vector3f& place = m_Scene.places[static_cast<size_t>(i)];
                const ColorRGBA colour = ColourOf(i, frame);
                const uint8_t color[4] = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b),
                                          ToByte(colour.a)};
                for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}})
                {
                    Vertex& vertex = m_Vertices[v++];
                    // The draws below read only the position, the colour and uv0. The other fields
                    // are written so that this side fills and uploads the same 60 bytes per vertex
                    // as the canvas.
                    vertex = Vertex{{place.x + x * kSide, place.y + y * kSide, 0.0f},
                                    {0.0f, 0.0f, -1.0f},
                                    {color[0], color[1], color[2], color[3]},
                                    {x, y},
                                    {0.0f, 0.0f},
                                    {1.0f, 0.0f, 0.0f, -1.0f}};
                }
                // Indices count from the start of the texture's group, since each draw moves the
                // attribute pointers there. For quad 5, the second of texture 1, v is 1008 and the
                // group starts at 1000, so the base is 4 and the indices are 4, 5, 6, 4, 6, 7.
                const auto base = static_cast<uint16_t>(v - 4 - batchFirst);
                for (uint16_t index : {0, 1, 2, 0, 2, 3})
                    m_Indices[n++] = static_cast<uint16_t>(base + index);
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v * sizeof(Vertex)), m_Vertices.data());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * 2), m_Indices.data());

        glUseProgram(static_cast<GLuint>(m_Scene.program));
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Pixels to clip space, as the canvas's orthographic projection.
        const float mvp[16] = {
            2.0f / kWidth, 0, 0, 0, 0, 2.0f / kHeight, 0, 0, 0, 0, -0.001f, 0, -1, -1, 0, 1};
        // The matrix is stored by columns, so the -1, -1 near its end is the translation: x of 0,
        // 512 and 1024 pixels lands at -1, 0 and 1.
        glUniformMatrix4fv(m_Mvp, 1, GL_FALSE, mvp);
        glUniform1i(m_MainTex, 0);
        glUniform4f(m_SampleAdd, 0, 0, 0, 0);
        glUniform1f(m_UseClip, 0);
        glUniform4f(m_Clip, 0, 0, 0, 0);
        glActiveTexture(GL_TEXTURE0);
        for (int32_t t = 0; t < kTextures; ++t)
        {
            // Holds only while kQuads divides evenly by kTextures; here each group has 250 quads,
            // so the groups start at vertices 0, 1000, 2000 and 3000.
            const size_t batchFirst = static_cast<size_t>(t) * (kQuads / kTextures) * 4;
            const auto stride = static_cast<GLsizei>(sizeof(Vertex));
            // With a vertex buffer bound, GL takes this pointer as a byte offset into it: 60,000
            // for texture 1.
            const auto* base = reinterpret_cast<const uint8_t*>(batchFirst * sizeof(Vertex));
            glEnableVertexAttribArray(static_cast<GLuint>(m_Position));
            glVertexAttribPointer(static_cast<GLuint>(m_Position), 3, GL_FLOAT, GL_FALSE, stride, base);
            glEnableVertexAttribArray(static_cast<GLuint>(m_Color));
            // Normalised, so that the bytes 0 to 255 reach the shader as 0 to 1.
            glVertexAttribPointer(static_cast<GLuint>(m_Color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  base + 24);
            glEnableVertexAttribArray(static_cast<GLuint>(m_TexCoord));
            glVertexAttribPointer(static_cast<GLuint>(m_TexCoord), 2, GL_FLOAT, GL_FALSE, stride, base + 28);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(FindNativeTexture(
                                             m_Scene.textures[static_cast<size_t>(t)]->GetTextureID())));
            // A group ends where the next one starts, and the last one at n: 6000 - 4500 = 1500
            // indices.
            const size_t count = (t + 1 < kTextures ? firstIndex[static_cast<size_t>(t) + 1] : n) -
                                 firstIndex[static_cast<size_t>(t)];
            // The last argument is a byte offset into the index buffer, hence the 2 bytes per
            // index: 3000 for texture 1.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(firstIndex[static_cast<size_t>(t)] * 2));
        }
    }

private:
    // Held by reference, so the scene must outlive the loop.
    const Scene& m_Scene;
    std::vector<Vertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
    GLuint m_VertexBuffer = 0;
    GLuint m_IndexBuffer = 0;
    GLint m_Mvp = -1;
    GLint m_MainTex = -1;
    GLint m_SampleAdd = -1;
    GLint m_UseClip = -1;
    GLint m_Clip = -1;
    GLint m_Position = -1;
    GLint m_Color = -1;
    GLint m_TexCoord = -1;
};

void RawGles1000Quads(benchmark::State& state)
{
    // Made before the timed loop, so creating the buffers and looking up the locations are not
    // measured.
    RawLoop loop(*g_Scene);
    int32_t frame = 1;
    for (auto _ : state)
    {
        loop.Frame(frame++);
        glFinish();
    }
}

// Wall-clock time is used because part of the canvas's work runs on the job workers, which the CPU
// time of the main thread would leave out. It also adds "/real_time" to the names, which the ratio
// row in main has to spell the same way.
BENCHMARK(Canvas1000Quads)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawGles1000Quads)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // Lives on main's stack, so it is torn down after the benchmarks have run and before the
    // program's statics go.
    Scene scene;
    g_Scene = &scene;
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"Canvas1000Quads/real_time", "RawGles1000Quads/real_time", 1.3}});
    return 0;
}
