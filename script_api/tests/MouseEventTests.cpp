#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "script_api/cameras/SendMouseEvents.h"
#include "support/CameraScriptFixture.h"
#include "support/GUIElementFixture.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> g_Messages;

// Stands in for the game object's message sending: notes "<object name> <message>", and the option when it
// is not 1.
void RecordMouseMessage(ScriptingObject* self, BindingString name, ScriptingObject*, int32_t options)
{
    std::string entry = std::string(ScriptingObjectToObject<GameObject>(self)->GetName()) + " " +
                        BindingString::ToUtf8(name).c_str();
    if (options != 1)
        entry += " option " + std::to_string(options);
    g_Messages.push_back(entry);
}

// The mouse messages over a camera at the origin (and the test's further cameras) with the test's ray casts:
// each frame the button is set and the pointer sits in the middle of the screen.
class MouseEventTest : public CameraScriptTest
{
protected:
    void SetUp() override
    {
        CameraScriptTest::SetUp();
        ResetMessageSlots();
        RegisterBinding("OxlenEngine.GameObject::SendMessage",
                        reinterpret_cast<const void*>(&RecordMouseMessage));
        g_Messages.clear();
        camera = NewCamera("Camera");
        a = NewObject("A");
        b = NewObject("B");
    }
    void TearDown() override
    {
        ResetMessageSlots();
        CameraScriptTest::TearDown();
    }
    void RegisterFurtherClasses() override
    {
        CameraScriptTest::RegisterFurtherClasses();
        RegisterTimeManagerClass();
        RegisterBuildSettingsClass();
        RegisterGUIElementTestClasses();
    }

    // The slots keep what they resolved; the recorder must not outlive this test.
    static void ResetMessageSlots()
    {
        for (api::NamedBindingSlot& slot : api::ComponentQueryBindingSlots())
            slot.slot.function = nullptr;
    }

    // One frame's input (the button held or not, the pointer in the middle), then the frame's mouse
    // messages; answers them.
    std::vector<std::string> Frame(bool held, std::vector<GameObject*> under)
    {
        input->EndFrame();
        input->SetKeyState(kFirstMouseButtonKeyCode, held);
        input->SetMousePosition(Vector2f(320.0f, 240.0f));
        raycast.underPointer = std::move(under);
        api::SendMouseEvents::DoSendMouseEvents(1);
        std::vector<std::string> messages = g_Messages;
        g_Messages.clear();
        return messages;
    }

    TestRaycast raycast;
    ScopedService<IRaycast> installedRaycast{&raycast};
    TestPhysics2D physics2D;
    ScopedService<IPhysics2D> installedPhysics2D{&physics2D};
    Camera* camera = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};
} // namespace

TEST_F(MouseEventTest, PressingMovingAndReleasingSendTheirMessagesInOrder)
{
    struct Step
    {
        bool held;
        std::vector<GameObject*> under;
        std::vector<std::string> messages;
    };
    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"press and release over one object",
         {{true, {a}, {"A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"}},
          {false, {a}, {"A OnMouseUpAsButton", "A OnMouseUp", "A OnMouseOver"}},
          {false, {}, {"A OnMouseExit"}}}},
        {"press on A, release over B",
         {{true, {a}, {"A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"}},
          {true, {b}, {"A OnMouseDrag", "A OnMouseExit", "B OnMouseEnter", "B OnMouseOver"}},
          {false, {b}, {"A OnMouseUp", "B OnMouseOver"}},
          {false, {}, {"B OnMouseExit"}}}},
        {"held while leaving",
         {{true, {a}, {"A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"}},
          {true, {}, {"A OnMouseDrag", "A OnMouseExit"}},
          {true, {}, {"A OnMouseDrag"}},
          {false, {}, {"A OnMouseUp"}},
          {false, {}, {}}}},
    };
    for (const auto& c : cases)
    {
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(Frame(c.steps[i].held, c.steps[i].under), c.steps[i].messages)
                << c.name << ", frame " << i;
        ASSERT_THAT(Frame(false, {}), IsEmpty()) << c.name;
    }
    // The 3D and the 2D slot are tracked apart: an object both casts find gets each message twice.
    physics2D.underPointer = {a};
    EXPECT_THAT(Frame(false, {a}),
                ElementsAre("A OnMouseEnter", "A OnMouseOver", "A OnMouseEnter", "A OnMouseOver"));
}

