/*
 * Renders through the real GLES device and compares the bytes or floats that come back. The
 * fixture builds a quad mesh, diffuse materials and renderers on demand; tests hand these to the
 * GI entry points by instance ID, either directly or through a scene mapping, and read the result
 * from a CPU buffer. Textures that live on the device are checked by drawing them onto a 4 x 4
 * target and capturing it. Buffers are filled beforehand with a value that no expectation uses,
 * and targets are cleared to white, so data that was not written shows up as a mismatch.
 */
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/gi/GIEnvironment.h"
#include "Runtime/lighting/gi/GIMetaPass.h"
#include "Runtime/lighting/gi/GIOutputAtlases.h"
#include "Runtime/lighting/gi/GISystemAlbedo.h"
#include "Runtime/lighting/gi/GITextures.h"
#include "Runtime/lighting/gi/HLRTManager.h"
#include "Runtime/lighting/gi/OxlenGPUTextures.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/lighting/tests/GISystemFiles.h"
#include "Runtime/lighting/tests/LightingGlesFixture.h"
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
#include "Runtime/rendering/sky/SkyboxGeometry.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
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
#include "Runtime/textures/TextureUsageMode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Edge length in texels of the target, the output buffers and the atlas in these tests.
// LeftOrRight needs it to be even: half of 4 gives each renderer two whole columns.
constexpr int32_t kSystemSize = 4;

// Mesh renderers of a unit quad (second texture coordinates 0..1 over it) drawn with the built-in diffuse
// shader's Meta pass into a 4 x 4 system on Mesa.
class GIMetaPassGlesTest : public LightingGlesTest
{
protected:
    // The base SetUp has to run first because IsReady() depends on it. Without a usable device the
    // system files stay unopened, and each test puts its display requirement ahead of everything
    // else.
    void SetUp() override
    {
        LightingGlesTest::SetUp();
        if (IsReady())
            files.Open();
    }
    void TearDown() override
    {
        // This cleanup has to come before the base TearDown, while the device that owns the sky
        // buffers still exists.
        if (device != nullptr)
        {
            files.Close();
            // The sky's buffers belong to this device.
            ReleaseSkyboxBuffers();
        }
        LightingGlesTest::TearDown();
    }

    // The helpers below produce meshes and both kinds of mesh renderer, so these classes are added
    // to the ones the base fixture registers.
    void RegisterMoreClasses() override
    {
        RegisterRenderTextureClass();
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
        RegisterSkinnedMeshRendererClass();
    }

