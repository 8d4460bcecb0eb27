/*
 * Casts a GraphicRaycaster at canvases built by the fixture and checks which graphics come back,
 * in what order and with what result fields. A test builds a canvas, has it rebuilt and drawn so
 * that its graphics get their depths, adds a raycaster to the canvas's object and reads the
 * outcome through Hits. Hits leaves the raw list in a fixture member, so field checks after it
 * refer to the latest cast. Blocking by 3D colliders runs against boxes in real physics, while the
 * 2D cast is answered by a replacement function fed from two globals.
 */
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/physics/Physics2D.h"
#include "support/GraphicFixture.h"
#include "ui_package/core/GraphicRaycaster.h"
#include "ui_package/event_system/EventData.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::GraphicRaycaster;
using UIPackage::RaycastResult;
using Blocking = GraphicRaycaster::BlockingObjects;

// The 2D hit a test's 2D cast answers with: its collider's handle and fraction (no hit without a handle).
api::Collider2D* g_Collider2D = nullptr;
float g_Fraction2D = 0.0f;

// Ignores the ray and the other inputs, so the two globals alone decide the answer. The hit is
// reset first, which leaves the fields other than collider and fraction at their defaults.
int32_t Answer2DCast(const Vector2f*, const Vector2f*, float, int32_t, float, float, api::RaycastHit2D* hit)
{
    *hit = api::RaycastHit2D{};
    hit->m_Collider = g_Collider2D;
    hit->m_Fraction = g_Fraction2D;
    return g_Collider2D != nullptr ? 1 : 0;
}

// Graphic raycasters on the fixture's 800 x 600 screen with the physics manager over real physics; the
// pointer at the screen's centre unless a test moves it.
class GraphicRaycasterTest : public CanvasGraphicTest
{
protected:
    void SetUp() override
    {
        CanvasGraphicTest::SetUp();
        SetManagerInSlot(kPhysicsManagerSlot, Produce<PhysicsManager>());
        pointer = script_runtime::New<UIPackage::PointerEventData>();
        pointer->Construct(nullptr);
        pointer->position = api::Vector2{400.0f, 300.0f};
        // The globals outlive a test, so the handle is cleared here and again in TearDown; a
        // handle left behind would give the next test a 2D hit.
        g_Collider2D = nullptr;
    }
    void TearDown() override
    {
        g_Collider2D = nullptr;
        CanvasGraphicTest::TearDown();
        // The physics manager stays in its slot until the fixture's own teardown has finished.
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    }
    void RegisterFurtherClasses() override
    {
        CanvasGraphicTest::RegisterFurtherClasses();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
        RegisterRendererClass();
        RegisterRigidbodyClass();
        RegisterColliderClass();
        RegisterBoxColliderClass();
    }

    static GraphicRaycaster* RaycasterOn(api::Canvas* canvas)
    {
        return Add<GraphicRaycaster>(canvas->get_gameObject(), "GraphicRaycaster");
    }
    // A world canvas seen by a camera at the origin looking along +z, with graphics at the given distances.
    api::Canvas* WorldCanvas(std::initializer_list<float> distances)
    {
        api::Camera* camera = NewCamera("Eye", 0.0f);
        api::Canvas* canvas = NewCanvas("World", RenderMode::World);
        Native(canvas)->SetWorldCameraID(camera->instanceID);
        for (float distance : distances)
        {
            // The cast to int drops the fraction: 5.0 gives "At 5", and 2.5 would give "At 2", so
            // whole distances keep the names distinct.
            TestGraphic* graphic = NewGraphic(("At " + std::to_string(static_cast<int>(distance))).c_str(),
                                              canvas->get_gameObject());
            graphic->get_transform()->set_localPosition(api::Vector3{0.0f, 0.0f, distance});
        }
        // Until it is drawn a graphic has depth -1 and is not hit, so without this step Hits would
        // find nothing on the canvas.
        RebuildAndDraw({canvas});
        return canvas;
    }
    // A unit box at (0, 0, z).
    static void NewBox(float z)
    {
        GameObject* box = static_cast<GameObject*>(NewObject("Box", nullptr, false)->GetCachedPtr());
        box->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, z));
        BoxCollider* collider = Produce<BoxCollider>();
        // No size is set anywhere else, so the unit box is what Reset leaves; placed at z = 2 it
        // spans 1.5 to 2.5 along the view.
        collider->Reset();
        box->AddComponentInternal(collider);
        box->Activate();
    }
    // The names of what the raycaster appends after a result already in the list, whose indices count on
    // from it.
    std::vector<std::string> Hits(GraphicRaycaster* raycaster)
    {
        // Each call replaces the list. Entry 0 is the blank result added below, so after a call
        // (*results)[1] is the first hit.
        results = script_runtime::New<ScriptingList<RaycastResult>>();
        results->Add(RaycastResult{});
        raycaster->Raycast(pointer, results);
        std::vector<std::string> hits;
        for (int32_t i = 1; i < results->GetCount(); ++i)
        {
            const RaycastResult& hit = (*results)[i];
            // With one result already in the list the first hit must carry index 1; numbering that
            // began again at 0 for this raycaster would fail.
            EXPECT_EQ(hit.index, static_cast<float>(i));
            EXPECT_EQ(hit.module, raycaster);
            EXPECT_EQ(hit.screenPosition.x, pointer->position.x);
            hits.push_back(Name(hit.gameObject));
        }
        return hits;
    }

    UIPackage::PointerEventData* pointer = nullptr;
    ScriptingList<RaycastResult>* results = nullptr;
};

