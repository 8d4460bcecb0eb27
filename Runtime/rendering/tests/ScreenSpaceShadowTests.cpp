/*
 * Checks how shadow receiver values reach the device and how the screen-space shadow mask is
 * collected. The first tests call SetShadowReceiverParams directly and read the built-in vectors
 * and matrices it wrote. The fixture then builds a camera, a directional light and a fake
 * collection shader, and its tests run CollectScreenSpaceShadows and examine the logs of the
 * device, the textures and the shader services. Quality settings, device and capabilities are
 * installed globally, so SetUp and TearDown must stay paired.
 */
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/shadows/ScreenSpaceShadows.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"
#include "Runtime/rendering/tests/CameraFixture.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using ::testing::Contains;

namespace
{
// Keyword values are bit positions, not masks, so they have to be shifted before they can be
// combined.
ShadowKeywordBits Bit(ShadowKeyword keyword)
{
    return 1u << keyword;
}

// Scales x and y alike, which gives the cascade its width in the shadow map. The 0.5 in element 12
// is a marker that shows whether the whole matrix was copied to the device.
Matrix4x4f ScaleMatrix(float x)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(x, x, 1.0f));
    matrix.m_Data[12] = 0.5f;
    return matrix;
}

TEST(ShadowReceiverParams, OneCascadeSetsTheSingleCascadeKeywordAndScalesOfOneFromTheCopiedSlots)
{
    RecordingGfxDevice device;
    ShadowReceiverCascades cascades;
    for (Matrix4x4f& matrix : cascades.shadowMatrices)
        matrix = ScaleMatrix(0.03f);
    // Five distances bound four cascades: the first four are the near ends and the last four the
    // far ends, so 10 is both the end of cascade 0 and the start of cascade 1.
    const float distances[5] = {0.3f, 10.0f, 20.0f, 30.0f, 40.0f};
    std::copy(std::begin(distances), std::end(distances), cascades.splitDistances);
    for (int32_t sphere = 0; sphere < 4; ++sphere)
        cascades.splitSpheres[sphere] = Vector4f(1.0f, 2.0f, 3.0f, 4.0f * static_cast<float>(sphere + 1));

    const ShadowKeywordBits keywords = SetShadowReceiverParams(device, cascades, Bit(kShadowsDepth));

    // The keyword passed in is kept and the single cascade one is added to it.
    EXPECT_EQ(keywords, Bit(kShadowsDepth) | Bit(kShadowsSingleCascade));
    const Vector4f* vectors = device.builtinValues.vectors;
    EXPECT_EQ(vectors[kBuiltinVectorShadowCascadeScales].x, 1.0f);
    // The four matrices are equal, so each ratio of cascade 0's width to another's is 1.
    EXPECT_NEAR(vectors[kBuiltinVectorShadowCascadeScales].y, 1.0f, 1e-6f);
    EXPECT_NEAR(vectors[kBuiltinVectorShadowCascadeScales].w, 1.0f, 1e-6f);
    EXPECT_EQ(vectors[kBuiltinVectorLightSplitsNear], Vector4f(0.3f, 10.0f, 20.0f, 30.0f));
    EXPECT_EQ(vectors[kBuiltinVectorLightSplitsFar], Vector4f(10.0f, 20.0f, 30.0f, 40.0f));
    EXPECT_EQ(vectors[kBuiltinVectorShadowSplitSpheres0 + 2], Vector4f(1.0f, 2.0f, 3.0f, 12.0f));
    // The spheres' w values arrive as they were given, 4, 8, 12 and 16, without being squared
    // again.
    EXPECT_EQ(vectors[kBuiltinVectorShadowSplitSqRadii], Vector4f(4.0f, 8.0f, 12.0f, 16.0f));
    // The last slot is filled too, even with one cascade in use.
    EXPECT_EQ(device.builtinValues.matrices[kBuiltinMatrixWorldToShadow + 3].m_Data[12], 0.5f);
}

TEST(ShadowReceiverParams, SeveralCascadesClearTheKeywordAndScaleByCascadeZerosWidthAlongX)
{
    RecordingGfxDevice device;
    ShadowReceiverCascades cascades;
    cascades.cascadeCount = 4;
    const float widths[4] = {0.4f, 0.2f, 0.1f, 0.05f};
    for (int32_t cascade = 0; cascade < 4; ++cascade)
        cascades.shadowMatrices[cascade] = ScaleMatrix(widths[cascade]);

    // The single cascade bit is passed in on purpose: with four cascades it must be taken out and
    // the other bit left alone.
    const ShadowKeywordBits keywords =
        SetShadowReceiverParams(device, cascades, Bit(kShadowsScreen) | Bit(kShadowsSingleCascade));

    EXPECT_EQ(keywords, Bit(kShadowsScreen));
    const Vector4f scales = device.builtinValues.vectors[kBuiltinVectorShadowCascadeScales];
    EXPECT_EQ(scales.x, 1.0f);
    // The 1e-6 added to both widths moves the ratios a little below 2, 4 and 8.
    EXPECT_NEAR(scales.y, (0.4f + 1e-6f) / (0.2f + 1e-6f), 1e-5f);
    EXPECT_NEAR(scales.z, (0.4f + 1e-6f) / (0.1f + 1e-6f), 1e-5f);
    EXPECT_NEAR(scales.w, (0.4f + 1e-6f) / (0.05f + 1e-6f), 1e-5f);
    // 0.400001 / 0.050001 is about 7.99986, so the small term shows as a ratio strictly below 8.
    EXPECT_LT(scales.w, 8.0f);
}

