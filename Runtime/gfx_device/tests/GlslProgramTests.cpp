/*
 * Feeds GLSL texts to the OpenGL ES device and checks what becomes of them: whether they compile
 * and link, which uniforms, blocks, textures and attributes are found, and which values reach GL.
 * The fixture keeps each program together with its bindings, because the layout in those bindings
 * decides how a draw's values are packed into bytes and how the device reads them back. A drawing
 * test makes a program and a texture, sets a small target, packs and binds the values, draws a
 * quad and reads single pixels. Other tests put a recorder in front of the GL calls and count
 * uploads, and small tests at the end cover float truncation and program labels.
 */
#include "Runtime/foundation/math/FloatToInt.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/SubProgramObjects.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A mesh drawn with a texture: its quad is transformed by a world matrix held in a uniform block and tinted
// by a vector.
constexpr char kTexturedText[] =
    "!!GLES3#version 300 es\n"
    "#ifdef VERTEX\n"
    "layout(std140) uniform PerDraw { mat4 glstate_matrix_mvp; };\n"
    "in highp vec4 in_POSITION0;\n"
    "in highp vec2 in_TEXCOORD0;\n"
    "out highp vec2 uv;\n"
    "void main() { uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "precision mediump float;\n"
    "uniform vec4 _Color;\n"
    "uniform sampler2D _MainTex;\n"
    "in highp vec2 uv;\n"
    "layout(location = 0) out vec4 color;\n"
    "void main() { color = texture(_MainTex, uv) * _Color; }\n"
    "#endif\n";

// The six per-object matrices as plain uniforms, and two cached vectors.
constexpr char kMatricesText[] =
    "!!GLES3#version 300 es\n"
    "#ifdef VERTEX\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 glstate_matrix_modelview0;\n"
    "uniform mat4 _Object2World;\n"
    "uniform mat4 _World2Object;\n"
    "uniform mat4 glstate_matrix_transpose_modelview0;\n"
    "uniform mat4 glstate_matrix_invtrans_modelview0;\n"
    "uniform mat4 _Extra;\n"
    "uniform vec4 _Color;\n"
    "uniform ivec4 _Ints;\n"
    "in highp vec4 in_POSITION0;\n"
    "out highp vec4 tint;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0 + glstate_matrix_modelview0 * in_POSITION0 +\n"
    "    _Object2World * in_POSITION0 + _World2Object * in_POSITION0 + _Extra * in_POSITION0 +\n"
    "    glstate_matrix_transpose_modelview0 * in_POSITION0 + glstate_matrix_invtrans_modelview0 * "
    "in_POSITION0;\n"
    "  tint = _Color + vec4(_Ints);\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "precision mediump float;\n"
    "in highp vec4 tint;\n"
    "out vec4 color;\n"
    "void main() { color = tint; }\n"
    "#endif\n";

// Twenty bytes: position first, then u and v at offset 12. DrawTexturedQuad repeats that offset in
// its channel layout.
struct TexturedVertex
{
    float x, y, z, u, v;
};

// Owns what a test creates, so that the tests can stop at a failed assertion without cleaning up.
// Programs, textures, surfaces and the quad's buffers are recorded as they are made and released
// together in TearDown while the device still exists.
class GlslProgramTest : public GlesDeviceTest
{
protected:
    // The built-in name tables come before the device, and the global device is set last and only
    // when there is one, since creating a program asks it for its kind.
    void SetUp() override
    {
        BuildBuiltinValueNameTables();
        GlesDeviceTest::SetUp();
        if (!IsReady())
            return;
        SetGfxDevice(device.get());
    }
    // Undoes SetUp in reverse. The device is null when set-up did not get that far, and then there
    // is nothing to release through it. The global pointer is cleared before the base class takes
    // the device down.
    void TearDown() override
    {
        if (device != nullptr)
        {
            for (Made& made : m_Made)
                device->DestroyGpuProgram(made.program);
            device->DeleteVertexBuffer(vertices);
            device->DeleteIndexBuffer(indices);
            for (int32_t textureID : textureIDs)
                device->DeleteTexture(textureID);
            for (RenderSurfaceGLES* surface : surfaces)
                device->DestroyDisplaySurface(surface);
        }
        m_Made.clear();
        SetGfxDevice(nullptr);
        GlesDeviceTest::TearDown();
        FreeBuiltinValueNameTables();
    }

    // Creates a program through the device and keeps it (and its bindings) until the test ends.
    GlslGpuProgramGLES* Make(const char* text, const char* shaderName = nullptr)
    {
        // Allocated on the heap so that its address stays fixed while m_Made grows. Tests hold
        // references into these bindings, and Bind passes pointers to their layouts on to the
        // device.
        auto bindings = std::make_unique<GpuProgramBindings>();
        bindings->shaderName = shaderName;
        GpuProgram* program = device->CreateGpuProgram(text, *bindings);
        EXPECT_NE(program, nullptr);
        // Recorded whether or not the program is supported: a text that fails to compile still
        // yields an object that has to be destroyed.
        m_Made.push_back({program, std::move(bindings)});
        return static_cast<GlslGpuProgramGLES*>(program);
    }
    // The entry is dropped first, so TearDown does not destroy the program a second time. The
    // bindings go with it, and a reference obtained earlier from LayoutOf or BindingsOf is then
    // dangling.
    void Destroy(GpuProgram* program)
    {
        std::erase_if(m_Made, [program](const Made& made) { return made.program == program; });
        device->DestroyGpuProgram(program);
    }
    // Finds the entry by pointer. A program that Make did not create, or that Destroy has removed,
    // raises an exception, which gtest reports as a failure of the running test.
    GpuProgramBindings& BindingsOf(const GpuProgram* program)
    {
        for (Made& made : m_Made)
            if (made.program == program)
                return *made.bindings;
        throw std::logic_error("not made here");
    }
    ProgramParameterLayout& LayoutOf(const GpuProgram* program)
    {
        return BindingsOf(program).GetParameters();
    }
    // Looks the parameter up by its interned name, both among the plain uniforms and inside the
    // blocks, and gives null when the program has none. The block index is dropped; a test that
    // needs it calls FindValueParam itself.
    const ProgramValueParam* ValueParam(const GpuProgram* program, const char* name)
    {
        int32_t constantBuffer = -1;
        return LayoutOf(program).FindValueParam(names.GetPropertyNameId(name), constantBuffer);
    }

