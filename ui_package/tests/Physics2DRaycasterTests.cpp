#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/EventSystem.h"
#include "ui_package/event_system/Physics2DRaycaster.h"
#include "ui_package/event_system/UIPhysicsCasts.h"

#include <gmock/gmock.h>

#include <limits>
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
using UIPackage::UIPhysicsHit2D;

// The 2D scene of a test: the hits it holds, in order, for every cast; the last cast's arguments.
class RecordingCasts final : public UIPackage::UIPhysicsCasts
{
public:
    void RaycastAll2D(OxlenEngine::Vector2 origin, OxlenEngine::Vector2 direction, float distance,
                      int32_t layerMask, float minDepth, float maxDepth,
                      ScriptingList<UIPhysicsHit2D>* hits) override
    {
        lastOrigin = origin;
        lastDirection = direction;
        lastDistance = distance;
        lastMask = layerMask;
        lastMinDepth = minDepth;
        lastMaxDepth = maxDepth;
        for (const UIPhysicsHit2D& hit : scene)
            hits->Add(hit);
    }

    std::vector<UIPhysicsHit2D> scene;
    OxlenEngine::Vector2 lastOrigin{};
    OxlenEngine::Vector2 lastDirection{};
    float lastDistance = 0.0f;
    int32_t lastMask = 0;
    float lastMinDepth = 0.0f;
    float lastMaxDepth = 0.0f;
};

class Physics2DRaycasterTest : public UIPackageTest
{
protected:
    void SetUp() override
    {
        UIPackageTest::SetUp();
        screen.emplace();
        system = Add<UIPackage::EventSystem>(NewObject("EventSystem"), "EventSystem");
        OxlenEngine::Camera* camera = NewCamera("Eye", 0.0f);
        raycaster = Add<Physics2DRaycaster>(camera->get_gameObject(), "Physics2DRaycaster");
    }
    void TearDown() override
    {
        screen.reset();
        UIPackageTest::TearDown();
    }

    // A sprite at (0, 0, z) of the sorting order, hit by every cast.
    void AddSprite(const char* name, float z, int32_t sortingOrder)
    {
        OxlenEngine::GameObject* sprite = NewObject(name);
        sprite->get_transform()->set_position(OxlenEngine::Vector3{0.0f, 0.0f, z});
        casts.scene.push_back(
            UIPhysicsHit2D{sprite, sprite->get_transform(), {0.0f, 0.0f}, {0.0f, 1.0f}, 0, sortingOrder});
    }
    std::vector<std::string> SortedHits(std::vector<float>* distances = nullptr)
    {
        auto* pointer = script_runtime::New<PointerEventData>();
        pointer->Construct(system);
        pointer->position = OxlenEngine::Vector2{320.0f, 240.0f};
        auto* results = script_runtime::New<ScriptingList<RaycastResult>>();
        system->RaycastAll(pointer, results);
        std::vector<std::string> names;
        for (int32_t i = 0; i < results->GetCount(); ++i)
        {
            names.push_back(Name((*results)[i].gameObject));
            if (distances != nullptr)
                distances->push_back((*results)[i].distance);
        }
        return names;
    }

    std::optional<ScopedTestScreen> screen;
    UIPackage::EventSystem* system = nullptr;
    Physics2DRaycaster* raycaster = nullptr;
    RecordingCasts casts;
};

TEST_F(Physics2DRaycasterTest, TheHigherSortingOrderComesFirstWhateverTheDistance)
{
    ScopedService<UIPackage::UIPhysicsCasts> installed{&casts};
    AddSprite("Back", 3.0f, 1);
    AddSprite("Front", 9.0f, 5);
    std::vector<float> distances;
    EXPECT_THAT(SortedHits(&distances), ElementsAre("Front", "Back"));
    EXPECT_THAT(distances, ElementsAre(9.0f, 3.0f)) << "from the camera to the hit's transform";
    // A flat ray at every depth, as long as the clipping range, on every layer the camera renders.
    EXPECT_FLOAT_EQ(casts.lastDirection.x, 0.0f);
    EXPECT_FLOAT_EQ(casts.lastDirection.y, 0.0f);
    EXPECT_EQ(casts.lastMinDepth, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(casts.lastMaxDepth, std::numeric_limits<float>::infinity());
    EXPECT_EQ(casts.lastMask, -1);
}

TEST_F(Physics2DRaycasterTest, WithoutTheCastsNothingIsHit)
{
    AddSprite("Sprite", 3.0f, 1);
    EXPECT_THAT(SortedHits(), IsEmpty());
}
} // namespace
