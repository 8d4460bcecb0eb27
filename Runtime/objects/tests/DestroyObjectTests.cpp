/*
 * Destroys components and whole GameObject hierarchies, at once or with a delay, and checks when
 * such a request is refused. A component is checked for dependents and taken out of its
 * GameObject, while a GameObject takes its children down with it. Test components write the stages
 * to a shared log and refusals arrive as captured reports, so the tests can compare exact orders
 * and texts. Instance IDs are saved before a destroy, since the pointers are dead afterwards.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/RemoveComponent.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ComponentRulesFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// Logs "<label> freed" when its memory is released; by then the registry no longer knows it.
class FreedRecorder : public Component
{
    OXLEN_CLASS_WITH_ID(FreedRecorder, Component, 317, false)

public:
    using Component::Component;
    // Compares the ID copied when the recorder was added with the registry, which must have
    // dropped it by the time the memory goes. A failure here counts against the running test.
    ~FreedRecorder() override
    {
        EXPECT_EQ(GetInstanceIDMap().count(instanceID), 0u) << "torn down before it is freed";
        CallLog().push_back(label + " freed");
    }

    std::string label;
    int32_t instanceID = 0;
};

class DestroyObjectTest : public ComponentRulesTest
{
protected:
    void RegisterFixtureClasses() override
    {
        ComponentRulesTest::RegisterFixtureClasses();
        RegisterClassOf<FreedRecorder>();
    }

    void AddFreedRecorder(GameObject& gameObject, const std::string& label)
    {
        FreedRecorder* recorder = AddComponent<FreedRecorder>(gameObject);
        recorder->label = label;
        recorder->instanceID = recorder->GetInstanceID();
    }

    // Takes an ID and not a pointer, so it can be asked after the object's memory is gone.
    static bool IsAlive(int32_t instanceID) { return GetInstanceIDMap().count(instanceID) != 0; }

    GameObject* NewChild(GameObject& parent, const char* name)
    {
        // Created without being activated, so that activation happens with the child already under
        // its parent.
        GameObject* child = NewGameObjectWithTransform(name, false);
        AttachChild(parent, *child);
        child->Activate();
        return child;
    }
};

TEST_F(DestroyObjectTest, RemovalIsRefusedWhileAnotherComponentDependsOnTheLastOfItsClass)
{
    GameObject* gameObject = NewGameObjectWithTransform("Label");
    // TextMesh requires MeshRenderer, so adding it brings one along, which the next line finds.
    Component* textMesh = AddComponentInternal(*gameObject, TextMesh::kClassID, nullptr, nullptr);
    Component* meshRenderer = gameObject->FindComponentExact(MeshRenderer::kClassID);
    EngineString error;
    EXPECT_FALSE(CanRemoveComponent(*meshRenderer, &error));
    EXPECT_EQ(error, "Can't remove MeshRenderer because TextMesh depends on it");
    // A positive answer also clears the message left by the refusal before.
    EXPECT_TRUE(CanRemoveComponent(*textMesh, &error));
    EXPECT_EQ(error, "");

    // With a second MeshRenderer the dependency stays satisfied, so the first may now go.
    AddComponent<MeshRenderer>(*gameObject);
    EXPECT_TRUE(CanRemoveComponent(*meshRenderer, &error));

    // The other components require the Transform too, but its own message wins over the dependency
    // message.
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
    // The ban holds even with force, which is passed here. It must be lifted again, or the forced
    // destroy at the end would be refused as well.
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
    // The component has left the GameObject before the others hear of it, so the witness gets the
    // removal message and the doomed component does not.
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
    // The inner destroy may deactivate the component again, so the flag is set before it to stop a
    // recursion. When it returns the component is gone, and the outer destroy must notice that and
    // end without a report.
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
    for (const auto& [gameObject, label] : {std::pair{root, "root"}, {a, "a"}, {a1, "a1"}, {b, "b"}})
        AddFreedRecorder(*gameObject, label);
    const int32_t rootID = root->GetInstanceID();
    const int32_t a1ID = a1->GetInstanceID();
    CallLog().clear();

    // Deactivation goes children first: A1, A, B, Root. The will-be-destroyed messages go parents
    // first: Root, A, A1, B. The parent hears of the change once, between those messages and the
    // first free, so no component's memory is released while others are still being told.
    DestroyObjectImmediate(root, false);

    // Torn down in one batch, then freed children first.
    EXPECT_THAT(CallLog(),
                ElementsAre("a1 deactivate 2", "a deactivate 2", "b deactivate 2", "root deactivate 2",
                            "root will be destroyed", "a will be destroyed", "a1 will be destroyed",
                            "b will be destroyed", "Parent children changed", "a1 freed", "a freed",
                            "b freed", "root freed"));
    EXPECT_EQ(parent->GetTransformComponent()->GetChildCount(), 0u);
    EXPECT_FALSE(IsAlive(rootID));
    EXPECT_FALSE(IsAlive(a1ID));
}

// More objects than one batch holds: every one is destroyed and freed, the root last.
TEST_F(DestroyObjectTest, ThreeHundredObjectsAreAllDestroyedAcrossBatchesTheRootLast)
{
    GameObject* root = NewGameObjectWithTransform("Root");
    std::vector<int32_t> childIDs;
    for (int i = 0; i < 148; ++i)
        childIDs.push_back(NewChild(*root, "Child")->GetInstanceID());
    AddFreedRecorder(*NewChild(*root, "First"), "first child");
    AddFreedRecorder(*root, "root");
    const size_t before = GetInstanceIDMap().size();
    CallLog().clear();
    DestroyObjectImmediate(root, false);
    // The 148 plain children have a Transform each, which makes 296 objects. The child with a
    // recorder adds 3 and the root with its recorder another 3, so 302.
    EXPECT_EQ(GetInstanceIDMap().size(), before - 302);
    for (int32_t id : childIDs)
        ASSERT_FALSE(IsAlive(id));
    EXPECT_THAT(CallLog(), ElementsAre("first child freed", "root freed"));
}

TEST_F(DestroyObjectTest, DestroyingAGameObjectUnderDestructionIsRefusedWithoutContext)
{
    GameObject* root = NewGameObjectWithTransform("Root");
    const int32_t rootID = root->GetInstanceID();
    TestComponent* component = AddTestComponent(*root, "root");
    ReportCapture reports;
    // Asks for the same root again while it is going down. That request is refused with a report
    // that names no object, hence ID 0, and the outer destroy still finishes.
    component->onWillDestroy = [root](TestComponent&) { DestroyObjectImmediate(root, false); };
    DestroyObjectImmediate(root, false);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_THAT(
        reports.Reports()[0].text,
        ::testing::Eq("Destroying object multiple times. Don't use DestroyImmediate on the same object in "
                      "OnDisable or OnDestroy."));
    EXPECT_EQ(reports.Reports()[0].instanceID, 0);
    EXPECT_FALSE(IsAlive(rootID));
}

TEST_F(DestroyObjectTest, GameObjectsAreNotDestroyedWhileForbiddenOrActivating)
{
    GameObject* root = NewGameObjectWithTransform("Root");
    ReportCapture reports;
    SetDestroyImmediateForbidden(true);
    DestroyObjectImmediate(root, false);
    SetDestroyImmediateForbidden(false);
    TestComponent* component = AddTestComponent(*root, "root");
    // SetActive(false) runs this hook while the root is changing state. Destroying it there would
    // pull the objects away from under SetActive, so the request is refused with a report against
    // the root, and both objects live on.
    component->onDeactivate = [root](TestComponent&) { DestroyObjectImmediate(root, false); };
    root->SetActive(false);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_THAT(reports.Reports()[0].text, HasSubstr("Destroying GameObjects immediately is not permitted"));
    EXPECT_THAT(reports.Reports()[1].text,
                HasSubstr("Cannot destroy GameObject while it is being activated or deactivated."));
    EXPECT_EQ(reports.Reports()[1].instanceID, root->GetInstanceID());
    EXPECT_TRUE(IsAlive(root->GetInstanceID()));
    EXPECT_TRUE(IsAlive(component->GetInstanceID()));
}

TEST_F(DestroyObjectTest, DelayedDestroyRunsThroughTheDelayedCallManager)
{
    SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
    GameObject* root = NewGameObjectWithTransform("Root");
    const int32_t rootID = root->GetInstanceID();
    const int32_t transformID = root->GetTransformComponent()->GetInstanceID();
    // Even a delay of 0 destroys nothing at once; the call waits in the manager, which must
    // therefore be in its slot by now.
    DestroyObjectDelayed(root, 0.0f);
    EXPECT_TRUE(IsAlive(rootID));
    // ClearAll runs pending destroys whether due or not, so no frame has to pass. The Transform
    // goes with its GameObject.
    GetDelayedCallManager().ClearAll();
    EXPECT_FALSE(IsAlive(rootID));
    EXPECT_FALSE(IsAlive(transformID));
}
} // namespace