    // A draw's prepared values in the layout's order: vectors by name (zero otherwise), identity matrices,
    // every texture parameter the texture id, no buffers.
    std::vector<uint8_t> Pack(const GpuProgram* program,
                              const std::map<std::string, std::array<float, 4>>& vectors,
                              int32_t textureID = 0)
    {
        const ProgramParameterLayout& layout = LayoutOf(program);
        std::vector<uint8_t> bytes;
        // Appends raw bytes with no padding, so the position of each value depends entirely on
        // what was put before it.
        const auto put = [&bytes](const void* data, size_t size)
        {
            const auto* first = static_cast<const uint8_t*>(data);
            bytes.insert(bytes.end(), first, first + size);
        };
        const auto putList = [&](const dynamic_array<ProgramValueParam>& params)
        {
            for (const ProgramValueParam& param : params)
            {
                // Matrices and vectors are stored differently. A matrix is a 32-bit count of 16
                // followed by 64 bytes, 68 in all; anything else is 16 bytes without a count, even
                // a single float.
                if (param.isMatrix != 0)
                {
                    const uint32_t count = 16;
                    Matrix4x4f identity;
                    identity.SetIdentity();
                    put(&count, sizeof(count));
                    put(identity.m_Data, sizeof(identity.m_Data));
                    continue;
                }
                std::array<float, 4> value = {};
                const auto found = vectors.find(names.NameOf(param.nameId));
                if (found != vectors.end())
                    value = found->second;
                put(value.data(), sizeof(value));
            }
        };
        // The stream holds no names, so its order is the only link between a value and its
        // parameter: plain uniforms, then the members of each block, then the textures. One value
        // left out would shift everything behind it.
        putList(layout.valueParams);
        for (const ProgramConstantBuffer& buffer : layout.constantBuffers)
            putList(buffer.params);
        for (const ProgramTextureParam& texture : layout.textureParams)
        {
            const ProgramTextureBinding binding = {texture.textureUnit, texture.samplerIndex, textureID};
            put(&binding, sizeof(binding));
        }
        return bytes;
    }

    // Binds the program at the vertex and fragment stages with the values.
    void Bind(GpuProgram* program, const std::vector<uint8_t>& values)
    {
        // All stages start out null and only vertex and fragment are filled, both with the same
        // program and the same bytes, since one GL program contains both stages.
        GpuProgram* programs[kShaderStageCount] = {};
        ProgramParameterLayout* layouts[kShaderStageCount] = {};
        const uint8_t* buffers[kShaderStageCount] = {};
        programs[kShaderStageVertex] = programs[kShaderStageFragment] = program;
        // Null stands for unbinding. It has no entry in m_Made, so asking for its layout would
        // throw; the layouts stay null instead.
        if (program != nullptr)
            layouts[kShaderStageVertex] = layouts[kShaderStageFragment] = &LayoutOf(program);
        buffers[kShaderStageVertex] = buffers[kShaderStageFragment] = values.data();
        device->SetShadersThreadable(programs, layouts, buffers);
    }

    // A 4 x 4 colour target as the device's render target, cleared black.
    void Target()
    {
        RenderSurfaceGLES* color = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 4, 4, 1);
        // The surface is tied to a framebuffer before it is made the render target. The viewport
        // is then set to the same 4 x 4 size, so one pixel spans 0.5 in clip space.
        device->RegisterFramebuffer(MakeFramebuffer(4, 4), color, nullptr);
        device->SetRenderTargets(BindingOfPair(color, nullptr));
        device->SetViewport({0, 0, 4, 4});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        // Alpha is cleared to 1, so an untouched pixel reads 0, 0, 0, 255.
        device->Clear(kClearColor, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        surfaces.push_back(color);
    }
    std::array<uint8_t, 4> Pixel(int32_t x, int32_t y)
    {
        std::array<uint8_t, 4> pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }

    // A 2 x 1 texture, red then green, point-sampled and clamped through the device.
    int32_t RedGreenTexture()
    {
        const int32_t textureID = device->CreateTextureID();
        // Has to come before the upload: glTexImage2D fills whichever texture is bound, and
        // nothing else here binds this one. Point sampling keeps the two texels apart, so a pixel
        // shows pure red or pure green and no mixture.
        device->SetTextureParams(textureID, 2, 0, 1, 0, false, 0, 0.0f);
        textureIDs.push_back(textureID);
        const uint8_t texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        return textureID;
    }

    // The textured program's quad over x from -0.5 to 0.5 and y from -0.5 to 0.5 (u and v 0 to 1).
    void DrawTexturedQuad(GpuProgram* program)
    {
        // The buffers are made on the first draw of a test and reused after that; TearDown deletes
        // them.
        if (vertices == nullptr)
        {
            const TexturedVertex quad[4] = {{-0.5f, -0.5f, 0.0f, 0.0f, 0.0f},
                                            {0.5f, -0.5f, 0.0f, 1.0f, 0.0f},
                                            {0.5f, 0.5f, 0.0f, 1.0f, 1.0f},
                                            {-0.5f, 0.5f, 0.0f, 0.0f, 1.0f}};
            const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
            vertices = device->CreateVertexBuffer();
            device->UpdateVertexBuffer(vertices, 0, 0, sizeof(quad), quad);
            indices = device->CreateIndexBuffer();
            device->UpdateIndexBuffer(indices, 0, 0, sizeof(triangles), triangles);
        }
        ChannelLayout channels;
        // Zero components mark a channel as absent. Only position (channel 0, three floats) and
        // texture coordinates (channel 3, two floats at offset 12) are then filled in.
        channels.fill(ChannelInfo{0, 0, 0, 0});
        channels[0] = {0, 0, 0, 3};
        channels[3] = {0, 12, 0, 2};
        const VertexStream stream = {vertices, sizeof(TexturedVertex)};
        const DrawRange range = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
        device->DrawBuffers(indices, &stream, 1, &range, 1, device->CreateVertexDeclaration(channels),
                            BindingsOf(program).GetVertexInputs());
    }

