#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/DeletionBatch.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/RemoveComponent.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ComponentRulesFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// What each committed batch held: the game objects by name, the components by class name.
std::vector<std::vector<std::string>>& CommittedBatches()
{
    static std::vector<std::vector<std::string>> batches;
    return batches;
}

void RecordAndDelete(Object* const* objects, size_t count)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(objects[i]->GetInstanceID(), 0) << "committed objects are torn down first";
        names.push_back(objects[i]->GetClassID() == GameObject::kClassID ? objects[i]->GetName()
                                                                         : objects[i]->GetClassName());
        DeleteObject(objects[i]);
    }
    CommittedBatches().push_back(names);
}

class DestroyObjectTest : public ComponentRulesTest
{
protected:
    void SetUp() override
    {
        ComponentRulesTest::SetUp();
        CommittedBatches().clear();
        ServiceSlot<CommittedBatchHandler>::Install(&RecordAndDelete);
    }
    void TearDown() override
    {
        ServiceSlot<CommittedBatchHandler>::Install(nullptr);
        ComponentRulesTest::TearDown();
    }

    GameObject* NewChild(GameObject& parent, const char* name)
    {
        GameObject* child = NewGameObjectWithTransform(name, false);
        AttachChild(parent, *child);
        child->Activate();
        return child;
    }
};

TEST_F(DestroyObjectTest, RemovalIsRefusedWhileAnotherComponentDependsOnTheLastOfItsClass)
{
    GameObject* gameObject = NewGameObjectWithTransform("Label");
    Component* textMesh = AddComponentInternal(*gameObject, TextMesh::kClassID, nullptr, nullptr);
    Component* meshRenderer = gameObject->FindComponentExact(MeshRenderer::kClassID);
    EngineString error;
    EXPECT_FALSE(CanRemoveComponent(*meshRenderer, &error));
    EXPECT_EQ(error, "Can't remove MeshRenderer because TextMesh depends on it");
    EXPECT_TRUE(CanRemoveComponent(*textMesh, &error));
    EXPECT_EQ(error, "");

    AddComponent<MeshRenderer>(*gameObject);
    EXPECT_TRUE(CanRemoveComponent(*meshRenderer, &error));

    EXPECT_FALSE(CanRemoveComponent(*gameObject->GetTransformComponent(), &error));
    EXPECT_EQ(
        error,
        "Can't destroy Transform component of 'Label'. If you want to destroy the game object, please "
        "call 'Destroy' on the game object instead. Destroying the transform component is not allowed.");
}

TEST_F(DestroyObjectTest, RefusedComponentDestroysAreReportedAgainstTheComponent)
{
    GameObject* gameObject = NewGameObjectWithTransform("Label");
    AddComponentInternal(*gameObject, TextMesh::kClassID, nullptr, nullptr);
    Component* meshRenderer = gameObject->FindComponentExact(MeshRenderer::kClassID);
    Transform* transform = gameObject->GetTransformComponent();
    ReportCapture reports;
    DestroyObjectImmediate(meshRenderer, false);
    DestroyObjectImmediate(transform, false);
    SetDestroyImmediateForbidden(true);
    DestroyObjectImmediate(meshRenderer, true);
    SetDestroyImmediateForbidden(false);
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_THAT(reports.Reports()[0].text,
                HasSubstr("Can't remove MeshRenderer because TextMesh depends on it"));
    EXPECT_EQ(reports.Reports()[0].instanceID, meshRenderer->GetInstanceID());
    EXPECT_THAT(reports.Reports()[1].text, HasSubstr("Can't destroy Transform component of 'Label'."));
    EXPECT_THAT(reports.Reports()[2].text, HasSubstr("Destroying components immediately is not permitted"));
    EXPECT_EQ(gameObject->GetComponentCount(), 3u);

    // With force the dependency is not asked.
    DestroyObjectImmediate(meshRenderer, true);
    EXPECT_THAT(ComponentClassNames(*gameObject), ElementsAre("Transform", "TextMesh"));
}

TEST_F(DestroyObjectTest, AComponentIsDeactivatedToldAndRemovedBeforeItIsDestroyed)
{
    GameObject* gameObject = NewGameObjectWithTransform("Box");
    TestComponent* component = AddTestComponent(*gameObject, "doomed");
    AddTestComponent(*gameObject, "witness");
    const int32_t instanceID = component->GetInstanceID();
    CallLog().clear();
    DestroyObjectImmediate(component, false);
    EXPECT_THAT(CallLog(), ElementsAre("doomed deactivate 1", "doomed will be destroyed",
                                       "witness got OnDidRemoveComponent"));
    EXPECT_EQ(GetInstanceIDMap().count(instanceID), 0u);
    EXPECT_EQ(gameObject->GetComponentCount(), 2u);
}

