// Frames of 1,000 nine-slice GUI texture draws of one 16 x 16 texture (borders 4): once through
// DrawGUITexture with the material of the built-in GUI texture shader (a dynamic-buffer chunk of 16 vertices
// and 54 indices a draw, the pass set up with the global shader state, the draw), once by a plain GL loop
// that writes the same 16 vertices and 54 indices a quad into a mapped buffer and draws each with the same
// program text and texture data. Both draw into the 16 x 16 render texture of the bench device; each frame
// ends as the present ends it (the dynamic buffer's frame closed, a flush). The repetitions of the two sides
// are interleaved. Run by hand: build/Runtime/imgui/oxlen_gui_texture_bench. Target: DrawGUITexture
// within 1.3x of the plain loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"
#include "Runtime/textures/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kDraws = 1000;
constexpr int32_t kTextureSide = 16;
constexpr int32_t kBorder = 4;
// Three by three cells have 4 x 4 corner points, and each cell is two triangles of three indices:
// 9 x 2 x 3 = 54.
constexpr int32_t kGridVertices = 16;
constexpr int32_t kGridIndices = 54;
// The benchmark names in main's ratio entry contain this number as "iterations:200", so the two
// must change together.
constexpr int64_t kFrames = 200;

// Corner points are numbered row by row, four to a row. The cell whose first corner is v gets the
// triangles (v, v + 4, v + 1) and (v + 1, v + 4, v + 5): the first cell is 0, 4, 1 and 1, 4, 5.
// Points 3 and 7 end their rows and start no cell.
constexpr uint16_t kGridIndexList[kGridIndices] = {
    0, 4, 1,  1, 4,  5, 1, 5,  2,  2, 5,  6, 2, 6,  3,  3, 6,  7,  4,  8,  5,  5,  8,  9,  5,  9,  6,
    6, 9, 10, 6, 10, 7, 7, 10, 11, 8, 12, 9, 9, 12, 13, 9, 13, 10, 10, 13, 14, 10, 14, 11, 11, 14, 15};

// The program text of the GUI texture shader: its vertex and fragment stages.
constexpr char kVertexStage[] = "#version 300 es\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "in highp vec4 in_POSITION0;\n"
                                "in lowp vec4 in_COLOR0;\n"
                                "in highp vec2 in_TEXCOORD0;\n"
                                "out lowp vec4 color;\n"
                                "out highp vec2 uv;\n"
                                "void main() { color = in_COLOR0; uv = in_TEXCOORD0; gl_Position = "
                                "glstate_matrix_mvp * in_POSITION0; }\n";
// Both sides draw with white vertices, so the multiplication by the vertex colour is carried out
// but leaves the texel's value unchanged.
constexpr char kFragmentStage[] = "#version 300 es\n"
                                  "uniform lowp sampler2D _MainTex;\n"
                                  "in lowp vec4 color;\n"
                                  "in highp vec2 uv;\n"
                                  "layout(location = 0) out lowp vec4 fragColor;\n"
                                  "void main() { fragColor = color * texture(_MainTex, uv); }\n";