    // Takes the elements column by column, so a translation sits in the last group of four.
    // Exactly 16 values are expected: the copy is not bounded, and with fewer the remaining
    // elements would not be set.
    static Matrix4x4f Matrix(std::initializer_list<float> columns)
    {
        Matrix4x4f matrix;
        std::copy(columns.begin(), columns.end(), matrix.m_Data);
        return matrix;
    }

    // Comes before the scoped service that refers to it, so that the service is removed first on
    // destruction.
    InterningPropertyNames names;
    ScopedService<PropertyNameIds> installedNames{&names};
    std::vector<int32_t> textureIDs;
    std::vector<RenderSurfaceGLES*> surfaces;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;

private:
    // A program paired with its bindings. Only the bindings are owned by the entry; the program
    // has to go back to the device explicitly.
    struct Made
    {
        GpuProgram* program;
        std::unique_ptr<GpuProgramBindings> bindings;
    };
    std::vector<Made> m_Made;
};

// The quad, moved right by half the target and stretched to its height, covers the right half: pixel 2 shows
// the red texel tinted by half, pixel 3 the green one.
void ExpectTexturedRightHalf(const std::array<uint8_t, 4>& left, const std::array<uint8_t, 4>& middle,
                             const std::array<uint8_t, 4>& right)
{
    EXPECT_THAT(left, ElementsAre(0, 0, 0, 255));
    // Half of 255 is 127.5, which may round either way, and the shader computes in mediump, hence
    // the tolerance. The tint leaves green at 1, so the right pixel is exact.
    EXPECT_NEAR(middle[0], 128, 2);
    EXPECT_EQ(middle[1], 0);
    EXPECT_EQ(middle[2], 0);
    EXPECT_THAT(right, ElementsAre(0, 255, 0, 255));
}

// Draws with the matrix in a uniform block and the tint as a plain uniform, which covers
// reflection, the upload of both kinds of value and texture binding in one picture.
TEST_F(GlslProgramTest, AGles3TextDrawsATexturedTransformedMesh)
{
    GlslGpuProgramGLES* program = Make(kTexturedText, "Textured");
    ASSERT_TRUE(program->IsSupported());
    EXPECT_EQ(program->programKind, 6);
    const ProgramParameterLayout& layout = LayoutOf(program);
    ASSERT_EQ(layout.constantBuffers.size(), 1u);
    EXPECT_EQ(names.NameOf(layout.constantBuffers[0].nameId), "PerDraw");
    EXPECT_EQ(layout.builtinMatrices.params[0].location, 0) << "the matrix is at the block's start";
    const int32_t textureID = RedGreenTexture();

    Target();
    device->SetViewMatrix(Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // Scales y by 2 and moves x by 0.5, so the quad spans x 0 to 1 and the full height. Pixel 2
    // has its centre at x = 0.25, where u is 0.25 and the red texel is hit; pixel 3 is at 0.75 and
    // gets green.
    device->SetWorldMatrix(Matrix({1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1}));
    device->SetProjectionMatrix(Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    Bind(program, Pack(program, {{"_Color", {0.5f, 1.0f, 1.0f, 1.0f}}}, textureID));
    EXPECT_TRUE(device->IsShaderActive(kShaderStageVertex));
    EXPECT_TRUE(device->IsShaderActive(kShaderStageFragment));
    EXPECT_FALSE(device->IsShaderActive(kShaderStageGeometry));
    DrawTexturedQuad(program);
    // The samples come from different rows on purpose. Without the stretch in y the quad would
    // cover rows 1 and 2 only, and pixel (3, 3) would stay black.
    ExpectTexturedRightHalf(Pixel(1, 1), Pixel(2, 1), Pixel(3, 3));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlslProgramTest, BlockValuesGoIntoTheDevicesCopyAndTheTexturesAfterThemAreReadWhereTheyAre)
{
    std::string text = kTexturedText;
    const std::string plain = "uniform vec4 _Color;\n";
    // Moves the tint into a block behind another vector, so under std140 it starts at byte 16 and
    // not at 0.
    text.replace(text.find(plain), plain.size(),
                 "layout(std140) uniform Tint { vec4 _Unused; vec4 _Color; };\n");
    GlslGpuProgramGLES* program = Make(text.c_str(), "Tinted");
    ASSERT_TRUE(program->IsSupported());
    // Starts at -1, the value for a parameter outside any block, so a result of 0 or more shows
    // that the lookup found it in one.
    int32_t constantBuffer = -1;
    ASSERT_NE(LayoutOf(program).FindValueParam(names.GetPropertyNameId("_Color"), constantBuffer), nullptr);
    EXPECT_GE(constantBuffer, 0) << "the tint lives in its block";
    const int32_t textureID = RedGreenTexture();
    Target();
    device->SetWorldMatrix(Matrix({1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1}));
    // The nines expose a wrong offset: read as the tint, they would saturate red to 255 where
    // about 128 is expected. The texture binding lies behind both block values in the bytes, so it
    // is found only if the block's part was stepped over correctly.
    Bind(program,
         Pack(program, {{"_Color", {0.5f, 1.0f, 1.0f, 1.0f}}, {"_Unused", {9, 9, 9, 9}}}, textureID));
    DrawTexturedQuad(program);
    ExpectTexturedRightHalf(Pixel(0, 3), Pixel(2, 0), Pixel(3, 1));
}

// Covers the two ways a text can fail. The first case does not compile. In the second both stages
// compile alone, but uv leaves the vertex stage as a vec2 and enters the fragment stage as a vec3,
// so the link fails.
TEST_F(GlslProgramTest, ATextThatFailsIsUnsupportedAndTheDeviceDrawsOnWithOtherPrograms)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* framing;
        // What the note calls the shader. It differs from the given name only when that is null,
        // where the note says <unknown>.
        const char* noteName;
    };
    const std::string vertex = "#ifdef VERTEX\nin highp vec4 in_POSITION0;\nout highp vec2 uv;\n"
                               "void main() { uv = in_POSITION0.xy; gl_Position = in_POSITION0; }\n#endif\n";
    const Case cases[] = {
        {"Broken",
         "!!GLES3#version 300 es\n" + vertex + "#ifdef FRAGMENT\nvoid main() { not glsl; }\n#endif\n",
         "-------- Shader compilation failed\n", "Broken"},
        {nullptr,
         "!!GLES3#version 300 es\n" + vertex +
             "#ifdef FRAGMENT\nprecision mediump float;\nin highp vec3 uv;\nout vec4 color;\n"
             "void main() { color = vec4(uv, 1.0); }\n#endif\n",
         "-------- GLSL link error: ", "<unknown>"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.noteName);
        ReportCapture reports;
        GlslGpuProgramGLES* program = Make(row.text.c_str(), row.name);
        EXPECT_FALSE(program->IsSupported());
        EXPECT_EQ(program->GLProgram(), 0u);
        EXPECT_TRUE(reports.Console().Contains(std::string("Note: Creation of internal variant of shader '") +
                                               row.noteName + "' failed.\n"));
        // The framing line may arrive on the console or as a report, so both are searched before
        // the row is judged.
        bool framed = reports.Console().Contains(row.framing);
        for (const ReportCapture::Report& report : reports.Reports())
            framed = framed || report.text.find(row.framing) != std::string::npos;
        EXPECT_TRUE(framed) << row.framing;
        reports.Ignore("--------", "the call layer's framing of the compiler's and linker's logs");
        for (const char* logged : {"error", "uv", "#version", "void main", "shader"})
            reports.Ignore(logged, "the source and Mesa's own log lines");

        // A failed program binds nothing and runs no stage; the device draws on with a working one.
        Bind(program, {});
        EXPECT_FALSE(device->IsShaderActive(kShaderStageVertex));
    }
    // Runs after both failures on the same device, so a correct picture shows that neither left
    // state behind that spoils later programs.
    GlslGpuProgramGLES* working = Make(kTexturedText, "Textured");
    const int32_t textureID = RedGreenTexture();
    Target();
    device->SetWorldMatrix(Matrix({1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1}));
    Bind(working, Pack(working, {{"_Color", {0.5f, 1.0f, 1.0f, 1.0f}}}, textureID));
    DrawTexturedQuad(working);
    ExpectTexturedRightHalf(Pixel(0, 0), Pixel(2, 2), Pixel(3, 0));
}

