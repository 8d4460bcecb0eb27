/*
 * Exercises the ways a named message reaches script methods: delayed invokes, send and broadcast,
 * the script-facing natives, the plugin service and static calls, and finally the reporting of
 * references for liveness. Tests attach Messenger or Lifecycle behaviours with a numeric label and
 * compare the shared log, whose entries join a method name and that label. The log, the hook and
 * the inspected object are static, so they outlive a single test. Attaching behaviours may itself
 * leave entries, which is why the log is cleared after the setup and before the calls under test.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/PluginMessageScripts.h"
#include "Runtime/Mono/ScriptLiveness.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptStaticCalls.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using game_scripts::Lifecycle;
using game_scripts::Messenger;

// Resets the scripts' static state before each test and installs a fresh delayed call manager,
// which the invoke tests reach through GetDelayedCallManager(). The base SetUp runs first.
class ScriptMessageTest : public ScriptEngineTest
{
protected:
    void SetUp() override
    {
        ScriptEngineTest::SetUp();
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        Lifecycle::Log().clear();
        Lifecycle::Settings() = {};
        Messenger::Hook() = nullptr;
        messenger = MakeScript("Game", "Messenger");
    }
    void TearDown() override
    {
        // The hook is removed before the base fixture takes its objects down, so a test's hook
        // can't act on them during that.
        Messenger::Hook() = nullptr;
        ScriptEngineTest::TearDown();
    }

    // The script must be set first, as the label is stored in the instance it provides. The label
    // is stored before the component is added, so entries logged from then on carry it. Any script
    // other than messenger is treated as Lifecycle and has to be one.
    MonoBehaviour* AddBehaviour(GameObject& gameObject, MonoScript* script, int32_t label)
    {
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        if (script == messenger)
            static_cast<Messenger*>(behaviour->GetInstance())->label = label;
        else
            static_cast<Lifecycle*>(behaviour->GetInstance())->label = label;
        gameObject.AddComponentInternal(behaviour);
        return behaviour;
    }

    // Takes a plain function pointer, so the lambdas passed in can't capture and find their
    // behaviour through g_Invoked. Without an exception it returns a text that matches no expected
    // message.
    static std::string RaisedMessage(void (*call)())
    {
        try
        {
            call();
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            // The characters are copied into the returned std::string before the temporary they
            // belong to is destroyed.
            return ScriptingStringToUtf8(static_cast<ScriptingException*>(carrier.GetException())->message)
                .c_str();
        }
        return "nothing raised";
    }

    MonoScript* messenger = nullptr;
};

MonoBehaviour* g_Invoked = nullptr;

TEST_F(ScriptMessageTest, RepeatRatesAreCheckedBeforeAnythingIsScheduled)
{
    GameObject* gameObject = MakeGameObject();
    g_Invoked = AddBehaviour(*gameObject, messenger, 1);
    // Starts from an empty schedule, so the counts below include nothing that adding the behaviour
    // may have queued.
    GetDelayedCallManager().ClearAll();
    Lifecycle::Log().clear();

    // 0.000005 is above zero but below the limit of 0.00001, and -1 is negative; both must raise.
    // The unary plus turns each lambda into a function pointer, giving the list a single element
    // type.
    for (void (*invalid)() : {+[] { InvokeDelayed(*g_Invoked, "Pong", 0.0F, 0.000005F); },
                              +[] { InvokeDelayed(*g_Invoked, "Pong", 0.0F, -1.0F); }})
        EXPECT_EQ(RaisedMessage(invalid), "Invoke repeat rate has to be larger than 0.00001F)");
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);

    // 0 lies below the limit as well but is accepted, since it means no repetition.
    InvokeDelayed(*g_Invoked, "Pong", 0.0F, 0.0F);
    GetDelayedCallManager().Update(3);
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Pong 1"));
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u) << "a rate of 0 is a single call";

    InvokeDelayed(*g_Invoked, "Pong", 0.0F, 1.0F);
    GetDelayedCallManager().Update(3);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 1u) << "a repeating invoke stays scheduled";
}

TEST_F(ScriptMessageTest, CancelInvokeRemovesOnlyThatBehavioursExactName)
{
    GameObject* gameObject = MakeGameObject();
    MonoBehaviour* first = AddBehaviour(*gameObject, messenger, 1);
    MonoBehaviour* second = AddBehaviour(*gameObject, messenger, 2);
    GetDelayedCallManager().ClearAll();
    Lifecycle::Log().clear();
    InvokeDelayed(*first, "Ping", 0.0F, 0.0F);
    InvokeDelayed(*first, "Pong", 0.0F, 0.0F);
    // "Pin" is the beginning of "Ping", so cancelling by prefix would remove it too and leave two
    // calls instead of three.
    InvokeDelayed(*first, "Pin", 0.0F, 0.0F);
    InvokeDelayed(*second, "Ping", 0.0F, 0.0F);

    CancelInvokeByName(*first, "Ping");
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 3u);
    GetDelayedCallManager().Update(3);
    // The remaining "Pin" call leaves no entry, so three scheduled calls show up as two lines.
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Pong 1", "Ping 2"));
}

TEST_F(ScriptMessageTest, SendReachesScriptBehavioursUntilTheGameObjectIsDestroyed)
{
    GameObject* gameObject = MakeGameObject();
    AddBehaviour(*gameObject, messenger, 1);
    AddBehaviour(*gameObject, MakeScript("Game", "Lifecycle"), 2);
    AddBehaviour(*gameObject, messenger, 3);
    Lifecycle::Log().clear();

    EXPECT_TRUE(SendMessageToGameObject(*gameObject, "Ping", nullptr));
    // Receivers are called in the order they were added. Lifecycle, between them, doesn't answer
    // to this name and doesn't stop the send.
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Ping 1", "Ping 3"));
    EXPECT_FALSE(SendMessageToGameObject(*gameObject, "Missing", nullptr));

    Lifecycle::Log().clear();
    // The first receiver destroys its own game object in the middle of the send. The call still
    // returns true, label 3 is never reached, and label 2 logs its own shutdown.
    Messenger::Hook() = [](Messenger& self) { DestroyObjectImmediate(self.Owner()->GetGameObject(), false); };
    // Taken now because gameObject must not be dereferenced once the hook has destroyed it.
    const int32_t id = gameObject->GetInstanceID();
    EXPECT_TRUE(SendMessageToGameObject(*gameObject, "Ping", nullptr));
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Ping 1", "OnDisable 2", "OnDestroy 2"));
    EXPECT_EQ(DereferencePPtr(id), nullptr);
}

TEST_F(ScriptMessageTest, SendSkipsInactiveGameObjects)
{
    GameObject* gameObject = MakeGameObject();
    AddBehaviour(*gameObject, messenger, 1);
    gameObject->Deactivate(kDeactivateNormal);
    // Cleared after deactivating, so entries from that step aren't taken for a delivered message.
    Lifecycle::Log().clear();
    EXPECT_FALSE(SendMessageToGameObject(*gameObject, "Ping", nullptr));
    EXPECT_THAT(Lifecycle::Log(), IsEmpty());
}

TEST_F(ScriptMessageTest, BroadcastReachesChildrenMovedMeanwhileAndSkipsDestroyedOnes)
{
    GameObject* root = MakeGameObject();
    AddBehaviour(*root, messenger, 1);
    GameObject* mover = MakeGameObject(root);
    AddBehaviour(*mover, messenger, 2);
    GameObject* moved = MakeGameObject(root);
    AddBehaviour(*moved, messenger, 3);
    AddBehaviour(*MakeGameObject(moved), messenger, 4);
    GameObject* doomed = MakeGameObject(root);
    AddBehaviour(*doomed, messenger, 5);
    Lifecycle::Log().clear();

    // The hook lambda captures nothing; static locals are how it gets at the two objects.
    static GameObject* s_Moved;
    static GameObject* s_Doomed;
    s_Moved = moved;
    s_Doomed = doomed;
    Messenger::Hook() = [](Messenger& self)
    {
        // The hook runs for the other receivers too, but the hierarchy must change just once,
        // while label 2 is being called. Label 3 has then left the root with its child 4 and both
        // still get the message, whereas the destroyed label 5 does not.
        if (self.label != 2)
            return;
        s_Moved->GetTransformComponent()->SetParent(nullptr, 0);
        DestroyObjectImmediate(s_Doomed, false);
    };
    EXPECT_TRUE(BroadcastMessageToGameObject(*root, "Ping", nullptr));
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Ping 1", "Ping 2", "Ping 3", "Ping 4"));
}

TEST_F(ScriptMessageTest, NativesUnwrapTheirObjects)
{
    GameObject* root = MakeGameObject();
    MonoBehaviour* own = AddBehaviour(*root, messenger, 1);
    AddBehaviour(*MakeGameObject(root), messenger, 2);
    Lifecycle::Log().clear();

    // Both sends stay on root and log label 1 once each. The child's label 2 hears the broadcast
    // alone, which makes four entries.
    ScriptingString* ping = ScriptingStringNew("Ping");
    Component_SendMessage(GetOrCreateScriptingWrapper(own), BindingString{ping}, nullptr, 0);
    GameObject_SendMessage(GetOrCreateScriptingWrapper(root), BindingString{ping}, nullptr, 0);
    Component_BroadcastMessage(GetOrCreateScriptingWrapper(own), BindingString{ping}, nullptr, 0);
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Ping 1", "Ping 1", "Ping 1", "Ping 2"));

    // Names beyond ASCII and beyond the inline copy are converted and still find their method.
    Lifecycle::Log().clear();
    for (const char* name :
         {"Pöng", "PongUnderANameLongerThanTheSixtyFourUnitsThatAreCopiedWithoutConverting"})
        Component_SendMessage(GetOrCreateScriptingWrapper(own), BindingString{ScriptingStringNew(name)},
                              nullptr, 0);
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Pong 1", "Pong 1"));

    // A broadcast from a game object without behaviours converts its name at the first receiver, a
    // grandchild; the receivers after it find their method under the same name.
    GameObject* bare = MakeGameObject();
    // The object in between has no behaviour, so label 3 sits two levels below bare and label 4
    // one level below, in a later branch.
    AddBehaviour(*MakeGameObject(MakeGameObject(bare)), messenger, 3);
    AddBehaviour(*MakeGameObject(bare), messenger, 4);
    Lifecycle::Log().clear();
    Component_BroadcastMessage(GetOrCreateScriptingWrapper(bare->GetTransformComponent()),
                               BindingString{ScriptingStringNew("Pöng")}, nullptr, 0);
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Pong 3", "Pong 4"));
}

TEST_F(ScriptMessageTest, NamesAreCopiedWholeInEveryPieceOfTheirLength)
{
    GameObject* root = MakeGameObject();
    MonoBehaviour* own = AddBehaviour(*root, messenger, 1);
    Lifecycle::Log().clear();
    // Names of 8, 12 and 15 units, and names beyond ASCII in their first eight units, in the four after them
    // and in the last few; each is a method of its own.
    const char* const names[] = {"PongLong",  "PongLongPong", "PongLongPongLon",
                                 "Pöngerish", "PongLongPöng", "PongLongPongö"};
    // The six methods log the same text, so the check below proves that each name found a method,
    // not which one.
    for (const char* name : names)
        Component_SendMessage(GetOrCreateScriptingWrapper(own), BindingString{ScriptingStringNew(name)},
                              nullptr, 0);
    EXPECT_EQ(Lifecycle::Log(), std::vector<std::string>(std::size(names), "Pong 1"));

    // A name one unit short of a method, or with a unit changed in each piece, reaches nothing.
    Lifecycle::Log().clear();
    // Each is close to an existing name: "PongLon" lacks the last unit of "PongLong", "PöngLong"
    // differs within the first eight units, "PongLongPönd" and "PongLongPongo" in their last.
    for (const char* name : {"PongLon", "PongLongPongLo", "PöngLong", "PongLongPönd", "PongLongPongo"})
        Component_SendMessage(GetOrCreateScriptingWrapper(own), BindingString{ScriptingStringNew(name)},
                              nullptr, 0);
    EXPECT_THAT(Lifecycle::Log(), IsEmpty());
}

TEST_F(ScriptMessageTest, PluginMessagesMakeScriptValuesAndSendThroughTheSameRoutine)
{
    PluginMessageScriptService& scripts = GetPluginMessageScripts();
    auto* number = static_cast<ScriptingObject*>(scripts.BoxInt32(7));
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(number)), "Int32");
    EXPECT_EQ(script_runtime::Unbox<int32_t>(number), 7);
    auto* fraction = static_cast<ScriptingObject*>(scripts.BoxFloat(0.5F));
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(fraction)), "Single");
    // The length argument limits the copy: 4 takes "text" from the longer literal.
    EXPECT_EQ(ScriptingStringToUtf8(static_cast<ScriptingString*>(scripts.NewString("text and more", 4))),
              "text");
    auto* array = static_cast<ScriptingArray*>(scripts.NewObjectArray(2));
    ASSERT_EQ(ScriptingArrayLength(array), 2u);
    // Only index 1 is set, so index 0 shows that a new array starts out with nulls.
    scripts.SetArrayElement(array, 1, number);
    EXPECT_EQ(ScriptingArrayGetObject(array, 0), nullptr);
    EXPECT_EQ(ScriptingArrayGetObject(array, 1), number);

    GameObject* gameObject = MakeGameObject();
    AddBehaviour(*gameObject, messenger, 1);
    Lifecycle::Log().clear();
    EXPECT_TRUE(scripts.SendScriptMessageToGameObject(*gameObject, "Ping", nullptr));
    EXPECT_FALSE(scripts.SendScriptMessageToGameObject(*gameObject, "Missing", nullptr));
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Ping 1"));
}

TEST_F(ScriptMessageTest, StaticCallsReceiveTheEngineObjectsWrapperMadeOnDemand)
{
    GameObject* gameObject = MakeGameObject();
    // Makes sure no wrapper exists yet, so the one the method receives must have been made by the
    // call itself.
    ASSERT_EQ(gameObject->GetCachedScriptObject(), nullptr);
    ScriptingMethod inspect = ScriptingClassFindMethod(messenger->GetScriptClass(), "Inspect", 1);
    ASSERT_NE(inspect, nullptr);
    Messenger::Inspected() = nullptr;
    InvokeWithEngineObject(inspect, gameObject);
    EXPECT_NE(Messenger::Inspected(), nullptr);
    EXPECT_EQ(Messenger::Inspected(), gameObject->GetCachedScriptObject());

    Messenger::Inspected() = nullptr;
    // An unknown class and an unknown method are both passed over without a call or an exception
    // reaching the test.
    GetScriptStaticCalls().CallStaticMethodWithObject("Game.dll", "Game", "Missing", "Inspect", *gameObject);
    GetScriptStaticCalls().CallStaticMethodWithObject("Game.dll", "Game", "Messenger", "Missing",
                                                      *gameObject);
    EXPECT_EQ(Messenger::Inspected(), nullptr);
    GetScriptStaticCalls().CallStaticMethodWithObject("Game.dll", "Game", "Messenger", "Inspect",
                                                      *gameObject);
    EXPECT_EQ(Messenger::Inspected(), gameObject->GetCachedScriptObject());
    // Drops the static pointer, so it doesn't keep naming this test's wrapper afterwards.
    Messenger::Inspected() = nullptr;
}

TEST_F(ScriptMessageTest, ABehavioursRuleReportsItsScriptAndWhatItsInstanceReaches)
{
    GameObject* gameObject = MakeGameObject();
    MonoBehaviour* behaviour = AddBehaviour(*gameObject, messenger, 1);
    std::vector<int32_t> reached;
    // Captures nothing, so it converts to a function pointer; the vector travels through the
    // context argument instead.
    auto record = [](int32_t instanceID, void* context)
    { static_cast<std::vector<int32_t>*>(context)->push_back(instanceID); };

    GetScriptLiveness().ReportBehaviourReferences(*behaviour, record, &reached);
    EXPECT_THAT(reached, ElementsAre(messenger->GetInstanceID())) << "outside a walk only the script";

    reached.clear();
    // What the instance reaches is followed only between Begin and Finish, and there the
    // behaviour's own ID turns up as well. Other IDs may be reported too, hence a superset check.
    GetScriptLiveness().BeginLivenessWalk(record, &reached);
    GetScriptLiveness().ReportBehaviourReferences(*behaviour, record, &reached);
    GetScriptLiveness().FinishLivenessWalk();
    EXPECT_THAT(reached, ::testing::IsSupersetOf({messenger->GetInstanceID(), behaviour->GetInstanceID()}));
}
} // namespace
