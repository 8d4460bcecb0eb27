/*
 * Builds the table that gives each message an index, sends messages through game objects and
 * compares the lines that test components write to CallLog. Native handlers are gated by a switch
 * per class and message, while scripts take only messages marked for them. The table comes first,
 * then the handlers, then BuildMessageDispatch; a handler registered later reaches no message.
 * Adding components can write to the log as well, so tests clear it shortly before the send they
 * examine. Faulty definitions and registrations show up on the console.
 */
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class MessageDispatchTest : public GameObjectTest
{
};

TEST_F(MessageDispatchTest, MessagesAreIndexedInTheByteOrderOfTheirNames)
{
    ASSERT_EQ(GetMessageCount(), 68);
    struct Case
    {
        int32_t index;
        const char* name;
        int32_t parameterKind;
    };
    // Byte order puts a name before longer names that begin with it, so OnCollisionEnter has index
    // 17 and OnCollisionEnter2D has 18.
    const Case cases[] = {
        {0, "ForceRecreateCollider", 0},    {1, "OnAnimatorIK", 100000},
        {2, "OnAnimatorMove", 0},           {3, "OnAnimatorMoveBuiltin", 100006},
        {4, "OnApplicationFocus", 100001},  {17, "OnCollisionEnter", 100004},
        {18, "OnCollisionEnter2D", 100007}, {58, "OnTransformChanged", 100000},
        {61, "OnTriggerEnter", 56},         {67, "OnWillRenderObject", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(GetMessageName(c.index), c.name);
        EXPECT_EQ(GetMessageParameterKind(c.index), c.parameterKind) << c.name;
        EXPECT_EQ(GetMessageByIndex(c.index)->messageIndex, c.index);
    }
    // The strict comparison rules out duplicate names as well as a wrong order.
    for (int32_t i = 1; i < GetMessageCount(); ++i)
        EXPECT_LT(std::strcmp(GetMessageName(i - 1), GetMessageName(i)), 0) << i;

    // Every static record knows its index, except the one that takes no part in dispatch.
    EXPECT_EQ(Messages::OnDestroyedComponent.messageIndex, -1);
    EXPECT_EQ(Messages::OnTransformChanged.messageIndex, 58);
    // The check above went from index to name; this one starts at the records, whose stored index
    // must lead back to their own name. OnDestroyedComponent is passed over because -1 leads to no
    // entry.
    for (size_t i = 0; i < GetStaticMessageRecordCount(); ++i)
    {
        const EngineMessage& record = *GetStaticMessageRecords()[i];
        if (&record == &Messages::OnDestroyedComponent)
            continue;
        EXPECT_STREQ(GetMessageName(record.messageIndex), record.name);
    }
    // One more than the 68 table entries, the extra record being OnDestroyedComponent.
    EXPECT_EQ(GetStaticMessageRecordCount(), 69u);
    EXPECT_STREQ(Messages::OnServerInitialized.scriptParameterTypeName, "NetworkPlayer");
    // Valid indices run from 0 to 67, so 68 is the first one past the end. Both sides answer null.
    EXPECT_EQ(GetMessageByIndex(68), nullptr);
    EXPECT_EQ(GetMessageByIndex(-1), nullptr);
}

TEST_F(MessageDispatchTest, ConflictingDefinitionsAreReportedAndTheFirstOneStays)
{
    // The next three records repeat this name with one difference each: the parameter kind, the
    // script type name and the options.
    EngineMessage first("OnSame", kMessageParameterInt, kSendToScripts);
    EngineMessage otherKind("OnSame", kMessageParameterFloat, kSendToScripts);
    EngineMessage otherScriptType("OnSame", kMessageParameterInt, kSendToScripts, "NetworkPlayer");
    EngineMessage otherOptions("OnSame", kMessageParameterInt, kMessageOptionNone);
    EngineMessage alpha("Alpha", kMessageParameterNone, kMessageOptionNone);
    EngineMessage skipped("Beta", kMessageParameterNone, kNoDispatch);
    // The order counts: the record called first leads, so its integer parameter survives. The
    // pointers are not const because building the table writes messageIndex into the records.
    EngineMessage* records[] = {&first, &otherKind, &otherScriptType, &otherOptions, &alpha, &skipped};

    ConsoleCapture console;
    CreateMessageDispatchTable(records, std::size(records));

    const std::string conflict =
        "There are conflicting definitions of the message: OnSame. The parameter of one "
        "message has to be the same across all definitions of that message.";
    // The differing kind and the differing script type each give the parameter message, and the
    // differing options give a message of their own. Only the beginning of each text is compared.
    ASSERT_EQ(console.Texts().size(), 3u);
    EXPECT_EQ(console.Texts()[0].text.find(conflict), 0u);
    EXPECT_EQ(console.Texts()[1].text.find(conflict), 0u);
    EXPECT_EQ(console.Texts()[2].text.find("There are conflicting options of the message: OnSame"), 0u);
    EXPECT_EQ(console.Texts()[2].level, kConsoleError);

    // Six records shrink to two entries: the four named OnSame merge, Beta drops out through
    // kNoDispatch, and sorting puts Alpha at 0 before OnSame at 1.
    ASSERT_EQ(GetMessageCount(), 2);
    EXPECT_STREQ(GetMessageName(0), "Alpha");
    EXPECT_STREQ(GetMessageName(1), "OnSame");
    EXPECT_EQ(GetMessageParameterKind(1), kMessageParameterInt);
    // A definition that lost the conflict still takes the index of the shared entry and is not
    // left at -1.
    EXPECT_EQ(otherOptions.messageIndex, 1);
    EXPECT_EQ(skipped.messageIndex, -1);
}

TEST_F(MessageDispatchTest, HandlersAreInheritedAndScriptsReceiveOnlyScriptMessages)
{
    GameObject* gameObject = NewGameObject("target");
    TestDerivedComponent* derived = Produce<TestDerivedComponent>();
    derived->label = "derived";
    gameObject->AddComponentInternal(derived);
    TestScriptComponent* script = AddComponent<TestScriptComponent>(*gameObject);
    CallLog().clear();

    MessageData none;
    gameObject->SendMessage(Messages::OnLayersChanged, none);
    gameObject->SendMessage(Messages::OnCollisionEnter, none);
    gameObject->SendMessage(Messages::OnTransformChanged, none);
    gameObject->SendMessage(Messages::OnDestroyedComponent, none);
    // Four sends give two lines. OnLayersChanged is no script message, so only the derived
    // component hears it; OnCollisionEnter goes to the script alone; OnTransformChanged has no
    // taker here; OnDestroyedComponent has index -1 and is not dispatched.
    EXPECT_THAT(CallLog(), ElementsAre("derived got OnLayersChanged", "script script got OnCollisionEnter"));

    EXPECT_TRUE(ClassHandlesMessage(TestDerivedComponent::kClassID, Messages::OnTriggerEnter.messageIndex));
    EXPECT_FALSE(
        ClassHandlesMessage(TestScriptComponent::kClassID, Messages::OnTransformChanged.messageIndex));
    // A class ID without handlers and indices on either side of the table answer false, so callers
    // need no range check of their own.
    EXPECT_FALSE(ClassHandlesMessage(5000, Messages::OnLayersChanged.messageIndex));
    EXPECT_FALSE(ClassHandlesMessage(TestComponent::kClassID, -1));
    EXPECT_FALSE(ClassHandlesMessage(TestComponent::kClassID, 68));

    // Component::SendMessage reaches the whole game object; a detached component sends nothing.
    CallLog().clear();
    // The sending script does not take OnLayersChanged itself, so the one line below comes from
    // the derived component beside it.
    script->SendMessage(Messages::OnLayersChanged, none);
    Component* detached = Produce<Component>();
    detached->SendMessage(Messages::OnLayersChanged, none);
    EXPECT_THAT(CallLog(), ElementsAre("derived got OnLayersChanged"));
}

// A class's dispatch bit switched off keeps the message from its objects until it is switched on again;
// other classes and messages keep theirs; a class without a handler and a switch outside the table change
// nothing.
TEST_F(MessageDispatchTest, AClassMessageSwitchedOffReachesNoObjectOfTheClassUntilSwitchedOn)
{
    GameObject* gameObject = NewGameObject("target");
    TestDerivedComponent* derived = Produce<TestDerivedComponent>();
    derived->label = "derived";
    gameObject->AddComponentInternal(derived);
    const int32_t layers = Messages::OnLayersChanged.messageIndex;
    MessageData none;

    SetClassHandlesMessage(TestDerivedComponent::kClassID, layers, false);
    EXPECT_FALSE(ClassHandlesMessage(TestDerivedComponent::kClassID, layers));
    // The switch belongs to one pair of class and message: OnTriggerEnter stays on for the same
    // class.
    EXPECT_TRUE(ClassHandlesMessage(TestDerivedComponent::kClassID, Messages::OnTriggerEnter.messageIndex));
    CallLog().clear();
    gameObject->SendMessage(Messages::OnLayersChanged, none);
    EXPECT_THAT(CallLog(), ElementsAre());

    // Switching off leaves the registered handler in place, so switching on is enough to bring
    // delivery back without registering again.
    SetClassHandlesMessage(TestDerivedComponent::kClassID, layers, true);
    gameObject->SendMessage(Messages::OnLayersChanged, none);
    EXPECT_THAT(CallLog(), ElementsAre("derived got OnLayersChanged"));

    // A class without a handler of the message stays off.
    SetClassHandlesMessage(TestDerivedComponent::kClassID, Messages::OnTransformChanged.messageIndex, true);
    EXPECT_FALSE(
        ClassHandlesMessage(TestDerivedComponent::kClassID, Messages::OnTransformChanged.messageIndex));
    SetClassHandlesMessage(5000, layers, true);
    SetClassHandlesMessage(TestComponent::kClassID, -1, true);
    SetClassHandlesMessage(TestComponent::kClassID, 68, true);
    EXPECT_FALSE(ClassHandlesMessage(5000, layers));
    EXPECT_FALSE(ClassHandlesMessage(TestComponent::kClassID, 68));
}

TEST_F(MessageDispatchTest, AMismatchingParameterKindIsReportedAndNotDelivered)
{
    // The order is fixed: table, handlers, build. Kinds are compared during the build, which is
    // why the console capture starts only after the registrations.
    CreateMessageDispatchTable();
    // States kind 2 where the table holds 56 for OnTriggerEnter, so the build must refuse this
    // handler. The next registration states 0, which matches its message.
    RegisterMessageCallback(TestComponent::kClassID, Messages::OnTriggerEnter, &TestComponent::HandleMessage,
                            2);
    RegisterMessageCallback(TestComponent::kClassID, Messages::OnLayersChanged, &TestComponent::HandleMessage,
                            0);
    // This message has index -1 and no place in the table. Its handler is ignored without a
    // console line, as the count of two below shows.
    RegisterMessageCallback(TestComponent::kClassID, Messages::OnDestroyedComponent,
                            &TestComponent::HandleMessage, 0);

    ConsoleCapture console;
    BuildMessageDispatch();

    // The derived class inherits the stated kind and is reported as well.
    EXPECT_THAT(console.All(),
                ::testing::HasSubstr(
                    "The message: OnTriggerEnter in the class with classID: 304 uses a parameter type "
                    "that is different from the message's parameter type: 2 != 56."));
    EXPECT_TRUE(console.Contains("in the class with classID: 305 uses"));
    ASSERT_EQ(console.Texts().size(), 2u);
    EXPECT_FALSE(ClassHandlesMessage(TestComponent::kClassID, Messages::OnTriggerEnter.messageIndex));
    // Nor can the class be switched on for it.
    SetClassHandlesMessage(TestComponent::kClassID, Messages::OnTriggerEnter.messageIndex, true);
    EXPECT_FALSE(ClassHandlesMessage(TestComponent::kClassID, Messages::OnTriggerEnter.messageIndex));
    // The refusal covers one message only; the matching handler of the same class is in force.
    EXPECT_TRUE(ClassHandlesMessage(TestComponent::kClassID, Messages::OnLayersChanged.messageIndex));

    // Handlers registered once the dispatch is built reach no message.
    RegisterMessageCallback(TestComponent::kClassID, Messages::OnApplicationQuit,
                            &TestComponent::HandleMessage, 0);
    EXPECT_FALSE(ClassHandlesMessage(TestComponent::kClassID, Messages::OnApplicationQuit.messageIndex));
}

TEST_F(MessageDispatchTest, WillHandleMessageAsksTheGenericQueryOnlyForScriptMessages)
{
    GameObject* gameObject = NewGameObject("target");
    TestScriptComponent* script = AddComponent<TestScriptComponent>(*gameObject);
    CallLog().clear();

    script->canHandle = false;
    // The class takes script messages, but the final word lies with the instance: the answer
    // follows canHandle.
    EXPECT_FALSE(gameObject->WillHandleMessage(Messages::OnCollisionEnter));
    script->canHandle = true;
    EXPECT_TRUE(gameObject->WillHandleMessage(Messages::OnCollisionEnter));
    EXPECT_FALSE(gameObject->WillHandleMessage(Messages::OnLayersChanged));
    // Three queries leave two lines, because OnLayersChanged is not a script message and the
    // script is not asked about it. The kind passed along is 0, not the 100004 that the table
    // holds for OnCollisionEnter.
    EXPECT_THAT(CallLog(), ElementsAre("can handle asked with kind 0", "can handle asked with kind 0"));

    AddTestComponent(*gameObject, "native");
    script->canHandle = false;
    CallLog().clear();
    // The script now refuses, yet the native component added after it makes the answer true: one
    // component that handles the message is enough.
    EXPECT_TRUE(gameObject->WillHandleMessage(Messages::OnTriggerEnter));
    EXPECT_TRUE(gameObject->WillHandleMessage(Messages::OnLayersChanged));
}

TEST_F(MessageDispatchTest, SendMessageReachesComponentsAddedByAHandlerAndSkipsRemovedOnes)
{
    GameObject* gameObject = NewGameObject("target");
    TestComponent* first = AddTestComponent(*gameObject, "first");
    AddTestComponent(*gameObject, "second");
    AddTestComponent(*gameObject, "third");
    first->onMessage = [this](TestComponent& self, int32_t messageIndex, MessageData&)
    {
        // Removing and adding components sends further messages to this same component. Without
        // this test the handler would react to those too and change the component list again from
        // inside itself.
        if (messageIndex != Messages::OnApplicationQuit.messageIndex)
            return;
        GameObject& owner = *self.GetGameObject();
        // Index 1 is "second", as this game object was made without a transform. Its removal moves
        // "third" from 2 to 1, just where the running send goes next, and "added" lands behind it
        // at 2.
        owner.RemoveComponentAtIndex(1);
        AddTestComponent(owner, "added");
    };
    CallLog().clear();

    MessageData none;
    gameObject->SendMessage(Messages::OnApplicationQuit, none);

    // The notices of the removal and the addition come in between because they are sent while
    // "first" is still handling its message. The send then carries on with the changed list:
    // "second" is gone, "third" is not skipped and "added" is reached.
    EXPECT_THAT(CallLog(),
                ElementsAre("first got OnApplicationQuit", "first got OnDidRemoveComponent",
                            "third got OnDidRemoveComponent", "added awake 0", "first got OnDidAddComponent",
                            "third got OnDidAddComponent", "added got OnDidAddComponent",
                            "third got OnApplicationQuit", "added got OnApplicationQuit"));
}

TEST_F(MessageDispatchTest, HierarchySendsVisitEachGameObjectBeforeItsChildren)
{
    GameObject* root = NewGameObjectWithTransform("root");
    GameObject* left = NewGameObjectWithTransform("left");
    GameObject* leftChild = NewGameObjectWithTransform("left child");
    GameObject* right = NewGameObjectWithTransform("right");
    AttachChild(*root, *left);
    AttachChild(*left, *leftChild);
    AttachChild(*root, *right);
    for (GameObject* gameObject : {root, left, leftChild, right})
        AddTestComponent(*gameObject, gameObject->GetName());
    CallLog().clear();

    MessageData none;
    root->GetTransformComponent()->SendMessageToHierarchy(Messages::OnLayersChanged, none);
    // The walk goes depth first: "left child" is heard before "right". A walk level by level would
    // swap the two.
    EXPECT_THAT(CallLog(), ElementsAre("root got OnLayersChanged", "left got OnLayersChanged",
                                       "left child got OnLayersChanged", "right got OnLayersChanged"));
}

TEST_F(MessageDispatchTest, ActiveGameObjectsHearABroadcastExceptThoseMadeOrDestroyedDuringIt)
{
    GameObject* first = NewGameObjectWithTransform("first");
    GameObject* inactive = NewGameObjectWithTransform("inactive", false);
    GameObject* second = NewGameObjectWithTransform("second");
    TestComponent* firstComponent = AddTestComponent(*first, "first");
    AddTestComponent(*inactive, "inactive");
    AddTestComponent(*second, "second");
    std::vector<GameObject*> made;

    // Whichever game object hears it first destroys the other and makes a new one.
    auto reaction = [&](TestComponent& self, int32_t, MessageData&)
    {
        // The order in which a broadcast visits game objects is left open, so both get the same
        // reaction and each one picks the other as its victim.
        GameObject* other = self.GetGameObject() == first ? second : first;
        for (size_t i = 0; i < other->GetComponentCount(); ++i)
            DestroyObjectInternal(&other->GetComponentAtIndex(i));
        DestroyObjectInternal(other);
        GameObject* newcomer = NewGameObjectWithTransform("newcomer");
        AddTestComponent(*newcomer, "newcomer");
        made.push_back(newcomer);
    };
    firstComponent->onMessage = reaction;
    // Index 0 holds the transform that the game object was made with, so the test component is at
    // 1.
    static_cast<TestComponent&>(second->GetComponentAtIndex(1)).onMessage = reaction;
    CallLog().clear();

    MessageData none;
    SendMessageToActiveGameObjects(Messages::OnApplicationQuit, none);

    // Creating and destroying objects logs lines too, so only those of the broadcast message are
    // counted.
    std::vector<std::string> heard;
    for (const std::string& line : CallLog())
    {
        if (line.find("got OnApplicationQuit") != std::string::npos)
            heard.push_back(line);
    }
    // The reaction ran once, so the destroyed game object was not visited afterwards. The single
    // line in heard also excludes the inactive one and the newcomer, which would have logged the
    // message without reacting.
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0] == "first got OnApplicationQuit" || heard[0] == "second got OnApplicationQuit");
}
} // namespace
