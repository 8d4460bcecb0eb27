/*
 * Checks how a pointer hit on a mesh before the main camera is carried to controls that a second
 * camera sees elsewhere. The hit's texture coordinate times the second camera's pixel size gives a
 * pixel, and the control is looked up there; for controls below the current root the record is
 * rewritten in place as they receive it. Other tests follow the idle handling, where pointer
 * events and frame ends switch that camera's object on and off. The fixture's handles are null
 * until Make has run.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/UIVirtualScreen.h"
#include "support/ButtonFixture.h"

#include <gmock/gmock.h>

namespace
{
using OxlenEngine::Vector3;
using SpriteUI::UIVirtualScreen;

// A virtual screen: a mesh collider of a 100 × 100 quad centred at the origin facing the main camera (its
// texture coordinate runs from (0, 0) at the lower left corner to (1, 1) at the upper right), a screen camera
// of 640 × 480 pixels at (5000, 0, -10) one world unit per pixel, and controls below a root at (5000, 0, 0):
// button "Centre" under pixel (320, 240), "Corner" under pixel (100, 100) and "Inner" under pixel (330, 240)
// below a second root inside the first. The hook runs on the screen before it wakes.
class UIVirtualScreenTest : public ButtonTest
{
protected:
    // The screen object is created inactive and activated last, so that collider, camera, root and
    // the hook's settings are in place when the behaviour wakes. One frame then passes, after
    // which a screen with idle handling has its camera off.
    template <typename Hook> void Make(Hook before)
    {
        cameras.SetScreenSize(640, 480);
        screenCamera = NewCamera("Screen Camera", 5000.0f);
        root = HandleOf<OxlenEngine::Component>(
            NewGameObject("Controls", Vector3f(5000.0f, 0.0f, 0.0f))->GetTransformComponent());
        innerRoot = HandleOf<OxlenEngine::Component>(
            NewGameObject("Inner Controls", Vector3f(5000.0f, 0.0f, 0.0f))->GetTransformComponent());
        // Inner hangs below both roots, so making innerRoot the controls root keeps Inner and
        // drops Centre and Corner.
        Parent(innerRoot, root);
        centre = NewButton("Centre", 5320.0f, 240.0f);
        corner = NewButton("Corner", 5100.0f, 100.0f);
        inner = NewButton("Inner", 5330.0f, 480.0f);
        Parent(centre, root);
        Parent(corner, root);
        Parent(inner, innerRoot);

        GameObject* screenObject = NewGameObject("Screen", Vector3f(0.0f, 0.0f, 0.0f), false);
        meshCollider =
            HandleOf<OxlenEngine::GameObject>(screenObject)->AddComponent<OxlenEngine::MeshCollider>();
        meshCollider->set_sharedMesh(HandleOf<OxlenEngine::Mesh>(ScreenQuad()));
        screen = AddBehaviour<UIVirtualScreen>(screenObject, "UIVirtualScreen");
        screen->screenCamera = screenCamera;
        screen->controlsRoot = root->get_gameObject();
        before(screen);
        screenObject->Activate();
        RunFrame();
    }
    void Make()
    {
        Make([](UIVirtualScreen*) {});
    }
    // A record whose hit is the main camera's ray on the screen's mesh at world (x, y).
    POINTER_INFO OnMesh(PointerEvent evt, float x, float y)
    {
        POINTER_INFO ptr{};
        ptr.evt = evt;
        ptr.kind = SpriteUI::PointerKind::Touch;
        ptr.rayDepth = 1000.0f;
        // The main camera's pixel (x, y) lies over world (x, y) here, so one pair of numbers
        // serves for both, negative ones included.
        ptr.ray = camera->ScreenPointToRay({x, y, 0.0f});
        EXPECT_TRUE(OxlenEngine::Physics::Raycast(ptr.ray, ptr.hit, 1000.0f, -1));
        EXPECT_EQ(ptr.hit.get_collider(), meshCollider);
        return ptr;
    }
    static Mesh* ScreenQuad()
    {
        auto* mesh = Produce<Mesh>();
        const Vector3f positions[] = {{-50, -50, 0}, {50, -50, 0}, {-50, 50, 0}, {50, 50, 0}};
        mesh->ResizeVertices(4, 1u << kShaderChannelVertex);
        mesh->SetVertices(positions, 4);
        // Both triangles run clockwise seen from negative z, which turns their normals that way.
        // For 0, 2, 1: (0, 100, 0) × (100, 0, 0) = (0, 0, -10000).
        const uint16_t triangles[] = {0, 2, 1, 2, 3, 1};
        mesh->SetIndices(0, triangles, 6, kPrimitiveTriangles, kMeshIndices16Bit);
        // Each pair is (x + 50) / 100 and (y + 50) / 100 of its vertex; the pixels the tests
        // expect are worked out from this.
        const float uvs[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
        mesh->SetUv(0, uvs, 4, 2);
        return mesh;
    }
    // The quad's screen as a 100 × 100 × 2 block: the eight corners, two triangles a face.
    static Mesh* ScreenBlock()
    {
        auto* mesh = Produce<Mesh>();
        Vector3f corners[8];
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5, binary 101, is
        // (50, -50, 1). The triangle list below relies on this numbering.
        for (int corner = 0; corner < 8; ++corner)
            corners[corner] = Vector3f((corner & 1) ? 50.0f : -50.0f, (corner & 2) ? 50.0f : -50.0f,
                                       (corner & 4) ? 1.0f : -1.0f);
        mesh->ResizeVertices(8, 1u << kShaderChannelVertex);
        mesh->SetVertices(corners, 8);
        const uint16_t triangles[] = {0, 2, 1, 2, 3, 1, 4, 5, 6, 6, 5, 7, 0, 1, 4, 4, 1, 5,
                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 5, 3, 7};
        mesh->SetIndices(0, triangles, 36, kPrimitiveTriangles, kMeshIndices16Bit);
        return mesh;
    }
    bool CameraOn() { return screenCamera->get_gameObject()->get_activeInHierarchy(); }
    void SetCamera(bool on) { screenCamera->get_gameObject()->SetActive(on); }
    static SpriteUI::IUIObject* AsControl(UIButton* button) { return button->AsUIObject(); }

    OxlenEngine::Component* screenCamera = nullptr;
    OxlenEngine::Component* root = nullptr;
    OxlenEngine::Component* innerRoot = nullptr;
    OxlenEngine::MeshCollider* meshCollider = nullptr;
    UIButton* centre = nullptr;
    UIButton* corner = nullptr;
    UIButton* inner = nullptr;
    UIVirtualScreen* screen = nullptr;
};

TEST_F(UIVirtualScreenTest, TheHitsTextureCoordinateTimesTheCameraSizeFindsTheControl)
{
    Make();
    // The pixel is ((x + 50) / 100 × 640, (y + 50) / 100 × 480). So (-34.375, -29.1666) gives
    // about (100, 100), where Corner is, and (45, -45) gives (608, 24), where no control is.
    const struct
    {
        float x;
        float y;
        UIButton* expected;
    } cases[] = {{0.0f, 0.0f, centre}, {-34.375f, -29.1666f, corner}, {45.0f, -45.0f, nullptr}};
    for (const auto& c : cases)
    {
        POINTER_INFO ptr = OnMesh(PointerEvent::Press, c.x, c.y);
        // The lookup must not leave its own mapping in the caller's record, so hit point and
        // screen position are compared with this copy.
        const POINTER_INFO before = ptr;
        SpriteUI::IUIObject* found = screen->GetControl(ptr);
        EXPECT_EQ(found, c.expected != nullptr ? AsControl(c.expected) : nullptr) << c.x;
        EXPECT_EQ(ptr.hit.get_point().x, before.hit.get_point().x);
        EXPECT_EQ(ptr.screenPos.x, before.screenPos.x);
    }
    EXPECT_TRUE(CameraOn());
}

TEST_F(UIVirtualScreenTest, WithIdleHandlingOnlyAnEnabledControlKeepsTheCameraOn)
{
    Make([](UIVirtualScreen* s) { s->deactivateWhenIdle = true; });
    EXPECT_FALSE(CameraOn());
    for (bool enabled : {false, true})
    {
        centre->set_InputEnabled(enabled);
        // Switched off by hand in each round, so a camera that is on afterwards was switched on by
        // GetControl. A disabled control is still returned but leaves it off.
        SetCamera(false);
        POINTER_INFO ptr = OnMesh(PointerEvent::Press, 0.0f, 0.0f);
        EXPECT_EQ(screen->GetControl(ptr), AsControl(centre)) << enabled;
        EXPECT_EQ(CameraOn(), enabled);
    }
}

TEST_F(UIVirtualScreenTest, ARecordIsCarriedIntoTheScreenCamerasView)
{
    Make();
    const struct
    {
        Vector3 prevDirection;
        float previousX;
        float deltaX;
    } cases[] = {
        // No previous ray: no movement, the previous ray is the ray.
        {{0.0f, 0.0f, 0.0f}, 320.0f, 0.0f},
        // A previous ray 10 world units left on the mesh: a tenth of the screen's width.
        {{0.0f, 0.0f, 1.0f}, 256.0f, 64.0f},
    };
    for (const auto& c : cases)
    {
        POINTER_INFO ptr = OnMesh(PointerEvent::Drag, 0.0f, 0.0f);
        // The origin is the same in both cases; the zero direction alone marks a missing previous
        // ray. Pixel -10 gives texture x 0.4, so 0.4 × 640 = 256, and the movement is 320 - 256 =
        // 64.
        ptr.prevRay = camera->ScreenPointToRay({-10.0f, 0.0f, 0.0f});
        ptr.prevRay.m_Direction = c.prevDirection;
        // x and y are worked out anew in the screen camera's pixels while z passes through, which
        // the values 5 and 3 make visible.
        ptr.delta = {5.0f, 5.0f, 3.0f};
        centre->OnInputRef(ptr);
        EXPECT_EQ(ptr.screenPos.x, 320.0f);
        EXPECT_EQ(ptr.screenPos.y, 240.0f);
        EXPECT_NEAR(ptr.delta.x, c.deltaX, 1e-3f);
        EXPECT_EQ(ptr.delta.y, 0.0f);
        EXPECT_EQ(ptr.delta.z, 3.0f);
        // World x is 5000 plus the pixel, so pixel 320 gives 5320. The collider checked below
        // shows that the hit, too, is now one on the control and no longer on the mesh.
        EXPECT_EQ(ptr.ray.m_Origin.x, 5320.0f);
        EXPECT_NEAR(ptr.prevRay.m_Origin.x, 5000.0f + c.previousX, 1e-3f);
        EXPECT_EQ(ptr.prevRay.m_Origin.y, ptr.ray.m_Origin.y);
        EXPECT_EQ(ptr.camera, screenCamera);
        EXPECT_EQ(ptr.layerMask, -1);
        EXPECT_EQ(ptr.hit.get_collider(), ColliderOf(centre));
    }
}

TEST_F(UIVirtualScreenTest, WithoutDelayTheCameraGoesOffAtTheEndOfTheFrameUnlessAnEventComes)
{
    Make([](UIVirtualScreen* s) { s->deactivateWhenIdle = true; });
    for (bool eventInBetween : {false, true})
    {
        // The first round ends with the camera off, so it has to be put on again for the second.
        SetCamera(true);
        POINTER_INFO left = OnMesh(PointerEvent::MoveOff, 0.0f, 0.0f);
        centre->OnInputRef(left);
        EXPECT_TRUE(screen->deactivationPending);
        if (eventInBetween)
        {
            POINTER_INFO move = OnMesh(PointerEvent::Move, 0.0f, 0.0f);
            centre->OnInputRef(move);
        }
        RunFrame();
        EXPECT_EQ(CameraOn(), eventInBetween);
        // One more frame shows that a cancelled switch-off does not come back later.
        RunFrame();
        EXPECT_EQ(CameraOn(), eventInBetween);
    }
}

TEST_F(UIVirtualScreenTest, ATapReleasedOffItsControlLetsTheCameraGoIdle)
{
    Make([](UIVirtualScreen* s) { s->deactivateWhenIdle = true; });
    // x = 20 gives pixel 0.7 × 640 = 448, which is 128 to the right of Centre, although the
    // record's target is still Centre. The place of release decides, not the target.
    const struct
    {
        float x;
        bool pending;
    } cases[] = {{0.0f, false}, {20.0f, true}};
    for (const auto& c : cases)
    {
        SetCamera(true);
        POINTER_INFO tap = OnMesh(PointerEvent::Tap, c.x, 0.0f);
        tap.target = AsControl(centre);
        centre->OnInputRef(tap);
        EXPECT_EQ(screen->deactivationPending, c.pending) << c.x;
        RunFrame();
        EXPECT_EQ(CameraOn(), !c.pending) << c.x;
    }
}

TEST_F(UIVirtualScreenTest, StayingAwakeEndsTheIdleHandlingAndWakingLastsOnePeriod)
{
    Make([](UIVirtualScreen* s) { s->deactivateWhenIdle = true; });
    screen->WakeCamera();
    EXPECT_TRUE(CameraOn());
    // WakeCamera leaves the idle handling in force, so without a delay the camera lasts until the
    // end of this frame.
    RunFrame();
    EXPECT_FALSE(CameraOn());
    screen->StayAwake();
    EXPECT_TRUE(CameraOn());
    // With deactivateWhenIdle cleared by StayAwake, a leaving pointer no longer starts a
    // switch-off.
    POINTER_INFO left = OnMesh(PointerEvent::MoveOff, 0.0f, 0.0f);
    centre->OnInputRef(left);
    RunFrame();
    EXPECT_TRUE(CameraOn());
    EXPECT_FALSE(screen->deactivateWhenIdle);
}

TEST_F(UIVirtualScreenTest, ANewControlsRootMovesThePointerHandlerOnce)
{
    Make();
    screen->set_ControlsRoot(innerRoot->get_gameObject());
    EXPECT_EQ(screen->controls->GetCount(), 1);
    // The handler ran once: a second run would map the hit on the control's own box (a quarter across it).
    POINTER_INFO mapped = OnMesh(PointerEvent::Move, 0.0f, 50.0f);
    inner->OnInputRef(mapped);
    EXPECT_EQ(mapped.camera, screenCamera);
    EXPECT_EQ(mapped.screenPos.x, 320.0f);
    // Centre is not below the new root, so its record is no longer mapped and keeps its null
    // camera.
    POINTER_INFO untouched = OnMesh(PointerEvent::Move, 0.0f, 0.0f);
    centre->OnInputRef(untouched);
    EXPECT_EQ(untouched.camera, nullptr);
}

TEST_F(UIVirtualScreenTest, TheScreensMeshColliderBecomesATriggerWhereTheEngineAllowsOne)
{
    for (bool convex : {true, false})
    {
        SCOPED_TRACE(convex ? "convex" : "concave");
        // A capture for each round keeps the message of one round out of the other's check.
        ConsoleCapture console;
        GameObject* screenObject = NewGameObject("Screen", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* collider =
            HandleOf<OxlenEngine::GameObject>(screenObject)->AddComponent<OxlenEngine::MeshCollider>();
        collider->set_convex(convex);
        // The convex case takes the block because the flat quad encloses no volume.
        collider->set_sharedMesh(HandleOf<OxlenEngine::Mesh>(convex ? ScreenBlock() : ScreenQuad()));
        AddBehaviour<UIVirtualScreen>(screenObject, "UIVirtualScreen");
        screenObject->Activate();
        EXPECT_EQ(collider->get_isTrigger(), convex);
        EXPECT_EQ(console.Contains("Triggers on concave MeshColliders are not supported"), !convex);
    }
}

TEST_F(UIVirtualScreenTest, AScreenWithoutAMeshColliderLogsItsError)
{
    ConsoleCapture console;
    GameObject* screenObject = NewGameObject("Bare Screen", Vector3f(0.0f, 0.0f, 0.0f), false);
    AddBehaviour<UIVirtualScreen>(screenObject, "UIVirtualScreen");
    screenObject->Activate();
    // The object's name stands between the two parts of the text, so the message tells which
    // object lacks the collider.
    EXPECT_TRUE(console.Contains(std::string(SpriteUI::ControlTexts::kNoMeshColliderBefore) + "Bare Screen" +
                                 SpriteUI::ControlTexts::kNoMeshColliderAfter));
}
} // namespace
