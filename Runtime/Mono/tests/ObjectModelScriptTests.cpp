/*
 * Adds, finds, destroys, clones and unloads script behaviours through the object model's own calls
 * and checks what the script side sees of it. The fixture installs the script type service and a
 * delayed call manager and resets the static Lifecycle log and settings, which the game's script
 * classes share with the tests. A test makes the script assets it needs, adds or produces
 * behaviours, then compares script instances, their classes, logged callbacks and reported text.
 * The cloning and unloading tests also install a copier or scanner, which lasts for the scope of
 * that test.
 */
#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptLiveness.h"
#include "Runtime/Mono/ScriptTypes.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/cloning/CloneObject.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/deletion/UnloadUnusedAssets.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/queries/ObjectDisplayText.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/scripting/AddComponentForScripting.h"
#include "Runtime/objects/scripting/TagNameForScripting.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"
#include "Runtime/serialization/collection/UnusedAssetReferenceScanner.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
using game_scripts::Lifecycle;

// The object model's script paths against the runtime's own script service, with the game's script classes.
class ObjectModelScriptTest : public ScriptEngineTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first because producing a manager and filling its slot need a
        // running engine.
        ScriptEngineTest::SetUp();
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        Lifecycle::Log().clear();
        // The settings are static too, so this also undoes onDestroyDestroysBehaviour, which one
        // test turns on and leaves on.
        Lifecycle::Settings() = {};
    }

    GameObject* MakeGameObject(const char* name)
    {
        GameObject& gameObject = CreateGameObject(name, "Transform", nullptr);
        return &gameObject;
    }

    // Answers null both for null and for a component that is not a MonoBehaviour, so a refused add
    // shows up as null in the caller's check.
    static MonoBehaviour* AsBehaviour(Component* component)
    {
        return dynamic_cast<MonoBehaviour*>(component);
    }
    static ScriptingObject* TypeOf(ScriptingClass* scriptClass)
    {
        return ScriptingClassGetTypeObject(scriptClass);
    }

    // "Class: message" of the script exception the call raises; empty when none is raised.
    template <typename Call> static std::string RaisedBy(Call call)
    {
        // The one exception type caught is the script carrier; a C++ exception of another type
        // passes through to the caller.
        try
        {
            call();
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            auto* exception = static_cast<ScriptingException*>(carrier.GetException());
            return std::string(ScriptingClassGetName(ScriptingObjectGetClass(exception))) + ": " +
                   ScriptingStringToUtf8(exception->message).c_str();
        }
        // A caught exception gives at least the ": " between class and message, so an empty string
        // can't be mistaken for one.
        return "";
    }

    // As a member, the service is installed before SetUp runs and stays until after TearDown, so
    // both can rely on it.
    ScopedService<ScriptTypeService> m_Scripts{&GetScriptTypes()};
};

TEST_F(ObjectModelScriptTest, AddingByNameFindsTheScriptAssetAndRefusesInvalidScripts)
{
    ReportCapture reports;
    // Settings and AbstractBehaviour get script assets so that the name lookup succeeds and the
    // refusal comes from the check of the class. "Nothing" gets no asset and fails at the lookup
    // itself.
    MakeScript("Game", "Lifecycle");
    MakeScript("Game", "Settings");
    MakeScript("Game", "AbstractBehaviour");
    GameObject* gameObject = MakeGameObject("Hero");

    MonoBehaviour* added = AsBehaviour(AddComponentByName(*gameObject, "Lifecycle", nullptr));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(added->GetInstance()), GameClass("Game", "Lifecycle"));
    // The log is read straight after the add, so both callbacks ran inside that call, Awake before
    // OnEnable.
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Awake 0", "OnEnable 0"));

    struct Case
    {
        const char* name;
        const char* error;
    };
    const Case refused[] = {
        {"Settings", "Can't add script behaviour Settings. The script needs to derive from MonoBehaviour!"},
        {"AbstractBehaviour",
         "Can't add script behaviour AbstractBehaviour. The script class can't be abstract!"},
        {"Nothing", "Can't add component because class 'Nothing' doesn't exist!"},
    };
    for (const Case& test : refused)
    {
        SCOPED_TRACE(test.name);
        // A fresh string for each case, so text left by the case before can't satisfy the
        // comparison.
        EngineString error;
        EXPECT_EQ(AddComponentByName(*gameObject, test.name, &error), nullptr);
        EXPECT_EQ(error, test.error);
    }
    // The Transform and the one accepted Lifecycle make two; the three refused adds left no
    // half-made component behind.
    EXPECT_EQ(gameObject->GetComponentCount(), 2u);
}