    // A material of the diffuse shader in the colour with the lightmap flags.
    Material& DiffuseMaterial(const ColorRGBA& colour, uint32_t lightmapFlags)
    {
        // The shader is parsed on the first call and shared by the later materials of the same
        // test. GoogleTest builds a new fixture object for each test, so the pointer starts at
        // null again.
        if (diffuse == nullptr)
        {
            std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/Normal-Diffuse.shader",
                                 std::ios::binary);
            // A file that can't be opened raises no error here; it simply gives an empty text.
            const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            diffuse = Produce<Shader>();
            // EXPECT is used because ASSERT can only stand in a function returning void, and this
            // one returns a reference.
            EXPECT_TRUE(diffuse->SetScript(text.c_str(), false));
        }
        // Each call makes its own material, so two renderers in one test can differ in colour and
        // flags while using the same shader.
        Material* material = Material::CreateMaterial(diffuse, 0);
        material->SetColor(GetFastPropertyID("_Color"), colour);
        material->SetLightmapFlags(lightmapFlags);
        return *material;
    }

    // Puts a new renderer of the requested class on its own game object with a transform and one
    // material. The quad mesh is built once and shared, since placement in the system comes from
    // MetaPassObject and not from the mesh.
    template <typename RendererClass> RendererClass& QuadRenderer(Material& material)
    {
        if (quad == nullptr)
        {
            const Vector3f corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
            const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
            // Two triangles sharing the diagonal from corner 0 to corner 2, both wound the same
            // way.
            const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
            quad = Produce<Mesh>();
            quad->SetVertices(corners, 4);
            // Channel 1 is the second set of texture coordinates, with two floats for each of the
            // four vertices. The values equal the corner positions, so the quad spans the full
            // 0..1 square of the system before any scale and offset.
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
        // Activated once both the transform and the renderer are attached.
        gameObject->Activate();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material.GetInstanceID(), 0);
        // The branch is discarded at compile time for any other renderer class, so a
        // SkinnedMeshRenderer comes back without a mesh.
        if constexpr (std::is_same_v<RendererClass, MeshRenderer>)
            renderer->SetSharedMesh(quad->GetInstanceID());
        return *renderer;
    }

    // The renderer placed on the left (or right) half of the system.
    static MetaPassObject LeftOrRight(const Object& renderer, bool right)
    {
        MetaPassObject object;
        object.instanceID = renderer.GetInstanceID();
        // The first two numbers scale and the last two shift the lightmap coordinates. On the
        // right, u = 0..1 becomes u * 0.5 + 0.5 = 0.5..1, which is columns 2 and 3 of 4; on the
        // left it becomes 0..0.5, columns 0 and 1.
        object.scaleOffset = Vector4f(0.5f, 1.0f, right ? 0.5f : 0.0f, 0.0f);
        return object;
    }

    // The texture's texels as the device samples them: copied onto a 4 x 4 target (first cleared to white)
    // through the built-in copy shader, then read.
    std::vector<uint8_t> SampledTexels(Texture2D& texture)
    {
        // The copy material is kept for further calls within the test; only its texture changes
        // from call to call.
        if (blit == nullptr)
        {
            std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/Internal-BlitCopy.shader",
                                 std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            Shader* shader = Produce<Shader>();
            EXPECT_TRUE(shader->SetScript(text.c_str(), false));
            blit = Material::CreateMaterial(shader, 0);
        }
        blit->SetTexture(GetFastPropertyID("_MainTex"), &texture);
        MakeRenderTarget(kSystemSize, kSystemSize);
        device->SetViewport({0, 0, kSystemSize, kSystemSize});
        // White matters because the callers expect zeros in places: a texel the quad failed to
        // cover reads 255 and can't pass for a black, transparent one.
        device->Clear(kClearColor, ClearColor{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
        const VertexInputMap* channels = blit->SetPass(0, *GetGlobalShaderState(), 0);
        EXPECT_NE(channels, nullptr);
        std::vector<uint8_t> pixels(kSystemSize * kSystemSize * 4, 7);
        // EXPECT_NE records the failure but doesn't stop, so the function leaves here rather than
        // draw with a null channel map. The caller then sees pixels full of 7.
        if (channels == nullptr)
            return pixels;
        // With identity matrices the corners at -1 and 1 are already clip coordinates, so the quad
        // covers the whole target.
        Matrix4x4f identity;
        identity.SetIdentity();
        device->SetWorldMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetProjectionMatrix(identity);
        device->ImmediateBegin(kPrimitiveQuads, channels);
        for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}})
        {
            // Maps -1..1 to 0..1: x = -1 gives 0 and x = 1 gives 1. A 4 x 4 texture therefore
            // lands texel for texel on the 4 x 4 target.
            device->ImmediateTexCoord(0, (x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, 0.0f);
            device->ImmediateVertex(x, y, 0.0f);
        }
        device->ImmediateEnd();
        device->CaptureScreenshot(0, 0, kSystemSize, kSystemSize, pixels.data());
        return pixels;
    }

    // Takes the fourth byte of the first count pixels; pixel 1, for example, reads byte 7. The
    // count is in pixels, not bytes, and pixels must hold at least count * 4 bytes. Passing
    // kSystemSize selects the first row only.
    static std::vector<uint8_t> Alphas(const std::vector<uint8_t>& pixels, size_t count)
    {
        std::vector<uint8_t> alphas;
        for (size_t pixel = 0; pixel < count; ++pixel)
            alphas.push_back(pixels[pixel * 4 + 3]);
        return alphas;
    }

    GISystemFiles files;
    // The three pointers below are filled by the helpers on first use, so a test creates only the
    // shaders and meshes it draws with.
    Shader* diffuse = nullptr;
    Material* blit = nullptr;
    Mesh* quad = nullptr;
};

