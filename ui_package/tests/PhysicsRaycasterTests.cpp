/*
 * Casts a pointer ray from a camera through real physics and checks which boxes are reported, in
 * what order and under which masks. The fixture puts the physics manager in its slot and fixes the
 * pointer at the screen's centre; the cases place boxes along the ray and read the names back
 * through a helper that also checks the index and module of each result.
 */
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/PhysicsRaycaster.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::PhysicsRaycaster;
using UIPackage::PointerEventData;
using UIPackage::RaycastResult;

// The physics manager in its slot over real physics, a 640 x 480 screen and a camera at the origin looking
// along +z with a physics raycaster; the pointer at the screen's centre casts along +z.
class PhysicsRaycasterTest : public UIPackageTest
{
protected:
    // The base set-up comes first, as the objects made after it rely on the runtime it prepares.
    void SetUp() override
    {
        UIPackageTest::SetUp();
        SetManagerInSlot(kPhysicsManagerSlot, Produce<PhysicsManager>());
        screen.emplace();
        OxlenEngine::Camera* camera = NewCamera("Eye", 0.0f);
        eye = static_cast<::Camera*>(camera->GetCachedPtr());
        raycaster = Add<PhysicsRaycaster>(camera->get_gameObject(), "PhysicsRaycaster");
        pointer = script_runtime::New<PointerEventData>();
        // No event system is given, since the cases call the raycaster directly and not through a
        // sort over several raycasters.
        pointer->Construct(nullptr);
        pointer->position = OxlenEngine::Vector2{320.0f, 240.0f};
    }
    // The slot is cleared after the base teardown, so the physics manager is still in place while
    // the base tears down.
    void TearDown() override
    {
        screen.reset();
        UIPackageTest::TearDown();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    }
    void RegisterFurtherClasses() override
    {
        UIPackageTest::RegisterFurtherClasses();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
        RegisterRendererClass();
        RegisterRigidbodyClass();
        RegisterColliderClass();
        RegisterBoxColliderClass();
    }

    // A unit box at (0, 0, z) on the layer.
    static void NewBox(const char* name, float z, uint32_t layer = 0)
    {
        // The object is made inactive and activated last, so it enters the world with its
        // position, layer and collider already set.
        GameObject* box = static_cast<GameObject*>(NewObject(name, nullptr, false)->GetCachedPtr());
        box->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, z));
        box->SetLayer(layer);
        BoxCollider* collider = Produce<BoxCollider>();
        collider->Reset();
        box->AddComponentInternal(collider);
        box->Activate();
    }
    std::vector<std::string> Hits(UIPackage::BaseRaycaster* caster)
    {
        auto* results = script_runtime::New<ScriptingList<RaycastResult>>();
        caster->Raycast(pointer, results);
        std::vector<std::string> hits;
        for (int32_t i = 0; i < results->GetCount(); ++i)
        {
            const RaycastResult& hit = (*results)[i];
            // The index is the result's place in the list, from zero, which holds here because the
            // list starts empty and has one caster.
            EXPECT_EQ(hit.index, static_cast<float>(i));
            EXPECT_EQ(hit.module, caster);
            hits.push_back(Name(hit.gameObject));
        }
        return hits;
    }

    std::optional<ScopedTestScreen> screen;
    ::Camera* eye = nullptr;
    PhysicsRaycaster* raycaster = nullptr;
    PointerEventData* pointer = nullptr;
};

TEST_F(PhysicsRaycasterTest, HitsComeNearestFirstWithTheirIndices)
{
    // The boxes are added out of order, so the expected order can come from distance and not from
    // creation.
    NewBox("Middle", 8.0f);
    NewBox("Far", 12.0f);
    NewBox("Near", 4.0f);
    EXPECT_THAT(Hits(raycaster), ElementsAre("Near", "Middle", "Far"));
    EXPECT_EQ(raycaster->get_depth(), 0);
}

TEST_F(PhysicsRaycasterTest, OnlyLayersBothMasksSelectAndOnlyTheClippingRangeAreHit)
{
    NewBox("Hidden", 4.0f, 9);
    NewBox("Seen", 6.0f);
    NewBox("Beyond", 15.0f);
    // Clearing bit 9 hides the box on layer 9. The one at 15 starts at 14.5, past the far plane at
    // 11, so the box at 6 is left.
    eye->SetCullingMask(~(1u << 9));
    eye->SetNear(1.0f);
    eye->SetFar(11.0f);
    EXPECT_THAT(Hits(raycaster), ElementsAre("Seen")) << "the ray is 10 long";
    eye->SetCullingMask(~0u);
    // With the camera's mask open again, the event mask alone decides: bit 9 admits the hidden
    // layer and shuts out layer 0.
    raycaster->set_eventMask(OxlenEngine::LayerMask{1 << 9});
    EXPECT_THAT(Hits(raycaster), ElementsAre("Hidden"));
}

TEST_F(PhysicsRaycasterTest, WithoutAnyCameraNothingIsHit)
{
    NewBox("Near", 4.0f);
    // The fixture's camera still exists, but this raycaster sits on an object without one and does
    // not borrow it.
    auto* blind = Add<PhysicsRaycaster>(NewObject("Blind"), "PhysicsRaycaster");
    EXPECT_EQ(blind->get_eventCamera(), nullptr);
    // Without a camera the depth is a large fixed number instead of a camera's, and the mask is
    // -1, which has each bit set.
    EXPECT_EQ(blind->get_depth(), 0xFFFFFF);
    EXPECT_EQ(blind->get_finalEventMask(), -1);
    EXPECT_THAT(Hits(blind), IsEmpty());
    EXPECT_THAT(Text(blind->ToString()), ::testing::HasSubstr("eventCamera: \n"));
}
} // namespace