std::string ReadShaderText()
{
    std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/Internal-GUITexture.shader",
                         std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Texel (x, y): a light ring of the border's width around a darker middle.
std::vector<uint8_t> Texels()
{
    std::vector<uint8_t> texels;
    for (int32_t y = 0; y < kTextureSide; ++y)
        for (int32_t x = 0; x < kTextureSide; ++x)
        {
            // With a side of 16 and a border of 4, the ring is the columns and rows 0 to 3 and 12
            // to 15, and the middle is 4 to 11.
            const bool ring =
                x < kBorder || y < kBorder || x >= kTextureSide - kBorder || y >= kTextureSide - kBorder;
            // Neither grey is 0, which is what lets CheckDrawn take a black pixel as not drawn.
            const uint8_t value = ring ? 240 : 160;
            texels.insert(texels.end(), {value, value, value, 255});
        }
    return texels;
}

// Where draw `index` goes on the 16 x 16 target.
Rectf PlaceOf(int32_t index)
{
    // The offsets repeat after 12 draws. The largest, 3 and 2, put the far edges at 15 and 14, so
    // each quad stays on the target and covers its centre. Draw 7 goes to x = 7 % 4 = 3 and y = 7
    // % 3 = 1.
    return Rectf(static_cast<float>(index % 4), static_cast<float>(index % 3), 12.0f, 12.0f);
}

// The device of the bench current with a pixel projection, the shaders and the object model started, the
// GUI texture shader's material and the texture made.
class Scene
{
public:
    Scene()
    {
        SetGfxDevice(bench.device);
        CreateMeshVertexFormatManager();
        StartShaders();
        Prismatica::InitShaderRuntime();
        StartObjectModel(
            [](void*)
            {
                RegisterObjectModelClasses();
                RegisterTextAssetClass();
                RegisterTextureClass();
                RegisterTexture2DClass();
                RegisterShaderClass();
                RegisterMaterialClass();
            });
        PostInitializeAllClasses();
        auto* shader =
            static_cast<Shader*>(ProduceObject(ClassID::Shader, 0, kMemBaseObject, kCreateObjectDefault));
        shader->Reset();
        // A scene without its shader has nothing to compare, so the failure ends the whole program
        // rather than this one benchmark.
        if (!shader->SetScript(ReadShaderText().c_str(), false))
        {
            std::fprintf(stderr, "the GUI texture shader could not be read\n");
            std::exit(1);
        }
        material = Material::CreateMaterial(shader, 61);
        texture = static_cast<Texture2D*>(
            ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(kTextureSide, kTextureSide, kTexFormatRGBA32, 0, 1, -1, 0);
        const std::vector<uint8_t> texels = Texels();
        // The texels fill the image exactly: 16 x 16 x 4 bytes = 1,024.
        std::memcpy(texture->GetWritableImageData(0), texels.data(), texels.size());
        texture->ApplyWithoutMipMaps();
        Matrix4x4f identity;
        identity.SetIdentity();
        Matrix4x4f projection;
        // HandWrittenDraws uploads a matrix built from the same numbers. Changing one alone would
        // make the two sides cover different pixels.
        projection.SetOrthographic(0.0f, kTextureSide, kTextureSide, 0.0f, -1.0f, 100.0f);
        bench.device->SetWorldMatrix(identity);
        bench.device->SetViewMatrix(identity);
        bench.device->SetProjectionMatrix(projection);
    }
    // Takes the constructor's steps back in reverse order. The bench member is destroyed only
    // after this body has run, so the device outlives everything that is shut down here.
    ~Scene()
    {
        StopObjectModel();
        Prismatica::CleanupShaderRuntime();
        StopShaders();
        DestroyMeshVertexFormatManager();
        SetGfxDevice(nullptr);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GlesBenchDevice bench;
    Material* material = nullptr;
    Texture2D* texture = nullptr;
};

// Stops the program when a side's first frame leaves the cleared target black: a side that draws nothing
// would measure nothing.
void CheckDrawn(GfxDeviceGLES& device, const char* side)
{
    glFinish();
    uint8_t pixel[4] = {};
    // One pixel is enough, because (8, 8) lies inside every place PlaceOf gives. Only the three
    // colour bytes are compared; alpha says nothing about whether a quad was drawn.
    device.CaptureScreenshot(8, 8, 1, 1, pixel);
    if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0)
    {
        std::fprintf(stderr, "%s drew nothing\n", side);
        std::exit(1);
    }
}

void EndFrame(GfxDeviceGLES& device)
{
    // Needed only on the DrawGUITexture side, whose vertices go through the device's dynamic
    // buffer; the plain loop fills buffers of its own and ends its frame with the flush alone.
    device.EndDynamicVBOFrame();
    BufferManagerGLES::Get().AdvanceFrame();
    glFlush();
}

void GUITextureDraws(benchmark::State& state)
{
    Scene scene;
    GfxDeviceGLES& device = *scene.bench.device;
    const ColorRGBA32 white(255, 255, 255, 255);
    const auto frame = [&]
    {
        for (int32_t index = 0; index < kDraws; ++index)
            DrawGUITexture(PlaceOf(index), scene.texture, kBorder, kBorder, kBorder, kBorder, white,
                           scene.material);
        EndFrame(device);
    };
    // Runs before the timed loop, so that work done only for a first draw stays out of the
    // measurement and CheckDrawn has a picture to read.
    frame();
    CheckDrawn(device, "GUITextureDraws");
    for (auto _ : state)
        frame();
    glFinish();
    // Counts draws instead of frames: 200 iterations give 200,000 items. The reported rate is then
    // per DrawGUITexture call.
    state.SetItemsProcessed(state.iterations() * kDraws);
}

GLuint CompileStage(GLenum stage, const char* text)
{
    const GLuint shader = glCreateShader(stage);
    // The null length tells GL that the text ends at its zero byte. GL copies the text, so the
    // pointer is not needed after this call.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

void HandWrittenDraws(benchmark::State& state)
{
    // Only the device of the scene is used here. Building the whole scene anyway gives both sides
    // the same starting conditions.
    Scene scene;
    GfxDeviceGLES& device = *scene.bench.device;
    const GLuint program = glCreateProgram();
    const GLuint vertexStage = CompileStage(GL_VERTEX_SHADER, kVertexStage);
    const GLuint fragmentStage = CompileStage(GL_FRAGMENT_SHADER, kFragmentStage);
    glAttachShader(program, vertexStage);
    glAttachShader(program, fragmentStage);
    // Attribute locations take effect at the next link, so these calls must come before
    // glLinkProgram. The numbers 0, 1 and 2 are the ones the glVertexAttribPointer calls below
    // use.
    glBindAttribLocation(program, 0, "in_POSITION0");
    glBindAttribLocation(program, 1, "in_COLOR0");
    glBindAttribLocation(program, 2, "in_TEXCOORD0");
    glLinkProgram(program);
    glUseProgram(program);
    Matrix4x4f projection;
    projection.SetOrthographic(0.0f, kTextureSide, kTextureSide, 0.0f, -1.0f, 100.0f);
    // glUniform calls write to the program in use, so they have to follow glUseProgram.
    glUniformMatrix4fv(glGetUniformLocation(program, "glstate_matrix_mvp"), 1, GL_FALSE,
                       &projection.Get(0, 0));
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
    GLuint textureName = 0;
    glGenTextures(1, &textureName);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureName);
    const std::vector<uint8_t> texels = Texels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // The default minification filter expects mipmaps, and this texture has level 0 only. Without
    // this line it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Every texel and vertex has alpha 255, so the blend result is simply the source colour;
    // blending is on for its cost, not for its look.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);

    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    // Gives each draw of a frame a range of its own in both buffers. The indices take 1,000 x 54 x
    // 2 = 108,000 bytes.
    constexpr GLsizeiptr kVertexBytes = kDraws * kGridVertices * sizeof(GUITextureVertex);
    constexpr GLsizeiptr kIndexBytes = kDraws * kGridIndices * sizeof(uint16_t);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, kVertexBytes, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, kIndexBytes, nullptr, GL_DYNAMIC_DRAW);
    for (GLuint input = 0; input < 3; ++input)
        glEnableVertexAttribArray(input);

    // A float, so that kBorder / w below is 0.25; dividing the two integer constants would give 0.
    const float w = kTextureSide;
    const auto frame = [&]
    {
        for (int32_t index = 0; index < kDraws; ++index)
        {
            const Rectf place = PlaceOf(index);
            const GLintptr vertexOffset =
                static_cast<GLintptr>(index) * kGridVertices * sizeof(GUITextureVertex);
            const GLintptr indexOffset = static_cast<GLintptr>(index) * kGridIndices * sizeof(uint16_t);
            // The unsynchronised flag keeps GL from waiting for earlier draws that may still be
            // reading the buffer. Within a frame no two draws share a range, and the next frame
            // writes the same values to the same ranges. Placing draws differently from frame to
            // frame would end that.
            const GLbitfield access =
                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
            auto* vertices = static_cast<GUITextureVertex*>(glMapBufferRange(
                GL_ARRAY_BUFFER, vertexOffset, kGridVertices * sizeof(GUITextureVertex), access));
            // Draw 7, at (3, 1) and 12 x 12 in size, gets the columns 3, 7, 11 and 15.
            const float xs[4] = {place.x, place.x + kBorder, place.x + place.width - kBorder,
                                 place.x + place.width};
            // Runs from the far edge to the near one, 13, 9, 5 and 1 for draw 7, so that texture
            // coordinate 0 lands on the edge with the largest y.
            const float ys[4] = {place.y + place.height, place.y + place.height - kBorder, place.y + kBorder,
                                 place.y};
            // 0, 0.25, 0.75 and 1. The corners keep their size, 4 texels on 4 units, while the 8
            // texels of the middle are squeezed into the 4 units left of 12.
            const float coordinates[4] = {0.0f, kBorder / w, 1.0f - kBorder / w, 1.0f};
            for (int32_t row = 0; row < 4; ++row)
                for (int32_t column = 0; column < 4; ++column)
                    vertices[row * 4 + column] = GUITextureVertex{
                        xs[column],          ys[row],         0.0f, ColorRGBA32(255, 255, 255, 255),
                        coordinates[column], coordinates[row]};
            // A buffer must be unmapped before a draw reads from it; GL rejects the draw
            // otherwise.
            glUnmapBuffer(GL_ARRAY_BUFFER);
            void* indices =
                glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, indexOffset, sizeof(kGridIndexList), access);
            // The same list serves every draw, because the attribute pointers below move to the
            // draw's vertices and the indices can start at 0 each time. It is still copied per
            // draw, to match the index data DrawGUITexture writes.
            std::memcpy(indices, kGridIndexList, sizeof(kGridIndexList));
            glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
            // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is read as a byte
            // offset into it. The colour follows three position floats at 12, and the texture
            // coordinates follow its four bytes at 16.
            const auto* base = reinterpret_cast<const uint8_t*>(vertexOffset);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GUITextureVertex), base);
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GUITextureVertex), base + 12);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GUITextureVertex), base + 16);
            glDrawElements(GL_TRIANGLES, kGridIndices, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(indexOffset));
        }
        glFlush();
    };
    frame();
    CheckDrawn(device, "HandWrittenDraws");
    for (auto _ : state)
        frame();
    glFinish();
    state.SetItemsProcessed(state.iterations() * kDraws);
    // The GL objects go while the context still exists; the scene, and the device with it, is
    // destroyed when the function returns.
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &textureName);
    glDeleteProgram(program);
    glDeleteShader(vertexStage);
    glDeleteShader(fragmentStage);
}

} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    for (const auto& [name, function] :
         {std::pair{"GUITextureDraws", &GUITextureDraws}, std::pair{"HandWrittenDraws", &HandWrittenDraws}})
        benchmark::RegisterBenchmark(name, function)
            ->Iterations(kFrames)
            ->Repetitions(3)
            ->Unit(benchmark::kMicrosecond);
    // The repetitions of the two sides take turns, so that a change of the machine's load reaches both.
    std::vector<char*> arguments(argv, argv + argc);
    // A writable array, because the argument list holds char pointers and not const ones. It lives
    // until main returns, so the pointer stays valid during the run.
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleaving);
    int count = static_cast<int>(arguments.size());
    // The names must equal those the library builds from the registered name, the iterations and
    // the repetitions, so a change to the registration above has to be repeated here.
    bench_ratios::RunAndPrintRatios(
        &count, arguments.data(),
        {{"GUITextureDraws/iterations:200/repeats:3", "HandWrittenDraws/iterations:200/repeats:3", 1.3}});
    return 0;
}