TEST_F(GIMetaPassGlesTest, TheMetaPassOfARedQuadFillsTheSystemsAlbedo)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Material& red = DiffuseMaterial(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f), 0);
    // The Meta pass is expected to be the last pass of the diffuse shader; an index found
    // elsewhere would mean a different pass fills the albedo.
    ASSERT_EQ(FindMetaPass(red), red.GetPassCount() - 1);
    MeshRenderer& renderer = QuadRenderer<MeshRenderer>(red);
    // Its scale and offset keep their defaults, and the loop below expects all 16 texels to be
    // covered.
    MetaPassObject object;
    object.instanceID = renderer.GetInstanceID();
    std::vector<uint8_t> albedo(kSystemSize * kSystemSize * 4, 9);
    ASSERT_TRUE(RenderGIAlbedo(kSystemSize, kSystemSize, {object}, albedo.data(), 0, 0, kMetaPassAlbedo,
                               false, nullptr));
    // The Meta pass keeps albedo at most 0.97.
    for (size_t pixel = 0; pixel < albedo.size(); pixel += 4)
    {
        // 0.97 * 255 = 247.35, so 247 is expected, with a tolerance of one step for the device's
        // rounding.
        EXPECT_NEAR(albedo[pixel], 247, 1) << pixel / 4;
        EXPECT_EQ(albedo[pixel + 1], 0) << pixel / 4;
        EXPECT_EQ(albedo[pixel + 2], 0) << pixel / 4;
        EXPECT_EQ(albedo[pixel + 3], 255) << pixel / 4;
    }
}

TEST_F(GIMetaPassGlesTest, EmissionDrawsOnlyTheMaterialsTheFlagsAskForAndNoSkinnedRenderer)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // Lightmap flag 1 marks the material as realtime emissive and flag 2, on the next renderer, as
    // baked. Both materials are otherwise equal, so only the flags can decide which half is drawn.
    MeshRenderer& realtime = QuadRenderer<MeshRenderer>(DiffuseMaterial(ColorRGBA(1, 1, 1, 1), 1));
    MeshRenderer& baked = QuadRenderer<MeshRenderer>(DiffuseMaterial(ColorRGBA(1, 1, 1, 1), 2));
    const std::vector<MetaPassObject> objects = {LeftOrRight(realtime, false), LeftOrRight(baked, true)};
    // Alpha of one row of four texels: the realtime renderer covers columns 0 and 1, the baked one
    // columns 2 and 3.
    const std::vector<uint8_t> left = {255, 255, 0, 0};
    const std::vector<uint8_t> both = {255, 255, 255, 255};
    std::vector<uint8_t> emission(kSystemSize * kSystemSize * 4, 9);
    ASSERT_TRUE(RenderGIEmission(kSystemSize, kSystemSize, objects, emission.data(), 0, 0,
                                 kMetaPassRealtimeEmission, false, nullptr));
    // The first row: coverage shows which renderer drew (the diffuse shader emits black at alpha 1).
    EXPECT_EQ(Alphas(emission, kSystemSize), left);
    // The same buffer is used again with both emission flags combined, so the right half has to
    // change from 0 to 255.
    ASSERT_TRUE(RenderGIEmission(kSystemSize, kSystemSize, objects, emission.data(), 0, 0,
                                 kMetaPassRealtimeEmission | kMetaPassBakedEmission, false, nullptr));
    EXPECT_EQ(Alphas(emission, kSystemSize), both);

    // Only exact mesh renderers draw: a skinned one and an unknown ID leave the image clear.
    SkinnedMeshRenderer& skinned =
        QuadRenderer<SkinnedMeshRenderer>(DiffuseMaterial(ColorRGBA(1, 1, 1, 1), 0));
    MetaPassObject unknown;
    unknown.instanceID = 987654;
    ASSERT_TRUE(RenderGIAlbedo(kSystemSize, kSystemSize, {LeftOrRight(skinned, false), unknown},
                               emission.data(), 0, 0, kMetaPassAlbedo, false, nullptr));
    // The first row still held alpha 255 from the previous call, so zeros here also show that the
    // target is cleared when no object draws. The call itself still returns true.
    EXPECT_EQ(Alphas(emission, kSystemSize * kSystemSize),
              std::vector<uint8_t>(kSystemSize * kSystemSize, 0));
}

