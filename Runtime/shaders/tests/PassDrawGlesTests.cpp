/*
 * Draws quads through shader passes on a real OpenGL ES device and reads pixels back, so the
 * colour found tells which variant, sub-shader or texture was used. A pass comes from MakePass,
 * from a parsed Shader or from a Material; setting it up picks the variants and returns the
 * channel assignment, which DrawQuad needs to issue the draw. Keywords reach the choice through
 * the shared global state or through the material's own set. Passes, buffers, targets and the
 * global failure queues are emptied in ReleaseDeviceObjects, before the shader runtime is cleaned
 * up.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/prismatica/ProgramBlocks.h"
#include "Runtime/shaders/programs/BuildProgram.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"
#include "Runtime/shaders/runtime/GrabPasses.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/shaders/runtime/VariantFailures.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "ShaderTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Prismatica
{
namespace
{
using ::testing::ElementsAre;

// A program drawing its quad in the colour of the expression, with the fragment stage's declarations.
std::string QuadText(const std::string& declarations, const std::string& color)
{
    // One text carries both stages, told apart by the VERTEX and FRAGMENT macros. The position
    // goes through untouched, so quad coordinates are clip coordinates and -1 to 1 spans the
    // target. The declarations land after the default float precision, which lets a plain "uniform
    // vec4" compile in the fragment stage.
    return "!!GLES3#version 300 es\n"
           "#ifdef VERTEX\n"
           "in highp vec4 in_POSITION0;\n"
           "void main() { gl_Position = in_POSITION0; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "precision mediump float;\n" +
           declarations +
           "layout(location = 0) out vec4 color;\n"
           "void main() { color = " +
           color + "; }\n#endif\n";
}

// A program drawing its quad in one colour ("r, g, b").
std::string ColorText(const char* color)
{
    // Alpha is fixed at 1, so "1.0, 0.0, 0.0" becomes vec4(1.0, 0.0, 0.0, 1.0) and is read back as
    // 255, 0, 0, 255.
    return QuadText("", std::string("vec4(") + color + ", 1.0)");
}

// The vertex stage uses a name that is declared nowhere, which is a compile error in GLSL. The
// fragment stage is valid, so the failure comes from the vertex stage alone.
constexpr char kBrokenText[] = "!!GLES3#version 300 es\n"
                               "#ifdef VERTEX\n"
                               "void main() { gl_Position = undeclared; }\n"
                               "#endif\n"
                               "#ifdef FRAGMENT\n"
                               "void main() {}\n"
                               "#endif\n";

// The call layer's print of the broken text (its framing, the text and the compiler's log) and the note on
// the variant it fails.
void IgnoreBrokenTextPrint(ConsoleCapture& console)
{
    // The quoted error follows the wording of Mesa's GLSL compiler, so a compiler that words it
    // differently would need another entry here.
    for (const char* line : {"--------", "#version 300 es", "gl_Position = undeclared", "vertex shader\n",
                             "`undeclared' undeclared", "Note: Creation of internal variant of shader"})
        console.Ignore(line, "the call layer prints the text that does not compile and the compiler's log");
}

// Samples "_GrabTexture" where the quad covers the target.
constexpr char kGrabSamplingText[] = "!!GLES3#version 300 es\n"
                                     "#ifdef VERTEX\n"
                                     "in highp vec4 in_POSITION0;\n"
                                     "out highp vec2 uv;\n"
                                     "void main() { uv = in_POSITION0.xy * 0.5 + 0.5; gl_Position = "
                                     "in_POSITION0; }\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n"
                                     "precision mediump float;\n"
                                     "uniform sampler2D _GrabTexture;\n"
                                     "in highp vec2 uv;\n"
                                     "layout(location = 0) out vec4 color;\n"
                                     "void main() { color = texture(_GrabTexture, uv); }\n"
                                     "#endif\n";

// The OpenGL ES device on Mesa drawing into an 8 x 8 target, with the shaders and their runtime started and
// render textures and cameras registered. Passes draw without culling.
class PassDrawTest : public GlesTextureTest<ShaderTest>
{
protected:
    // The device has to exist before the runtime starts, and the target before it can be cleared.
    // The clear leaves opaque black, so a pixel that no draw touched reads 0, 0, 0, 255 and
    // matches none of the expected colours.
    void SetUp() override
    {
        GlesTextureTest::SetUp();
        // Without a device nothing below is made, and the members keep their empty initial values.
        if (gles == nullptr)
            return;
        InitShaderRuntime();
        shader = Produce<Shader>();
        red = GetOrCreateShaderKeyword("RED");
        target.emplace(*gles, 8, 8);
        gles->SetViewport({0, 0, 8, 8});
        Clear();
    }
    // The Shader, Camera, ScriptMapper and Material objects that the tests create need their
    // classes registered first. A test that produces an object of a further class has to add its
    // registration here.
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderTest::RegisterClasses();
        RegisterRenderTextureClass();
        RegisterCameraClass();
        RegisterScriptMapperClass();
        RegisterMaterialClass();
    }
    void ReleaseDeviceObjects() override
    {
        // Drops the reference that MakePass left in the list. The error shader's pass holds a
        // second one, which goes with its sub-shader when errorShader is reset below.
        for (Pass* pass : passes)
            pass->Release();
        // The global pointer is cleared before the object it points to is destroyed.
        SetErrorRuntimeShader(nullptr);
        errorShader.reset();
        // Both queues are global and hold instance IDs, so entries left here would show up in the
        // checks of the next test.
        ShadersToRecheck().clear();
        ShadersToSwitchToError().clear();
        gles->DeleteVertexBuffer(vertices);
        gles->DeleteIndexBuffer(indices);
        ReleaseGrabPassTextures();
        DeleteTempRenderTexturePool();
        // The targets go in the reverse order of their creation, and while the device is still
        // there.
        second.reset();
        target.reset();
        CleanupShaderRuntime();
    }

    // A pass whose vertex program holds the variants (text and keyword set) in order, built as a parsed
    // pass is: the first made on the device at once.
    Pass* MakePass(const std::vector<std::pair<std::string, std::vector<int32_t>>>& variants)
    {
        Pass* pass = OXLEN_NEW(Pass, kMemShader);
        ParserRenderState parsed;
        // Zero turns culling off; the default of 2 would make the quad's winding matter.
        parsed.cull = MakeStateValue(0);
        ConvertPassState(pass->state, parsed, pass->tags, pass->usedProperties);
        ParserProgramSet set;
        for (const auto& [text, keywords] : variants)
        {
            set.subPrograms.push_back(std::make_unique<ParserSubProgram>());
            set.subPrograms.back()->text = text.c_str();
            for (int32_t keyword : keywords)
                set.subPrograms.back()->keywords.Enable(keyword);
        }
        // Only the vertex slot is filled, which is enough to draw because the one text holds both
        // stages.
        Program* program = BuildProgram(set, kProgramVertex, 0, &pass->usedProperties);
        pass->state.SetProgram(kProgramVertex, program);
        // The pass state has taken its own reference in SetProgram, so the one from BuildProgram
        // is given up and the program lives as long as the pass.
        program->Release();
        // The list keeps the creation reference, so callers must not release the pass they get
        // back.
        passes.push_back(pass);
        return pass;
    }

    // Sets the pass up and draws a quad over x from `left` to `right`, the whole height.
    void Draw(Pass& pass, float left = -1.0f, float right = 1.0f)
    {
        // No property sheet is passed, so values can come only from the global state. The
        // fixture's shader goes along as the one to blame: if the variants fail, its instance ID
        // is queued, even when the pass belongs to another shader.
        DrawQuad(pass.Apply(0, nullptr, *GetGlobalShaderState(), shader), left, right);
    }

    // Draws the quad with the channel assignment of a pass set up.
    void DrawQuad(const VertexInputMap* inputs, float left = -1.0f, float right = 1.0f)
    {
        // In a helper this assertion ends only the helper, not the test. The test goes on without
        // a draw, and its pixel check then sees what was in the target before.
        ASSERT_NE(inputs, nullptr);
        // The corners run bottom left, bottom right, top right, top left. With `left` 0 and
        // `right` 1 the quad covers columns 4 to 7 of the 8.
        const float quad[12] = {left, -1, 0, right, -1, 0, right, 1, 0, left, 1, 0};
        // The first draw makes both buffers and later ones reuse them. The indices are the same
        // for every quad and are uploaded once; the corners depend on the arguments and are
        // uploaded each time.
        if (vertices == nullptr)
        {
            const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
            vertices = gles->CreateVertexBuffer();
            indices = gles->CreateIndexBuffer();
            gles->UpdateIndexBuffer(indices, 0, 0, sizeof(triangles), triangles);
        }
        gles->UpdateVertexBuffer(vertices, 0, 0, sizeof(quad), quad);
        ChannelLayout channels;
        // Only channel 0 is described, with three components per vertex. The shader reads a vec4,
        // and OpenGL ES fills the absent w with 1, so the division by w leaves the corners where
        // they are.
        channels.fill(ChannelInfo{0, 0, 0, 0});
        channels[0] = {0, 0, 0, 3};
        const VertexStream stream = {vertices, 3 * sizeof(float)};
        // Six indices over four vertices, which is the two triangles above.
        const DrawRange range = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
        gles->DrawBuffers(indices, &stream, 1, &range, 1, gles->CreateVertexDeclaration(channels), *inputs);
    }

    void Clear(float r = 0.0f, float g = 0.0f, float b = 0.0f)
    {
        // Only the colour is cleared; the depth and stencil arguments have no effect with this
        // flag. Alpha is 1 so that cleared pixels compare like drawn ones.
        gles->Clear(kClearColor, {r, g, b, 1.0f}, 1.0f, 0);
    }

    // The error shader: one sub-shader with one pass drawing magenta.
    void LoadErrorShader()
    {
        errorShader = std::make_unique<RuntimeShader>();
        Pass* errorPass = MakePass({{ColorText("1.0, 0.0, 1.0"), {}}});
        // MakePass has already put the pass in the list, and the sub-shader holds it as well.
        // Without this second reference, teardown would release the same pass twice.
        errorPass->AddReference();
        errorShader->subShaders.push_back(OXLEN_NEW(SubShader, kMemShader));
        errorShader->subShaders[0]->AddPass(errorPass);
        SetErrorRuntimeShader(errorShader.get());
    }

    void SetRed(bool enabled)
    {
        if (enabled)
            GetGlobalShaderState()->keywords.Enable(red);
        else
            GetGlobalShaderState()->keywords.Disable(red);
    }

    int32_t red = -1;
    // Optional because a target can be made only once the device exists, and must be gone before
    // the device is.
    std::optional<ScopedRenderTarget> target;
    std::optional<ScopedRenderTarget> second;
    // Holds one reference to each pass from MakePass until ReleaseDeviceObjects.
    std::vector<Pass*> passes;
    std::unique_ptr<RuntimeShader> errorShader;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    // Queued by its instance ID when its variants fail.
    Shader* shader = nullptr;
};

TEST_F(PassDrawTest, TheGlobalKeywordsChooseTheVariantDrawn)
{
    // The red variant comes first and is made with the pass; the plain one is made by the second
    // draw. That draw covers the whole target, so no clear is needed in between.
    Pass& pass = *MakePass({{ColorText("1.0, 0.0, 0.0"), {red}}, {ColorText("0.0, 1.0, 0.0"), {}}});
    SetRed(true);
    Draw(pass);
    EXPECT_THAT(At(4, 4), ElementsAre(255, 0, 0, 255));
    SetRed(false);
    Draw(pass);
    EXPECT_THAT(At(4, 4), ElementsAre(0, 255, 0, 255));
}

TEST_F(PassDrawTest, AVariantThatDoesNotCompileIsExcludedAndTheNextDrawn)
{
    // The plain variant is made at once; the red one on first use, where the device rejects it.
    Pass& pass = *MakePass({{ColorText("0.0, 1.0, 0.0"), {}}, {kBrokenText, {red}}});
    SetRed(true);
    {
        // The refused variant is compiled inside Draw, so the capture has to be in place around
        // it.
        ReportCapture reports;
        IgnoreBrokenTextPrint(reports.Console());
        Draw(pass);
    }
    EXPECT_THAT(At(4, 4), ElementsAre(0, 255, 0, 255));
    // The rejected variant has been taken out of the program and the plain one is left. Since
    // something could still be drawn, the shader is not queued for a recheck.
    EXPECT_EQ(pass.state.programs[kProgramVertex]->SubPrograms().size(), 1u);
    EXPECT_TRUE(ShadersToRecheck().empty());
}

TEST_F(PassDrawTest, WhenEveryVariantFailsTheErrorShaderDrawsAndTheShaderIsRechecked)
{
    // The error shader has to be set before the draw; it is what a pass without usable variants
    // falls back to.
    LoadErrorShader();
    Pass* pass = nullptr;
    {
        // The capture also covers MakePass here, because the first variant is broken and is
        // already compiled while the pass is built.
        ReportCapture reports;
        IgnoreBrokenTextPrint(reports.Console());
        pass = MakePass({{kBrokenText, {}}, {kBrokenText, {red}}});
        SetRed(true);
        Draw(*pass);
    }
    EXPECT_THAT(At(4, 4), ElementsAre(255, 0, 255, 255));
    EXPECT_EQ(ShadersToRecheck(), std::vector<int32_t>{shader->GetInstanceID()});
    EXPECT_TRUE(pass->state.unusable);
}

TEST_F(PassDrawTest, AGrabbedPictureIsSampledBack)
{
    // The picture: blue, with a red right half.
    Clear(0.0f, 0.0f, 1.0f);
    SetRed(true);
    // The keyword is on, so the single red variant is an exact match. The quad starts at x = 0,
    // leaving the left half blue.
    Draw(*MakePass({{ColorText("1.0, 0.0, 0.0"), {red}}}), 0.0f, 1.0f);
    auto* camera = Produce<Camera>();
    RenderSurfaceBase* colors[] = {target->Get()};
    const int32_t textureIDs[] = {0};
    // The camera is pointed at the fixture's target, so the grab reads the picture just drawn.
    camera->SetTargetBuffers(0, 1, colors, nullptr, textureIDs);
    GrabPassForCamera(*camera, -1);

    // The grabbed texture is drawn into a fresh black target; what is read back can then come only
    // from the sampling and not from the first picture.
    second.emplace(*gles, 8, 8);
    Clear();
    Draw(*MakePass({{kGrabSamplingText, {}}}));
    // Pixel 1 has its centre at u = 1.5 / 8 = 0.1875, in the blue half, and pixel 6 at 6.5 / 8 =
    // 0.8125, in the red half. Both lie away from the edge at 0.5, where filtering could mix the
    // colours.
    EXPECT_THAT(At(1, 4), ElementsAre(0, 0, 255, 255));
    EXPECT_THAT(At(6, 4), ElementsAre(255, 0, 0, 255));
}

// A shader text of sub-shaders, each a pass whose vertex and fragment programs hold the program text (which
// has both stages).
std::string ShaderSource(const char* name, const std::vector<std::string>& programTexts,
                         const char* tail = "")
{
    // The program texts are pasted between double quotes and must not contain any themselves. The
    // tail follows the last sub-shader, which is where the Fallback line goes.
    std::string text = std::string("Shader \"") + name + "\" { ";
    for (const std::string& program : programTexts)
        text += "SubShader { Pass { Cull Off Program \"vp\" { SubProgram { \"" + program +
                "\" } } Program \"fp\" { SubProgram { \"" + program + "\" } } } } ";
    return text + tail + " }";
}

TEST_F(PassDrawTest, ShaderAssetsDrawTheirSupportedSubShaderOrTheErrorShader)
{
    auto* error = Produce<Shader>();
    error->SetScript(ShaderSource("Hidden/Error", {ColorText("1.0, 0.0, 1.0")}).c_str(), false);
    SetErrorRuntimeShader(error->GetRuntimeShader());
    auto* mapper = Produce<ScriptMapper>();
    // The fallback is looked up by name, so the mapper must be in its slot and know "Green" before
    // a shader that falls back to it is parsed.
    SetManagerInSlot(kScriptMapperSlot, mapper);
    auto* green = Produce<Shader>();
    green->SetScript(ShaderSource("Green", {ColorText("0.0, 1.0, 0.0")}).c_str(), false);
    mapper->AddShader(green, "Green");

    const auto drawn = [&](const Shader& shader)
    {
        // Clearing first keeps the picture of the previous shader from passing for this one's.
        Clear();
        Draw(*shader.GetRuntimeShader()->GetActiveSubShader().GetPass(0));
        return At(4, 4);
    };
    ReportCapture reports;
    IgnoreBrokenTextPrint(reports.Console());
    ConsoleCapture console;
    IgnoreBrokenTextPrint(console);
    for (const char* note : {"Unsupported: ", "WARNING: Shader "})
        console.Ignore(note, "the notes on the sub-shaders and shaders the device cannot use");

    // The device refuses the first sub-shader's program: the second draws.
    auto* second = Produce<Shader>();
    // SetScript reports whether the text parsed, not whether the device can use all of it, so it
    // returns true despite the refused sub-shader.
    EXPECT_TRUE(
        second->SetScript(ShaderSource("Second", {kBrokenText, ColorText("0.0, 0.0, 1.0")}).c_str(), false));
    EXPECT_THAT(drawn(*second), ElementsAre(0, 0, 255, 255));

    // Nothing of its own survives: the fallback's sub-shader draws.
    auto* fallingBack = Produce<Shader>();
    EXPECT_TRUE(fallingBack->SetScript(
        ShaderSource("FallingBack", {kBrokenText}, "Fallback \"Green\"").c_str(), false));
    EXPECT_THAT(drawn(*fallingBack), ElementsAre(0, 255, 0, 255));

    // A text that does not parse keeps its object and draws with the error shader.
    auto* broken = Produce<Shader>();
    // The text ends inside an open pass, so parsing fails. The shader still gets a runtime shader
    // with an active sub-shader, which is why `drawn` can be used on it.
    EXPECT_FALSE(broken->SetScript("Shader \"Broken\" { SubShader { Pass {", false));
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_TRUE(console.Contains("Unsupported: 'Broken' - Setting to default shader."));
    EXPECT_THAT(drawn(*broken), ElementsAre(255, 0, 255, 255));
    // The fixture's teardown covers neither the manager slot nor the default runtime shader, so
    // the test that fills them also empties them.
    SetManagerInSlot(kScriptMapperSlot, nullptr);
    DestroyDefaultRuntimeShader();
}

// Draws its quad in the colour of the "_Tint" property, or red (the variant of the keyword RED).
std::string TintText(bool red)
{
    return red ? ColorText("1.0, 0.0, 0.0") : QuadText("uniform vec4 _Tint;\n", "_Tint");
}

TEST_F(PassDrawTest, AMaterialsColourAndKeywordsChooseWhatItsPassDraws)
{
    const auto program = [](const char* stage)
    {
        // Each stage lists the RED variant first and the plain one second, so a set-up without the
        // keyword has to pass over the first entry.
        return std::string("Program \"") + stage + "\" { SubProgram { Keywords { \"RED\" } \"" +
               TintText(true) + "\" } SubProgram { \"" + TintText(false) + "\" } } ";
    };
    const std::string text =
        "Shader \"Tinted\" { Properties { _Tint (\"T\", Color) = (0, 0, 1, 1) } SubShader { "
        "Pass { Cull Off " +
        program("vp") + program("fp") + "} } }";
    shader->SetScript(text.c_str(), false);
    // With an unsupported shader the draws below would say nothing about the material, so the test
    // stops here.
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Material::CreateMaterial(shader, 0);
    GlobalShaderState& global = *GetGlobalShaderState();

    DrawQuad(material->SetPass(0, global, 0));
    EXPECT_THAT(At(4, 4), ElementsAre(0, 0, 255, 255)) << "the shader's default colour";
    material->SetColor(GetFastPropertyID("_Tint"), {0.0f, 1.0f, 0.0f, 1.0f});
    DrawQuad(material->SetPass(0, global, 0));
    EXPECT_THAT(At(4, 4), ElementsAre(0, 255, 0, 255));

    // The green _Tint stays on the material, but the RED variant does not read it, so the picture
    // turns red.
    material->SetShaderKeywords("RED");
    material->AwakeFromLoad(kAwakePlain);
    DrawQuad(material->SetPass(0, global, 0));
    EXPECT_THAT(At(4, 4), ElementsAre(255, 0, 0, 255));
    EXPECT_FALSE(global.keywords.IsEnabled(red)) << "the material's keyword applies only to its own set-up";
}

} // namespace
} // namespace Prismatica
