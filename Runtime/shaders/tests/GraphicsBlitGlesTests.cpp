/*
 * Runs blits on a real GLES device and checks the resulting pixels. Shaders are put together as
 * text from colour expressions, turned into materials, and used to draw one 4 x 4 render texture
 * into another; Fill and Read clear and sample the textures around each blit. The plain copy finds
 * its shader through the script mapper, which the fixture installs and one test removes. The last
 * two tests go further, running a chain of two image filters into a camera's target and rendering
 * a camera into one face of a cube texture.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/effects/ImageEffectChain.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/effects/GraphicsBlit.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "Runtime/textures/startup/PipelineTextureServices.h"
#include "ShaderGlesDrawFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// A pass whose fragment colour is the expression over `src` (the "_MainTex" texel under the quad).
std::string BlitPass(const std::string& color)
{
    // One source serves both stages, and the VERTEX and FRAGMENT blocks tell them apart. The
    // colour is pasted in as it stands, so it must be a GLSL vec4 expression without double
    // quotes, which would end the quoted program early.
    const std::string program =
        "!!GLES3#version 300 es\n"
        "#ifdef VERTEX\n"
        "uniform highp mat4 glstate_matrix_mvp;\n"
        "in highp vec4 in_POSITION0;\n"
        "in highp vec2 in_TEXCOORD0;\n"
        "out highp vec2 uv;\n"
        "void main() { uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "uniform lowp sampler2D _MainTex;\n"
        "in highp vec2 uv;\n"
        "layout(location = 0) out lowp vec4 fragColor;\n"
        "void main() { lowp vec4 src = texture(_MainTex, uv); fragColor = " +
        color + "; }\n#endif\n";
    return "Pass { Program \"vp\" { SubProgram { \"" + program + "\" } } Program \"fp\" { SubProgram { \"" +
           program + "\" } } } ";
}

// A blit shader: "_MainTex" and the passes, drawn without depth test or culling with the blend.
std::string BlitShader(const char* name, const std::vector<std::string>& colors, const char* blend = "Off")
{
    std::string text = std::string("Shader \"") + name +
                       "\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} } SubShader { "
                       "Cull Off ZWrite Off ZTest Always Blend " +
                       blend + " ";
    // Each expression becomes one pass, in order, so an index into colors is also the pass number
    // given to Blit.
    for (const std::string& color : colors)
        text += BlitPass(color);
    return text + "} Fallback Off }";
}

// The filters of a chain: the first swaps red and green through its material, the second copies.
Material* s_SwapMaterial = nullptr;

// Chain filters are plain functions that carry no data, so the material comes through the static,
// which must be set before the chain runs.
void SwapFilter(MonoBehaviour*, Object* source, Object* destination)
{
    Graphics::Blit(DynamicCast<Texture>(source), DynamicCast<RenderTexture>(destination), *s_SwapMaterial, -1,
                   true, -1);
}

void CopyFilter(MonoBehaviour*, Object* source, Object* destination)
{
    Graphics::BlitCopy(DynamicCast<Texture>(source), DynamicCast<RenderTexture>(destination));
}

// Blits on Mesa between 4 x 4 temporary render textures, "Hidden/BlitCopy" in the script mapper.
class GraphicsBlitTest : public ShaderGlesDrawTest
{
protected:
    void SetUp() override
    {
        ShaderGlesDrawTest::SetUp();
        if (gles == nullptr)
            return;
        mapper = Produce<ScriptMapper>();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        // BlitCopy looks its shader up under this name, so the mapper has to be in its slot before
        // the first copy.
        mapper->AddShader(Build(BlitShader("Hidden/BlitCopy", {"src"})), "Hidden/BlitCopy");
        source = Temporary();
        destination = Temporary();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderGlesDrawTest::RegisterClasses();
        RegisterRenderTextureClass();
        RegisterCameraClass();
        RegisterScriptMapperClass();
        RegisterMaterialClass();
    }
    void ReleaseDeviceObjects() override
    {
        // The active target is unset before the pool that owns the textures is deleted, and the
        // materials are forgotten while the device can still free what they hold.
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        ForgetDefaultMaterials();
        SetManagerInSlot(kScriptMapperSlot, nullptr);
        DeleteTempRenderTexturePool();
        ShaderGlesDrawTest::ReleaseDeviceObjects();
    }

    RenderTexture* Temporary()
    {
        RenderTexture* texture = GetTempRenderTexturePool().GetTemporary(4, 4, 0, kRTFormatARGB32, 0, 1, 1);
        EXPECT_NE(texture, nullptr);
        return texture;
    }
    void Fill(RenderTexture* texture, const ClearColor& color)
    {
        // Clear works on the active target, so the texture is bound first. It stays bound
        // afterwards, which the flipped-source test relies on for its second clear.
        RenderTexture::SetActive(texture, 0, -1, 0);
        gles->Clear(kClearColor, color, 1.0f, 0);
    }
    Pixel Read(RenderTexture* texture)
    {
        RenderTexture::SetActive(texture, 0, -1, 0);
        return At(2, 2);
    }
    Material* MaterialOf(const char* name, const std::vector<std::string>& colors, const char* blend = "Off")
    {
        Material* material = Material::CreateMaterial(Build(BlitShader(name, colors, blend)), 0);
        // The name appears in the reports of invalid pass numbers, where the tests expect it.
        material->SetName(name);
        return material;
    }

    ScriptMapper* mapper = nullptr;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};

TEST_F(GraphicsBlitTest, BlitCopyCopiesTheSourceColourIntoTheDestination)
{
    Fill(source, {1.0f, 0.0f, 1.0f, 1.0f});
    Fill(destination, {0.0f, 0.0f, 0.0f, 1.0f});
    Graphics::BlitCopy(source, destination);
    EXPECT_THAT(Read(destination), ElementsAre(255, 0, 255, 255));
}

TEST_F(GraphicsBlitTest, AMaterialsPassDrawsThroughTheSourceAndLeavesMainTextureUnset)
{
    Material* invert = MaterialOf("Invert", {"vec4(1.0 - src.rgb, 1.0)"});
    Fill(source, {1.0f, 0.0f, 0.0f, 1.0f});
    Graphics::Blit(source, destination, *invert, 0, true, -1);
    // Inverting red (1, 0, 0) gives (0, 1, 1).
    EXPECT_THAT(Read(destination), ElementsAre(0, 255, 255, 255));
    // The source is bound as _MainTex for the draw alone. Were it stored in the material, later
    // uses would go on pointing at this texture.
    EXPECT_EQ(invert->GetTexture(GetFastPropertyID("_MainTex")), nullptr);
}

TEST_F(GraphicsBlitTest, PassMinusOneDrawsEveryPassAndAPassOutsideReportsAndDrawsNothing)
{
    // Added together over black: red from the first pass, green from the second.
    Material* twoPasses =
        MaterialOf("TwoPasses", {"vec4(1.0, 0.0, 0.0, 1.0)", "vec4(0.0, 1.0, 0.0, 1.0)"}, "One One");
    Fill(destination, {0.0f, 0.0f, 0.0f, 1.0f});
    // Neither pass reads the source, so it needs no fill. With One One blending, black + red +
    // green gives (1, 1, 0), and the summed alpha is clamped to 1.
    Graphics::Blit(source, destination, *twoPasses, -1, true, -1);
    EXPECT_THAT(Read(destination), ElementsAre(255, 255, 0, 255));

    Fill(destination, {0.0f, 0.0f, 0.0f, 1.0f});
    // The capture also covers the valid blit of pass 1. The exact list of two texts below shows
    // that this blit reported nothing.
    ReportCapture reports;
    Graphics::Blit(source, destination, *twoPasses, 1, true, -1);
    EXPECT_THAT(Read(destination), ElementsAre(0, 255, 0, 255)) << "the second pass alone";

    // With two passes, 2 is the first number past the end and -2 the first below -1, which means
    // every pass.
    for (const int32_t pass : {2, -2})
    {
        Fill(destination, {0.0f, 0.0f, 0.0f, 1.0f});
        Graphics::Blit(source, destination, *twoPasses, pass, true, -1);
        EXPECT_THAT(Read(destination), ElementsAre(0, 0, 0, 255)) << pass;
    }
    reports.ExpectTexts(
        ElementsAre("Invalid pass number (2) for Graphics.Blit. Material=TwoPasses, npasses=2",
                    "Invalid pass number (-2) for Graphics.Blit. Material=TwoPasses, npasses=2"));
}

TEST_F(GraphicsBlitTest, AFlippedSourceIsSampledUpsideDown)
{
    // The source's top half green, bottom half red; a flipped source puts green at the bottom.
    Fill(source, {1.0f, 0.0f, 0.0f, 1.0f});
    // Row 0 is the bottom, so the rectangle at y 2 with height 2 covers the top half. The source
    // is still bound from Fill, and the scissor must be off again before the blit.
    gles->SetScissorRect({0, 2, 4, 2});
    gles->Clear(kClearColor, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    gles->DisableScissor();
    Graphics::BlitCopy(source, destination);
    RenderTexture::SetActive(destination, 0, -1, 0);
    EXPECT_THAT(At(1, 0), ElementsAre(255, 0, 0, 255)) << "unflipped";
    // A negative vertical texel size marks a texture as stored upside down. The 0.25 is one texel
    // of its height of 4.
    source->SetTexelSize(source->GetTexelSizeX(), -0.25f);
    Graphics::BlitCopy(source, destination);
    RenderTexture::SetActive(destination, 0, -1, 0);
    EXPECT_THAT(At(1, 0), ElementsAre(0, 255, 0, 255));
    EXPECT_THAT(At(1, 3), ElementsAre(255, 0, 0, 255));
}

TEST_F(GraphicsBlitTest, WithoutTheCopyShaderNothingIsDrawnAndTheErrorReported)
{
    // The slot is emptied before this test's first blit, so the copy has no mapper to get its
    // shader from.
    SetManagerInSlot(kScriptMapperSlot, nullptr);
    Fill(destination, {0.0f, 0.0f, 1.0f, 1.0f});
    ReportCapture reports;
    Graphics::BlitCopy(source, destination);
    reports.ExpectTexts(ElementsAre("Unable to use Blit. Shader is not yet initialized!"));
    // Still the blue it was filled with, so the failed copy left the destination alone.
    EXPECT_THAT(Read(destination), ElementsAre(0, 0, 255, 255));
}
TEST_F(GraphicsBlitTest, TheResultOfACamerasTwoFilterChainReachesItsTarget)
{
    ScopedPipelineTextureServices pipelineTextures(&GetPipelineTextureServices());
    CreateRenderCameraList();
    // The camera draws into the 4 x 4 destination (the test's context has no readable back buffer), whose
    // size the chain's temporaries take.
    Camera* camera = Produce<Camera>();
    camera->SetTargetTexture(destination->GetInstanceID());
    GetRenderCameraList()->SetCurrentCamera(camera);
    s_SwapMaterial = MaterialOf("Swap", {"vec4(src.g, src.r, src.b, 1.0)"});
    {
        // The inner scope ends the chain while its camera is still current and the list still
        // exists.
        ImageEffectChain chain;
        // Both filters ignore their behaviour argument, so null is enough.
        chain.AddEffect({nullptr, &SwapFilter, false, false});
        chain.AddEffect({nullptr, &CopyFilter, false, false});
        chain.PrepareTemporaries(false, false, 1);
        RenderTexture* picture = DereferencePPtr<RenderTexture>(chain.GetFirstTemporary());
        ASSERT_NE(picture, nullptr);
        // The first temporary is where the camera's picture would be. Red is painted in by hand,
        // as no scene is rendered here.
        Fill(picture, {1.0f, 0.0f, 0.0f, 1.0f});
        Fill(destination, {0.0f, 0.0f, 1.0f, 1.0f});

        // The swap turns red (1, 0, 0) into green in a temporary and the copy brings that to the
        // destination. Skipping the swap would leave red, and skipping the copy would leave the
        // blue fill.
        chain.RunChain(destination->GetInstanceID(), false, false, false, false);
        EXPECT_THAT(Read(destination), ElementsAre(0, 255, 0, 255));
    }
    GetRenderCameraList()->SetCurrentCamera(nullptr);
    DestroyRenderCameraList();
}
TEST_F(GraphicsBlitTest, ACameraRendersItsBackgroundIntoAFaceOfACubeRenderTexture)
{
    ScopedPipelineTextureServices pipelineTextures(&GetPipelineTextureServices());
    // The camera's rendering needs these three in place even for an empty scene; they are
    // destroyed below in the reverse order.
    CreateLODGroupManager(nullptr);
    CreateSceneRendererList(nullptr);
    CreateRenderCameraList();
    RenderTexture* cube = Produce<RenderTexture>();
    cube->SetWidth(4);
    cube->SetHeight(4);
    // The size, dimension and format are set before Create, which makes the device surfaces from
    // them.
    cube->SetDimension(kTexDimCube);
    cube->SetColorFormat(kRTFormatARGB32);
    ASSERT_TRUE(cube->Create());
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    Camera* camera = Produce<Camera>();
    gameObject->AddComponentInternal(camera);
    gameObject->Activate();
    camera->SetClearFlags(2);
    camera->SetBackgroundColor(ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));

    // Inside a frame, as the reflection probes render their cubes.
    gles->BeginFrame();
    // The mask has one bit for each face, so 1u << 3 renders face 3 alone, the same face that is
    // bound for reading next.
    EXPECT_TRUE(camera->RenderToCubemap(cube->GetInstanceID(), 1u << 3, nullptr, nullptr));
    RenderTexture::SetActive(cube, 0, 3, 0);
    // Nothing is in the scene, so the face shows the green background.
    EXPECT_THAT(At(2, 2), ElementsAre(0, 255, 0, 255));
    gles->EndFrame();
    // The cube was a target for that call alone; the camera is left with no target texture, as
    // before.
    EXPECT_EQ(camera->GetTargetTextureID(), 0);

    // The cube is unbound first, so that it is no longer the active target when the teardown
    // begins.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    DestroyRenderCameraList();
    DestroySceneRendererList(nullptr);
    DestroyLODGroupManager(nullptr);
}
} // namespace