// Puts one uniform of each kind into a single program and compares the resulting layout with a
// table, with what GL itself answers, and with the std140 offsets worked out by hand.
TEST_F(GlslProgramTest, ReflectionFilesEveryKindOfUniformUnderItsEngineName)
{
    const char* text =
        "!!GLES3#version 300 es\n"
        "#ifdef VERTEX\n"
        "uniform float _Scale;\n"
        "uniform ivec3 _Counts;\n"
        "uniform bool _Enabled;\n"
        "uniform uint _Mask;\n"
        "uniform mat3 _Rotation;\n"
        "uniform mat2 _Ignored;\n"
        "uniform mat4 glstate_matrix_mvp;\n"
        "uniform vec4 hlslcc_zcmp_Tint;\n"
        "uniform vec4 _Offsets[3];\n"
        "uniform mat4 _Bones[2];\n"
        "uniform int _Index;\n"
        "uniform vec4 _Big[150];\n"
        "in highp vec4 in_POSITION0;\n"
        "void main() {\n"
        "  vec3 v = _Rotation * in_POSITION0.xyz * _Scale + vec3(_Counts) + (_Enabled ? 1.0 : 0.0) +\n"
        "    float(_Mask) + vec3(_Ignored[0], 0.0);\n"
        "  gl_Position = glstate_matrix_mvp * _Bones[_Index] * vec4(v, 1.0) + hlslcc_zcmp_Tint +\n"
        "    _Offsets[_Index] + _Big[_Index] + vec4(gl_DepthRange.near);\n"
        "}\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "precision mediump float;\n"
        "uniform sampler2D _MainTex;\n"
        "uniform lowp samplerCube _Cube;\n"
        "uniform lowp sampler3D _Volume;\n"
        "layout(std140) uniform Lights { vec4 _LightA; vec4 _LightB[2]; mat4 _LightMatrix; };\n"
        "out vec4 color;\n"
        "void main() {\n"
        "  color = texture(_MainTex, vec2(0.5)) + texture(_Cube, vec3(1.0)) + texture(_Volume, vec3(0.5)) +\n"
        "    _LightA + _LightB[1] + _LightMatrix[0];\n"
        "}\n"
        "#endif\n";
    ReportCapture reports;
    GlslGpuProgramGLES* program = Make(text, "Everything");
    ASSERT_TRUE(program->IsSupported());
    // Exactly one report: of all the arrays in the text only _Big, with 150 elements, is over the
    // limit. The program stays supported, and the array is cut short instead.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "GLSL: array sizes larger than 99 not supported");

    struct Expected
    {
        const char* name;
        int32_t valueType;
        int32_t rows;
        int32_t columns;
        bool matrix;
    };
    // An array is filed under its own name with zero columns, and its elements under the name with
    // the index appended and no brackets, so _Offsets[2] becomes _Offsets2. The prefix
    // hlslcc_zcmp_ is stripped, which turns hlslcc_zcmp_Tint into _Tint. _Big98 is the last of the
    // 99 elements that are kept.
    const Expected values[] = {
        {"_Scale", 0, 1, 1, false},   {"_Counts", 1, 1, 3, false},   {"_Enabled", 2, 1, 1, false},
        {"_Mask", 5, 1, 1, false},    {"_Rotation", 0, 3, 3, true},  {"_Tint", 0, 1, 4, false},
        {"_Offsets", 0, 1, 0, false}, {"_Offsets2", 0, 1, 4, false}, {"_Bones1", 0, 4, 4, true},
        {"_Index", 1, 1, 1, false},   {"_Big", 0, 1, 0, false},      {"_Big98", 0, 1, 4, false},
        {"_LightA", 0, 1, 4, false},  {"_LightB1", 0, 1, 4, false},  {"_LightMatrix", 0, 4, 4, true},
    };
    for (const Expected& expected : values)
    {
        SCOPED_TRACE(expected.name);
        const ProgramValueParam* param = ValueParam(program, expected.name);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->valueType, expected.valueType);
        EXPECT_EQ(param->rowCount, expected.rows);
        EXPECT_EQ(param->columnCount, expected.columns);
        EXPECT_EQ(param->isMatrix != 0, expected.matrix);
    }
    // Each name is missing for its own reason: a mat2 is not filed, element 99 is past the limit,
    // the prefixed and the bracketed spelling are replaced by the short ones, and the built-in
    // matrix is kept in builtinMatrices and not among the values.
    for (const char* absent : {"_Ignored", "_Big99", "hlslcc_zcmp_Tint", "_Offsets[0]", "glstate_matrix_mvp"})
        EXPECT_EQ(ValueParam(program, absent), nullptr) << absent;
    // The text reads gl_DepthRange, which can show up as an active uniform. The search covers
    // every interned name, so such a uniform has to be dropped before its name is interned.
    for (const auto& [name, id] : names.Interned())
        EXPECT_NE(name.rfind("gl_", 0), 0u) << name;

    const GLuint glProgram = program->GLProgram();
    EXPECT_EQ(ValueParam(program, "_Offsets2")->location, glGetUniformLocation(glProgram, "_Offsets[2]"));
    EXPECT_EQ(ValueParam(program, "_Bones1")->location, glGetUniformLocation(glProgram, "_Bones[1]"));
    // Inside a block the location is a byte offset. _LightA takes 0 to 15 and _LightB[0] 16 to 31,
    // so _LightB[1] starts at 32 and the matrix at 48; with its 64 bytes the block is 112 long.
    EXPECT_EQ(ValueParam(program, "_LightB1")->location, 32) << "block members by offset + 16 i";
    EXPECT_EQ(ValueParam(program, "_LightMatrix")->location, 48);
    EXPECT_GE(LayoutOf(program).builtinMatrices.params[0].location, 0);

    const ProgramParameterLayout& layout = LayoutOf(program);
    std::vector<std::pair<std::string, int32_t>> textures;
    for (const ProgramTextureParam& texture : layout.textureParams)
    {
        textures.emplace_back(names.NameOf(texture.nameId), texture.dimension);
        // Asks GL for the sampler's value, so the unit in the layout is checked against the one
        // the shader will really sample. The -1 cannot be mistaken for a unit if the query fails.
        GLint unit = -1;
        glGetUniformiv(glProgram, glGetUniformLocation(glProgram, names.NameOf(texture.nameId).c_str()),
                       &unit);
        EXPECT_EQ(unit, texture.textureUnit);
        EXPECT_EQ(texture.samplerIndex, -1);
    }
    EXPECT_THAT(textures, UnorderedElementsAre(std::pair<std::string, int32_t>{"_MainTex", 2},
                                               std::pair<std::string, int32_t>{"_Cube", 4},
                                               std::pair<std::string, int32_t>{"_Volume", 3}));
    ASSERT_EQ(layout.constantBuffers.size(), 1u);
    EXPECT_EQ(names.NameOf(layout.constantBuffers[0].nameId), "Lights");
    EXPECT_EQ(layout.constantBuffers[0].size, 16 * 3 + 64);
    EXPECT_EQ(layout.state, ProgramParameterLayout::kStateIndexCurrent);
    // The cache is indexed by uniform location and so needs one slot more than the highest
    // location among the plain vectors. Matrices are passed over because they are not cached, and
    // block members because their locations are byte offsets.
    int32_t highest = -1;
    for (const ProgramValueParam& param : layout.valueParams)
        if (param.isMatrix == 0)
            highest = std::max(highest, param.location);
    EXPECT_EQ(program->GetUniformCache().Count(), highest + 1);
    EXPECT_EQ(BindingsOf(program).GetVertexInputs().channels[0], 0);
}