TEST_F(DestroyObjectTest, AComponentDestroyedByItsOwnDeactivationLeavesNothingToDo)
{
    GameObject* gameObject = NewGameObjectWithTransform("Box");
    TestComponent* component = AddTestComponent(*gameObject, "doomed");
    bool destroyed = false;
    component->onDeactivate = [&](TestComponent& self)
    {
        if (!destroyed)
        {
            destroyed = true;
            DestroyObjectImmediate(&self, false);
        }
    };
    ReportCapture reports;
    DestroyObjectImmediate(component, false);
    reports.ExpectNoReports();
    EXPECT_EQ(gameObject->GetComponentCount(), 1u);
}

TEST_F(DestroyObjectTest, AHierarchyIsDeactivatedMarkedDetachedAndBatchedChildrenFirst)
{
    GameObject* parent = NewGameObjectWithTransform("Parent");
    AddComponent<ChildrenWatcher>(*parent);
    GameObject* root = NewChild(*parent, "Root");
    AddTestComponent(*root, "root");
    GameObject* a = NewChild(*root, "A");
    AddTestComponent(*a, "a");
    GameObject* a1 = NewChild(*a, "A1");
    AddTestComponent(*a1, "a1");
    GameObject* b = NewChild(*root, "B");
    AddTestComponent(*b, "b");
    const int32_t rootID = root->GetInstanceID();
    CallLog().clear();

    DestroyObjectImmediate(root, false);

    EXPECT_THAT(CallLog(),
                ElementsAre("a1 deactivate 2", "a deactivate 2", "b deactivate 2", "root deactivate 2",
                            "root will be destroyed", "a will be destroyed", "a1 will be destroyed",
                            "b will be destroyed", "Parent children changed"));
    EXPECT_THAT(
        CommittedBatches(),
        ElementsAre(ElementsAre("Transform", "TestComponent", "A1", "Transform", "TestComponent", "A",
                                "Transform", "TestComponent", "B", "Transform", "TestComponent", "Root")));
    EXPECT_EQ(parent->GetTransformComponent()->GetChildCount(), 0u);
    EXPECT_EQ(GetInstanceIDMap().count(rootID), 0u);
}

TEST_F(DestroyObjectTest, ThreeHundredObjectsAreDestroyedInTwoBatches)
{
    GameObject* root = NewGameObjectWithTransform("Root");
    for (int i = 0; i < 149; ++i)
        NewChild(*root, "Child");
    const size_t before = GetInstanceIDMap().size();
    DestroyObjectImmediate(root, false);
    ASSERT_EQ(CommittedBatches().size(), 2u);
    EXPECT_EQ(CommittedBatches()[0].size(), 256u);
    EXPECT_EQ(CommittedBatches()[1].size(), 44u);
    EXPECT_EQ(CommittedBatches()[1].back(), "Root");
    EXPECT_EQ(GetInstanceIDMap().size(), before - 300);
}

TEST_F(DestroyObjectTest, DestroyingAGameObjectUnderDestructionIsRefusedWithoutContext)
{
    GameObject* root = NewGameObjectWithTransform("Root");
    TestComponent* component = AddTestComponent(*root, "root");
    ReportCapture reports;
    component->onWillDestroy = [root](TestComponent&) { DestroyObjectImmediate(root, false); };
    DestroyObjectImmediate(root, false);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_THAT(
        reports.Reports()[0].text,
        ::testing::Eq("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                      "OnDisable or OnDestroy."));
    EXPECT_EQ(reports.Reports()[0].instanceID, 0);
    EXPECT_EQ(CommittedBatches().size(), 1u);
}

TEST_F(DestroyObjectTest, GameObjectsAreNotDestroyedWhileForbiddenOrActivating)
{
    GameObject* root = NewGameObjectWithTransform("Root");
    ReportCapture reports;
    SetDestroyImmediateForbidden(true);
    DestroyObjectImmediate(root, false);
    SetDestroyImmediateForbidden(false);
    TestComponent* component = AddTestComponent(*root, "root");
    component->onDeactivate = [root](TestComponent&) { DestroyObjectImmediate(root, false); };
    root->SetActive(false);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_THAT(reports.Reports()[0].text, HasSubstr("Destroying GameObjects immediately is not permitted"));
    EXPECT_THAT(reports.Reports()[1].text,
                HasSubstr("Cannot destroy GameObject while it is being activated or deactivated."));
    EXPECT_EQ(reports.Reports()[1].instanceID, root->GetInstanceID());
    EXPECT_TRUE(CommittedBatches().empty());
}

TEST_F(DestroyObjectTest, DelayedDestroyRunsThroughTheDelayedCallManager)
{
    SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
    GameObject* root = NewGameObjectWithTransform("Root");
    DestroyObjectDelayed(root, 0.0f);
    EXPECT_EQ(CommittedBatches().size(), 0u);
    GetDelayedCallManager().ClearAll();
    EXPECT_THAT(CommittedBatches(), ElementsAre(ElementsAre("Transform", "Root")));
}
} // namespace
