// The 2D raycaster on the real 2D world: test box colliders under the camera's centre pixel, with and
// without sprite renderers, their results' distances and sorting, and the event system's sort over them.
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/physics2d/tests/TestBoxCollider2D.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/EventSystem.h"
#include "ui_package/event_system/Physics2DRaycaster.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::Physics2DRaycaster;
using UIPackage::PointerEventData;
using UIPackage::RaycastResult;

// The event system, a camera at the origin with a 2D raycaster, and the 2D world (its settings in their
// slot, the 2D module made) with the test box collider.
class Physics2DRaycasterTest : public UIPackageTest
{
protected:
    void SetUp() override
    {
        UIPackageTest::SetUp();
        settings = Produce<Physics2DSettings>();
        settings->Reset();
        SetManagerInSlot(kPhysics2DSettingsSlot, settings);
        settings->AwakeFromLoad(kAwakePlain);
        screen.emplace();
        system = Add<UIPackage::EventSystem>(NewObject("EventSystem"), "EventSystem");
        camera = NewCamera("Eye", 0.0f);
        raycaster = Add<Physics2DRaycaster>(camera->get_gameObject(), "Physics2DRaycaster");
    }
    void TearDown() override
    {
        screen.reset();
        SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
        UIPackageTest::TearDown();
    }
    void RegisterFurtherClasses() override
    {
        UIPackageTest::RegisterFurtherClasses();
        RegisterTestPhysics2DClasses();
        RegisterRendererClass();
        RegisterSpriteRendererClass();
    }

    // A unit box collider at (0, 0, z) under the camera's centre, with a sprite renderer of the sorting
    // layer and order when asked.
    void AddBox(const char* name, float z, std::optional<std::pair<int32_t, int16_t>> sorting)
    {
        OxlenEngine::GameObject* handle = NewObject(name);
        handle->get_transform()->set_position(OxlenEngine::Vector3{0.0f, 0.0f, z});
        auto& gameObject = *static_cast<GameObject*>(handle->GetCachedPtr());
        if (sorting)
        {
            auto* renderer = Produce<SpriteRenderer>();
            renderer->Reset();
            renderer->SetSortingLayerID(sorting->first);
            renderer->SetSortingOrder(sorting->second);
            gameObject.AddComponentInternal(renderer);
        }
        auto* collider = Produce<TestBoxCollider2D>();
        collider->Reset();
        gameObject.AddComponentInternal(collider);
    }
    ScriptingList<RaycastResult>* Raycast(bool sorted)
    {
        auto* pointer = script_runtime::New<PointerEventData>();
        pointer->Construct(system);
        pointer->position = OxlenEngine::Vector2{320.0f, 240.0f};
        auto* results = script_runtime::New<ScriptingList<RaycastResult>>();
        if (sorted)
            system->RaycastAll(pointer, results);
        else
            raycaster->Raycast(pointer, results);
        return results;
    }
    // "name layer order distance" of each result, in the list's order.
    std::vector<std::string> Describe(ScriptingList<RaycastResult>* results)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < results->GetCount(); ++i)
        {
            const RaycastResult& result = (*results)[i];
            texts.push_back(Name(result.gameObject) + " " + std::to_string(result.sortingLayer) + " " +
                            std::to_string(result.sortingOrder) + " " +
                            std::to_string(static_cast<int>(result.distance)));
        }
        return texts;
    }

    Physics2DSettings* settings = nullptr;
    std::optional<ScopedTestScreen> screen;
    UIPackage::EventSystem* system = nullptr;
    OxlenEngine::Camera* camera = nullptr;
    Physics2DRaycaster* raycaster = nullptr;
};

TEST_F(Physics2DRaycasterTest, OverlappingSpritesCarryTheirSortingAndTheFrontOneSortsFirst)
{
    AddBox("Back", 3.0f, std::pair<int32_t, int16_t>{0, 1});
    AddBox("Front", 9.0f, std::pair<int32_t, int16_t>{0, 5});
    AddBox("Middle", 6.0f, std::pair<int32_t, int16_t>{0, 3});
    AddBox("Bare", 4.0f, std::nullopt);

    ScriptingList<RaycastResult>* found = Raycast(false);
    ASSERT_EQ(found->GetCount(), 4);
    for (int32_t i = 0; i < found->GetCount(); ++i)
    {
        EXPECT_EQ((*found)[i].index, static_cast<float>(i));
        EXPECT_EQ((*found)[i].worldPosition.z, 0.0f);
        EXPECT_EQ((*found)[i].depth, 0);
    }
    // Distances from the camera to each hit's transform; the collider without a sprite renderer sorts as
    // layer 0, order 0.
    EXPECT_THAT(Describe(Raycast(true)),
                ElementsAre("Front 0 5 9", "Middle 0 3 6", "Back 0 1 3", "Bare 0 0 4"));
}

TEST_F(Physics2DRaycasterTest, TheSortingLayerIsTheSpriteRenderersLayerID)
{
    AddBox("Layered", 2.0f, std::pair<int32_t, int16_t>{77, -2});
    EXPECT_THAT(Describe(Raycast(false)), ElementsAre("Layered 77 -2 2"));
}

TEST_F(Physics2DRaycasterTest, NothingIsAppendedBesideTheCollidersOrWithoutAnEventCamera)
{
    AddBox("Sprite", 3.0f, std::pair<int32_t, int16_t>{0, 1});
    camera->get_transform()->set_position(OxlenEngine::Vector3{5.0f, 0.0f, 0.0f});
    EXPECT_THAT(Describe(Raycast(true)), IsEmpty());
    camera->get_transform()->set_position(OxlenEngine::Vector3{0.0f, 0.0f, 0.0f});
    ASSERT_EQ(Raycast(true)->GetCount(), 1);

    OxlenEngine::Object::DestroyImmediateNow(camera);
    EXPECT_THAT(Describe(Raycast(true)), IsEmpty());
}
} // namespace