// Both rows use the same text and change only the device's attribute limit. With 11 all attributes
// get their place; with 8 the sixth texture coordinate would need location 8, while the valid ones
// are 0 to 7.
TEST_F(GlslProgramTest, AttributesBindToTheirRowsUntilALocationIsBeyondTheDevicesLimit)
{
    const char* text = "!!GLES\n"
                       "#ifdef VERTEX\n"
                       "attribute vec4 _glesVertex;\n"
                       "attribute vec4 _glesMultiTexCoord0;\n"
                       "attribute vec4 _glesMultiTexCoord5;\n"
                       "attribute vec4 _glesTANGENT;\n"
                       "varying vec4 v;\n"
                       "void main() { v = _glesMultiTexCoord0 + _glesMultiTexCoord5 + _glesTANGENT; "
                       "gl_Position = _glesVertex; }\n"
                       "#endif\n"
                       "#ifdef FRAGMENT\n"
                       "precision mediump float;\n"
                       "varying vec4 v;\n"
                       "void main() { gl_FragColor = v; }\n"
                       "#endif\n";
    struct Case
    {
        int32_t maxVertexAttribs;
        GLint texCoord5Location;
        // Input row expected to carry the tangent, or -1 when it is to be left unbound; the sign
        // also selects which set of checks runs. For this text, rows after the position lie one
        // above their location: row 4 has location 3, row 6 has 5.
        int32_t tangentInput;
    };
    for (const Case& row : {Case{11, 8, 6}, Case{8, -2, -1}})
    {
        SCOPED_TRACE(row.maxVertexAttribs);
        // Set before the program is made, because attributes are bound during its creation.
        GetGfxCaps().gles.maxVertexAttribs = row.maxVertexAttribs;
        ReportCapture reports;
        GlslGpuProgramGLES* program = Make(text);
        ASSERT_TRUE(program->IsSupported()) << "the program links either way";
        const GLuint glProgram = program->GLProgram();
        const VertexInputMap& inputs = BindingsOf(program).GetVertexInputs();
        EXPECT_EQ(glGetAttribLocation(glProgram, "_glesVertex"), 0);
        EXPECT_EQ(glGetAttribLocation(glProgram, "_glesMultiTexCoord0"), 3);
        EXPECT_EQ(inputs.channels[0], 0);
        EXPECT_EQ(inputs.channels[4], 3);
        if (row.tangentInput >= 0)
        {
            reports.ExpectNoReports();
            EXPECT_EQ(glGetAttribLocation(glProgram, "_glesMultiTexCoord5"), row.texCoord5Location);
            EXPECT_EQ(inputs.channels[row.tangentInput], 7);
            EXPECT_EQ(glGetAttribLocation(glProgram, "_glesTANGENT"), row.tangentInput - 1);
            continue;
        }
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Shader uses too many vertex attributes for this platform");
        // Row 9 belongs to the texture coordinate that did not fit, and -1 means that no channel
        // feeds it. Binding stops there, so the tangent behind it is missing as well, although its
        // own location 5 is below the limit.
        EXPECT_EQ(inputs.channels[9], -1);
        EXPECT_EQ(std::count(std::begin(inputs.channels), std::end(inputs.channels), 7), 0) << "no tangent";
    }
}