// The collection shader's material as a material record of the shader double.
class CollectionShaders final : public FakeShaderServices
{
public:
    // Logs the name asked for and answers with the same record whatever the name is, so a test has
    // to check the name in the log.
    Material* GetHiddenShaderMaterial(const char* shaderName) override
    {
        calls.push_back(std::string("Hidden ") + shaderName);
        return FindMaterial(kCollectMaterial);
    }
    // UseCollectionShader fills the record under this same id; the two must agree for the pass to
    // find its shader.
    static constexpr int32_t kCollectMaterial = 40;
};

// A camera drawing into a 16 x 16 render texture (far plane 50), a directional light's 64 x 64 shadow map of
// device texture 5, and the collection shader with the sub-shaders a test lays out.
class ScreenSpaceShadowTest : public CameraTest
{
protected:
    // Order matters: the object model needs its classes registered before the quality settings and
    // the camera can be produced, and the target texture's record 7 is in place before the camera
    // is given that id. The light and the camera are passed to the inputs by pointer, so a test
    // may still change them afterwards.
    void SetUp() override
    {
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        SetGfxDevice(&device);
        quality = Produce<QualitySettings>();
        quality->Reset();
        level().shadows = 2;
        level().shadowDistance = 50.0f;
        SetManagerInSlot(kQualitySettingsSlot, quality);
        GetGfxCaps().shaderLevel = 30;
        textures.textures[7] = {11, 16, 16};
        camera = NewCameraObject();
        camera->SetFar(50.0f);
        camera->SetTargetTexture(7);
        light.lightType = kLightDirectional;
        light.shadowType = 2;
        inputs.camera = camera;
        inputs.light = &light;
        inputs.shadowMapTextureID = 5;
        inputs.shadowMapWidth = inputs.shadowMapHeight = 64;
        inputs.shadowType = 2;
        // One sub-shader without tags is the default; a test that needs others calls this again.
        UseCollectionShader({{}});
    }
    void TearDown() override
    {
        // The slot and the device are global pointers to things that end with this test, so both
        // are cleared before the object model stops.
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        SetGfxDevice(nullptr);
        ResetGfxCaps();
        StopObjectModel();
        StopSerialization();
    }
    static void RegisterClasses(void*)
    {
        CameraTest::RegisterClasses(nullptr);
        RegisterQualitySettingsClass();
    }
    // Returns a reference into the settings, so assigning to a field changes the level that is
    // current.
    QualitySetting& level() { return quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())]; }

    // The collection shader: one sub-shader per map of its tags (tag name to value name).
    void UseCollectionShader(const std::vector<std::map<std::string, std::string>>& subShaderTags)
    {
        FakeShaderServices::FakeShader shader;
        // Starts from an empty list so that sub-shader indices match the positions in the
        // argument.
        shader.subShaders.clear();
        for (const auto& tags : subShaderTags)
        {
            FakeShaderServices::FakeSubShader subShader;
            for (const auto& [tag, value] : tags)
                subShader.tags[collection.Tag(tag)] = collection.Tag(value);
            shader.subShaders.push_back(subShader);
        }
        collection.shaders.push_back(shader);
        FakeShaderServices::FakeMaterial& material =
            collection.materials[CollectionShaders::kCollectMaterial];
        material.name = "Collect";
        // Each call appends a shader and points the material at the newest, so calling it
        // repeatedly within a test works.
        material.shader = collection.shaders.size() - 1;
    }
    int32_t Collect()
    {
        // Starts from no keywords at all, so finalKeywords shows what the collection itself
        // switched on.
        ShadowKeywordBits keywords = 0;
        const int32_t mask = CollectScreenSpaceShadows(inputs, level(), GetGfxCaps(), keywords);
        finalKeywords = keywords;
        return mask;
    }
    // The sub-shader of the collection pass's set-up, -1 when none was set up.
    int32_t SubShaderUsed() const
    {
        // The prefix "SetPass Collect " is 16 characters long and the sub-shader index follows it;
        // stoi stops at the first character that is no digit. The first match wins, so older calls
        // must be cleared before a new collection.
        for (const std::string& call : collection.calls)
            if (call.rfind("SetPass Collect ", 0) == 0)
                return std::stoi(call.substr(16));
        return -1;
    }

    RecordingGfxDevice device;
    CollectionShaders collection;
    // Declared after collection and therefore destroyed before it, so the services are still alive
    // when this object's destructor runs.
    ScopedMaterialsAndShadersServices installedCollection{&collection};
    QualitySettings* quality = nullptr;
    Camera* camera = nullptr;
    ActiveLight light;
    ScreenSpaceShadowInputs inputs;
    ShadowKeywordBits finalKeywords = 0;
};

