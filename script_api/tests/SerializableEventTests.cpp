/*
 * Checks serializable events, which hold persistent calls stored with their data and listeners
 * added at run time, and run both from one Invoke. Receivers log what reaches them as text such as
 * "1:Text(x)", led by the number given to NewReceiver, and most tests compare that log. Persistent
 * calls are built from target, method name, mode and arguments at the first invocation and kept
 * until the event is read again. The last tests follow former field names into the renaming table,
 * which has to exist before the script runtime starts.
 */
#include "Platform/script_runtime/Invocation.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "support/EventFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using event_scripts::Receiver;
using Strings = std::vector<std::string>;
using TextAction = api::EventAction<ScriptingObject*>;

TEST_F(EventTest, RuntimeListenersRunInOrderAndAreRemovedByTargetAndMethod)
{
    Receiver* a = NewReceiver(1);
    Receiver* b = NewReceiver(2);
    // The event is typed for strings, yet its listeners are TextAction delegates over
    // ScriptingObject*: reference arguments share that one form.
    auto* event = api::NewSerializableEvent<ScriptingString*>();
    TextAction* fromA = ActionOf<TextAction>(a, "TakeText");
    event->AddListener(fromA);
    event->AddListener(ActionOf<TextAction>(b, "TakeText"));
    // Adding a delegate a second time gives a second entry at its own place in the order, so
    // receiver 1 is heard before and after receiver 2.
    event->AddListener(fromA);

    event->Invoke(Str("x"));
    EXPECT_EQ(Calls(), (Strings{"1:Text(x)", "2:Text(x)", "1:Text(x)"}));

    // Another target, or another method of the same target, removes nothing.
    event->RemoveListener(ActionOf<TextAction>(NewReceiver(3), "TakeText"));
    event->RemoveListener(ActionOf<TextAction>(a, "Reenter"));
    Calls().clear();
    event->Invoke(Str("y"));
    EXPECT_EQ(Calls().size(), 3u);

    // The matching delegate removes every call of that target and method.
    event->RemoveListener(ActionOf<TextAction>(a, "TakeText"));
    Calls().clear();
    event->Invoke(Str("z"));
    EXPECT_EQ(Calls(), (Strings{"2:Text(z)"}));

    // A listener's exception reaches the invoker; the listeners after it do not run.
    event->RemoveListener(ActionOf<TextAction>(b, "TakeText"));
    // With the TakeText entries of both receivers gone the list is empty, so Fail runs first and
    // the TakeText behind it is the call that must not be reached.
    event->AddListener(ActionOf<TextAction>(a, "Fail"));
    event->AddListener(ActionOf<TextAction>(b, "TakeText"));
    Calls().clear();
    EXPECT_EQ(RaisedBy([&] { event->Invoke(Str("w")); }), "System.NotSupportedException: listener failed");
    EXPECT_EQ(Calls(), (Strings{"1:Fail"}));
}

TEST_F(EventTest, PersistentCallsRunBeforeRuntimeListenersWithTheirModesArguments)
{
    Receiver* target = NewReceiver(7);
    auto* event = api::NewSerializableEvent<ScriptingString*>();
    // Added before the persistent calls and still expected after them: the kind of call decides
    // the order, not the time of adding.
    event->AddListener(ActionOf<TextAction>(NewReceiver(1), "TakeText"));
    event->AddListener(ActionOf<TextAction>(NewReceiver(2), "TakeText"));

    // EventDefined passes on what Invoke was given, "live". The other modes ignore it and take the
    // value stored in the field for their mode, which is how TakeText also gets to log "stored".
    AddPersistent(event, target, "TakeText", api::EventCallMode::EventDefined);
    AddPersistent(event, target, "Ping", api::EventCallMode::Void);
    AddPersistent(event, target, "TakeInt", api::EventCallMode::Int)->m_Arguments->m_IntArgument = 42;
    AddPersistent(event, target, "TakeFloat", api::EventCallMode::Float)->m_Arguments->m_FloatArgument = 0.5f;
    AddPersistent(event, target, "TakeText", api::EventCallMode::String)->m_Arguments->m_StringArgument =
        Str("stored");
    AddPersistent(event, target, "TakeBool", api::EventCallMode::Bool)->m_Arguments->m_BoolArgument = true;
    AddPersistent(event, target, "TakeObject", api::EventCallMode::Object)->m_Arguments->m_ObjectArgument =
        target;
    // Skipped: off, an unknown mode, no target, an empty method name, a method that takes other arguments,
    // and a method that exists only as a static one.
    AddPersistent(event, target, "Ping", api::EventCallMode::Void)->m_CallState = api::EventCallState::Off;
    AddPersistent(event, target, "Ping", static_cast<api::EventCallMode>(9));
    AddPersistent(event, nullptr, "Ping", api::EventCallMode::Void);
    AddPersistent(event, target, "", api::EventCallMode::Void);
    AddPersistent(event, target, "TakeInt", api::EventCallMode::Float);
    AddPersistent(event, target, "Quiet", api::EventCallMode::Void);

    event->Invoke(Str("live"));
    // Seven of the thirteen persistent calls run, in the order they were added, followed by the
    // two runtime listeners. The skipped ones neither raise nor stop those behind them.
    EXPECT_EQ(Calls(), (Strings{"7:Text(live)", "7:Ping", "7:Int(42)", "7:Float(0.500000)", "7:Text(stored)",
                                "7:Bool(true)", "7:Object(set)", "1:Text(live)", "2:Text(live)"}));
}