TEST_F(GlslProgramTest, AnEs2FragmentTextWithAPrecisionCompilesPatched)
{
    GetGfxCaps().gles.apiLevel = 1;
    // The fragment text already declares a default precision. Both settings are tried because the
    // text has to remain valid GLSL whichever default the device asks for.
    for (bool highp : {false, true})
    {
        GetGfxCaps().gles.useHighpDefaultPrecision = highp;
        GlslGpuProgramGLES* program = Make("!!GLES\n"
                                           "#ifdef VERTEX\n"
                                           "attribute vec4 _glesVertex;\n"
                                           "void main() { gl_Position = _glesVertex; }\n"
                                           "#endif\n"
                                           "#ifdef FRAGMENT\n"
                                           "precision mediump float;\n"
                                           "uniform float _Level;\n"
                                           "void main() { gl_FragColor = vec4(_Level); }\n"
                                           "#endif\n");
        EXPECT_TRUE(program->IsSupported()) << highp;
    }
}

TEST_F(GlslProgramTest, MoreTexturesThanUnitsMarkTheProgramUnsupported)
{
    // One unit for a shader that samples two textures. The text itself is valid and links, so the
    // GL program exists and is not 0, unlike after a compile or link failure; only the support
    // flag is withdrawn.
    GetGfxCaps().maxTextureUnits = 1;
    GlslGpuProgramGLES* program =
        Make("!!GLES3#version 300 es\n"
             "#ifdef VERTEX\n"
             "in highp vec4 in_POSITION0;\n"
             "void main() { gl_Position = in_POSITION0; }\n"
             "#endif\n"
             "#ifdef FRAGMENT\n"
             "precision mediump float;\n"
             "uniform sampler2D _A;\n"
             "uniform sampler2D _B;\n"
             "out vec4 color;\n"
             "void main() { color = texture(_A, vec2(0.0)) + texture(_B, vec2(0.0)); }\n"
             "#endif\n",
             "Two");
    EXPECT_FALSE(program->IsSupported());
    EXPECT_NE(program->GLProgram(), 0u);
    EXPECT_TRUE(console.Contains(
        "Warning: Shader 'Two' exceeds the number of texture image units, marking as unsupported.\n"));
}