// The cover reaches far past the screen, so only the viewport check can reject a position. 800 /
// 800 is exactly 1 and still inside, 800.08 / 800 is 1.0001 and outside, and -0.01 is just below
// 0.
TEST_F(GraphicRaycasterTest, TheViewportsEdgesAreInsideAndBeyondThemNothingIsTested)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    NewGraphic("Cover", canvas->get_gameObject(), 4000.0f, 4000.0f);
    RebuildAndDraw({canvas});
    GraphicRaycaster* raycaster = RaycasterOn(canvas);
    pointer->position = api::Vector2{800.0f, 600.0f};
    EXPECT_THAT(Hits(raycaster), ElementsAre("Cover"));
    pointer->position = api::Vector2{800.08f, 300.0f};
    EXPECT_THAT(Hits(raycaster), IsEmpty());
    pointer->position = api::Vector2{0.0f, -0.01f};
    EXPECT_THAT(Hits(raycaster), IsEmpty());
}

// Depth numbers follow creation order from 0, whether or not the pointer is over the graphic: A, B
// and C take 0 to 2, Lower 3, Elsewhere 4 and Upper 5. The 50-wide graphics shifted by 300 lie
// clear of the pointer at the centre, which leaves Lower and Upper.
TEST_F(GraphicRaycasterTest, TheGreatestDepthComesFirstAndOnlyDrawnRaycastTargetsAreHit)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    canvas->set_sortingOrder(4);
    for (const char* name : {"A", "B", "C"})
        NewGraphic(name, canvas->get_gameObject(), 50.0f, 50.0f, -300.0f, 0.0f);
    NewGraphic("Lower", canvas->get_gameObject());
    NewGraphic("Elsewhere", canvas->get_gameObject(), 50.0f, 50.0f, 300.0f, 0.0f);
    TestGraphic* upper = NewGraphic("Upper", canvas->get_gameObject());
    RebuildAndDraw({canvas});
    GraphicRaycaster* raycaster = RaycasterOn(canvas);
    EXPECT_THAT(Hits(raycaster), ElementsAre("Upper", "Lower"));
    EXPECT_EQ((*results)[1].depth, 5);
    EXPECT_EQ((*results)[2].depth, 3);
    EXPECT_EQ((*results)[1].sortingOrder, 4);
    EXPECT_EQ((*results)[1].distance, 0.0f);

    upper->set_raycastTarget(false);
    NewGraphic("Undrawn", canvas->get_gameObject());
    EXPECT_THAT(Hits(raycaster), ElementsAre("Lower")) << "not a target, and not drawn yet (depth -1)";
}

// A half turn about y takes the forward direction (0, 0, 1) to (0, 0, -1) but leaves the rect
// under the pointer, so facing alone decides between the two results.
TEST_F(GraphicRaycasterTest, AGraphicTurnedAwayIsDroppedOnlyWhileReversedGraphicsAreIgnored)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TestGraphic* graphic = NewGraphic("Turned", canvas->get_gameObject());
    graphic->get_transform()->set_localEulerAngles(api::Vector3{0.0f, 180.0f, 0.0f});
    RebuildAndDraw({canvas});
    GraphicRaycaster* raycaster = RaycasterOn(canvas);
    EXPECT_TRUE(raycaster->get_ignoreReversedGraphics());
    EXPECT_THAT(Hits(raycaster), IsEmpty());
    raycaster->set_ignoreReversedGraphics(false);
    EXPECT_THAT(Hits(raycaster), ElementsAre("Turned"));
}