// Covers the route from a scene mapping to a system's stored buffers. The input hash selects the
// system in the mapping, the radiosity hash selects its data in the store, and the instance hash
// connects a renderer with its material chart. All three differ, so mixing them up makes a lookup
// fail.
TEST_F(GIMetaPassGlesTest, ASystemsBuffersTakeItsRenderersAlbedoAndEmission)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Hash128 inputHash = {};
    inputHash.bytes[0] = 1;
    Hash128 radiosityHash = {};
    radiosityHash.bytes[0] = 2;
    Hash128 instanceHash = {};
    instanceHash.bytes[0] = 3;
    // The system has 2 x 2 texels, the same size as in the material data header below. The second
    // pair of sizes and the byte list describe normals, of which there are none here.
    files.LoadCoreGroup(radiosityHash, 2, 2, 0, 0, {});
    Enlighten::MaterialChart chart = {};
    std::memcpy(chart.materialId.bytes, instanceHash.bytes, sizeof(chart.materialId.bytes));
    // One texel wide and two high, the chart covers only the left column of the 2 x 2 system. The
    // run-time colour check at the end relies on texel 1 lying outside it.
    chart.width = 1;
    chart.height = 2;
    // The file has to be written before LoadAlbedoMaterialData is called, as that call reads it.
    // The chart goes into the first record and the second stays empty.
    files.Write(
        radiosityHash, "taw",
        Enlighten::WriteMaterialDataFile(
            {2, 2, {}}, {{1, 0, Enlighten::RecordBytes<Enlighten::MaterialChart>({chart})}, {2, 0, {}}}));
    ASSERT_TRUE(files.store->LoadAlbedoMaterialData(GISystemFiles::kDataFolder, radiosityHash));

    MeshRenderer& renderer =
        QuadRenderer<MeshRenderer>(DiffuseMaterial(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f), 1));
    EnlightenSceneMapping mapping;
    EnlightenRendererInformation information;
    information.renderer.SetInstanceID(renderer.GetInstanceID());
    // Scale 1 and offset 0 let the quad fill the whole system, so all four texels turn red.
    information.dynamicLightmapSTInSystem = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    information.instanceHash = instanceHash;
    mapping.m_Renderers.push_back(information);
    EnlightenSystemInformation system;
    // The system claims the single renderer pushed above.
    system.rendererSize = 1;
    system.inputSystemHash = inputHash;
    system.radiositySystemHash = radiosityHash;
    mapping.m_Systems.push_back(system);
    mapping.m_SystemAtlases.push_back({2, {}, 0});

    // With the first flag false only the albedo is drawn: emission keeps alpha 0 although the
    // material is marked realtime emissive.
    ASSERT_TRUE(UpdateSystemAlbedoAndEmission(mapping, *files.store, inputHash, false, false));
    // The reference is read again after the second update and after the colour change, so both
    // have to write into this same record.
    SystemRadiosityData& data = *files.store->FindSystem(radiosityHash);
    for (int32_t texel = 0; texel < 4; ++texel)
    {
        EXPECT_NEAR(data.albedoTextureData[texel * 4], 247, 1) << texel;
        EXPECT_EQ(data.albedoTextureData[texel * 4 + 3], 255) << texel;
        EXPECT_EQ(data.emissiveTextureData[texel * 4 + 3], 0) << texel;
    }
    // Realtime-emissive: drawn (black at full coverage for this shader).
    ASSERT_TRUE(UpdateSystemAlbedoAndEmission(mapping, *files.store, inputHash, true, false));
    EXPECT_EQ(data.emissiveTextureData[3], 255);
    // The radiosity hash is not the input hash of any system in the mapping, so the lookup fails
    // and the call reports false.
    EXPECT_FALSE(UpdateSystemAlbedoAndEmission(mapping, *files.store, radiosityHash, true, false));

    // A colour set at run time lands in the renderer's chart, linearised.
    ASSERT_TRUE(SetRendererEmissiveColor(instanceHash, &data, ColorRGBA(0.5f, 1.0f, 0.0f, 1.0f)));
    // On the sRGB curve 0.5 is about 0.214 in linear light, and 0.214 * 255 + 0.5 truncates to 55.
    // Full green stays 255 in the next check.
    EXPECT_EQ(data.emissiveTextureData[0], uint8_t(GammaToLinearSpace(0.5f) * 255.0f + 0.5f));
    EXPECT_EQ(data.emissiveTextureData[1], 255);
    // Byte 5 is the green of texel 1, to the right of the chart. Had the colour spilled over, it
    // would be 255.
    EXPECT_EQ(data.emissiveTextureData[4 + 1], 0);
    // Without system data there is nothing to write to, and the call returns false.
    EXPECT_FALSE(SetRendererEmissiveColor(instanceHash, nullptr, ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f)));
}

