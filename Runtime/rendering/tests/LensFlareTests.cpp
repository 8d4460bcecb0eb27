/*
 * Checks lens flares from the arithmetic up to a whole camera frame. The first tests call the free
 * functions for image rectangles, viewport bounds and fading with plain numbers. The fixture tests
 * then go through the shared LensFlareRegistry: a flare is added and updated, RenderFlares moves
 * its visibility for the current camera and draws it, and the results are read from the recorded
 * rays, the captured vertices and the shader call log. The registry outlives a single call, so the
 * fixture destroys it after every test.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/RaycastInterface.h"
#include "Runtime/rendering/flares/FlareLayer.h"
#include "Runtime/rendering/flares/LensFlare.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/rendering/tests/CameraFrameDoubles.h"
#include "Runtime/rendering/tests/CameraWorld.h"
#include "Runtime/rendering/tests/CapturingDynamicVBO.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// Layout 4 is a 3 x 3 grid: image 5 is column 2, row 1, so u runs from 2/3 + 0.01 = 0.6767 to 1 -
// 0.01 = 0.99, and v from 1/3 + 0.02 = 0.3533 to 2/3 - 0.02 = 0.6467. In layout 1 the large images
// 0 to 2 are inset at their upper edges only, while the small images from 3 on are inset on all
// four sides.
TEST(LensFlareImages, EachLayoutPlacesItsImagesInsetByTheHalfTexel)
{
    // The two components differ so that an inset applied to the wrong axis changes the expected
    // numbers.
    const Vector2f half(0.01f, 0.02f);
    const struct
    {
        int32_t layout;
        int32_t image;
        FlareImageRect rect;
    } cases[] = {
        {0, 0, {0.01f, 0.99f, 0.02f, 0.48f}},
        {0, 1, {0.01f, 0.49f, 0.52f, 0.73f}},
        {0, 2, {0.51f, 0.99f, 0.52f, 0.73f}},
        {0, 3, {0.01f, 0.49f, 0.77f, 0.98f}},
        {1, 0, {0.0f, 0.99f, 0.0f, 0.48f}},
        {1, 1, {0.0f, 0.49f, 0.5f, 0.73f}},
        {1, 2, {0.0f, 0.49f, 0.75f, 0.98f}},
        {1, 3, {0.51f, 0.74f, 0.52f, 0.605f}},
        {1, 4, {0.76f, 0.99f, 0.52f, 0.605f}},
        {1, 5, {0.51f, 0.74f, 0.645f, 0.73f}},
        {3, 0, {0.01f, 0.49f, 0.02f, 0.48f}},
        {3, 3, {0.51f, 0.99f, 0.52f, 0.98f}},
        {4, 5, {0.6766667f, 0.99f, 0.3533333f, 0.6466667f}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "layout " << test.layout << " image " << test.image);
        const FlareImageRect rect = GetFlareImageRect(test.layout, test.image, half);
        EXPECT_NEAR(rect.uMin, test.rect.uMin, 1e-5f);
        EXPECT_NEAR(rect.uMax, test.rect.uMax, 1e-5f);
        EXPECT_NEAR(rect.vMin, test.rect.vMin, 1e-5f);
        EXPECT_NEAR(rect.vMax, test.rect.vMax, 1e-5f);
    }
}

// The comparison is strict on both axes: a point exactly on 0 or 1 is outside, while 1e-6 from the
// edge is already inside.
TEST(LensFlareVisibility, OnlyPointsStrictlyInsideTheViewportCount)
{
    const struct
    {
        Vector3f point;
        bool inside;
    } cases[] = {
        {{0.5f, 0.5f, 1.0f}, true},  {{0.0f, 0.5f, 1.0f}, false}, {{1.0f, 0.5f, 1.0f}, false},
        {{0.5f, 0.0f, 1.0f}, false}, {{0.5f, 1.0f, 1.0f}, false}, {{1e-6f, 0.999f, 1.0f}, true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(IsInsideViewport(test.point), test.inside) << test.point.x << ", " << test.point.y;
}

// A step of 0.25 adds 0.25 on the way up, giving 4 steps, but takes off only 0.125 on the way
// down, giving 8. These fractions are exact in binary, so the step counts carry no rounding error.
TEST(LensFlareVisibility, FadingOutTakesTwiceAsLongAsFadingIn)
{
    float visibility = 0.0f;
    int32_t steps = 0;
    for (; visibility < 1.0f; ++steps)
        visibility = FadeFlareVisibility(visibility, 1.0f, 0.25f);
    EXPECT_EQ(steps, 4);
    // A flare already at its target stays there, and the second loop relies on visibility still
    // being 1 from the first.
    EXPECT_EQ(FadeFlareVisibility(1.0f, 1.0f, 0.25f), 1.0f);
    for (steps = 0; visibility > 0.0f; ++steps)
        visibility = FadeFlareVisibility(visibility, 0.0f, 0.25f);
    EXPECT_EQ(steps, 8);
    // Steps larger than the remaining way stop at the limits: 0.9 + 3 gives 1 and 0.1 - 1.5 gives
    // 0.
    EXPECT_EQ(FadeFlareVisibility(0.9f, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(FadeFlareVisibility(0.1f, 0.0f, 3.0f), 0.0f);
}

// A physics scene whose casts hit when told, noting the rays.
class TestRaycast : public IRaycast
{
public:
    bool Raycast(const Ray& ray, float distance, uint32_t layerMask, int32_t, RaycastHit&) override
    {
        rays.push_back(ray);
        distances.push_back(distance);
        masks.push_back(layerMask);
        // The answer depends on the flag alone. The hit record stays unfilled, so a test hides a
        // flare just by setting hits before the next RenderFlares.
        return hits;
    }
    GameObject* GetHitCollider(const RaycastHit&) override { return nullptr; }
    // Not used by these tests.
    int32_t Intersect(const RaycastSegment*, int32_t, RaycastIntersection*, uint32_t, bool, int32_t) override
    {
        return 0;
    }
    void RaycastAll(const Ray&, float, uint32_t, int32_t, dynamic_array<RaycastHit>&) override {}

    bool hits = false;
    std::vector<Ray> rays;
    std::vector<float> distances;
    std::vector<uint32_t> masks;
};

// The camera list with a camera at the origin looking along +z on a 640 x 480 screen, carrying a flare layer
// and current; the recording device with a capturing dynamic vertex buffer; the flare shader, one flare asset
// and its texture.
class LensFlareTest : public ::testing::Test, protected CameraFrameDoubles
{
protected:
    void SetUp() override
    {
        flareShader.materials[5] = {"Flare", 0, -1, {}, 5};
        camera = &CameraWorld::NewCamera("eye");
        layer = Produce<FlareLayer>();
        camera->GetGameObject()->AddComponentInternal(layer);
        layer->SetEnabled(true);
        // RenderFlares takes no camera argument, so the tests that call it directly need a current
        // camera set beforehand.
        CameraWorld::List().SetCurrentCamera(camera);
        asset.textureID = 9;
        // One element at position 0 sits on the flare itself, so each drawn flare adds exactly one
        // quad, or four vertices, to the buffer.
        asset.elements.push_back({0, 0.0f, 10.0f, ColorRGBA(1, 1, 1, 1)});
        lighting.flare = &asset;
    }
    // Handles and visibilities live in the registry; destroying it here keeps slots from one test
    // from turning up in the next.
    void TearDown() override { LensFlareRegistry::Destroy(); }
    static void TestClasses() { RegisterFlareLayerClass(); }

    // Reserves a slot, then fills it. The 3 is the one instance ID that FlareLighting resolves to
    // the asset, and 1u << 2 is the ignored layer mask, which the ray test receives inverted. For
    // a directional flare, position holds the direction in which the light travels.
    int32_t AddFlare(const Vector3f& position, float fadeSpeed, bool directional = false)
    {
        LensFlareRegistry& registry = LensFlareRegistry::Get();
        const int32_t handle = registry.AddFlare();
        registry.UpdateFlare(handle, 3, position, directional, ColorRGBA(1, 1, 1, 1), 0, 1u << 2, 1.0f,
                             fadeSpeed);
        return handle;
    }

    class FlareShader : public FakeShaderServices
    {
    public:
        Material* GetHiddenShaderMaterial(const char* name) override
        {
            // Material 5 is the "Flare" entry made in SetUp, which is why the log reads "SetPass
            // Flare 0".
            return std::string(name) == "Hidden/Internal-Flare" ? MaterialOf(5) : nullptr;
        }
    };
    class FlareLighting : public FakeLightingServices
    {
    public:
        LensFlare* FindLensFlare(int32_t instanceID) override { return instanceID == 3 ? flare : nullptr; }
        LensFlare* flare = nullptr;
    };

    // Members are built in this order and destroyed in reverse: each service double comes before
    // the scoped installer that points to it, so it is uninstalled before it goes away, and
    // capturing must exist before buffer reads from it.
    CameraWorld world{&TestClasses};
    // The cameras' pixel rectangle is the screen's.
    ScopedTestScreen screen;
    FlareShader flareShader;
    ScopedMaterialsAndShadersServices installedFlareShader{&flareShader};
    FlareLighting lighting;
    ScopedLightingServices installedLighting{&lighting};
    TestRaycast raycast;
    CapturingDevice capturing;
    CapturingDynamicVBO* buffer = capturing.buffer;
    Camera* camera = nullptr;
    FlareLayer* layer = nullptr;
    LensFlare asset;
};

// An element's centre is the flare's x and y scaled by 1 - position, with z unchanged. For a flare
// at (2, 1, -10), position 0 gives (2, 1), position 1 the centre (0, 0) and position 2 the
// mirrored point (-2, -1). All three elements go out as 12 vertices in one draw.
TEST_F(LensFlareTest, ElementsSitAlongTheLineThroughTheCentre)
{
    asset.elements.clear();
    for (float position : {0.0f, 1.0f, 2.0f})
        asset.elements.push_back({0, position, 10.0f, ColorRGBA(1, 1, 1, 1)});
    FlareEntry entry;
    LensFlareRegistry::Get().DrawFlare(asset, entry, Vector3f(2.0f, 1.0f, -10.0f), 1.0f,
                                       flareShader.channels);
    EXPECT_EQ(buffer->requestedKind, kPrimitiveQuads);
    ASSERT_EQ(buffer->written.size(), 12u);
    EXPECT_EQ(buffer->draws, 1);
    const Vector3f centres[3] = {{2, 1, -10}, {0, 0, -10}, {-2, -1, -10}};
    for (size_t element = 0; element < 3; ++element)
    {
        // The average of a quad's four corners is its centre, whatever the order of the corners.
        Vector3f sum;
        for (size_t corner = 0; corner < 4; ++corner)
            sum = sum + buffer->written[element * 4 + corner].position;
        EXPECT_NEAR(sum.x / 4, centres[element].x, 1e-5f) << element;
        EXPECT_NEAR(sum.y / 4, centres[element].y, 1e-5f) << element;
        EXPECT_NEAR(sum.z / 4, centres[element].z, 1e-5f) << element;
        // Half-size size x z x 0.01 = -1: the first corner is (cx + 1, cy + 1).
        EXPECT_NEAR(buffer->written[element * 4].position.x, centres[element].x + 1.0f, 1e-5f);
    }
    // No texture size known: no inset, and the corners take (uMax, 1 - vMin), (uMin, 1 - vMin), ...
    EXPECT_EQ(buffer->written[0].uv, Vector2f(1.0f, 1.0f));
    EXPECT_EQ(buffer->written[1].uv, Vector2f(0.0f, 1.0f));
    EXPECT_EQ(buffer->written[2].uv, Vector2f(0.0f, 0.5f));
    EXPECT_EQ(buffer->written[3].uv, Vector2f(1.0f, 0.5f));
    EXPECT_EQ(buffer->written[0].color, ColorRGBA32(255, 255, 255, 255));
}

// The ray runs from the camera at the origin to the flare, so its length is the flare's distance
// of 10.
TEST_F(LensFlareTest, AFlareInViewFadesInUnlessAColliderHidesIt)
{
    ScopedService<IRaycast> installedRaycast(&raycast);
    const int32_t handle = AddFlare(Vector3f(0.0f, 0.0f, 10.0f), 0.25f);
    LensFlareRegistry& registry = LensFlareRegistry::Get();
    EXPECT_EQ(registry.GetVisibility(*camera, handle), 0.0f);

    // Without a time manager the frame's step is the fade speed itself.
    registry.RenderFlares();
    EXPECT_EQ(registry.GetVisibility(*camera, handle), 0.25f);
    ASSERT_EQ(raycast.rays.size(), 1u);
    EXPECT_EQ(raycast.rays[0].direction, Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(raycast.distances[0], 10.0f);
    EXPECT_EQ(raycast.masks[0], ~(1u << 2));
    EXPECT_EQ(buffer->written.size(), 4u);
    EXPECT_THAT(flareShader.calls,
                ::testing::ElementsAre("SetGlobalTexture _FlareTexture 9", "SetPass Flare 0"));

    // With a hit the target becomes 0 and the flare fades at half speed: 0.25 - 0.25 / 2 = 0.125.
    // It dims over several frames instead of vanishing at once.
    raycast.hits = true;
    registry.RenderFlares();
    EXPECT_EQ(registry.GetVisibility(*camera, handle), 0.125f);
}

// The ray goes against the light's direction: (0, 0, -1) becomes (0, 0, 1), with a fixed length of
// 10000. A fade speed of 1 brings a visible flare to full strength in one frame, so a remaining 0
// means that the flare was rejected, not that it is still fading.
TEST_F(LensFlareTest, DirectionalFlaresCastAgainstTheirLightAndFlaresBeyondTheFarPlaneStayDark)
{
    ScopedService<IRaycast> installedRaycast(&raycast);
    // Light travelling along -z towards the camera: the flare lies ahead of it.
    const int32_t sun = AddFlare(Vector3f(0.0f, 0.0f, -1.0f), 1.0f, true);
    const int32_t beyondFar = AddFlare(Vector3f(0.0f, 0.0f, 2000.0f), 1.0f);
    LensFlareRegistry& registry = LensFlareRegistry::Get();
    registry.RenderFlares();
    EXPECT_EQ(registry.GetVisibility(*camera, sun), 1.0f);
    EXPECT_EQ(registry.GetVisibility(*camera, beyondFar), 0.0f);
    ASSERT_FALSE(raycast.rays.empty());
    EXPECT_EQ(raycast.rays[0].direction, Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(raycast.distances[0], 10000.0f);
    // Placed in camera space at twice the near plane ahead of the camera.
    ASSERT_EQ(buffer->written.size(), 4u);
    // Camera space looks along -z, so a point ahead has a negative z. The four vertices belong to
    // the directional flare; the dark one adds none.
    EXPECT_NEAR(buffer->written[0].position.z, -2.0f * camera->GetNear(), 1e-6f);
}

// A deleted slot's handle is given out again, and its visibility must restart at 0 or the new
// flare would inherit the old one's 1.
TEST_F(LensFlareTest, SlotsAreReusedAndCamerasKeepAVisibilityPerSlot)
{
    LensFlareRegistry& registry = LensFlareRegistry::Get();
    const int32_t first = AddFlare(Vector3f(0.0f, 0.0f, 10.0f), 1.0f);
    const int32_t second = registry.AddFlare();
    const FlareEntry& fresh = *registry.GetFlare(second);
    EXPECT_EQ(fresh.layer, 0xFFFFFFFFu);
    EXPECT_EQ(fresh.ignoreLayers, 0xFFFFFFFFu);
    EXPECT_EQ(fresh.brightness, 0.0f);
    EXPECT_EQ(fresh.fadeSpeed, 3.0f);
    registry.RenderFlares();
    EXPECT_EQ(registry.GetVisibility(*camera, first), 1.0f);
    registry.DeleteFlare(first);
    EXPECT_EQ(registry.AddFlare(), first);
    EXPECT_EQ(registry.GetVisibility(*camera, first), 0.0f);

    layer->SetEnabled(false);
    // Here -1 means that the camera keeps no visibilities, which differs from 0, a flare that is
    // tracked but dark. Enabling the layer again starts the existing slots at 0.
    EXPECT_EQ(registry.GetVisibility(*camera, first), -1.0f);
    layer->SetEnabled(true);
    EXPECT_EQ(registry.GetVisibility(*camera, second), 0.0f);
}

// Goes through the camera list instead of calling RenderFlares, so a visibility of exactly one
// 0.25 step also shows that the flares advance once per rendered frame.
TEST_F(LensFlareTest, ACameraDrawsTheFlaresAfterItsSceneOnlyWhileItsFlareLayerIsEnabled)
{
    const int32_t handle = AddFlare(Vector3f(0.0f, 0.0f, 10.0f), 0.25f);
    LensFlareRegistry& registry = LensFlareRegistry::Get();
    CameraWorld::List().RenderCameras();
    EXPECT_EQ(registry.GetVisibility(*camera, handle), 0.25f);
    EXPECT_EQ(buffer->written.size(), 4u);

    layer->SetEnabled(false);
    // Emptied so that the last check sees only what the second frame writes.
    buffer->written.clear();
    CameraWorld::List().RenderCameras();
    EXPECT_EQ(registry.GetVisibility(*camera, handle), -1.0f);
    EXPECT_TRUE(buffer->written.empty());
}
} // namespace
