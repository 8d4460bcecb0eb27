/*
 * Checks the life of a script behaviour: binding to a script, waking, starting, updating,
 * disabling, destruction, and being written and read back. The Lifecycle script logs its callbacks
 * with a label, and its static settings make a callback throw or destroy something. Adding a
 * behaviour to an active game object wakes it at once, while start and updates need a frame, so
 * tests take the log between these steps. Reports and console text are captured before the step
 * that causes them.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/Mono/ScriptExecutionOrder.h"
#include "Runtime/Mono/ScriptSerializationServices.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/TransferFlags.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "Runtime/testsupport/objects/ServiceDoubles.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using game_scripts::Lifecycle;

// Script behaviours on game objects, driven by frames of the player loop (PlayerLoopFrames).
class MonoBehaviourTest : public ScriptEngineTest
{
protected:
    void RegisterFixtureClasses() override
    {
        ScriptEngineTest::RegisterFixtureClasses();
        RegisterPlayerLoopClasses();
    }

    void SetUp() override
    {
        ScriptEngineTest::SetUp();
        // Needs the engine set up by the base class; TearDown destroys the frames first for the
        // same reason.
        m_Frames.emplace();
        Lifecycle::Log().clear();
        // The settings are static, so a flag such as awakeThrows would otherwise change the
        // behaviours of the tests that follow.
        Lifecycle::Settings() = {};
    }

    void TearDown() override
    {
        m_Frames.reset();
        ScriptEngineTest::TearDown();
    }

    // The transform is added before activation, so behaviours added later join a complete, active
    // object. With active set to false, the object stays inactive and adding a behaviour does not
    // run its callbacks yet.
    GameObject* MakeGameObject(bool active = true)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (active)
            gameObject->Activate();
        return gameObject;
    }

    // A behaviour of the script, labelled, added to the game object (which wakes it).
    MonoBehaviour* AddBehaviour(GameObject& gameObject, MonoScript* script, int32_t label,
                                bool enabled = true)
    {
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        // A script whose class cannot be bound gives no instance, hence the check. The label has
        // to be set before the behaviour is added, because Awake runs during the adding and
        // already logs it.
        if (auto* instance = static_cast<Lifecycle*>(behaviour->GetInstance()))
            instance->label = label;
        // Also set before adding: a behaviour that is disabled when it is woken gets Awake but no
        // OnEnable.
        behaviour->SetEnabled(enabled);
        gameObject.AddComponentInternal(behaviour);
        return behaviour;
    }

    void RunFrame() { m_Frames->Run(); }

    // Copies and empties the log, so the next expectation sees just what happened since this call.
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log = Lifecycle::Log();
        Lifecycle::Log().clear();
        return log;
    }

    std::optional<PlayerLoopFrames> m_Frames;
};

TEST_F(MonoBehaviourTest, AwakeEnableThenMainAndStartOnceThenUpdatesByExecutionOrder)
{
    MonoScript* late = MakeScript("Game", "Lifecycle", 5);
    MonoScript* early = MakeScript("Game", "Lifecycle", -5);
    GameObject* gameObject = MakeGameObject();
    // The later script is added first on purpose, so the order of adding and the execution order
    // differ and the log can tell them apart.
    AddBehaviour(*gameObject, late, 1);
    EXPECT_THAT(TakeLog(), ElementsAre("Awake 1", "OnEnable 1"));
    AddBehaviour(*gameObject, early, 2);
    EXPECT_THAT(TakeLog(), ElementsAre("Awake 2", "OnEnable 2"));

    // The scheduled start runs in the frame's first pass with a bit of 7.
    RunFrame();
    EXPECT_THAT(TakeLog(),
                ElementsAre("Main 1", "Start 1", "Main 2", "Start 2", "FixedUpdate 2", "FixedUpdate 1",
                            "Update 2", "Update 1", "LateUpdate 2", "LateUpdate 1"));
    // The second frame has no Main or Start, since both run once in a behaviour's life.
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate 2", "FixedUpdate 1", "Update 2", "Update 1",
                                       "LateUpdate 2", "LateUpdate 1"));
}

TEST_F(MonoBehaviourTest, ThePostLoadQueueReadsTheExecutionOrderOfTheBehavioursScript)
{
    GameObject* gameObject = MakeGameObject();
    MonoBehaviour* ordered = AddBehaviour(*gameObject, MakeScript("Game", "Lifecycle", 7), 1);
    MonoBehaviour* withoutScript = Produce<MonoBehaviour>();
    ScriptExecutionOrderSource& orders = GetScriptExecutionOrders();
    EXPECT_EQ(orders.GetScriptExecutionOrder(*ordered), 7);
    // The queue may ask about objects of other kinds, so a behaviour without script and an object
    // that is no behaviour both count as order 0.
    EXPECT_EQ(orders.GetScriptExecutionOrder(*withoutScript), 0);
    EXPECT_EQ(orders.GetScriptExecutionOrder(*gameObject), 0);
}

TEST_F(MonoBehaviourTest, AProducedBehaviourIsBoundToItsScriptAndReportsItsScriptData)
{
    MonoScript* script = MakeScript("Game", "Lifecycle");
    MonoBehaviour* bound = Produce<MonoBehaviour>();
    // The binding takes a plain object and both the script's ID and pointer; the class comes from
    // the script, and the instance is made at once.
    GetScriptBehaviourBinding().BindToScript(*bound, script->GetInstanceID(), script);
    EXPECT_EQ(bound->GetScriptInstanceID(), script->GetInstanceID());
    EXPECT_EQ(bound->GetScriptClass(), script->GetScriptClass());
    ASSERT_NE(bound->GetInstance(), nullptr);

    // A script not in memory leaves the behaviour without class; a non-behaviour is left alone.
    MonoBehaviour* unbound = Produce<MonoBehaviour>();
    {
        ConsoleCapture console;
        GetScriptBehaviourBinding().BindToScript(*unbound, 12345, nullptr);
        EXPECT_TRUE(console.Contains("The referenced script on this Behaviour is missing!"));
    }
    EXPECT_EQ(unbound->GetScriptClass(), nullptr);
    EXPECT_EQ(unbound->GetInstance(), nullptr);
    GameObject* gameObject = MakeGameObject();
    GetScriptBehaviourBinding().BindToScript(*gameObject, script->GetInstanceID(), script);

    // The range covers the managed instance itself: it starts at the instance and is as long as
    // the class says. Without an instance it is null and 0, which the loop below checks for an
    // unbound behaviour and a game object.
    ScriptDataRange range = GetScriptDataRanges().GetScriptDataRange(*bound);
    EXPECT_EQ(range.start, bound->GetInstance());
    EXPECT_EQ(range.size, static_cast<size_t>(ScriptingClassGetInstanceSize(script->GetScriptClass())));
    EXPECT_GT(range.size, 0u);
    for (Object* withoutData : {static_cast<Object*>(unbound), static_cast<Object*>(gameObject)})
    {
        ScriptDataRange empty = GetScriptDataRanges().GetScriptDataRange(*withoutData);
        EXPECT_EQ(empty.start, nullptr);
        EXPECT_EQ(empty.size, 0u);
    }
}

TEST_F(MonoBehaviourTest, TheFirstUpdateRunsStartWhenItComesBeforeTheScheduledCall)
{
    // Added inside the frame after its start and fixed-step passes (from the hook after the mouse events),
    // the behaviour meets the Update pass before any pass of its scheduled start.
    GameObject* gameObject = MakeGameObject();
    MonoScript* script = MakeScript("Game", "Lifecycle");
    MonoBehaviour* behaviour = nullptr;
    // The hook runs in both frames, so the null check keeps it from adding a second behaviour.
    m_Frames->OnHook(kHookAfterMouseEvents,
                     [&]
                     {
                         if (behaviour == nullptr)
                             behaviour = AddBehaviour(*gameObject, script, 1);
                     });
    RunFrame();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->IsStartCalled());
    // The first frame gives Main, Start, Update and LateUpdate but no FixedUpdate, whose pass was
    // already over. The second begins with FixedUpdate and has no second Start, so the scheduled
    // call did not repeat what Update had done.
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Awake 1", "OnEnable 1", "Main 1", "Start 1", "Update 1",
                                       "LateUpdate 1", "FixedUpdate 1", "Update 1", "LateUpdate 1"));
}

TEST_F(MonoBehaviourTest, AnAwakeThatDestroysItsGameObjectGetsNeitherOnEnableNorStart)
{
    Lifecycle::Settings().awakeDestroysGameObject = true;
    GameObject* gameObject = MakeGameObject();
    // Taken now, because the object is gone after Awake and its pointer must not be used; the ID
    // can still be looked up.
    const int32_t gameObjectID = gameObject->GetInstanceID();
    AddBehaviour(*gameObject, MakeScript("Game", "Lifecycle"), 1);
    RunFrame();
    // OnDisable and OnDestroy arrive although OnEnable never did, so a script cannot rely on the
    // two being paired.
    EXPECT_THAT(TakeLog(), ElementsAre("Awake 1", "OnDisable 1", "OnDestroy 1"));
    EXPECT_EQ(DereferencePPtr(gameObjectID), nullptr);
}

TEST_F(MonoBehaviourTest, AThrowingAwakeLeavesTheBehaviourDisabledWithoutUpdates)
{
    Lifecycle::Settings().awakeThrows = true;
    // Must exist before the behaviour is added, as Awake throws during the adding.
    ConsoleCapture console;
    MonoBehaviour* behaviour = AddBehaviour(*MakeGameObject(), MakeScript("Game", "Lifecycle"), 1);
    RunFrame();
    // Disabling it leaves its lists with OnDisable, as for any behaviour that was woken.
    EXPECT_THAT(TakeLog(), ElementsAre("Awake 1", "OnDisable 1"));
    EXPECT_FALSE(behaviour->GetEnabled());
    EXPECT_TRUE(console.Contains("no waking")) << console.All();
}

TEST_F(MonoBehaviourTest, DisablingBeforeTheScheduledStartCancelsItAndReenablingStartsOnce)
{
    MonoBehaviour* behaviour = AddBehaviour(*MakeGameObject(), MakeScript("Game", "Lifecycle"), 1);
    behaviour->SetEnabled(false);
    EXPECT_THAT(TakeLog(), ElementsAre("Awake 1", "OnEnable 1", "OnDisable 1"));
    // Disabling removes the scheduled start instead of leaving it to find a disabled behaviour, so
    // no call is left waiting.
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
    RunFrame();
    EXPECT_THAT(TakeLog(), IsEmpty());

    // Enabling schedules the start anew, and this frame runs it. The disabling and enabling after
    // that give OnDisable and OnEnable but no further Start, because the start has already been
    // called.
    behaviour->SetEnabled(true);
    RunFrame();
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    RunFrame();
    EXPECT_THAT(TakeLog(),
                ElementsAre("OnEnable 1", "Main 1", "Start 1", "FixedUpdate 1", "Update 1", "LateUpdate 1",
                            "OnDisable 1", "OnEnable 1", "FixedUpdate 1", "Update 1", "LateUpdate 1"));
}

TEST_F(MonoBehaviourTest, ADisabledBehaviourGetsAwakeOnly)
{
    // Disabled before it is woken, so it gets no OnEnable, no start and no updates in the frame.
    AddBehaviour(*MakeGameObject(), MakeScript("Game", "Lifecycle"), 1, false);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Awake 1"));
}

TEST_F(MonoBehaviourTest, AScriptableObjectGetsAwakeAndOnEnableThenOnDisableBeforeUnloadAndDestruction)
{
    MonoScript* script = MakeScript("Game", "Asset");
    MonoBehaviour* asset = Produce<MonoBehaviour>();
    asset->SetScript(script->GetInstanceID());
    // An asset has no game object whose adding would wake it, so the load is completed by hand.
    asset->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_THAT(TakeLog(), ElementsAre("Asset Awake", "Asset OnEnable"));
    EXPECT_TRUE(asset->WillUnload());
    EXPECT_THAT(TakeLog(), ElementsAre("Asset OnDisable"));
    // Unloading and destruction each bring OnDisable; the earlier one does not suppress the later.
    DestroyObjectImmediate(asset, false);
    EXPECT_THAT(TakeLog(), ElementsAre("Asset OnDisable"));
}

TEST_F(MonoBehaviourTest, OnDestroyRunsOnceAndASecondDestroyIsReported)
{
    // Makes OnDestroy destroy its own behaviour again while the first destruction is still
    // running.
    Lifecycle::Settings().onDestroyDestroysBehaviour = true;
    MonoBehaviour* behaviour = AddBehaviour(*MakeGameObject(), MakeScript("Game", "Lifecycle"), 1);
    // The ID is kept for the lookup at the end, when the pointer is no longer valid.
    const int32_t behaviourID = behaviour->GetInstanceID();
    TakeLog();
    ReportCapture capture;
    DestroyObjectImmediate(behaviour, false);
    EXPECT_THAT(TakeLog(), ElementsAre("OnDisable 1", "OnDestroy 1"));
    // With the runtime's script service the object model sees the behaviour being destroyed and refuses the
    // second destroy before the behaviour's own check.
    ASSERT_TRUE(capture.ExpectReports(
        {"Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or "
         "OnDestroy."}));
    EXPECT_EQ(capture.Reports()[0].mode, 1u);
    EXPECT_EQ(DereferencePPtr(behaviourID), nullptr);
}

TEST_F(MonoBehaviourTest, MessageMaskOfTheClassMessageMethods)
{
    GameObject* gameObject = MakeGameObject();
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    EXPECT_EQ(behaviour->GetSupportedMessages(), 0);
    behaviour->SetScript(MakeScript("Game", "Collider")->GetInstanceID());
    gameObject->AddComponentInternal(behaviour);
    // The mask has one bit per message: 514 is 512 + 2, so two of the class's methods answer
    // messages. Without a script the mask was 0.
    EXPECT_EQ(behaviour->GetSupportedMessages(), 514);
    // The game object gathers the masks of its components. Other components may add bits, so just
    // these two are compared.
    EXPECT_EQ(gameObject->GetSupportedMessages() & 514, 514);
}

TEST_F(MonoBehaviourTest, BindingScriptsMissingClassesAndAbstractClasses)
{
    ReportCapture capture;
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    MonoScript* missing = MakeScript("Game", "Nowhere");
    behaviour->SetScript(missing->GetInstanceID());
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetScriptType(), kScriptTypeMissing);
    // Binding a missing script a second time warns again, because there is no instance that could
    // be kept. With the abstract class after it, this makes three reports.
    behaviour->SetScript(missing->GetInstanceID());
    behaviour->SetScript(MakeScript("Game", "AbstractBehaviour")->GetInstanceID());
    ASSERT_TRUE(capture.ExpectReportCount(3));
    EXPECT_EQ(capture.Reports()[0].text, "The referenced script on this Behaviour is missing!");
    EXPECT_EQ(capture.Reports()[0].mode, 0x200u);
    EXPECT_EQ(capture.Reports()[0].instanceID, behaviour->GetInstanceID());
    EXPECT_EQ(capture.Reports()[1].text, "The referenced script on this Behaviour is missing!");
    EXPECT_EQ(capture.Reports()[2].text,
              "The class named 'Game.AbstractBehaviour' is abstract. The script class can't be abstract!");
    EXPECT_EQ(behaviour->GetInstance(), nullptr);

    // Binding the same script again keeps the instance.
    MonoScript* lifecycle = MakeScript("Game", "Lifecycle");
    behaviour->SetScript(lifecycle->GetInstanceID());
    ScriptingObject* instance = behaviour->GetInstance();
    ASSERT_NE(instance, nullptr);
    behaviour->SetScript(lifecycle->GetInstanceID());
    EXPECT_EQ(behaviour->GetInstance(), instance);
    // A behaviour's wrapper is its script instance, not a separate object. It follows that a
    // behaviour without script has no wrapper, as the last line checks.
    EXPECT_EQ(GetOrCreateScriptingWrapper(behaviour), instance);
    EXPECT_EQ(behaviour->GetScriptDisplayName(), "Game.Lifecycle");
    EXPECT_EQ(GetOrCreateScriptingWrapper(Produce<MonoBehaviour>()), nullptr);
}

// On the loading thread the stored script is looked up only through the thread-safe lookup: the warning of
// a missing one dereferences nothing (a load from within the read of another file would be refused).
TEST_F(MonoBehaviourTest, TheMissingScriptWarningOnTheLoadingThreadDereferencesNothing)
{
    // Declared before the ScopedService that points to it, so it lives until the service is
    // uninstalled.
    FakeObjectPersistence persistence;
    ScopedService<ObjectPersistence> installed(&persistence);
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    // Cleared after the behaviour is produced, so the log holds just the calls that SetScript
    // makes.
    CallLog().clear();
    ReportCapture reports;
    // The ID comes without a script pointer, so the script has to be looked up, and the last
    // argument selects the loading thread's way. The single log line expected below shows that
    // building the warning caused no further lookup.
    behaviour->SetScript(4242, nullptr, true);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "The referenced script on this Behaviour is missing!");
    EXPECT_EQ(reports.Reports()[0].instanceID, behaviour->GetInstanceID());
    EXPECT_THAT(CallLog(), ElementsAre("threaded find or load 4242"));
}

TEST_F(MonoBehaviourTest, AThrowingConstructorIsLoggedAndTheInstanceKept)
{
    ConsoleCapture console;
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    // The exception ends the constructor but not the binding: the instance stays, is linked back
    // to its behaviour, and the error goes to the console.
    behaviour->SetScript(MakeScript("Game", "ThrowingConstructor")->GetInstanceID());
    auto* instance = static_cast<game_scripts::ThrowingConstructor*>(behaviour->GetInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->constructed, 1);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(instance), behaviour);
    EXPECT_TRUE(console.Contains("cannot construct")) << console.All();
}

TEST_F(MonoBehaviourTest, CopiedAndClassBoundBehavioursTakeTheScriptAsset)
{
    MonoScript* script = MakeScript("Game", "Lifecycle");
    MonoBehaviour* source = Produce<MonoBehaviour>();
    source->SetScript(script->GetInstanceID());
    MonoBehaviour* copy = Produce<MonoBehaviour>();
    // The copy shares the script reference but gets an instance of its own, so changes to one do
    // not show in the other.
    copy->CopyScriptFrom(*source);
    EXPECT_EQ(copy->GetScriptInstanceID(), script->GetInstanceID());
    EXPECT_NE(copy->GetInstance(), source->GetInstance());

    // Without a script asset the class is bound directly.
    MonoBehaviour* byClass = Produce<MonoBehaviour>();
    byClass->SetScriptClass(GameClass("Game", "Mover"));
    // No script asset was made for Mover in this test, so the stored ID stays 0 and the class
    // alone identifies the script. A copy of such a behaviour has to take over the class.
    EXPECT_EQ(byClass->GetScriptInstanceID(), 0);
    EXPECT_EQ(ScriptingObjectGetClass(byClass->GetInstance()), GameClass("Game", "Mover"));
    EXPECT_EQ(byClass->GetScriptDisplayName(), "Game.Mover");
    MonoBehaviour* copyOfClass = Produce<MonoBehaviour>();
    copyOfClass->CopyScriptFrom(*byClass);
    EXPECT_EQ(copyOfClass->GetScriptClass(), GameClass("Game", "Mover"));

    // With one, through the asset.
    MonoBehaviour* byAsset = Produce<MonoBehaviour>();
    // An asset for Lifecycle exists from the start of the test, so binding by class finds it and
    // stores its ID, just as binding by asset would.
    byAsset->SetScriptClass(GameClass("Game", "Lifecycle"));
    EXPECT_EQ(byAsset->GetScriptInstanceID(), script->GetInstanceID());
}

// Wraps the base fixture in the common string pool: the pool is created before it and destroyed
// after it, so whatever the base makes can use pooled strings for its whole life.
class MonoBehaviourTransferTest : public MonoBehaviourTest
{
protected:
    void SetUp() override
    {
        CommonStringPool::Create();
        MonoBehaviourTest::SetUp();
    }
    void TearDown() override
    {
        MonoBehaviourTest::TearDown();
        CommonStringPool::Destroy();
    }
};

TEST_F(MonoBehaviourTransferTest, WrittenAndReadBackWithItsScriptAndName)
{
    MonoScript* script = MakeScript("Game", "Lifecycle");
    MonoBehaviour* written = Produce<MonoBehaviour>();
    written->SetScript(script->GetInstanceID());
    written->SetName("settings");
    const std::vector<uint8_t> bytes = WriteToBytes(*written);

    MonoBehaviour* read = Produce<MonoBehaviour>();
    // The reader must use up exactly the bytes written; a different count would mean that writing
    // and reading disagree about the layout.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*read, bytes), bytes.size());
    EXPECT_EQ(read->GetScriptInstanceID(), script->GetInstanceID());
    EXPECT_STREQ(read->GetName(), "settings");
    ScriptingObject* instance = read->GetInstance();
    ASSERT_NE(instance, nullptr);
    // Reading the same script again keeps the instance.
    ReadFromBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(read->GetInstance(), instance);

    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, written, sizeof(*written));
    written->BuildObjectTypeTree(transfer);
    EXPECT_STREQ(tree.Root().GetType(), "MonoBehaviour");
    std::vector<std::string> children = DescribeChildren(tree.Root());
    // The script's fields follow the native ones.
    ASSERT_GE(children.size(), 3u);
    // Counted from the end, so native fields in front of m_Script do not matter. The script's own
    // label comes last, after m_Script and m_Name.
    EXPECT_EQ(children[children.size() - 3], "m_Script PPtr<MonoScript> 0x0 12");
    EXPECT_EQ(children[children.size() - 2], "m_Name string 0x8001 -1");
    EXPECT_EQ(children.back(), "label int 0x800 4");
}

TEST_F(MonoBehaviourTest, NamesAndTheStoredFormCarryTheScriptReference)
{
    MonoBehaviour* detached = Produce<MonoBehaviour>();
    // Without a game object the behaviour keeps a name of its own. Once attached it answers with
    // the game object's name, so "hero" below comes from the object.
    detached->SetName("asset");
    EXPECT_STREQ(detached->GetName(), "asset");
    GameObject* gameObject = MakeGameObject();
    gameObject->SetName("hero");
    MonoBehaviour* attached = AddBehaviour(*gameObject, MakeScript("Game", "Lifecycle"), 1);
    EXPECT_STREQ(attached->GetName(), "hero");

    EXPECT_EQ(InstanceIDToScriptingObject(0, 0), nullptr);
    EXPECT_EQ(InstanceIDToScriptingObject(0, kTransferLoadingPath), nullptr);
    // The loading flag does not hide an object that is already in memory; its wrapper is found or
    // made. ID 0 stands for no object and gives null with or without the flag.
    EXPECT_EQ(InstanceIDToScriptingObject(gameObject->GetInstanceID(), kTransferLoadingPath),
              GetOrCreateScriptingWrapper(gameObject));
    // For a behaviour the result is the script instance itself, so a stored reference to it leads
    // scripts to their own object.
    EXPECT_EQ(InstanceIDToScriptingObject(attached->GetInstanceID(), 0), attached->GetInstance());
}
} // namespace
