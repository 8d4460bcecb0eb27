/*
 * Checks helpers for adding components, finding cameras, tagged objects and parent components,
 * building display texts and paths, looking up tags and running module callbacks. The fixture puts
 * a fake script type service in its slot, which supplies script types and classes and records
 * script errors and the script assets made. Tests build game objects, call a helper and compare
 * its result, along with anything the fake or a report capture recorded.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/objects/queries/ObjectDisplayText.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/scripting/AddComponentForScripting.h"
#include "Runtime/objects/scripting/TagNameForScripting.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeScriptTypeService.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The rendering subsystem's camera under its real class ID and name: a behaviour.
class Camera : public Behaviour
{
    OXLEN_CLASS(Camera, Behaviour)

public:
    using Behaviour::Behaviour;
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// A script behaviour's stand-in whose script class is named by the script type service.
class ScriptBehaviourStandIn : public Component
{
    OXLEN_CLASS_WITH_ID(ScriptBehaviourStandIn, Component, 313, false)

public:
    using Component::Component;
    // Marks the component as one whose class name comes from a script, which the display text test
    // relies on.
    bool IsScriptBehaviour() const override { return true; }
};

class ScriptingHelpersTest : public GameObjectTest
{
protected:
    FakeScriptTypeService scripts;
    // References into the fake service, so they must be declared after it: members are initialised
    // in declaration order.
    FakeScriptClass& playerController = scripts.Script("PlayerController");
    FakeScriptClass& lightClass = scripts.PlainClass("Light");
    FakeScriptClass& cameraClass = scripts.PlainClass("Camera");
    FakeScriptClass& gameObjectClass = scripts.PlainClass("GameObject");

    void RegisterFixtureClasses() override
    {
        RegisterClassOf<Camera>();
        RegisterClassOf<ScriptBehaviourStandIn>();
    }
    void SetUp() override
    {
        GameObjectTest::SetUp();
        // Tells the fake which native class carries script behaviours, so it has to be set before
        // a script component is added.
        scripts.behaviourClassID = ScriptBehaviourStandIn::kClassID;
        ServiceSlot<ScriptTypeService>::Install(&scripts);
    }
    void TearDown() override
    {
        // The fake dies with the fixture, so the slot must not keep its address.
        ServiceSlot<ScriptTypeService>::Install(nullptr);
        GameObjectTest::TearDown();
    }

    // The default tag 5 is the number that the tag lookup further down gives for MainCamera.
    GameObject* NewCamera(const char* name, bool enabled, uint16_t tag = 5)
    {
        GameObject* gameObject = NewGameObject(name);
        AddComponent<Transform>(*gameObject);
        AddComponent<Camera>(*gameObject)->SetEnabled(enabled);
        gameObject->SetTag(tag);
        // Activation comes last, so the object goes active with its camera, enabled state and tag
        // already set.
        gameObject->Activate();
        return gameObject;
    }

    static std::vector<std::string> ComponentClassNames(const GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
            names.push_back(gameObject.GetComponentAtIndex(index).GetClassName());
        return names;
    }
};

TEST_F(ScriptingHelpersTest, AddComponentForScriptingAddsEngineClassesAndScriptBehaviours)
{
    GameObject* gameObject = NewGameObjectWithTransform("Player");
    ReportCapture reports;

    ScriptingObject* camera =
        AddComponentForScripting(*gameObject, FakeScriptTypeService::TypeOf(cameraClass));
    ScriptingObject* behaviour =
        AddComponentForScripting(*gameObject, FakeScriptTypeService::TypeOf(playerController));

    EXPECT_THAT(ComponentClassNames(*gameObject),
                ElementsAre("Transform", "Camera", "ScriptBehaviourStandIn"));
    // The fake represents a component's script object by the component's own address, so identity
    // can be checked with a cast.
    EXPECT_EQ(camera, reinterpret_cast<ScriptingObject*>(&gameObject->GetComponentAtIndex(1)));
    EXPECT_EQ(behaviour, reinterpret_cast<ScriptingObject*>(&gameObject->GetComponentAtIndex(2)));
    EXPECT_THAT(scripts.scriptAssetsMade, ElementsAre("PlayerController"));
    reports.ExpectNoReports();
}

TEST_F(ScriptingHelpersTest, AddComponentForScriptingReportsWhyNothingWasAdded)
{
    GameObject* gameObject = NewGameObjectWithTransform("Player");
    const int32_t id = gameObject->GetInstanceID();
    struct Case
    {
        ScriptingObject* type;
        bool refuseScriptBehaviour;
        std::string text;
        uint32_t mode;
        // Zero where the report names no object, otherwise the game object that was to get the
        // component.
        int32_t instanceID;
    };
    // The four reasons in turn: no type, a script class without an engine class, an engine class
    // that is not a component, and a script class refused by the service. The first two are
    // warnings about the type; the others are logged against the game object.
    const Case cases[] = {
        {nullptr, false, "AddComponent asking for invalid type", kReportWarning, 0},
        {FakeScriptTypeService::TypeOf(lightClass), false,
         "AddComponent asking for \"Light\" which is not a Oxlen engine type.", kReportWarning, 0},
        {FakeScriptTypeService::TypeOf(gameObjectClass), false,
         "Can't add component because 'GameObject' is not derived from Component.", kReportLog, id},
        {FakeScriptTypeService::TypeOf(playerController), true, "The script class cannot be added",
         kReportLog, id},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        scripts.refuseScriptBehaviour = test.refuseScriptBehaviour;
        // A new capture per round, so the count of one covers this case alone.
        ReportCapture reports;
        EXPECT_EQ(AddComponentForScripting(*gameObject, test.type), nullptr);
        // Stops the test if there is no report, because the next line reads the first one.
        ASSERT_TRUE(reports.ExpectReportCount(1));
        const ReportCapture::Report& report = reports.Reports()[0];
        EXPECT_EQ(report.mode, test.mode);
        EXPECT_EQ(report.instanceID, test.instanceID);
        EXPECT_EQ(report.text, test.text);
        EXPECT_EQ(gameObject->GetComponentCount(), 1u);
    }
}

TEST_F(ScriptingHelpersTest, FindMainCameraSkipsDisabledCamerasAndOtherTags)
{
    // The unsuitable cameras come first, so simply picking the first camera fails; the later
    // suitable one shows that the earliest match wins.
    NewCamera("Untagged camera", true, 0);
    NewCamera("Disabled", false);
    GameObject* enabled = NewCamera("Enabled", true);
    NewCamera("Later", true);
    EXPECT_EQ(FindMainCamera(), enabled);
}

TEST_F(ScriptingHelpersTest, FindMainCameraAnswersNullWithoutAnEnabledTaggedCamera)
{
    NewCamera("Disabled", false);
    GameObject* inactive = NewCamera("Inactive", true);
    // Its camera is still enabled; being inactive is enough to rule it out.
    inactive->SetActive(false);
    GameObject* noCamera = NewGameObjectWithTransform("No camera");
    noCamera->SetTag(5);
    EXPECT_EQ(FindMainCamera(), nullptr);
}

TEST_F(ScriptingHelpersTest, FindGameObjectWithTagAnswersTheFirstActiveOneInReadingOrder)
{
    GameObject* first = NewGameObjectWithTransform("First");
    first->SetTag(6);
    GameObject* second = NewGameObjectWithTransform("Second");
    second->SetTag(6);
    EXPECT_EQ(FindGameObjectWithTag(6), first);
    // An inactive object is passed over, and the search goes on to the next with the tag.
    first->SetActive(false);
    EXPECT_EQ(FindGameObjectWithTag(6), second);
    EXPECT_EQ(FindGameObjectWithTag(7), nullptr);
}

TEST_F(ScriptingHelpersTest, FindComponentInParentsClimbsToTheRootAndMatchesExactClasses)
{
    GameObject* root = NewGameObjectWithTransform("Root");
    GameObject* parent = NewGameObjectWithTransform("Parent");
    GameObject* child = NewGameObjectWithTransform("Child");
    AttachChild(*root, *parent);
    AttachChild(*parent, *child);
    Component* camera = AddComponent<Camera>(*root);

    EXPECT_EQ(FindComponentInParents(*child, Camera::kClassID), camera);
    // The search starts at the given object, so its own transform is found before the parent's.
    EXPECT_EQ(FindComponentInParents(*child, Transform::kClassID), child->GetTransformComponent());
    // Camera derives from Behaviour, yet asking for the base class finds nothing.
    EXPECT_EQ(FindComponentInParents(*child, Behaviour::kClassID), nullptr);
    EXPECT_EQ(FindComponentInParents(*root, TestComponent::kClassID), nullptr);
}

TEST_F(ScriptingHelpersTest, ObjectToStringNamesTheObjectAndItsClass)
{
    GameObject* main = NewCamera("Main", true);
    Component* script = AddComponent<ScriptBehaviourStandIn>(*main);
    // Links the component to its script class, whose name then appears without the engine
    // namespace.
    scripts.behaviours[script] = &playerController;
    EXPECT_EQ(ObjectToString(nullptr), "null");
    EXPECT_EQ(ObjectToString(main->FindComponentExact(Camera::kClassID)), "Main (OxlenEngine.Camera)");
    EXPECT_EQ(ObjectToString(main), "Main (OxlenEngine.GameObject)");
    EXPECT_EQ(ObjectToString(script), "Main (PlayerController)");
}

TEST_F(ScriptingHelpersTest, HierarchyPathsRunFromTheRootDown)
{
    GameObject* root = NewGameObjectWithTransform("World");
    GameObject* child = NewGameObjectWithTransform("Player");
    AttachChild(*root, *child);
    // A tag manager has no place in the hierarchy, so its path text stays empty.
    Object* otherObject = Produce<TagManager>();

    EXPECT_EQ(GetHierarchyPath(root), "World");
    EXPECT_EQ(GetHierarchyPath(child->GetTransformComponent()), "World/Player");
    EXPECT_EQ(GetHierarchyPathText(child), "Scene hierarchy path \"World/Player\"");
    EXPECT_EQ(GetHierarchyPath(nullptr), "");
    EXPECT_EQ(GetHierarchyPathText(otherObject), "");
}

TEST_F(ScriptingHelpersTest, TagNamesFromScriptsAreLookedUpOrRaiseScriptErrors)
{
    TagManager* tags = Produce<TagManager>();
    tags->Reset();
    // The lookup reads the tags through this slot; it is emptied at the end so that no later test
    // sees this manager.
    SetManagerInSlot(2, tags);
    EXPECT_EQ(TagNameToNumberForScripting("MainCamera"), 5);
    // A failed lookup answers -1 and raises a script error, with a different text for null and for
    // an unknown name.
    EXPECT_EQ(TagNameToNumberForScripting(nullptr), -1);
    EXPECT_EQ(TagNameToNumberForScripting("Enemy"), -1);
    EXPECT_THAT(scripts.scriptErrors, ElementsAre("Tag: tag name is null.", "Tag: Enemy is not defined."));
    SetManagerInSlot(2, nullptr);
}

void RecordFirst()
{
    CallLog().push_back("first");
}
void RecordSecond()
{
    CallLog().push_back("second");
}

TEST(EngineModuleCallbacksTest, ListsRunInOrderAndAFullListRefusesMore)
{
    EngineModuleCallbacks* callbacks = GetEngineModuleCallbacks();
    ASSERT_NE(callbacks, nullptr);
    EXPECT_EQ(GetEngineModuleCallbacks(), callbacks);

    // A local list, so filling it leaves the shared callbacks alone.
    EngineModuleCallbackList list;
    // This test runs without a fixture, so entries left in the shared log have to be cleared by
    // hand.
    CallLog().clear();
    list.Register(&RecordFirst);
    list.Register(&RecordSecond);
    list.Run();
    EXPECT_THAT(CallLog(), ElementsAre("first", "second"));

    // Two entries are in already, so filling starts from Count() and ends exactly at the capacity.
    for (size_t index = list.Count(); index < EngineModuleCallbackList::kCapacity; ++index)
        list.Register(&RecordSecond);
    ConsoleCapture console;
    list.Register(&RecordFirst);
    EXPECT_EQ(list.Count(), EngineModuleCallbackList::kCapacity);
    EXPECT_TRUE(console.Contains("Engine module callback list is full"));
}
} // namespace
