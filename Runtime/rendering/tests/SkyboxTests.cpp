/*
 * Checks the sky from its meshes up to the camera: the vertices of the cube faces and the sphere,
 * the passes and draws a sky shader leads to, the matrices and light values set, and the material
 * a camera picks. The geometry tests call the builders directly. The others run in a fixture that
 * starts the object model on a SkyDevice with fake shaders and lighting, then compare the recorded
 * calls. Records pile up during a test, so a test that draws repeatedly clears them in between.
 * The vertex buffers are shared between draws until they are released.
 */
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/sky/Skybox.h"
#include "Runtime/rendering/sky/SkyboxGeometry.h"
#include "Runtime/rendering/sky/SkyboxRendering.h"
#include "Runtime/rendering/tests/CameraFixture.h"
#include "Runtime/rendering/tests/CameraWorld.h"
#include "Runtime/rendering/tests/SkyDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr int32_t kAlways = 0;
constexpr int32_t kVertex = 1;
constexpr int32_t kForwardBase = 4;
constexpr int32_t kShadowCaster = 8;

TEST(SkyboxGeometry, TheFacesAreTwoTrianglesOfTheirCornersWithTheCornerUVs)
{
    const std::vector<SkyboxFaceVertex> faces = BuildSkyboxFaces();
    ASSERT_EQ(faces.size(), 36u);
    // A vertex takes 24 bytes: 12 for the position, 8 for the UV and 4 for the color. 36 x 24 =
    // 864, the size expected of the device buffer further down.
    EXPECT_EQ(faces.size() * sizeof(SkyboxFaceVertex), 864u);
    // Face 2 (+x): corners (1, 1, 1), (1, 1, -1), (1, -1, -1), (1, -1, 1) as c0 c1 c2 c0 c2 c3.
    const Vector3f positions[6] = {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, 1, 1}, {1, -1, -1}, {1, -1, 1}};
    const Vector2f uvs[6] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
    for (int32_t vertex = 0; vertex < 6; ++vertex)
    {
        // Faces lie one after another with six vertices each, so face 2 begins at 2 x 6 = 12.
        EXPECT_EQ(faces[12 + vertex].position, positions[vertex]) << vertex;
        EXPECT_EQ(faces[12 + vertex].uv, uvs[vertex]) << vertex;
        EXPECT_EQ(faces[12 + vertex].color, ColorRGBA32(255, 255, 255, 255));
    }
}

TEST(SkyboxGeometry, TheSphereIsAConsistentlyWoundUnitTriangleListRefinedAtTheHorizon)
{
    const std::vector<Vector3f> sphere = BuildSkyboxSphere();
    ASSERT_EQ(sphere.size() % 3, 0u);
    const size_t triangles = sphere.size() / 3;
    // The subdivided octahedron has 512 triangles; each one split at the horizon becomes three.
    EXPECT_GT(triangles, 512u);
    // A split replaces one triangle by three and so adds two, which keeps the surplus over 512
    // even.
    EXPECT_EQ((triangles - 512) % 2, 0u);
    // On a unit sphere the area between two heights is proportional to their distance. The band
    // from -0.25 to 0.25 covers a quarter of it, so 512 evenly spread triangles would put about
    // 128 there.
    size_t inBand = 0;
    for (size_t first = 0; first < sphere.size(); first += 3)
    {
        const Vector3f& a = sphere[first];
        const Vector3f& b = sphere[first + 1];
        const Vector3f& c = sphere[first + 2];
        // ASSERT ends the test at the first bad vertex, so a broken sphere does not report a
        // failure for each of its many vertices.
        for (const Vector3f* vertex : {&a, &b, &c})
            ASSERT_NEAR(Magnitude(*vertex), 1.0f, 1e-5f);
        // Every triangle faces the centre, seen from inside as the octahedron's first triangle is.
        ASSERT_LT(Dot(Cross(b - a, c - a), a + b + c), 0.0f) << first / 3;
        if (std::fabs(a.y) <= 0.25f && std::fabs(b.y) <= 0.25f && std::fabs(c.y) <= 0.25f)
            ++inBand;
    }
    // The refinement made the band around the horizon denser than the poles.
    EXPECT_GT(inBand, 128u);
}