TEST_F(ObjectModelScriptTest, AddingFromAScriptMakesTheMissingScriptAssetAndAnswersTheInstance)
{
    ReportCapture reports;
    GameObject* gameObject = MakeGameObject("Hero");
    // No asset may exist yet, otherwise finding one after the add would prove nothing.
    ASSERT_EQ(GetScriptingManager().FindScriptByClass(GameClass("Game", "Mover")), nullptr);

    ScriptingObject* mover = AddComponentForScripting(*gameObject, TypeOf(GameClass("Game", "Mover")));
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(mover), GameClass("Game", "Mover"));
    MonoScript* made = GetScriptingManager().FindScriptByClass(GameClass("Game", "Mover"));
    ASSERT_NE(made, nullptr) << "a script asset is made for the class";
    // The Transform sits at index 0, so the added behaviour is at index 1. Comparing instance IDs
    // ties it to the very asset found through the manager.
    EXPECT_EQ(AsBehaviour(&gameObject->GetComponentAtIndex(1))->GetScriptInstanceID(), made->GetInstanceID());
    EXPECT_EQ(ObjectToString(&gameObject->GetComponentAtIndex(1)), "Hero (Mover)");
}

TEST_F(ObjectModelScriptTest, TheScriptingHelpersRaiseInTheCallingScriptAndFindScriptsByTheirAsset)
{
    EXPECT_EQ(RaisedBy([] { TagNameToNumberForScripting(nullptr); }),
              "OxlenException: Tag: tag name is null.");

    ReportCapture reports;
    // The three assets give a base class, the exact class and an unrelated class to search with,
    // while the object holds a single Mover.
    MonoScript* baseMover = MakeScript("Game", "BaseMover");
    MonoScript* mover = MakeScript("Game", "Mover");
    MonoScript* lifecycle = MakeScript("Game", "Lifecycle");
    GameObject* gameObject = MakeGameObject("Hero");
    Component* moverBehaviour = AddComponentByName(*gameObject, "Mover", nullptr);
    ASSERT_NE(moverBehaviour, nullptr);

    EXPECT_EQ(FindComponentOfClassOrScript(*gameObject, ClassID::MonoBehaviour, baseMover), moverBehaviour)
        << "a script deriving from the asset's class matches";
    EXPECT_EQ(FindComponentOfClassOrScript(*gameObject, ClassID::MonoBehaviour, mover), moverBehaviour);
    EXPECT_EQ(FindComponentOfClassOrScript(*gameObject, ClassID::MonoBehaviour, lifecycle), nullptr);
    // With the MonoBehaviour class ID a null script matches nothing, although the object does hold
    // a behaviour. For Transform, below, the class ID alone decides and the null script does no
    // harm.
    EXPECT_EQ(FindComponentOfClassOrScript(*gameObject, ClassID::MonoBehaviour, nullptr), nullptr);
    EXPECT_EQ(FindComponentOfClassOrScript(*gameObject, ClassID::Transform, nullptr),
              gameObject->GetTransformComponent());

    // Resource loading's questions: the component of a script class (a base counts) and the instance-of test.
    ScriptTypeService& scripts = GetScriptTypes();
    // FindComponentOfClass answers the script object rather than the native component, so the
    // expected value is the behaviour's cached script object.
    ScriptingObject* instance = moverBehaviour->GetCachedScriptObject();
    EXPECT_EQ(scripts.FindComponentOfClass(*gameObject, GameClass("Game", "BaseMover")), instance);
    EXPECT_EQ(scripts.FindComponentOfClass(*gameObject, GameClass("Game", "Lifecycle")), nullptr);
    EXPECT_TRUE(scripts.IsInstanceOfClass(instance, GameClass("Game", "BaseMover")));
    EXPECT_FALSE(scripts.IsInstanceOfClass(instance, GameClass("Game", "Lifecycle")));
    EXPECT_EQ(RaisedBy([&] { scripts.RaiseNullArgumentError("type"); }), "NullReferenceException: (null)");
    // An assertion, because the next line indexes the first report and must not run on an empty
    // list.
    ASSERT_TRUE(reports.ExpectReportCount(1)) << "BaseMover's Update takes a parameter";
    EXPECT_EQ(reports.Reports()[0].text, "Script error (BaseMover): Update() can not take parameters.");
}

TEST_F(ObjectModelScriptTest, ABehaviourDestroyingItselfInOnDestroyIsRefusedByTheDestroyingFlag)
{
    // Makes the script's OnDestroy destroy its own behaviour while the outer destroy is still
    // running. The nested call is refused with a report, and the outer one still completes.
    Lifecycle::Settings().onDestroyDestroysBehaviour = true;
    ReportCapture reports;
    MakeScript("Game", "Lifecycle");
    GameObject* gameObject = MakeGameObject("Hero");
    Component* behaviour = AddComponentByName(*gameObject, "Lifecycle", nullptr);
    ASSERT_NE(behaviour, nullptr);
    // The ID is taken while the behaviour is alive, since the pointer must not be used after the
    // destroy; looking the ID up afterwards shows that the object is gone.
    const int32_t behaviourID = behaviour->GetInstanceID();

    DestroyObjectImmediate(behaviour, false);
    EXPECT_EQ(DereferencePPtr(behaviourID), nullptr);
    EXPECT_EQ(gameObject->GetComponentCount(), 1u);
    reports.ExpectReports(
        {"Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or "
         "OnDestroy."});
}