TEST_F(MouseEventTest, AfterTheGUIUsedTheMouseTheNextFrameFindsNoTarget)
{
    EXPECT_THAT(Frame(true, {a}), ElementsAre("A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"));
    const int32_t casts = raycast.casts;
    api::SendMouseEvents::SetMouseMoved();
    EXPECT_THAT(Frame(false, {a}), ElementsAre("A OnMouseUp", "A OnMouseExit"));
    EXPECT_EQ(raycast.casts, casts);
    EXPECT_FALSE(api::SendMouseEvents::mouseUsed);
    EXPECT_THAT(Frame(false, {a}), ElementsAre("A OnMouseEnter", "A OnMouseOver"));
}

TEST_F(MouseEventTest, CamerasCastOnlyWithEventLayersAndOnlyOverTheirPixels)
{
    // Looking ahead, the cast reaches across the span of the clip planes.
    EXPECT_THAT(Frame(false, {a}), ElementsAre("A OnMouseEnter", "A OnMouseOver"));
    EXPECT_FLOAT_EQ(raycast.lastDistance, camera->GetFar() - camera->GetNear());
    EXPECT_FLOAT_EQ(physics2D.lastDistance, camera->GetFar() - camera->GetNear());

    camera->SetEventMask(0);
    const int32_t casts = raycast.casts + physics2D.casts;
    EXPECT_THAT(Frame(false, {a}), ElementsAre("A OnMouseExit"));
    EXPECT_EQ(raycast.casts + physics2D.casts, casts);

    // Over the left half only, the pointer at x 320 is outside; the left edge counts as inside.
    camera->SetEventMask(0xFFFFFFFFu);
    camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_THAT(Frame(false, {a}), IsEmpty());
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_THAT(Frame(false, {a}), ElementsAre("A OnMouseEnter", "A OnMouseOver"));

    // An orthographic camera looking along +x casts rays without depth: without end.
    camera->SetOrthographic(true);
    Matrix4x4f alongX;
    alongX.SetIdentity();
    alongX.Get(0, 0) = 0.0f;
    alongX.Get(0, 2) = 1.0f;
    alongX.Get(2, 0) = -1.0f;
    alongX.Get(2, 2) = 0.0f;
    camera->SetWorldToCameraMatrix(alongX);
    EXPECT_THAT(Frame(false, {a}), ElementsAre("A OnMouseOver"));
    EXPECT_EQ(raycast.lastRay.direction, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(raycast.lastDistance, std::numeric_limits<float>::infinity());
}

TEST_F(MouseEventTest, ALaterCameraReplacesAnEarlierHitAndClearsItOnlyWhenItDrawsABackground)
{
    // The first camera sees layer 8 (A), the second one layer 9 (B) or nothing.
    a->SetLayer(8);
    b->SetLayer(9);
    camera->SetCullingMask(1u << 8);
    Camera* second = NewCamera("Second", 1.0f);
    const struct
    {
        uint32_t secondMask;
        int32_t secondClearFlags;
        const char* found;
    } cases[] = {
        {1u << 9, 3, "B"},      {1u << 10, 3, "A"},     {1u << 10, 4, "A"},
        {1u << 10, 2, nullptr}, {1u << 10, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        second->SetCullingMask(c.secondMask);
        second->SetClearFlags(c.secondClearFlags);
        const std::vector<std::string> expected =
            c.found != nullptr ? std::vector<std::string>{std::string(c.found) + " OnMouseEnter",
                                                          std::string(c.found) + " OnMouseOver"}
                               : std::vector<std::string>{};
        EXPECT_EQ(Frame(false, {a, b}), expected) << c.secondMask << " " << c.secondClearFlags;
        Frame(false, {});
    }
}

TEST_F(MouseEventTest, CamerasThatDrawIntoATextureAreSkippedWhenAsked)
{
    RenderSurfaceBase color;
    RenderSurfaceBase depth;
    RenderTexture* texture = Produce<RenderTexture>();
    textures.textures[texture->GetInstanceID()] = {11, 640, 480, &color, &depth};
    camera->SetTargetTexture(texture->GetInstanceID());
    EXPECT_THAT(Frame(false, {a}), IsEmpty());
    input->SetMousePosition(Vector2f(320.0f, 240.0f));
    api::SendMouseEvents::DoSendMouseEvents(0);
    EXPECT_THAT(g_Messages, ElementsAre("A OnMouseEnter", "A OnMouseOver"));
}

TEST_F(MouseEventTest, AFrameAllocatesNothingWhileTheCameraCountStays)
{
    Frame(true, {a});
    ScriptingArrayOf<api::Camera*>* buffer = api::SendMouseEvents::cameraBuffer;
    const size_t before = GC_get_total_bytes();
    for (bool held : {true, false, true, false})
        EXPECT_THAT(Frame(held, {a}), ::testing::Not(IsEmpty()));
    EXPECT_EQ(GC_get_total_bytes(), before);
    EXPECT_EQ(api::SendMouseEvents::cameraBuffer, buffer);

    NewCamera("Second", 1.0f);
    Frame(false, {a});
    EXPECT_NE(api::SendMouseEvents::cameraBuffer, buffer);
    EXPECT_EQ(api::SendMouseEvents::cameraBuffer->length, 2u);
}

TEST_F(MouseEventTest, ThePlayerLoopSendsTheMessagesWhenTheBuildSettingsUseThem)
{
    PlayerLoopFrames frames;
    raycast.underPointer = {a};
    input->SetMousePosition(Vector2f(320.0f, 240.0f));
    frames.Run();
    EXPECT_THAT(g_Messages, IsEmpty());
    SetManagerInSlot(kBuildSettingsSlot, Produce<BuildSettings>());
    frames.Run();
    EXPECT_THAT(g_Messages, ElementsAre("A OnMouseEnter", "A OnMouseOver"));
}

// Slot 0 comes from the camera's GUI layer, whatever the camera's event mask: the element's game object gets
// the press, click and release; a camera without a GUI layer leaves the slot to the cameras before it.
TEST_F(MouseEventTest, TheGUILayersElementUnderThePointerGetsTheMessagesEvenWithoutEventLayers)
{
    GUILayer* layer = Produce<GUILayer>();
    camera->GetGameObject()->AddComponentInternal(layer);
    AddFixedGUIElement(*NewObject("Title"), Rectf(300.0f, 220.0f, 40.0f, 40.0f));
    layer->Render();
    camera->SetEventMask(0);
    EXPECT_THAT(Frame(true, {}), ElementsAre("Title OnMouseDown", "Title OnMouseEnter", "Title OnMouseOver"));
    EXPECT_THAT(Frame(false, {}),
                ElementsAre("Title OnMouseUpAsButton", "Title OnMouseUp", "Title OnMouseOver"));

    // A later camera without a GUI layer keeps the element; one whose layer finds nothing empties the slot.
    Camera* second = NewCamera("Second", 1.0f);
    EXPECT_THAT(Frame(false, {}), ElementsAre("Title OnMouseOver"));
    second->GetGameObject()->AddComponentInternal(Produce<GUILayer>());
    second->SetCullingMask(0);
    EXPECT_THAT(Frame(false, {}), ElementsAre("Title OnMouseExit"));
}