TEST_F(EventTest, MethodSearchPrefersTheClassOverItsBasesAndStopsBeforeSystemObject)
{
    Receiver* target = NewReceiver(1);
    auto* event = api::NewSerializableEvent<>();
    // Hello has to be logged once, from a single method, even if a base class has one of the same
    // name.
    AddPersistent(event, target, "Hello", api::EventCallMode::Void);
    AddPersistent(event, target, "Ping", api::EventCallMode::Void);
    event->Invoke();
    EXPECT_EQ(Calls(), (Strings{"1:Hello", "1:Ping"}));

    // GetType belongs to System.Object, where the search stops, so it is not found although the
    // target has it.
    EXPECT_EQ(api::SerializableEventBase::FindValidMethod(target, Str("GetType"), nullptr, 0), nullptr);
    EXPECT_EQ(event->FindMethod(Str("Missing"), target), nullptr);
    ScriptingClass* text = script_runtime::ClassOf<ScriptingString>();
    // The address of text serves as an array of one parameter class. A method with the right name
    // and count is still refused when its parameter is of another class.
    EXPECT_EQ(api::SerializableEventBase::FindValidMethod(target, Str("TakeInt"), &text, 1), nullptr);
    EXPECT_EQ(api::SerializableEventBase::FindValidMethod(target, Str("TakeText"), &text, 1),
              MethodOf("Receiver", "TakeText"));
    // A null target raises here, while a persistent call without a target was simply skipped by
    // Invoke in the test before.
    EXPECT_EQ(
        RaisedBy([&] { api::SerializableEventBase::FindValidMethod(nullptr, Str("Ping"), nullptr, 0); }),
        "System.NullReferenceException: ");
}

TEST_F(EventTest, ObjectArgumentsTakeTheStoredClassOrOxlenEngineObject)
{
    Receiver* target = NewReceiver(1);
    auto* mesh = BoundTestHandle<event_scripts::Mesh>("Mesh");
    auto* texture = BoundTestHandle<event_scripts::Texture>("Texture");
    struct Case
    {
        const char* typeName;
        const char* method;
        OxlenEngine::Object* argument;
        // Empty where the call must not run at all, which is different from running with a null
        // argument.
        const char* expected;
    };
    // The stored class selects the method, and the argument is then checked against it. A texture
    // stored where the class is Tests.Mesh still calls TakeMesh, but with null. The unknown
    // Tests.Nothing falls back to OxlenEngine.Object, so TakeObject receives the texture. For
    // OxlenEngine.GameObject nothing is logged: the class is found, and TakeObject does not take
    // exactly that class. Had the name not been found, the fallback would have called TakeObject.
    const Case cases[] = {
        {"Tests.Mesh, Events, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null", "TakeMesh", mesh,
         "1:Mesh(set)"},
        {"Tests.Mesh, Events", "TakeMesh", texture, "1:Mesh(null)"},
        {"Tests.Nothing, Events", "TakeObject", texture, "1:Object(set)"},
        {"", "TakeObject", mesh, "1:Object(set)"},
        // Without an assembly the engine's assembly is tried first, then every image.
        {"OxlenEngine.GameObject", "TakeObject", nullptr, ""},
        {"Tests.Mesh", "TakeMesh", mesh, "1:Mesh(set)"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.typeName);
        Calls().clear();
        // A new event for each row, because an event keeps the calls it has built and would not
        // look at a changed type name.
        auto* event = api::NewSerializableEvent<>();
        api::PersistentEventCall* call =
            AddPersistent(event, target, test.method, api::EventCallMode::Object);
        call->m_Arguments->m_ObjectArgument = test.argument;
        call->m_Arguments->m_ObjectArgumentAssemblyTypeName = Str(test.typeName);
        event->Invoke();
        EXPECT_EQ(Calls(), test.expected[0] == '\0' ? Strings{} : Strings{test.expected});
    }
}