// The object model with the camera and the sky component on the device whose buffers and draws the test
// reads, with the shader and lighting doubles.
class SkyboxTest : public ::testing::Test, protected CameraFrameDoubles
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        // The device has to be in place before a test asks for a sky buffer, since the buffers are
        // created on it.
        SetGfxDevice(&device);
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        // The names turn up in the recorded SetPass calls, which is how a test tells the camera's
        // own sky from the one in the settings.
        shaders.materials[1] = {"Sky", 1, -1, {}, 1};
        shaders.materials[2] = {"Settings", 1, -1, {}, 2};
    }
    void TearDown() override
    {
        // Must come first: releasing deletes the buffers through the current device, which is
        // taken away further down.
        ReleaseSkyboxBuffers();
        StopObjectModel();
        StopSerialization();
        SetGfxDevice(nullptr);
        ResetGfxCaps();
    }
    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterCameraClass();
        RegisterSkyboxClass();
    }

    // The sky shader: sub-shaders of the light modes given, the first active.
    void SetSkyShader(std::vector<std::vector<int32_t>> subShaders)
    {
        FakeShaderServices::FakeShader shader;
        shader.subShaders.clear();
        for (std::vector<int32_t>& modes : subShaders)
        {
            // The count is read before the modes are moved into the sub-shader, since a moved-from
            // vector has no dependable size.
            const auto count = static_cast<int32_t>(modes.size());
            shader.subShaders.push_back({-1, {}, count, 0, std::move(modes)});
        }
        // Cutting the list back to one entry drops the shader of an earlier call, so the new one
        // lands at index 1 each time.
        shaders.shaders.resize(1);
        shaders.shaders.push_back(shader);
    }
    Material& SkyMaterial() { return *shaders.MaterialOf(1); }
    // Picks the pass changes out of all recorded shader calls, in call order. An entry reads
    // "SetPass Sky 0 3": material name, sub-shader, pass.
    std::vector<std::string> PassesSet() const
    {
        std::vector<std::string> passes;
        for (const std::string& call : shaders.calls)
            if (call.starts_with("SetPass"))
                passes.push_back(call);
        return passes;
    }

    Camera& NewCamera()
    {
        // The position is away from the origin so that a test can see the sky follow the camera.
        GameObject& gameObject = CameraWorld::NewGameObject(Vector3f(1.0f, 2.0f, 3.0f));
        Camera* camera = Produce<Camera>();
        gameObject.AddComponentInternal(camera);
        gameObject.Activate();
        return *camera;
    }

    class SkyLighting : public FakeLightingServices
    {
    public:
        Material* GetSkyboxMaterial() override { return material; }
        // Writes color and direction even when it returns false, so a caller that ignored the
        // result would light the sky with a sun that is not there.
        bool GetSunLight(ColorRGBA& color, Vector3f& forward) override
        {
            color = sunColor;
            forward = sunForward;
            return hasSun;
        }
        bool IsRenderingReflectionProbe() override { return renderingProbe; }

        // Null means that the settings hold no sky.
        Material* material = nullptr;
        bool hasSun = false;
        bool renderingProbe = false;
        ColorRGBA sunColor;
        Vector3f sunForward;
    };

    SkyDevice device;
    SkyLighting lighting;
    // Declared after the lighting double, so it is destroyed before the object it points to.
    ScopedLightingServices installedLighting{&lighting};
};

