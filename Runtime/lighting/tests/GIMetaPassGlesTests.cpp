#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/gi/GIMetaPass.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kSystemSize = 4;

// Mesh renderers of a unit quad (second texture coordinates 0..1 over it) drawn with the built-in diffuse
// shader's Meta pass into a 4 x 4 system on Mesa.
class GIMetaPassGlesTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        if (!IsReady())
            return;
        colorSpace.colorSpace = kGammaColorSpace;
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        SetGfxDevice(device.get());
        StartSerialization();
        StartShaders();
        StartMeshes();
        StartLighting();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            SetManagerInSlot(kRenderSettingsSlot, nullptr);
            SetManagerInSlot(kLightmapSettingsSlot, nullptr);
            StopObjectModel();
            ForgetBuiltinTextures();
            StopLighting();
            StopMeshes();
            StopShaders();
            StopSerialization();
            SetGfxDevice(nullptr);
            ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        }
        GlesDeviceTest::TearDown();
    }

    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterCubemapClass();
        RegisterTexture3DClass();
        RegisterRenderTextureClass();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
        RegisterSkinnedMeshRendererClass();
        RegisterRenderSettingsClass();
        RegisterLightClass();
        RegisterLightmapSettingsClass();
        RegisterLightProbesClass();
    }

    // A material of the diffuse shader in the colour with the lightmap flags.
    Material& DiffuseMaterial(const ColorRGBA& colour, uint32_t lightmapFlags)
    {
        if (diffuse == nullptr)
        {
            std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/Normal-Diffuse.shader",
                                 std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            diffuse = Produce<Shader>();
            EXPECT_TRUE(diffuse->SetScript(text.c_str(), false));
        }
        Material* material = Material::CreateMaterial(diffuse, 0);
        material->SetColor(GetFastPropertyID("_Color"), colour);
        material->SetLightmapFlags(lightmapFlags);
        return *material;
    }

    template <typename RendererClass> RendererClass& QuadRenderer(Material& material)
    {
        if (quad == nullptr)
        {
            const Vector3f corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
            const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
            const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
            quad = Produce<Mesh>();
            quad->SetVertices(corners, 4);
            quad->SetUv(1, uvs, 4, 2);
            quad->SetSubMeshCount(1, false);
            EXPECT_TRUE(quad->SetTriangles(0, indices, 6, kPrimitiveTriangles));
        }
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        RendererClass* renderer = Produce<RendererClass>();
        gameObject->AddComponentInternal(renderer);
        gameObject->Activate();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material.GetInstanceID(), 0);
        if constexpr (std::is_same_v<RendererClass, MeshRenderer>)
            renderer->SetSharedMesh(quad->GetInstanceID());
        return *renderer;
    }

    // The renderer placed on the left (or right) half of the system.
    static MetaPassObject LeftOrRight(const Object& renderer, bool right)
    {
        MetaPassObject object;
        object.instanceID = renderer.GetInstanceID();
        object.scaleOffset = Vector4f(0.5f, 1.0f, right ? 0.5f : 0.0f, 0.0f);
        return object;
    }

    static std::vector<uint8_t> Alphas(const std::vector<uint8_t>& pixels, size_t count)
    {
        std::vector<uint8_t> alphas;
        for (size_t pixel = 0; pixel < count; ++pixel)
            alphas.push_back(pixels[pixel * 4 + 3]);
        return alphas;
    }

    FakeColorSpaceSources colorSpace;
    Shader* diffuse = nullptr;
    Mesh* quad = nullptr;
};

TEST_F(GIMetaPassGlesTest, TheMetaPassOfARedQuadFillsTheSystemsAlbedo)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Material& red = DiffuseMaterial(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f), 0);
    ASSERT_EQ(FindMetaPass(red), red.GetPassCount() - 1);
    MeshRenderer& renderer = QuadRenderer<MeshRenderer>(red);
    MetaPassObject object;
    object.instanceID = renderer.GetInstanceID();
    std::vector<uint8_t> albedo(kSystemSize * kSystemSize * 4, 9);
    ASSERT_TRUE(RenderGIAlbedo(kSystemSize, kSystemSize, {object}, albedo.data(), 0, 0, kMetaPassAlbedo, false,
                               nullptr));
    // The Meta pass keeps albedo at most 0.97.
    for (size_t pixel = 0; pixel < albedo.size(); pixel += 4)
    {
        EXPECT_NEAR(albedo[pixel], 247, 1) << pixel / 4;
        EXPECT_EQ(albedo[pixel + 1], 0) << pixel / 4;
        EXPECT_EQ(albedo[pixel + 2], 0) << pixel / 4;
        EXPECT_EQ(albedo[pixel + 3], 255) << pixel / 4;
    }
}

TEST_F(GIMetaPassGlesTest, EmissionDrawsOnlyTheMaterialsTheFlagsAskForAndNoSkinnedRenderer)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    MeshRenderer& realtime = QuadRenderer<MeshRenderer>(DiffuseMaterial(ColorRGBA(1, 1, 1, 1), 1));
    MeshRenderer& baked = QuadRenderer<MeshRenderer>(DiffuseMaterial(ColorRGBA(1, 1, 1, 1), 2));
    const std::vector<MetaPassObject> objects = {LeftOrRight(realtime, false), LeftOrRight(baked, true)};
    const std::vector<uint8_t> left = {255, 255, 0, 0};
    const std::vector<uint8_t> both = {255, 255, 255, 255};
    std::vector<uint8_t> emission(kSystemSize * kSystemSize * 4, 9);
    ASSERT_TRUE(RenderGIEmission(kSystemSize, kSystemSize, objects, emission.data(), 0, 0, kMetaPassRealtimeEmission,
                                 false, nullptr));
    // The first row: coverage shows which renderer drew (the diffuse shader emits black at alpha 1).
    EXPECT_EQ(Alphas(emission, kSystemSize), left);
    ASSERT_TRUE(RenderGIEmission(kSystemSize, kSystemSize, objects, emission.data(), 0, 0,
                                 kMetaPassRealtimeEmission | kMetaPassBakedEmission, false, nullptr));
    EXPECT_EQ(Alphas(emission, kSystemSize), both);

    // Only exact mesh renderers draw: a skinned one and an unknown ID leave the image clear.
    SkinnedMeshRenderer& skinned = QuadRenderer<SkinnedMeshRenderer>(DiffuseMaterial(ColorRGBA(1, 1, 1, 1), 0));
    MetaPassObject unknown;
    unknown.instanceID = 987654;
    ASSERT_TRUE(RenderGIAlbedo(kSystemSize, kSystemSize, {LeftOrRight(skinned, false), unknown}, emission.data(),
                               0, 0, kMetaPassAlbedo, false, nullptr));
    EXPECT_EQ(Alphas(emission, kSystemSize * kSystemSize), std::vector<uint8_t>(kSystemSize * kSystemSize, 0));
}
} // namespace