TEST_F(EventTest, StoredTypeNamesLoseTheirVersionCultureAndKey)
{
    auto* cache = script_runtime::New<api::EventArgumentCache>();
    cache->m_ObjectArgumentAssemblyTypeName =
        Str("Tests.Mesh, Events, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    // Trimming happens on the way out and, further down, on the way in, so both hooks are tried.
    cache->OnBeforeSerialize();
    EXPECT_EQ(Text(cache->m_ObjectArgumentAssemblyTypeName), "Tests.Mesh, Events");
    cache->m_ObjectArgumentAssemblyTypeName = Str("Tests.Mesh, Events, Culture=neutral");
    cache->OnAfterDeserialize();
    EXPECT_EQ(Text(cache->m_ObjectArgumentAssemblyTypeName), "Tests.Mesh, Events");
    // The parts are removed inside the generic brackets as well as outside, and the double space
    // before Culture does no harm. "Versions=3" stays, because only the exact names count and not
    // everything that begins like them.
    cache->m_ObjectArgumentAssemblyTypeName =
        Str("List`1[[Tests.Mesh, Events, Version=1.0,  Culture=en]], mscorlib, Version=2.0, Versions=3");
    cache->OnBeforeSerialize();
    EXPECT_EQ(Text(cache->m_ObjectArgumentAssemblyTypeName),
              "List`1[[Tests.Mesh, Events]], mscorlib, Versions=3");
    // An unset name has to pass through as null and not turn into an empty string.
    cache->m_ObjectArgumentAssemblyTypeName = nullptr;
    cache->OnAfterDeserialize();
    EXPECT_EQ(cache->m_ObjectArgumentAssemblyTypeName, nullptr);
}

TEST_F(EventTest, ChangesDuringAnInvocationActOnTheNextOne)
{
    Receiver* remover = NewReceiver(1);
    Receiver* removed = NewReceiver(2);
    auto* event = api::NewSerializableEvent<ScriptingString*>();
    // The remover needs both the event and the delegate to take out, since RemoveOther gets only
    // the text as its argument.
    remover->relay = event;
    remover->other = ActionOf<TextAction>(removed, "TakeText");
    // The remover must be added first: its removal then happens before the walk reaches the other
    // listener, which is the case being tested.
    event->AddListener(ActionOf<TextAction>(remover, "RemoveOther"));
    event->AddListener(remover->other);

    // The first walk still calls receiver 2 after its removal, so the list being walked is not
    // disturbed. The removal shows in the second walk.
    event->Invoke(Str("first"));
    EXPECT_EQ(Calls(), (Strings{"1:Text(first)", "2:Text(first)"}));
    Calls().clear();
    event->Invoke(Str("second"));
    EXPECT_EQ(Calls(), (Strings{"1:Text(second)"}));
}

TEST_F(EventTest, ANestedInvocationWalksTheSameCalls)
{
    Receiver* outer = NewReceiver(1);
    auto* event = api::NewSerializableEvent<ScriptingString*>();
    // Reenter logs its text and then invokes this event again with "inner", but does not go a
    // level deeper when called from there. The nested walk logs receivers 1 and 2, after which the
    // outer walk resumes at receiver 2. That makes four lines.
    outer->relay = event;
    event->AddListener(ActionOf<TextAction>(outer, "Reenter"));
    event->AddListener(ActionOf<TextAction>(NewReceiver(2), "TakeText"));

    event->Invoke(Str("outer"));
    // The shared argument array holds the inner value once the nested invocation has run.
    EXPECT_EQ(Calls(), (Strings{"1:Text(outer)", "1:Text(inner)", "2:Text(inner)", "2:Text(inner)"}));
}

TEST_F(EventTest, PersistentCallsAreBuiltOnceUntilTheEventIsRead)
{
    Receiver* target = NewReceiver(1);
    auto* event = api::NewSerializableEvent<>();
    api::PersistentEventCall* call = AddPersistent(event, target, "Ping", api::EventCallMode::Void);
    event->Invoke();

    // A second invocation looks nothing up: the built call still runs although its name now names nothing.
    call->m_MethodName = Str("Missing");
    event->Invoke();
    EXPECT_EQ(Calls(), (Strings{"1:Ping", "1:Ping"}));

    // After a read the calls are built again from the data.
    event->m_TypeName = nullptr;
    event->OnAfterDeserialize();
    event->Invoke();
    // The log was not cleared, so two lines mean that the third invocation added none: the rebuilt
    // call looks for "Missing" and finds no method.
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Text(event->m_TypeName),
              "OxlenEngine.Events.SerializableEvent, OxlenEngine, Version=0.0.0.0, Culture=neutral, "
              "PublicKeyToken=null");
}