TEST_F(GIMetaPassGlesTest, GITexturesReadBackZeroedAndThenWithTheSolvedAtlasWindow)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Texture2D* output =
        CreateGIOutputTexture(kSystemSize, kSystemSize, kTexFormatRGBA32, kTexUsageLightmapRGBM, "GI output");
    ASSERT_NE(output, nullptr);
    // The target was cleared to white before sampling, so the zeros come from the new texture
    // itself.
    EXPECT_EQ(SampledTexels(*output), std::vector<uint8_t>(kSystemSize * kSystemSize * 4, 0));

    // A 2 x 2 system at (2, 0) of a 4 x 4 atlas, solved white at exponent 1 and uploaded.
    Hash128 systemHash = {};
    systemHash.bytes[0] = 5;
    EnlightenSceneMapping mapping;
    EnlightenSystemInformation system;
    system.atlasOffsetX = 2;
    system.inputSystemHash = systemHash;
    mapping.m_Systems.push_back(system);
    mapping.m_SystemAtlases.push_back({kSystemSize, {}, 0});
    GIOutputAtlases atlases(mapping, *files.store);
    Enlighten::RadSystemCore core;
    Enlighten::RadSystemCoreHeader header = {};
    // The core carries the input hash as its GUID; that is how the system created from it is
    // matched with its entry in the mapping and so with its atlas offset.
    std::memcpy(header.systemGuid.bytes, systemHash.bytes, sizeof(systemHash.bytes));
    header.outputWidth = 2;
    header.outputHeight = 2;
    std::memcpy(core.header, &header, sizeof(header));
    Enlighten::UpdateManagerProperties properties = {};
    HLRTManager* manager = HLRTManager::Create(properties, atlases);
    ASSERT_NE(manager, nullptr);
    Enlighten::CpuSystem* atlased = manager->CreateSystem(core, nullptr, nullptr, 1);
    ASSERT_TRUE(manager->AddSystem(atlased));
    // Six cube faces of one RGBA texel each, matching the resolution of 1 passed to
    // UpdateEnvironment.
    std::vector<float> white(6 * 4, 1.0f);
    // The GUID of an environment is just a key, so the system's own is used for it. The next call
    // then binds the system to the environment stored under that key.
    manager->UpdateEnvironment(header.systemGuid, 1, white.data());
    manager->SetEnvironmentGuid(header.systemGuid, header.systemGuid);
    manager->SetOutputDecodeExponent(1.0f);
    manager->Flush();
    manager->Update();
    // The solve writes to the atlas image in CPU memory. Sampling goes through the device, so the
    // upload has to come in between.
    atlases.UploadPendingTextures();
    const std::vector<uint8_t> texels =
        SampledTexels(*atlases.GetSystemAtlasTexture(mapping.m_Systems[0].radiositySystemHash, 0));
    uint8_t expected[4];
    const float one[3] = {1.0f, 1.0f, 1.0f};
    // The expected bytes come from the kit's own encoder, with the same exponent of 1 that was set
    // on the manager.
    Enlighten::EncodeRGBM(one, 1.0f, expected);
    for (int32_t y = 0; y < kSystemSize; ++y)
        for (int32_t x = 0; x < kSystemSize; ++x)
        {
            const uint8_t* texel = texels.data() + (y * kSystemSize + x) * 4;
            // The window covers columns 2 and 3 of rows 0 and 1. The other 12 texels have to stay
            // 0, which shows that the solve respects the atlas pitch.
            const bool inside = x >= 2 && y < 2;
            for (int32_t channel = 0; channel < 4; ++channel)
                EXPECT_EQ(texel[channel], inside ? expected[channel] : 0) << x << "," << y << "," << channel;
        }
    // The manager works on the local atlases object, so it is released before that goes out of
    // scope.
    manager->Release();
}

