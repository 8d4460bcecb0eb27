/*
 * Runs the native functions behind script calls on objects: creating scriptable objects,
 * destroying objects at once or later, finding objects by type and mapping script classes to
 * engine class ids. Tests build small game object trees with the fixture's helpers and attach
 * behaviours whose callbacks write to the shared Lifecycle log, which is then compared. Warnings
 * and errors are read from a ReportCapture. Destroy without delay only disables and queues, so a
 * test has to call Update on the delayed call manager before the object is gone.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingObjectNatives.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using game_scripts::Lifecycle;

// Adds a delayed call manager to the script engine fixture, along with helpers that build game
// objects and behaviours directly, without a scene or prefab.
class ScriptingObjectNativesTest : public ScriptEngineTest
{
protected:
    // The base set-up runs first because the manager is itself a produced engine object. The log
    // and the settings are static, so whatever an earlier test left in them would otherwise show
    // up in the next one.
    void SetUp() override
    {
        ScriptEngineTest::SetUp();
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        Lifecycle::Log().clear();
        Lifecycle::Settings() = {};
    }

    // Builds an active game object with a transform. The parent is set before Activate, so the
    // object is already in its place in the tree when it becomes active. Without a parent it stays
    // a root.
    GameObject* MakeGameObject(Transform* parent = nullptr)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(parent, 0);
        gameObject->Activate();
        return gameObject;
    }

    // The order matters: setting the script gives the behaviour its managed instance, then the
    // label is stored in it, and only then is the component added, so callbacks raised by adding
    // it already carry the label. If the instance is no Lifecycle, or there is none, the cast
    // gives null and the label is dropped.
    MonoBehaviour* AddBehaviour(GameObject& gameObject, MonoScript* script, int32_t label = 0)
    {
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        if (auto* instance = dynamic_cast<Lifecycle*>(behaviour->GetInstance()))
            instance->label = label;
        gameObject.AddComponentInternal(behaviour);
        return behaviour;
    }

    static ScriptingObject* TypeOf(ScriptingClass* scriptClass)
    {
        return ScriptingClassGetTypeObject(scriptClass);
    }

    // Copies a managed array into a vector, in order, so that gmock matchers can compare it. An
    // empty array gives an empty vector.
    static std::vector<ScriptingObject*> Elements(ScriptingArray* array)
    {
        std::vector<ScriptingObject*> elements;
        for (uint32_t index = 0; index < ScriptingArrayLength(array); ++index)
            elements.push_back(ScriptingArrayGetObject(array, static_cast<int32_t>(index)));
        return elements;
    }
};

TEST_F(ScriptingObjectNativesTest, ScriptableObjectsMadeWithNewWarnAndStillWork)
{
    // The two classes differ in having a namespace: the warning starts with the full name,
    // "Game.Asset" or plain "Preferences", but ends with the short name after "new" in both cases.
    struct Case
    {
        ScriptingClass* scriptClass;
        const char* warning;
    };
    const Case cases[] = {
        {GameClass("Game", "Asset"), "Game.Asset must be instantiated using the "
                                     "ScriptableObject.CreateInstance method instead of new Asset."},
        {GameClass("", "Preferences"),
         "Preferences must be instantiated using the ScriptableObject.CreateInstance "
         "method instead of new Preferences."},
    };
    for (const Case& entry : cases)
    {
        ReportCapture capture;
        ScriptingObject* instance = ScriptingObjectNew(entry.scriptClass);
        // ScriptingObjectNew runs no constructor, so the test makes this call itself. It binds the
        // bare object to a MonoBehaviour and reports the warning.
        ScriptableObject_Internal_CreateScriptableObject(instance);
        ASSERT_TRUE(capture.ExpectReportCount(1));
        EXPECT_EQ(capture.Reports()[0].text, entry.warning);
        EXPECT_EQ(capture.Reports()[0].mode, 0x200u);
        auto* behaviour = dynamic_cast<MonoBehaviour*>(ScriptingObjectGetCachedPtr(instance));
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->GetInstance(), instance);
        // Bound already: nothing more.
        ScriptableObject_Internal_CreateScriptableObject(instance);
        EXPECT_TRUE(capture.ExpectReportCount(1));
    }
    // Awake and OnEnable appear once for Asset although the native function was called twice on
    // it, so a repeated call does not start the object again.
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Asset Awake", "Asset OnEnable"));
}

TEST_F(ScriptingObjectNativesTest, ScriptableObjectsByNameAndByType)
{
    // Lookup by name depends on a script with that name, so both are made before the first
    // request.
    MakeScript("Game", "Asset");
    MakeScript("Game", "Lifecycle");
    ScriptingObject* byName = CreateScriptableObjectByName("Asset");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(byName), GameClass("Game", "Asset"));
    ScriptingObject* byType = ScriptableObject_CreateInstanceFromType(TypeOf(GameClass("Game", "Asset")));
    ASSERT_NE(byType, nullptr);
    EXPECT_NE(byType, byName);
    // Every successful creation makes a new instance and starts it, hence two full Awake and
    // OnEnable pairs.
    EXPECT_THAT(Lifecycle::Log(),
                ElementsAre("Asset Awake", "Asset OnEnable", "Asset Awake", "Asset OnEnable"));
    EXPECT_EQ(CreateScriptableObjectFromType(nullptr), nullptr);

    // Capturing starts only here, so the two expected reports belong to the two failing names: one
    // without a script, one whose class is not a ScriptableObject.
    ReportCapture capture;
    EXPECT_EQ(CreateScriptableObjectByName("Nothing"), nullptr);
    EXPECT_EQ(CreateScriptableObjectByName("Lifecycle"), nullptr);
    ASSERT_TRUE(capture.ExpectReportCount(2));
    EXPECT_EQ(capture.Reports()[0].text,
              "Instance of Nothing couldn't be created because there is no script with that name.");
    EXPECT_EQ(capture.Reports()[1].text,
              "Instance of Lifecycle couldn't be created. The the script class needs to "
              "derive from ScriptableObject.");
    EXPECT_EQ(capture.Reports()[1].mode, 1u);
}

TEST_F(ScriptingObjectNativesTest, DestroyWithoutDelayDisablesAtOnceAndDestroysInALaterPass)
{
    MonoScript* script = MakeScript("Game", "Lifecycle");
    GameObject* parent = MakeGameObject();
    MonoBehaviour* own = AddBehaviour(*parent, script, 1);
    GameObject* child = MakeGameObject(parent->GetTransformComponent());
    MonoBehaviour* childBehaviour = AddBehaviour(*child, script, 2);
    GameObject* grandchild = MakeGameObject(child->GetTransformComponent());
    MonoBehaviour* grandchildBehaviour = AddBehaviour(*grandchild, script, 3);
    // Drops what was logged while the tree was being built, leaving only the effects of Destroy to
    // compare.
    Lifecycle::Log().clear();

    // The id is saved because the parent pointer is dangling once the object is destroyed;
    // afterwards only a lookup by id can tell whether it is gone.
    const int32_t parentID = parent->GetInstanceID();
    Object_Destroy(GetOrCreateScriptingWrapper(parent), 0.0f);
    EXPECT_FALSE(own->GetEnabled());
    EXPECT_FALSE(childBehaviour->GetEnabled());
    // Disabling at once covers the object and its direct children but goes no deeper, so labels 1
    // and 2 are logged while 3 stays enabled until the later pass.
    EXPECT_TRUE(grandchildBehaviour->GetEnabled());
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("OnDisable 1", "OnDisable 2"));
    EXPECT_NE(DereferencePPtr(parentID), nullptr);

    // Up to this pass the parent can still be looked up; the pass carries out the queued
    // destruction.
    GetDelayedCallManager().Update(2);
    EXPECT_EQ(DereferencePPtr(parentID), nullptr);

    // A behaviour alone is disabled at once too.
    GameObject* other = MakeGameObject();
    MonoBehaviour* behaviour = AddBehaviour(*other, script, 4);
    DestroyObjectFromScript(behaviour->GetInstanceID(), 0.0f);
    EXPECT_FALSE(behaviour->GetEnabled());
    // Id 0 refers to no object. The call count of 0 after the next pass shows that it leaves
    // nothing waiting.
    DestroyObjectFromScript(0, 0.0f);
    GetDelayedCallManager().Update(2);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

TEST_F(ScriptingObjectNativesTest, DestroyImmediateOfAHandle)
{
    GameObject* gameObject = MakeGameObject();
    const int32_t id = gameObject->GetInstanceID();
    // A null handle is accepted and has no effect on the object destroyed next.
    Object_DestroyImmediate(nullptr, false);
    Object_DestroyImmediate(GetOrCreateScriptingWrapper(gameObject), true);
    // Unlike Destroy, this needs no delayed call pass: the id stops resolving straight away.
    EXPECT_EQ(DereferencePPtr(id), nullptr);
}

TEST_F(ScriptingObjectNativesTest, FindObjectsOfTypeKeepsWhatScriptsMaySeeOfTheType)
{
    MonoScript* lifecycle = MakeScript("Game", "Lifecycle");
    GameObject* active = MakeGameObject();
    MonoBehaviour* visible = AddBehaviour(*active, lifecycle);
    // Shares the game object and the engine class with the Lifecycle behaviour, so the search has
    // to compare script classes, not just engine classes, to leave it out.
    AddBehaviour(*active, MakeScript("Game", "Collider"));
    GameObject* inactive = MakeGameObject();
    AddBehaviour(*inactive, lifecycle);
    // From here on neither this object nor its behaviour may turn up in the results, although both
    // still exist.
    inactive->SetActive(false);
    GameObject* hidden = MakeGameObject();
    hidden->SetHideFlags(4);
    MakeScript("Game", "Asset");
    // Belongs to no game object, yet a search for its type has to return it.
    ScriptingObject* asset = CreateScriptableObjectByName("Asset");
    // A behaviour without script instance has no wrapper.
    active->AddComponentInternal(Produce<MonoBehaviour>());

    EXPECT_THAT(Elements(Object_FindObjectsOfType(TypeOf(GameClass("Game", "Lifecycle")))),
                ElementsAre(visible->GetInstance()));
    EXPECT_THAT(Elements(Object_FindObjectsOfType(TypeOf(GameClass("Game", "Asset")))), ElementsAre(asset));
    EXPECT_THAT(Elements(Object_FindObjectsOfType(TypeOf(EngineClass("OxlenEngine", "GameObject")))),
                ElementsAre(GetOrCreateScriptingWrapper(active)));
    // Known to the engine only as a component: the components' wrappers are no gadgets.
    ScriptingArray* gadgets = Object_FindObjectsOfType(TypeOf(EngineClass("Game", "Gadget")));
    // A valid type without matches gives an empty array; null is kept for types that are refused,
    // as checked further down.
    ASSERT_NE(gadgets, nullptr);
    EXPECT_THAT(Elements(gadgets), IsEmpty());
    // Even when empty, the array has the requested element type, a one-dimensional array of
    // Gadget.
    EXPECT_EQ(ScriptingObjectGetClass(reinterpret_cast<ScriptingObject*>(gadgets)),
              ScriptingArrayClassOf(EngineClass("Game", "Gadget"), 1));

    ReportCapture capture;
    EXPECT_EQ(FindAllObjectsOfType(nullptr), nullptr);
    // Checks is a real class but not an engine object type, so it gets a different message from a
    // null type.
    EXPECT_EQ(FindAllObjectsOfType(TypeOf(EngineClass("Tests", "Checks"))), nullptr);
    ASSERT_TRUE(capture.ExpectReportCount(2));
    EXPECT_EQ(capture.Reports()[0].text, "FindAllObjectsOfType: Invalid Type");
    EXPECT_EQ(capture.Reports()[1].text,
              "FindAllObjectsOfType: The type has to be derived from OxlenEngine.Object. Type is Checks.");
}

TEST_F(ScriptingObjectNativesTest, ScriptBehavioursAndScriptableObjectsMapToTheScriptBehaviourClass)
{
    // Script classes have no engine class of their own. Behaviours and scriptable objects share
    // the MonoBehaviour id, so the id alone cannot tell them apart.
    EXPECT_EQ(FindEngineClassIDForScriptClass(GameClass("Game", "Lifecycle")), MonoBehaviour::kClassID);
    EXPECT_EQ(FindEngineClassIDForScriptClass(GameClass("Game", "Asset")), MonoBehaviour::kClassID);
    EXPECT_EQ(FindEngineClassIDForScriptClass(EngineClass("OxlenEngine", "ScriptableObject")),
              MonoBehaviour::kClassID);
}
} // namespace