TEST_F(GlslProgramTest, VectorsReachGLOnlyWhenTheirBitsChangeAndIntegersTruncate)
{
    GlslGpuProgramGLES* program = Make(kMatricesText);
    ASSERT_TRUE(program->IsSupported());
    // Installed after the program has been created, so only calls made from here on are counted.
    GLCallRecorder recorder(device->GetCallLayer().GL());
    const auto colorUploads = [&]
    { return recorder.Of("glUniform4fv " + std::to_string(ValueParam(program, "_Color")->location)).size(); };

    const std::vector<uint8_t> first =
        Pack(program, {{"_Color", {1, 2, 3, 4}}, {"_Ints", {1.9f, -1.9f, 0, 0}}});
    Bind(program, first);
    EXPECT_EQ(colorUploads(), 1u) << "the first set after creation always uploads";
    Bind(program, first);
    EXPECT_EQ(colorUploads(), 1u);
    // Changes a single component of _Color, and the vector goes up again as a whole. _Extra, a
    // matrix, is sent on each of the three binds although it never changes.
    Bind(program, Pack(program, {{"_Color", {1, 2, 3, -0.0f}}, {"_Ints", {1.9f, -1.9f, 0, 0}}}));
    EXPECT_EQ(colorUploads(), 2u) << "-0 and 0 differ as bits";
    EXPECT_THAT(recorder.Of("glUniformMatrix4fv " + std::to_string(ValueParam(program, "_Extra")->location)),
                ::testing::SizeIs(3))
        << "matrices are not cached";
    // Pack supplies floats even for an ivec4, so the device has to convert them. 1.9 becomes 1 and
    // -1.9 becomes -1, where rounding down would give -2.
    GLint ints[4] = {};
    glGetUniformiv(program->GLProgram(), ValueParam(program, "_Ints")->location, ints);
    EXPECT_THAT(ints, ElementsAre(1, -1, 0, 0));

    // Per-draw properties share the program's cache; kinds that differ from the parameter's are skipped.
    const ShaderPropertyEntry entries[] = {
        {names.GetPropertyNameId("_Color"), kShaderPropertyVector, 4, 0, 0, 0},
        {names.GetPropertyNameId("_Extra"), kShaderPropertyVector, 4, 0, 0, 0},
        {names.GetPropertyNameId("_Unknown"), kShaderPropertyVector, 4, 0, 0, 0},
    };
    // The same bits as the last bound _Color, so the first entry must cause no upload. That shows
    // per-draw properties are compared with the same cache as bound values. The other two entries
    // offer a vector for a matrix parameter and a name the program does not have.
    const float same[4] = {1, 2, 3, -0.0f};
    device->SetShaderProperties({entries, 3, reinterpret_cast<const uint32_t*>(same)});
    EXPECT_EQ(colorUploads(), 2u);
    EXPECT_THAT(recorder.Of("glUniformMatrix4fv " + std::to_string(ValueParam(program, "_Extra")->location)),
                ::testing::SizeIs(3));
    const float changed[4] = {5, 6, 7, 8};
    // A count of 1 passes only the _Color entry. The value is then read back from GL, so the test
    // sees what arrived and not just that a call was made.
    device->SetShaderProperties({entries, 1, reinterpret_cast<const uint32_t*>(changed)});
    EXPECT_EQ(colorUploads(), 3u);
    GLfloat color[4] = {};
    glGetUniformfv(program->GLProgram(), ValueParam(program, "_Color")->location, color);
    EXPECT_THAT(color, ElementsAre(5, 6, 7, 8));
}

TEST_F(GlslProgramTest, PerObjectMatricesFollowTheDirtyBitsAndMvpGoesAtEveryDrawAfterAProjection)
{
    GlslGpuProgramGLES* program = Make(kMatricesText);
    ASSERT_TRUE(program->IsSupported());
    const GLuint glProgram = program->GLProgram();
    const BuiltinMatrixParamSlots& slots = LayoutOf(program).builtinMatrices;
    // The shader uses all six matrices, so the linker keeps each of them; an unused one would have
    // no location and the comparisons below would mean nothing.
    for (const BuiltinMatrixParam& param : slots.params)
        ASSERT_GE(param.location, 0);
    Bind(program, Pack(program, {}));

    // A quarter turn about z with a shift, combined with a scaled and shifted world matrix. No two
    // of the six derived matrices are equal, so a swapped slot or a wrong multiplication order
    // shows up.
    const Matrix4x4f view = Matrix({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1});
    const Matrix4x4f world = Matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
    const Matrix4x4f projection = Matrix({1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, -1, 0, 0, -0.2f, 0});
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
    device->SetProjectionMatrix(projection);
    GLCallRecorder recorder(device->GetCallLayer().GL());
    // Per-object matrices are sent just before a draw and not when they are set, so this call
    // stands in for a draw.
    device->BeforeDrawCall();

    Matrix4x4f worldView, mvp, worldInverse, worldViewInverse;
    MultiplyMatrices4x4(&view, &world, &worldView);
    MultiplyMatrices4x4(&projection, &worldView, &mvp);
    InvertMatrixAffine(world, worldInverse);
    InvertMatrixAffine(worldView, worldViewInverse);
    Matrix4x4f transposed = worldView;
    transposed.Transpose();
    worldViewInverse.Transpose();
    // In the order of the layout's slots: projection * view * world, view * world, world, its
    // inverse, and then the transpose and the inverse transpose of view * world.
    const Matrix4x4f expected[6] = {mvp, worldView, world, worldInverse, transposed, worldViewInverse};
    for (int32_t entry = 0; entry < 6; ++entry)
    {
        SCOPED_TRACE(entry);
        GLfloat sent[16] = {};
        glGetUniformfv(glProgram, slots.params[entry].location, sent);
        for (int32_t element = 0; element < 16; ++element)
            EXPECT_NEAR(sent[element], expected[entry].m_Data[element], 1e-5f);
    }
    EXPECT_EQ(recorder.Of("glUniformMatrix4fv").size(), 6u);

    // The trailing space ends the location number, so an upload to location 1 is not confused with
    // one to location 10.
    const std::string mvpUpload = "glUniformMatrix4fv " + std::to_string(slots.params[0].location) + " ";
    // The first pass sets the projection again, the second sets nothing, and both times the
    // combined matrix alone is sent. The other five do not depend on the projection and stay as
    // they are.
    for (int32_t draw = 0; draw < 2; ++draw)
    {
        SCOPED_TRACE(draw);
        recorder.Clear();
        if (draw == 0)
            device->SetProjectionMatrix(projection);
        device->BeforeDrawCall();
        const std::vector<std::string> uploads = recorder.Of("glUniformMatrix4fv");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].rfind(mvpUpload, 0), 0u);
    }
    recorder.Clear();
    // The matrix is the one already set, yet all six go up again: setting marks them as changed
    // without comparing values.
    device->SetWorldMatrix(world);
    device->BeforeDrawCall();
    EXPECT_EQ(recorder.Of("glUniformMatrix4fv").size(), 6u);
}