// A sky of six passes, pass p writing red (p + 1) / 8.
std::string SixPassSkyShader()
{
    std::string text = "Shader \"Test/SixPassSky\" {\nSubShader {\n";
    for (int pass = 0; pass < 6; ++pass)
    {
        // One source text holds both stages behind #ifdef, so the same string can serve as vertex
        // and fragment program. The \".0\" after the pass number is needed because GLSL ES 3.00
        // doesn't convert integers to floats: pass 0 writes 1.0 / 8.0 = 0.125.
        const std::string program =
            "\"!!GLES3#version 300 es\n#ifdef VERTEX\nuniform highp mat4 glstate_matrix_mvp;\n"
            "in highp vec4 in_POSITION0;\nvoid main() { gl_Position = glstate_matrix_mvp * "
            "in_POSITION0; }\n#endif\n#ifdef FRAGMENT\nlayout(location = 0) out lowp vec4 "
            "fragColor;\nvoid main() { fragColor = vec4(" +
            std::to_string(pass + 1) + ".0 / 8.0, 0.0, 0.0, 1.0); }\n#endif\n\"";
        text += "  Pass {\n    ZWrite Off Cull Off\n    Program \"vp\" {\n      SubProgram \"gles3 \" { " +
                program + " }\n    }\n    Program \"fp\" {\n      SubProgram \"gles3 \" { " + program +
                " }\n    }\n  }\n";
    }
    return text + "}\nFallback Off\n}\n";
}

TEST_F(GIMetaPassGlesTest, ASixPassSkyIsCapturedWithEachFacesPass)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Shader* sky = Produce<Shader>();
    ASSERT_TRUE(sky->SetScript(SixPassSkyShader().c_str(), false));
    Material* material = Material::CreateMaterial(sky, 0);
    ASSERT_EQ(material->GetPassCount(), 6);
    RenderSettings* settings = Produce<RenderSettings>();
    settings->Reset();
    // RenderEnvironmentForGI receives only a size and a buffer, so the sky has to reach it through
    // the settings in this manager slot.
    SetManagerInSlot(kRenderSettingsSlot, settings);
    settings->SetAmbientMode(RenderSettings::kAmbientSkybox);
    // An intensity of 1 leaves the captured colours unscaled for the comparison below.
    settings->SetAmbientIntensity(1.0f);
    settings->SetSkyboxMaterialID(material->GetInstanceID());
    std::vector<float> cube(6 * 2 * 2 * 4, -1.0f);
    ASSERT_TRUE(RenderEnvironmentForGI(2, cube.data()));
    // The pass expected for each cube face. Face 0 uses pass 2, which writes 3 / 8 = 0.375, or
    // about 0.116 once linearised.
    const int32_t passes[6] = {2, 3, 4, 5, 0, 1};
    for (int32_t face = 0; face < 6; ++face)
        for (int32_t texel = 0; texel < 4; ++texel)
        {
            const float* value = cube.data() + (face * 4 + texel) * 4;
            // The darkest two passes give about 0.014 and 0.051, so a tolerance of 0.01 still
            // tells neighbouring passes apart.
            EXPECT_NEAR(value[0], GammaToLinearSpace(float(passes[face] + 1) / 8.0f), 0.01f) << face;
            EXPECT_FLOAT_EQ(value[3], 1.0f);
        }
}