TEST_F(GraphicRaycasterTest, OnlyOverlayCanvasesHaveAnEventCameraOfNoneAndPriorities)
{
    api::Canvas* overlay = NewCanvas("Overlay");
    overlay->set_sortingOrder(7);
    GraphicRaycaster* overlayCaster = RaycasterOn(overlay);
    EXPECT_EQ(overlayCaster->get_eventCamera(), nullptr);
    EXPECT_EQ(overlayCaster->get_sortOrderPriority(), 7);
    EXPECT_EQ(overlayCaster->get_renderOrderPriority(), overlay->get_renderOrder());

    // A null event camera does not by itself mean an overlay canvas: a canvas in camera mode with
    // no camera assigned gives null as well.
    GraphicRaycaster* cameraless = RaycasterOn(NewCanvas("Camera mode", RenderMode::Camera));
    EXPECT_EQ(cameraless->get_eventCamera(), nullptr);

    api::Canvas* world = WorldCanvas({});
    GraphicRaycaster* worldCaster = RaycasterOn(world);
    EXPECT_EQ(worldCaster->get_eventCamera(), world->get_worldCamera());
    // The smallest int32 ranks below every other sort order, the overlay's 7 included.
    EXPECT_EQ(worldCaster->get_sortOrderPriority(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(worldCaster->get_renderOrderPriority(), std::numeric_limits<int32_t>::min());
}

TEST_F(GraphicRaycasterTest, ColliderInFrontHidesFartherGraphicsButNeverOnAnOverlayCanvas)
{
    NewBox(2.0f);
    api::Canvas* canvas = WorldCanvas({5.0f, 1.0f});
    GraphicRaycaster* raycaster = RaycasterOn(canvas);
    // The box already stands between the two graphics, yet both are hit: colliders count only once
    // blocking objects are set.
    EXPECT_THAT(Hits(raycaster), ElementsAre("At 1", "At 5")) << "by depth: the later sibling first";
    // Distances run along the ray, which starts on the near plane.
    const float near = canvas->get_worldCamera()->get_nearClipPlane();
    EXPECT_FLOAT_EQ((*results)[1].distance, 1.0f - near);
    EXPECT_FLOAT_EQ((*results)[2].distance, 5.0f - near);
    // The box's front face is at z = 1.5, so the graphic at 1 stays and the one at 5 is hidden.
    raycaster->set_blockingObjects(Blocking::ThreeD);
    EXPECT_THAT(Hits(raycaster), ElementsAre("At 1"));

    api::Canvas* overlay = NewCanvas("Overlay");
    NewGraphic("Flat", overlay->get_gameObject());
    RebuildAndDraw({overlay});
    GraphicRaycaster* overlayCaster = RaycasterOn(overlay);
    overlayCaster->set_blockingObjects(Blocking::All);
    EXPECT_THAT(Hits(overlayCaster), ElementsAre("Flat"));
}

// The box at 2 alone would hide all three graphics, so a raycaster that kept the nearer of the two
// hits would return nothing in All mode. The 2D hit lies halfway along the ray, between 400 and
// 600, and its taking over is what lets the graphics at 5 and 400 through.
TEST_F(GraphicRaycasterTest, InAllModeA2DHitReplacesANearer3DHit)
{
    BindingOverride cast2D("OxlenEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(OxlenEngine.Vector2&,"
                           "OxlenEngine.Vector2&,System.Single,System.Int32,System.Single,System.Single,"
                           "OxlenEngine.RaycastHit2D&)",
                           &Answer2DCast);
    NewBox(2.0f);
    api::Canvas* canvas = WorldCanvas({5.0f, 400.0f, 600.0f});
    // A handle over a live engine object stands for the hit 2D collider.
    g_Collider2D = script_runtime::New<api::Collider2D>();
    g_Collider2D->instanceID = canvas->instanceID;
    g_Collider2D->cachedPtr = canvas->cachedPtr;
    g_Fraction2D = 0.5f;
    GraphicRaycaster* raycaster = RaycasterOn(canvas);
    raycaster->set_blockingObjects(Blocking::All);
    api::Camera* camera = canvas->get_worldCamera();
    const float half = 0.5f * (camera->get_farClipPlane() - camera->get_nearClipPlane());
    // The hit distance is the fraction times the span between the clip planes. These two
    // assertions stop the test if other planes would no longer put it between the graphics.
    ASSERT_LT(400.0f, half);
    ASSERT_GT(600.0f, half);
    EXPECT_THAT(Hits(raycaster), ElementsAre("At 400", "At 5"));
    raycaster->set_blockingObjects(Blocking::TwoD);
    EXPECT_THAT(Hits(raycaster), ElementsAre("At 400", "At 5"));
    raycaster->set_blockingObjects(Blocking::ThreeD);
    EXPECT_THAT(Hits(raycaster), IsEmpty()) << "the box at 2 hides them all";
}
} // namespace