TEST_F(GlslProgramTest, TextureAndMatrixPropertiesReachTheBoundProgram)
{
    GlslGpuProgramGLES* program = Make(kTexturedText);
    const int32_t textureID = RedGreenTexture();
    // Packed without a texture id, so the program's unit starts with GL name 0 and a later binding
    // is easy to tell.
    Bind(program, Pack(program, {{"_Color", {1, 1, 1, 1}}}));
    const ProgramTextureParam& mainTex = LayoutOf(program).textureParams[0];
    // Two entries with the same name that differ only in the texture dimension, 3 and 2. The
    // program's sampler is 2D, so only the second may take effect: the name alone is not enough to
    // match.
    const ShaderPropertyEntry entries[] = {
        {names.GetPropertyNameId("_MainTex"), 0, 0, 3, 0, 0},
        {names.GetPropertyNameId("_MainTex"), 0, 0, 2, 0, 0},
    };
    const uint32_t values[1] = {static_cast<uint32_t>(textureID)};
    device->SetShaderProperties({entries, 1, values});
    EXPECT_EQ(device->GetDeviceState().textureUnits.UnitAt(mainTex.textureUnit).name, 0u)
        << "the program has no 3D texture of that name: the unit keeps what the program's values bound";
    device->SetShaderProperties({entries + 1, 1, values});
    // The property carries the engine's texture id, while the unit holds a GL name, so the
    // expected name comes from the texture's record.
    EXPECT_EQ(device->GetDeviceState().textureUnits.UnitAt(mainTex.textureUnit).name,
              FindTextureRecordGLES(textureID)->name);
}

// Walks through the states of the program slot: bound, unbound with null, and emptied by
// destroying the program in it. Two device calls that belong to subprograms and other threads
// follow.
TEST_F(GlslProgramTest, ProgramBindingSlotsOfTheDevice)
{
    GlslGpuProgramGLES* program = Make(kTexturedText);
    Bind(program, Pack(program, {}));
    EXPECT_TRUE(device->IsShaderActive(kShaderStageFragment));
    Bind(nullptr, {});
    EXPECT_FALSE(device->IsShaderActive(kShaderStageFragment));

    // Destroying the bound program leaves no program bound.
    Bind(program, Pack(program, {}));
    GlslGpuProgramGLES* destroyed = Make(kTexturedText);
    Bind(destroyed, Pack(destroyed, {}));
    Destroy(destroyed);
    EXPECT_FALSE(device->IsShaderActive(kShaderStageVertex));
    EXPECT_EQ(device->GetDeviceState().activeProgram, nullptr);
    // Preparing a draw with no program bound has to be harmless, and this is the state right after
    // a destroy.
    device->BeforeDrawCall();

    {
        ReportCapture reports;
        device->SetShadersMainThread(nullptr, nullptr);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
    }

    // Stands in for the service that destroys subprogram objects and only notes which pointers it
    // is given. It is declared before the scoped service, so it outlives the installation.
    struct Destroyer : SubProgramObjects
    {
        void DestroySubProgramObject(Prismatica::SubProgram* program) override
        {
            destroyed.push_back(program);
        }
        std::vector<Prismatica::SubProgram*> destroyed;
    } destroyer;
    ScopedService<SubProgramObjects> installed{&destroyer};
    // Raw memory in place of a real subprogram: the test compares its address and never looks
    // inside.
    auto* subProgram = static_cast<Prismatica::SubProgram*>(OXLEN_MALLOC(kMemShader, 32));
    device->DestroySubProgram(subProgram);
    // A null subprogram must not be passed on to the service; the list checked below holds the one
    // real pointer and nothing else.
    device->DestroySubProgram(nullptr);
    EXPECT_THAT(destroyer.destroyed, ElementsAre(subProgram));
}

TEST(TruncateFloatToIntTest, TruncatesTowardZeroAndSaturates)
{
    const std::pair<float, int32_t> cases[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {3.0e9f, std::numeric_limits<int32_t>::max()},
        {-3.0e9f, std::numeric_limits<int32_t>::min()},
        {-2147483648.0f, std::numeric_limits<int32_t>::min()},
        {std::nanf(""), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TruncateFloatToInt(value), expected) << value;
}
// Mesa's GL library exports no label entry under its name, so the test puts its own in the table.
std::vector<std::string>& ProgramLabels()
{
    // One list for the whole process, because the callback is a plain function and has no object
    // to write to. It keeps its contents between uses, so a test clears it first.
    static std::vector<std::string> labels;
    return labels;
}

// Has the signature of the GL entry point, so its address can go straight into the device's table.
// The length argument is ignored and the text read up to its terminator. A call is stored as "kind
// name text".
void RecordProgramLabel(GLenum kind, GLuint name, GLsizei, const GLchar* text)
{
    ProgramLabels().push_back(std::to_string(kind) + " " + std::to_string(name) + " " + text);
}

TEST_F(GlslProgramTest, AProgramIsLabelledByItsGLProgram)
{
    GlslGpuProgramGLES* program = Make(kTexturedText);
    EntryPointsGLES& gl = device->GetCallLayer().GL();
    // The table belongs to the device, which still makes GL calls in TearDown, so the entry is put
    // back. No assertion that could leave the test stands between the replacement and the restore.
    const auto saved = gl.glLabelObjectEXT;
    gl.glLabelObjectEXT = &RecordProgramLabel;
    GetGfxCaps().gles.hasDebugLabel = true;
    ProgramLabels().clear();
    device->SetGpuProgramName(program, "textured");
    // A null program has to be ignored: the list checked at the end contains the first label
    // alone.
    device->SetGpuProgramName(nullptr, "nothing");
    GetGfxCaps().gles.hasDebugLabel = false;
    gl.glLabelObjectEXT = saved;
    EXPECT_THAT(ProgramLabels(), ElementsAre(std::to_string(GL_PROGRAM_OBJECT_EXT) + " " +
                                             std::to_string(program->GLProgram()) + " textured"));
}
} // namespace