// Samples a cube texture's +X face at the mip level given by "_Level" over the whole target.
constexpr char kCubeSampleProgram[] = R"("!!GLES3#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
out highp vec2 facePosition;
void main() { facePosition = in_POSITION0.xy; gl_Position = vec4(in_POSITION0.xy, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform highp samplerCube _Cube;
uniform highp float _Level;
in highp vec2 facePosition;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = textureLod(_Cube, vec3(1.0, facePosition.y, -facePosition.x), _Level); }
#endif
")";

// Wraps the sampling program in a one-pass shader whose two properties can be set from a material.
// Depth test and culling are off, so the quad is drawn whatever its winding, and the vertex stage
// uses no matrices, so the test has none to set.
std::string CubeSampleShader()
{
    const std::string program = std::string("      SubProgram \"gles3 \" { ") + kCubeSampleProgram + " }\n";
    return "Shader \"Test/CubeSample\" {\nProperties {\n  _Cube (\"Cube\", Cube) = \"\" {}\n"
           "  _Level (\"Level\", Float) = 0\n}\nSubShader {\n  Pass {\n    ZTest Always Cull Off ZWrite Off\n"
           "    Program \"vp\" {\n" +
           program + "    }\n    Program \"fp\" {\n" + program + "    }\n  }\n}\nFallback Off\n}\n";
}

TEST_F(GIMetaPassGlesTest, TheKitCubeMapSamplesAsZerosAtEveryMipLevel)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    OxlenGPUTextureAllocator allocator;
    Enlighten::IGpuTexture* texture = allocator.AllocateCubeMapTexture(8, 3);
    ASSERT_NE(texture, nullptr);
    // The static cast isn't checked at run time; it relies on the allocator having attached an
    // updater of exactly this class to its cube maps.
    Cubemap* cube = static_cast<OxlenGPUCubeMapTextureUpdater*>(texture->GetUpdater())->GetCubemap();
    ASSERT_NE(cube, nullptr);
    Shader* shader = Produce<Shader>();
    ASSERT_TRUE(shader->SetScript(CubeSampleShader().c_str(), false));
    Material* sampler = Material::CreateMaterial(shader, 0);
    sampler->SetTexture(GetFastPropertyID("_Cube"), cube);
    MakeRenderTarget(kSystemSize, kSystemSize);
    device->SetViewport({0, 0, kSystemSize, kSystemSize});
    // An incomplete cube would sample as opaque black: zeros with alpha 0 show the whole chain uploaded.
    for (int32_t level = 0; level < cube->GetMipmapCount(); ++level)
    {
        // The level is set before SetPass, which applies the material's values for the draw that
        // follows.
        sampler->SetFloat(GetFastPropertyID("_Level"), float(level));
        // Cleared again for each level, as zeros left by the level before would otherwise hide a
        // draw that did nothing.
        device->Clear(kClearColor, ClearColor{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
        const VertexInputMap* channels = sampler->SetPass(0, *GetGlobalShaderState(), 0);
        ASSERT_NE(channels, nullptr);
        device->ImmediateBegin(kPrimitiveQuads, channels);
        for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}})
            device->ImmediateVertex(x, y, 0.0f);
        device->ImmediateEnd();
        std::vector<uint8_t> pixels(kSystemSize * kSystemSize * 4, 7);
        device->CaptureScreenshot(0, 0, kSystemSize, kSystemSize, pixels.data());
        EXPECT_EQ(pixels, std::vector<uint8_t>(pixels.size(), 0)) << level;
    }
    // An edge of 8 halves to 4, 2 and 1, which makes four levels. The check also guards the loop
    // above, which would pass without testing anything if the count were 0.
    EXPECT_EQ(cube->GetMipmapCount(), 4);
    texture->Release();
}
} // namespace
