// A material property animated through the module's binding cache reaches the pixels of a mesh renderer drawn
// on Mesa, and only that renderer's.
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"
#include "Runtime/testsupport/gfx_device/TestGfxDeviceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using Pixel = std::array<uint8_t, 4>;

// The OpenGL ES device on Mesa (a threaded client over it under OXLEN_GFX_THREADING=1) current with an 8 x 8
// target, the shaders, meshes and the animation module started before the classes initialise, and a quad
// covering the target drawn by mesh renderers with the built-in plain colour shader, whose pixels are its
// "_Color".
class RendererBindingGlesTest : public TestGfxDeviceTest
{
protected:
    void SetUp() override
    {
        TestGfxDeviceTest::SetUp();
        if (!IsReady())
            return;
        colorSpace.colorSpace = kGammaColorSpace;
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        SetGfxDevice(device);
        StartSerialization();
        StartShaders();
        StartMeshes();
        CreateAnimationModule();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        MakeRenderTarget(8, 8);
        device->SetViewport({0, 0, 8, 8});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            StopObjectModel();
            DestroyAnimationModule();
            StopMeshes();
            StopShaders();
            StopSerialization();
            SetGfxDevice(nullptr);
            ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        }
        TestGfxDeviceTest::TearDown();
    }
    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
    }

    Material* MakeColoredMaterial()
    {
        std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/Internal-Colored.shader",
                             std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        auto* shader = Produce<Shader>();
        EXPECT_TRUE(shader->SetScript(text.c_str(), false));
        EXPECT_TRUE(shader->IsSupported());
        Material* material = Material::CreateMaterial(shader, 0);
        material->SetColor(GetFastPropertyID("_Color"), ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
        return material;
    }
    // A mesh renderer on its own game object drawing the full-target quad with the material.
    MeshRenderer& MakeQuadRenderer(Material& material)
    {
        if (quad == nullptr)
        {
            const Vector3f corners[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
            // Wound clockwise: the render texture's flip makes them face the camera under back-face culling.
            const uint32_t indices[] = {0, 2, 1, 0, 3, 2};
            quad = Produce<Mesh>();
            quad->SetVertices(corners, 4);
            quad->SetSubMeshCount(1, false);
            EXPECT_TRUE(quad->SetTriangles(0, indices, 6, kPrimitiveTriangles));
        }
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        auto* renderer = Produce<MeshRenderer>();
        gameObject->AddComponentInternal(renderer);
        gameObject->Activate();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material.GetInstanceID(), 0);
        renderer->SetSharedMesh(quad->GetInstanceID());
        return *renderer;
    }
    // The renderer drawn through its material's pass at identity matrices; the centre pixel.
    Pixel Draw(MeshRenderer& renderer, Material& material)
    {
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        const VertexInputMap* channels = material.SetPass(0, *GetGlobalShaderState(), 0);
        EXPECT_NE(channels, nullptr);
        if (channels == nullptr)
            return {};
        Matrix4x4f identity;
        identity.SetIdentity();
        device->SetWorldMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetProjectionMatrix(identity);
        renderer.Render(0, *channels);
        Pixel pixel = {};
        device->CaptureScreenshot(4, 4, 1, 1, pixel.data());
        return pixel;
    }

    FakeColorSpaceSources colorSpace;
    Mesh* quad = nullptr;
};

TEST_F(RendererBindingGlesTest, AnAnimatedColourComponentRecoloursTheQuadButNotItsSharedMaterial)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Material* shared = MakeColoredMaterial();
    MeshRenderer& animated = MakeQuadRenderer(*shared);
    MeshRenderer& other = MakeQuadRenderer(*shared);
    EXPECT_EQ(Draw(animated, *shared), (Pixel{0, 0, 255, 255}));

    AnimationBindingCache& cache = *GetAnimationBindingCache();
    CurveBinding binding;
    binding.classID = static_cast<uint16_t>(MeshRenderer::kClassID);
    binding.customType = 22;
    ASSERT_TRUE(cache.GetHandler(22)->GenerateBinding("material._Color.r", false, binding));
    CurveTarget red;
    ASSERT_EQ(BindFloatCurve(cache, binding, *animated.GetGameObject()->GetTransformComponent(), red),
              kCurveBoundToFloat);
    SetCurveFloat(red, 1.0f);

    // The block's new colour entry starts at 0 in the components no curve wrote.
    EXPECT_EQ(Draw(animated, *shared), (Pixel{255, 0, 0, 0}));
    EXPECT_EQ(shared->GetColor(GetFastPropertyID("_Color")), ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(Draw(other, *shared), (Pixel{0, 0, 255, 255}));
}
} // namespace