TEST_F(SkyboxTest, TheShaderChoosesFacesOrSphereAndItsPasses)
{
    const std::vector<int32_t> sixUnlit(6, kAlways);
    std::vector<int32_t> sixWithShadow = sixUnlit;
    // A shadow caster mode does not count as lighting, so this shader still draws as faces, pass 5
    // included.
    sixWithShadow[5] = kShadowCaster;
    // In the last case pass 2 is left out for its shadow caster mode and pass 4 because it is
    // listed as a grab pass. That leaves 0, 1, 3 and 5.
    std::vector<int32_t> spherePasses = {kAlways, kVertex, kShadowCaster, kForwardBase, kAlways, kAlways};
    const struct
    {
        const char* name;
        std::vector<std::vector<int32_t>> subShaders;
        std::vector<int32_t> grabPasses;
        bool faces;
        std::vector<int32_t> passesDrawn;
    } cases[] = {
        // A "FORWARDBASE" pass in another sub-shader makes the shader lit: the sphere with the suitable
        // passes.
        {"six passes, lit sub-shader elsewhere", {sixUnlit, {kForwardBase}}, {}, false, {0, 1, 2, 3, 4, 5}},
        {"five unlit passes", {std::vector<int32_t>(5, kAlways)}, {}, false, {0, 1, 2, 3, 4}},
        {"six unlit passes", {sixUnlit}, {}, true, {0, 1, 2, 3, 4, 5}},
        {"six unlit passes, one a grab pass", {sixUnlit}, {3}, true, {0, 1, 2, 4, 5}},
        {"six passes, no lighting mode among them", {sixWithShadow}, {}, true, {0, 1, 2, 3, 4, 5}},
        {"sphere passes by light mode", {spherePasses, {kForwardBase}}, {4}, false, {0, 1, 3, 5}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetSkyShader(test.subShaders);
        shaders.shaders[1].subShaders[0].grabPasses = {test.grabPasses.begin(), test.grabPasses.end()};
        // Both records are emptied so that the counts below cover this case alone.
        shaders.calls.clear();
        device.draws.clear();
        RenderSkybox(&SkyMaterial(), NewCamera());

        std::vector<std::string> expectedPasses;
        for (int32_t pass : test.passesDrawn)
            expectedPasses.push_back("SetPass Sky 0 " + std::to_string(pass));
        EXPECT_EQ(PassesSet(), expectedPasses);
        ASSERT_EQ(device.draws.size(), test.passesDrawn.size());
        for (size_t draw = 0; draw < device.draws.size(); ++draw)
        {
            const SkyDevice::Draw& drawn = device.draws[draw];
            EXPECT_EQ(drawn.range.topology, kPrimitiveTriangles);
            if (test.faces)
            {
                EXPECT_EQ(drawn.buffer, GetSkyboxFaceBuffer());
                EXPECT_EQ(drawn.stride, 24u);
                // The face belongs to the pass number, not to the draw number. When grab pass 3 is
                // skipped, the fourth draw is pass 4 and starts at vertex 24, not 18.
                EXPECT_EQ(drawn.range.firstVertex, 6 * test.passesDrawn[draw]);
                EXPECT_EQ(drawn.range.vertexCount, 6);
            }
            else
            {
                // A sphere pass draws the whole sphere each time, so the range is the same for all
                // passes.
                EXPECT_EQ(drawn.buffer, GetSkyboxSphereBuffer());
                EXPECT_EQ(drawn.stride, 28u);
                EXPECT_EQ(drawn.range.firstVertex, 0);
                EXPECT_EQ(drawn.range.vertexCount, static_cast<int32_t>(BuildSkyboxSphere().size()));
            }
        }
    }
    EXPECT_EQ(GetSkyboxFaceBuffer()->size, 864u);
    EXPECT_EQ(GetSkyboxFaceBuffer()->usageMode, 0);
    // The builder returns bare positions of 12 bytes, but the buffer holds 28 bytes a vertex,
    // matching the stride of the draws.
    EXPECT_EQ(GetSkyboxSphereBuffer()->size, BuildSkyboxSphere().size() * 28u);
}

TEST_F(SkyboxTest, TheSkySitsAroundTheCameraWithTheFarPlaneAtInfinityAndTheMatricesComeBack)
{
    SetSkyShader({std::vector<int32_t>(6, kAlways)});
    for (bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic);
        Camera& camera = NewCamera();
        camera.SetNear(0.5f);
        // Near and far differ from each other by a wide factor so that their traces can be told
        // apart: the skybox projection is compared at 0.005, a hundredth of the near plane, and
        // the world scale of 2000 is ten times the far plane.
        camera.SetFar(200.0f);
        camera.SetOrthographic(orthographic);
        device.worlds.clear();
        device.projections.clear();
        RenderSkybox(&SkyMaterial(), camera);

        // One projection is set for the sky and one puts the earlier matrix back.
        ASSERT_EQ(device.projections.size(), 2u);
        const Matrix4x4f& projection = device.projections[0];
        Matrix4x4f expected;
        if (orthographic)
            expected.SetIdentity();
        else
            expected = camera.GetSkyboxProjection(0.005f);
        // Elements 10, 11 and 14 are left out because they carry the infinite far plane and are
        // checked separately below.
        for (int32_t element : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15})
            EXPECT_EQ(projection[element], expected[element]) << element;
        // These are the bits of -0.999999. Dividing by w, which is -z, depth tends to 0.999999 at
        // infinity and so stays just inside the far limit of 1. With element 14 the near plane
        // still maps to -1: (0.999999 - 1.999999) x 0.005 / 0.005.
        EXPECT_EQ(std::bit_cast<uint32_t>(projection[10]), 0xBF7FFFEFu);
        EXPECT_EQ(projection[11], -1.0f);
        EXPECT_FLOAT_EQ(projection[14], -1.999999f * 0.005f);
        // Restored afterwards: the recording device's matrices are identities.
        EXPECT_TRUE(device.projections[1].IsIdentity(0.0f));
        ASSERT_EQ(device.worlds.size(), 2u);
        EXPECT_EQ(device.worlds[0].Get(0, 0), 2000.0f);
        EXPECT_EQ(device.worlds[0].Get(2, 2), 2000.0f);
        EXPECT_EQ(device.worlds[0].GetPosition(), Vector3f(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(device.worlds[1].IsIdentity(0.0f));
    }
}

TEST_F(SkyboxTest, TheSkyLightingIsTheSunOrNoneAndZeroHarmonics)
{
    // Points into the device's own values, so the checks in the loop see what the latest setup
    // wrote.
    const Vector4f* vectors = device.builtinValues.vectors;
    const struct
    {
        bool hasSun;
        bool renderingProbe;
        Vector4f color;
        Vector4f direction;
    } cases[] = {
        {false, false, {0, 0, 0, 0}, {0, 0, -1, 0}},
        {true, false, {0.5f, 0.25f, 1, 1}, {0, -1, 0, 0}},
        {true, true, {0, 0, 0, 0}, {0, -1, 0, 0}},
    };
    for (const auto& test : cases)
    {
        lighting.hasSun = test.hasSun;
        lighting.renderingProbe = test.renderingProbe;
        lighting.sunColor = ColorRGBA(0.5f, 0.25f, 1.0f, 1.0f);
        lighting.sunForward = Vector3f(0.0f, -1.0f, 0.0f);
        // The harmonics start at one, so the zeros found afterwards must have been written by the
        // setup.
        for (int32_t vector = 0; vector < 7; ++vector)
            device.builtinValues.vectors[kBuiltinVectorSHAr + vector] = Vector4f(1, 1, 1, 1);
        device.propertyNames.clear();
        SetupSkyboxLighting(device);
        EXPECT_EQ(vectors[kBuiltinVectorLightColor0], test.color);
        EXPECT_EQ(vectors[kBuiltinVectorWorldSpaceLightPos0], test.direction);
        std::vector<int32_t> harmonics;
        for (int32_t vector = 0; vector < 7; ++vector)
        {
            EXPECT_EQ(vectors[kBuiltinVectorSHAr + vector], Vector4f(0, 0, 0, 0));
            harmonics.push_back(static_cast<int32_t>(kBuiltinPropertyNameIdBase) + kBuiltinVectorSHAr +
                                vector);
        }
        // The recorded names must be exactly these seven in order, so the light color and
        // direction reach the built-in values without going through a property list.
        EXPECT_EQ(device.propertyNames, harmonics);
    }
}

TEST_F(SkyboxTest, ACameraDrawsItsOwnSkyOrTheSettingsSkyOnlyWhenItClearsToTheSky)
{
    // Five passes select the sphere, which gives five SetPass calls for one drawn sky.
    SetSkyShader({std::vector<int32_t>(5, kAlways)});
    lighting.material = shaders.MaterialOf(2);
    Camera& camera = NewCamera();
    Skybox* sky = Produce<Skybox>();
    camera.GetGameObject()->AddComponentInternal(sky);
    // A sky component without a material does not hide the settings sky.
    EXPECT_EQ(camera.GetSkyboxMaterial(), shaders.MaterialOf(2));
    sky->SetMaterialID(1);
    EXPECT_EQ(camera.GetSkyboxMaterial(), shaders.MaterialOf(1));
    // Disabling the component has the same effect as leaving its material unset: the settings sky
    // returns.
    sky->SetEnabled(false);
    EXPECT_EQ(camera.GetSkyboxMaterial(), shaders.MaterialOf(2));

    // Clear flags 2 must draw nothing even though a sky material is available; the same camera
    // draws it with flags 1.
    camera.SetClearFlags(2);
    camera.RenderSkybox();
    EXPECT_THAT(PassesSet(), IsEmpty());
    camera.SetClearFlags(1);
    camera.RenderSkybox();
    EXPECT_THAT(PassesSet(),
                ElementsAre("SetPass Settings 0 0", "SetPass Settings 0 1", "SetPass Settings 0 2",
                            "SetPass Settings 0 3", "SetPass Settings 0 4"));
    // With the settings sky gone, the component's own material has to be enough to draw.
    lighting.material = nullptr;
    sky->SetEnabled(true);
    shaders.calls.clear();
    camera.RenderSkybox();
    EXPECT_EQ(PassesSet().size(), 5u);
    EXPECT_EQ(PassesSet()[0], "SetPass Sky 0 0");
}

TEST_F(SkyboxTest, ReleasingTheBuffersDeletesThemOnTheDevice)
{
    // Asking for a buffer is enough to create it, with no sky drawn before. The pointers are kept
    // for comparison with the deleted ones.
    VertexBuffer* faces = GetSkyboxFaceBuffer();
    VertexBuffer* sphere = GetSkyboxSphereBuffer();
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(GetSkyboxSphereVertexCount(), static_cast<int32_t>(BuildSkyboxSphere().size()));
    ReleaseSkyboxBuffers();
    EXPECT_THAT(device.deleted, ElementsAre(faces, sphere));
    // The vertex count is reset along with the sphere buffer. TearDown releases once more after
    // this, so a release with nothing left to delete has to be harmless.
    EXPECT_EQ(GetSkyboxSphereVertexCount(), 0);
}
} // namespace
