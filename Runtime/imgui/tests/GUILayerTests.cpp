#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/imgui/elements/GUILayer.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
std::vector<std::string> g_Drawn;

// An element of a fixed screen rectangle that notes its name when drawn.
class TestGUIElement final : public GUIElement
{
    OXLEN_CLASS_WITH_ID(TestGUIElement, GUIElement, 311, false)

public:
    TestGUIElement(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

    void RenderGUIElement(const Rectf& cameraRect) override
    {
        g_Drawn.push_back(GetName());
        lastCameraRect = cameraRect;
    }
    Rectf GetScreenRect(const Rectf&) override { return rect; }

    Rectf rect;
    Rectf lastCameraRect;
};

class OneDisplayShell final : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};

// A camera with a GUI layer on a 640 x 480 screen whose viewport is its right half, on the recording device.
class GUILayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Drawn.clear();
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        StartGfxDevice();
        device = OXLEN_NEW(RecordingGfxDevice, kMemGfxDevice);
        SetGfxDevice(device);
        GameObject* gameObject = NewObject("Camera", 0, 0.0f);
        camera = Produce<Camera>();
        camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
        gameObject->AddComponentInternal(camera);
        layer = Produce<GUILayer>();
        gameObject->AddComponentInternal(layer);
    }
    void TearDown() override
    {
        StopObjectModel();
        StopGfxDevice();
        StopSerialization();
    }

    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterCameraClass();
        RegisterGUIElementClass();
        RegisterGUILayerClass();
        RegisterClassOf<TestGUIElement>();
    }

    static GameObject* NewObject(const char* name, uint32_t layerNumber, float depth)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        gameObject->SetLayer(layerNumber);
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetLocalPosition(Vector3f(0.0f, 0.0f, depth));
        gameObject->Activate();
        return gameObject;
    }

    // An enabled element on an active object of the name, over the screen rectangle.
    static TestGUIElement* NewElement(const char* name, const Rectf& rect, float depth = 0.0f,
                                      uint32_t layerNumber = 0)
    {
        TestGUIElement* element = Produce<TestGUIElement>();
        element->rect = rect;
        NewObject(name, layerNumber, depth)->AddComponentInternal(element);
        return element;
    }

    std::string HitName(float x, float y)
    {
        GUIElement* hit = layer->HitTest(Vector2f(x, y));
        return hit != nullptr ? hit->GetName() : "none";
    }

    OneDisplayShell shell;
    ScopedService<ShellBridge> installedShell{&shell};
    ScopedTestScreen screen;
    RecordingGfxDevice* device = nullptr;
    Camera* camera = nullptr;
    GUILayer* layer = nullptr;
};
} // namespace

TEST_F(GUILayerTest, JoinsAndLeavesTakeEffectAtTheNextRenderInCallOrder)
{
    const Rectf whole(0.0f, 0.0f, 640.0f, 480.0f);
    TestGUIElement* removedThenAdded = NewElement("RemovedThenAdded", whole);
    layer->Render();
    TestGUIElement* addedThenRemoved = NewElement("AddedThenRemoved", whole, 1.0f);
    addedThenRemoved->SetEnabled(false);
    removedThenAdded->SetEnabled(false);
    removedThenAdded->SetEnabled(true);
    g_Drawn.clear();
    layer->Render();
    EXPECT_THAT(g_Drawn, ElementsAre("RemovedThenAdded"));
    EXPECT_EQ(HitName(400.0f, 100.0f), "RemovedThenAdded");

    // Enabled after the render: found only once a render applied it.
    NewElement("Late", whole, 2.0f);
    EXPECT_EQ(HitName(400.0f, 100.0f), "RemovedThenAdded");
    g_Drawn.clear();
    layer->Render();
    EXPECT_THAT(g_Drawn, ElementsAre("RemovedThenAdded", "Late"));
    EXPECT_EQ(HitName(400.0f, 100.0f), "Late");
}

TEST_F(GUILayerTest, DrawsByDepthOnTheCullingMaskIntoThePixelRectangleWithSRGBWriteOff)
{
    NewElement("Front", Rectf(), 5.0f);
    NewElement("Back", Rectf(), -1.0f);
    NewElement("IgnoreRaycast", Rectf(), 2.0f, 2);
    NewElement("Hidden", Rectf(), 3.0f, 7);
    TestGUIElement* middle = NewElement("Middle", Rectf(), 0.0f);
    camera->SetCullingMask(~(1u << 7));
    device->answers.sRGBWrite = true;
    device->calls.clear();
    layer->Render();
    EXPECT_THAT(g_Drawn, ElementsAre("Back", "Middle", "IgnoreRaycast", "Front"));
    EXPECT_EQ(middle->lastCameraRect, Rectf(320.0f, 0.0f, 320.0f, 480.0f));
    std::vector<std::string> sRGB;
    std::copy_if(device->calls.begin(), device->calls.end(), std::back_inserter(sRGB),
                 [](const std::string& call) { return call.find("SRGBWrite") != std::string::npos; });
    EXPECT_THAT(sRGB, ElementsAre("GetSRGBWrite", "SetSRGBWrite 0", "SetSRGBWrite 1"));
}

// The screen point is taken to the viewport, then stretched over the whole screen: with the viewport on the
// right half, screen x 320 + t / 2 tests at t.
TEST_F(GUILayerTest, TheHitIsTheDeepestElementWhoseRectangleHoldsThePoint)
{
    // Objects made at run time take descending instance IDs: the one made second has the lower ID.
    TestGUIElement* higher = NewElement("HigherID", Rectf(100.0f, 100.0f, 50.0f, 20.0f), 1.0f);
    TestGUIElement* lower = NewElement("LowerID", Rectf(100.0f, 100.0f, 50.0f, 20.0f), 1.0f);
    ASSERT_LT(lower->GetInstanceID(), higher->GetInstanceID());
    NewElement("Below", Rectf(80.0f, 90.0f, 100.0f, 100.0f), 0.5f);
    NewElement("IgnoreRaycast", Rectf(0.0f, 0.0f, 640.0f, 480.0f), 9.0f, 2);
    NewElement("Wide", Rectf(0.0f, 0.0f, 640.0f, 480.0f), -1.0f);
    layer->Render();
    const struct
    {
        float x, y;
        const char* hit;
    } cases[] = {
        {370.0f, 100.0f, "LowerID"}, // the left and bottom edges hit; equal depths: the lower ID
        {394.9f, 119.9f, "LowerID"}, // just inside the far edges
        {395.0f, 110.0f, "Below"},   // x + w does not hit
        {380.0f, 120.0f, "Below"},   // nor y + h
        {330.0f, 300.0f, "Wide"},    // layer 2 is never hit
        {100.0f, 100.0f, "none"},    // outside the viewport, though "Wide" would cover its test point
        {640.0f, 100.0f, "none"},    // the viewport's right edge is out
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitName(c.x, c.y), c.hit) << c.x << ", " << c.y;
}