TEST_F(ObjectModelScriptTest, AClonedBehaviourTakesItsSourcesScriptOrClassBeforeItsDataIsCopied)
{
    // Locals are destroyed in reverse order, so the installed service ends before the copier it
    // points to. Keep the two declarations in this order.
    StreamObjectDataCopier copier;
    ScopedService<ObjectDataCopier> installed(&copier);
    ReportCapture reports;
    MonoScript* lifecycle = MakeScript("Game", "Lifecycle");
    GameObject* gameObject = MakeGameObject("Hero");
    MonoBehaviour* withScript = AsBehaviour(AddComponentByName(*gameObject, "Lifecycle", nullptr));
    // Bound by class alone: the stored data names no script, so only the clone's setup can bind the copy.
    MonoBehaviour* byClass = Produce<MonoBehaviour>();
    byClass->SetScriptClass(GameClass("Game", "Mover"));
    gameObject->AddComponentInternal(byClass);
    ASSERT_NE(withScript, nullptr);

    auto* copy = dynamic_cast<GameObject*>(CloneObject(*gameObject));
    ASSERT_NE(copy, nullptr);
    // Transform, Lifecycle and Mover keep their source order in the clone, which is why indexes 1
    // and 2 are read below.
    ASSERT_EQ(copy->GetComponentCount(), 3u);
    MonoBehaviour* copiedScript = AsBehaviour(&copy->GetComponentAtIndex(1));
    MonoBehaviour* copiedClass = AsBehaviour(&copy->GetComponentAtIndex(2));
    // The script asset is shared, so the IDs are equal, while the script instance must be the
    // copy's own.
    EXPECT_EQ(copiedScript->GetScriptInstanceID(), lifecycle->GetInstanceID());
    ASSERT_NE(copiedScript->GetInstance(), nullptr);
    EXPECT_NE(copiedScript->GetInstance(), withScript->GetInstance());
    ASSERT_NE(copiedClass->GetInstance(), nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(copiedClass->GetInstance()), GameClass("Game", "Mover"));
    // The clone's name gains "(Clone)" and the class follows in parentheses: "Hero" becomes
    // "Hero(Clone) (Mover)".
    EXPECT_EQ(ObjectToString(copiedClass), "Hero(Clone) (Mover)");
}

TEST_F(ObjectModelScriptTest, AScriptableObjectCopiedAloneTakesItsSourcesClass)
{
    StreamObjectDataCopier copier;
    ScopedService<ObjectDataCopier> installed(&copier);
    ReportCapture reports;
    MonoBehaviour* settings = Produce<MonoBehaviour>();
    // The class is set directly, with no script asset and no game object, so the copy has to take
    // its class from the source object.
    settings->SetScriptClass(GameClass("Game", "Settings"));
    settings->SetName("Tuning");
    ASSERT_NE(settings->GetInstance(), nullptr);

    auto* copy = dynamic_cast<MonoBehaviour*>(CloneObject(*settings));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetInstance(), nullptr);
    EXPECT_NE(copy->GetInstance(), settings->GetInstance());
    EXPECT_EQ(ScriptingObjectGetClass(copy->GetInstance()), GameClass("Game", "Settings"));
    EXPECT_STREQ(copy->GetName(), "Tuning(Clone)");
}

TEST_F(ObjectModelScriptTest, UnloadingAnUnusedScriptableObjectRunsItsDisableCallback)
{
    UnusedAssetReferenceScanner scanner;
    ScopedService<ObjectReferenceScanner> scanning(&scanner);
    ScopedService<ScriptLivenessService> liveness(&GetScriptLiveness());
    MonoScript* script = MakeScript("Game", "Asset");
    // No game object or other asset refers to this one, and the local pointer does not keep it
    // alive, so the collection takes it.
    MonoBehaviour* asset = Produce<MonoBehaviour>();
    asset->SetScript(script->GetInstanceID());
    asset->AwakeFromLoad(kAwakeCloned);
    const int32_t assetID = asset->GetInstanceID();
    // Drops whatever producing and waking the asset logged, so that the check below sees just the
    // callbacks of the unload.
    Lifecycle::Log().clear();

    CollectUnusedAssets(true);
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Asset OnDisable"));
    EXPECT_EQ(DereferencePPtr(assetID), nullptr);
}
} // namespace