TEST_F(ScreenSpaceShadowTest, TheMaskIsClearedAndDrawnWithOneQuadOfFarPlaneRaysThenTheMapIsGivenBack)
{
    auto* header = OXLEN_NEW(ShadowMapJobHeader, kMemTempAlloc);
    // The inputs hold the address of the pointer, which is how the collection can set it to null
    // once it has released the map.
    inputs.shadowMap = &header;

    const int32_t mask = Collect();

    EXPECT_EQ(mask, 100);
    EXPECT_EQ(header, nullptr);
    EXPECT_THAT(textures.calls, Contains("GetTemporary 100 depth 0 format 0 aa 1"));
    EXPECT_THAT(textures.calls, Contains("SetName 100 Screenspace ShadowMap"));
    EXPECT_THAT(textures.calls, Contains("SetActive 100 0 -1"));
    EXPECT_THAT(collection.calls, Contains("Hidden Hidden/Internal-PrePassCollectShadows"));
    EXPECT_THAT(collection.calls, Contains("MaterialTexture Collect _ShadowMapTexture 5"));
    EXPECT_THAT(device.calls, Contains("Clear 1 1 0 1 0 1 0"));
    std::vector<std::string> quad;
    for (const std::string& call : device.calls)
        if (call.rfind("Immediate", 0) == 0)
            quad.push_back(call);
    // One begin, four vertices of three calls each (texture coordinate, normal, vertex) and one
    // end make 14. Vertex k starts at 1 + 3k, which is why entries 1, 4 and 7 are texture
    // coordinates.
    ASSERT_EQ(quad.size(), 14u);
    EXPECT_EQ(quad[1], "ImmediateTexCoord 0 0 0 0");
    EXPECT_EQ(quad[3], "ImmediateVertex 0 0 0.1");
    EXPECT_EQ(quad[4], "ImmediateTexCoord 0 1 0 0");
    EXPECT_EQ(quad[7], "ImmediateTexCoord 0 1 1 0");
    EXPECT_EQ(quad.back(), "ImmediateEnd");
    // The far plane's corners in camera space, z growing ahead: at the bottom left x and y are negative.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // The ray travels in the normal. A result of 3 means that each of the numbers was read.
    ASSERT_EQ(std::sscanf(quad[2].c_str(), "ImmediateNormal %f %f %f", &x, &y, &z), 3);
    EXPECT_LT(x, 0.0f);
    EXPECT_LT(y, 0.0f);
    EXPECT_NEAR(z, 50.0f, 1e-2f);
    // Soft shadows sample the mask afterwards.
    EXPECT_EQ(finalKeywords & (Bit(kShadowsScreen) | Bit(kShadowsSoft) | Bit(kShadowsDepth)),
              Bit(kShadowsScreen) | Bit(kShadowsSoft));
}

TEST_F(ScreenSpaceShadowTest, AStereoCameraKeepsTheShadowMapForItsSecondEye)
{
    auto* header = OXLEN_NEW(ShadowMapJobHeader, kMemTempAlloc);
    ShadowMapJobHeader* kept = header;
    inputs.shadowMap = &header;
    inputs.stereo = true;

    Collect();

    EXPECT_EQ(header, kept);
    // The collection left the map with its caller, so the test has to release it.
    ReleaseShadowMap(header, device);
}

TEST_F(ScreenSpaceShadowTest, OnlyAllowedSoftShadowsUseTheFilteredSubShaderWhenItIsNotTheFirst)
{
    // The sub-shader is found by this tag and value, not by its position.
    const std::map<std::string, std::string> filtered = {{"ShadowmapFilter", "PCF_5x5"}};
    // The first row meets all the conditions and uses sub-shader 1. The next three each break one:
    // the light's shadow type, the quality level's shadows, the shader level. In the fifth the
    // filtered sub-shader comes first, and in the last there is none; both end at 0.
    const struct
    {
        std::vector<std::map<std::string, std::string>> subShaders;
        int32_t shadowType;
        int32_t qualityShadows;
        int32_t shaderLevel;
        int32_t used;
    } cases[] = {
        {{{}, filtered}, 2, 2, 30, 1}, {{{}, filtered}, 1, 2, 30, 0}, {{{}, filtered}, 2, 1, 30, 0},
        {{{}, filtered}, 2, 2, 20, 0}, {{filtered, {}}, 2, 2, 30, 0}, {{{}, {}}, 2, 2, 30, 0},
    };
    for (const auto& testCase : cases)
    {
        // SubShaderUsed takes the first set-up in the log, so calls from the previous row would
        // hide this one's.
        collection.calls.clear();
        UseCollectionShader(testCase.subShaders);
        inputs.shadowType = testCase.shadowType;
        level().shadows = testCase.qualityShadows;
        GetGfxCaps().shaderLevel = testCase.shaderLevel;
        Collect();
        EXPECT_EQ(SubShaderUsed(), testCase.used)
            << "shadow type " << testCase.shadowType << ", quality " << testCase.qualityShadows << ", level "
            << testCase.shaderLevel << ", " << testCase.subShaders.size() << " sub-shaders";
    }
}
} // namespace