TEST_F(EventTest, ListenersOfDestroyedTargetsAreSkippedSilently)
{
    Receiver* persistent = NewReceiver(1);
    Receiver* runtime = NewReceiver(2);
    Receiver* survivor = NewReceiver(3);
    auto* event = api::NewSerializableEvent<>();
    AddPersistent(event, persistent, "Ping", api::EventCallMode::Void);
    event->AddListener(ActionOf<api::EventAction<>>(runtime, "Ping"));
    event->AddListener(ActionOf<api::EventAction<>>(survivor, "Ping"));
    // Invoked once while all targets live, so the persistent call is already built. The skip
    // tested below therefore happens when the call is made, not when it is looked up.
    event->Invoke();
    Destroy(persistent);
    Destroy(runtime);

    Calls().clear();
    // Nothing may be raised for the two destroyed targets, and the survivor behind them must still
    // be called.
    EXPECT_EQ(RaisedBy([&] { event->Invoke(); }), "");
    EXPECT_EQ(Calls(), (Strings{"3:Ping"}));
}

// One event per value type, all logging to the same receiver without clearing, so the expected
// list has one line per event in the order they were invoked.
TEST_F(EventTest, ValueEventsPassTheirValues)
{
    Receiver* target = NewReceiver(1);
    auto* floats = api::NewSerializableEvent<float>();
    floats->AddListener(ActionOf<api::EventAction<float>>(target, "TakeFloat"));
    floats->Invoke(1.5f);
    auto* ints = api::NewSerializableEvent<int32_t>();
    ints->AddListener(ActionOf<api::EventAction<int32_t>>(target, "TakeInt"));
    ints->Invoke(-3);
    auto* bools = api::NewSerializableEvent<bool>();
    bools->AddListener(ActionOf<api::EventAction<bool>>(target, "TakeBool"));
    bools->Invoke(false);
    auto* colors = api::NewSerializableEvent<api::Color>();
    colors->AddListener(ActionOf<api::EventAction<api::Color>>(target, "TakeColor"));
    colors->Invoke(api::Color{0.25f, 0.5f, 0.75f, 1.0f});
    auto* vectors = api::NewSerializableEvent<api::Vector2>();
    vectors->AddListener(ActionOf<api::EventAction<api::Vector2>>(target, "TakeVector"));
    vectors->Invoke(api::Vector2{2.0f, -4.0f});
    EXPECT_EQ(Calls(),
              (Strings{"1:Float(1.500000)", "1:Int(-3)", "1:Bool(false)",
                       "1:Color(0.250000,0.500000,0.750000,1.000000)", "1:Vector(2.000000,-4.000000)"}));
}

TEST_F(EventTest, CallsCheckTheirArgumentsBeforeCallingTheListener)
{
    Receiver* target = NewReceiver(1);
    auto* pairs = api::NewSerializableEvent<ScriptingString*, ScriptingString*>();
    // Builds the call without adding it to the event, so argument arrays can be handed to it
    // directly.
    api::EventCallBase* pair = pairs->CreateCall(target, pairs->FindMethod(Str("TakePair"), target));
    ASSERT_NE(pair, nullptr);
    api::EventArguments* two = api::NewEventArguments(2);
    (*two)[0] = Str("a");
    (*two)[1] = Str("b");
    pair->Invoke(two);
    EXPECT_EQ(Calls(), (Strings{"1:Pair(a,b)"}));

    // The count is checked before any type: three elements of the wrong classes.
    api::EventArguments* three = api::NewEventArguments(3);
    for (int i = 0; i < 3; ++i)
        (*three)[i] = script_runtime::BoxValue(i);
    EXPECT_EQ(RaisedBy([&] { pair->Invoke(three); }),
              "System.ArgumentException: The event call takes 2 argument(s); 3 were given.");
    (*two)[1] = script_runtime::BoxValue(1);
    // The first element is still a proper string and the second is now a boxed integer, so the
    // check has to go past the first element.
    EXPECT_EQ(
        RaisedBy([&] { pair->Invoke(two); }),
        "System.ArgumentException: An argument of type 'System.Int32' was given where 'System.String' is "
        "expected.");

    // A value call takes only a box of exactly its class.
    auto* floats = api::NewSerializableEvent<float>();
    floats->AddListener(ActionOf<api::EventAction<float>>(target, "TakeFloat"));
    api::EventArguments* one = api::NewEventArguments(1);
    (*one)[0] = script_runtime::BoxValue(int32_t{2});
    // Goes through m_Calls because the event's own Invoke takes a float and could not be given a
    // wrong box. The integer 2 is not converted, although it would fit a float.
    EXPECT_EQ(
        RaisedBy([&] { floats->m_Calls->Invoke(one); }),
        "System.ArgumentException: An argument of type 'System.Int32' was given where 'System.Single' is "
        "expected.");
    // The conversion by itself raises a cast error, not the argument error of the call, and a
    // missing box raises a null reference.
    EXPECT_EQ(RaisedBy([&] { api::EventArgumentFrom<float>((*one)[0]); }),
              "System.InvalidCastException: Cannot cast from source type 'System.Int32' to destination type "
              "'System.Single'.");
    EXPECT_EQ(RaisedBy([&] { api::EventArgumentFrom<float>(nullptr); }), "System.NullReferenceException: ");
    // Only the valid pair call at the top was logged, so none of the refused ones got as far as
    // the listener.
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(EventTest, ConstructionAndMatchingRefuseMissingParts)
{
    Receiver* target = NewReceiver(1);
    const ScriptingMethodInfo* method = MethodOf("Receiver", "TakeText");
    auto* call = script_runtime::New<api::EventCall<ScriptingObject*>>();
    // With both missing the target is named, so it is checked before the method.
    EXPECT_EQ(RaisedBy([&] { call->ConstructWithMethod(nullptr, nullptr, nullptr); }),
              "System.ArgumentNullException: target");
    EXPECT_EQ(RaisedBy([&] { call->ConstructWithMethod(target, nullptr, nullptr); }),
              "System.ArgumentNullException: method");
    // The call has been allocated but not yet constructed, since both attempts above were refused.
    // It has no delegate to compare, hence the null reference.
    EXPECT_EQ(RaisedBy([&] { call->Matches(target, method); }), "System.NullReferenceException: ");
    call->ConstructWithMethod(target, method, nullptr);
    // Target and method both have to agree: the same method on another receiver does not match.
    EXPECT_TRUE(call->Matches(target, method));
    EXPECT_FALSE(call->Matches(NewReceiver(2), method));
}

TEST_F(EventTest, ACachedCallIgnoresTheArgumentsItIsGiven)
{
    Receiver* target = NewReceiver(1);
    auto* call = script_runtime::New<api::CachedArgumentEventCall<int32_t>>();
    // The value 5 is fixed here and is what the listener gets from then on.
    call->Construct(target, MethodOf("Receiver", "TakeInt"), 5, nullptr);
    // An array of the wrong length and a null array are both accepted, because this kind of call
    // does not look at them. An ordinary call would refuse on the count.
    call->Invoke(api::NewEventArguments(3));
    call->Invoke(nullptr);
    // Script code reaches it through the base's abstract Invoke.
    ScriptingMethodInfo* invoke = script_runtime::ClassOf<api::EventCallBase>()->methods.back();
    void* arguments[] = {api::NewEventArguments(0)};
    ScriptingObject* exception = nullptr;
    // An exception raised by the invoked method comes back through the last parameter, which is
    // why it is tested afterwards.
    script_runtime::Invoke(invoke, call, arguments, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(Calls(), (Strings{"1:Int(5)", "1:Int(5)", "1:Int(5)"}));
}

TEST_F(EventTest, ScriptEventClassesCheckTheirOwnArgumentClass)
{
    auto* event = static_cast<event_scripts::TextEvent*>(ScriptingObjectNew(TestClass("TextEvent")));
    ASSERT_NE(event, nullptr);
    ScriptingObject* exception = nullptr;
    // Allocation does not run the constructor, and the event needs it before listeners can be
    // added.
    ScriptingObjectRunDefaultConstructor(event, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(event->GetClass()->parent,
              script_runtime::ClassOf<api::SerializableEventOf<ScriptingObject*>>());
    Receiver* target = NewReceiver(1);
    event->AddListener(ActionOf<TextAction>(target, "TakeText"));
    event->Invoke(Str("checked"));
    EXPECT_EQ(Calls(), (Strings{"1:Text(checked)"}));
    // Receiver passes the C++ type ScriptingObject*, so only the event's own check against its
    // declared argument class can refuse it.
    EXPECT_NE(RaisedBy([&] { event->Invoke(target); }), "");
    // The name appears twice because the default text of an object is its class name and the event
    // adds the class name after it.
    EXPECT_EQ(Text(event->ToString()), "Tests.TextEvent Tests.TextEvent");
}
} // namespace

namespace
{
using Strings = std::vector<std::string>;

// The field renaming table exists before the runtime starts, as the engine's start-up orders them.
class EventFormerNameTest : public EventTest
{
protected:
    void SetUp() override
    {
        FieldRenameTable::Create();
        // Installed before the base SetUp starts the runtime, so that the former names can be
        // declared during that start.
        ServiceSlot<FieldRenamingFunction>::Install(&RegisterFieldRenaming);
        EventTest::SetUp();
    }
    void TearDown() override
    {
        // Takes things down in reverse: the runtime first, then the renaming function, and the
        // table last, so nothing can still write to a table that is gone.
        EventTest::TearDown();
        ServiceSlot<FieldRenamingFunction>::Install(nullptr);
        FieldRenameTable::Destroy();
    }

    // Returns an empty list when the table has no entry, so a field without former names can be
    // compared like the others.
    static std::vector<std::string> FormerNames(const char* typeName, const char* fieldName)
    {
        std::vector<std::string> names;
        if (const FieldRenameTable::OldNames* found =
                FieldRenameTable::Find(GetFieldRenameTable(), typeName, fieldName))
            names.assign(found->begin(), found->end());
        return names;
    }
};

TEST_F(EventFormerNameTest, FieldsAreFoundUnderTheirFormerNamesInEveryClassHoldingThem)
{
    EXPECT_EQ(FormerNames("PersistentEventCall", "m_Target"), (Strings{"instance"}));
    EXPECT_EQ(FormerNames("PersistentEventCall", "m_CallState"), (Strings{"enabled", "m_Enabled"}));
    EXPECT_EQ(FormerNames("EventArgumentCache", "m_ObjectArgumentAssemblyTypeName"),
              (Strings{"objectArgumentAssemblyTypeName"}));
    // A field that was not renamed has no entry, which shows that names are declared per field and
    // not for the whole class.
    EXPECT_EQ(FormerNames("EventArgumentCache", "m_BoolArgument"), Strings{});
    EXPECT_EQ(FormerNames("PersistentEventCallGroup", "m_Calls"), (Strings{"m_Listeners"}));
    // An inherited field is found under the name of the class that holds it.
    EXPECT_EQ(FormerNames("TextEvent", "m_PersistentCalls"), (Strings{"m_PersistentListeners"}));
    EXPECT_EQ(FormerNames("SerializableEvent", "m_PersistentCalls"), (Strings{"m_PersistentListeners"}));
}

// Built on EventTest and not on the fixture above, so neither the table nor the renaming function
// is set up by hand here.
TEST_F(EventTest, TheScriptImagesFormerNamesReachTheRenamingTableOfTheEngineStart)
{
    // Serialization starts before the script runtime, as the player starts them, so the runtime's start and
    // the manager's awake declare the former names to the table.
    MakeAwakeManager();
    const FieldRenameTable::OldNames* found =
        FieldRenameTable::Find(GetFieldRenameTable(), "TextEvent", "m_PersistentCalls");
    // The null test comes first because Find gives null when there is no entry for the field.
    EXPECT_TRUE(found != nullptr && found->count("m_PersistentListeners") == 1);
}
} // namespace
