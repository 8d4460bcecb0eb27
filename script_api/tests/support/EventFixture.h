/*
 * Gives event tests a script image of listener classes whose methods log their calls as text, and
 * a fixture that builds events, delegates and persistent calls aimed at them. RegisterEventScripts
 * publishes the classes under the namespace "Tests", EventTest adds them as Events.dll through
 * TestImages, and its helpers look classes and methods up there by name. A test makes a receiver,
 * hooks it to an event, invokes the event and compares Calls(), the one log the listeners share.
 * SetUp clears that log, since it outlives a single test. A second set of classes holds event data
 * under other field names.
 */
#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "support/EngineObjectFixture.h"

#include <string>
#include <vector>

// A small image of event listeners ("Events.dll") over the script API's image, with engine objects that
// listener handles are bound to.
namespace event_scripts
{
namespace api = OxlenEngine;

// The calls the listeners received, as "id:Method(argument)".
inline std::vector<std::string>& Calls()
{
    // A static inside an inline function is one object for the whole program, so listeners and
    // tests in different sources see the same log.
    static std::vector<std::string> calls;
    return calls;
}

// Handles of two unrelated engine classes, for object arguments.
struct Mesh : OxlenEngine::Object
{
};
struct Texture : OxlenEngine::Object
{
};

struct BaseReceiver : api::MonoBehaviour
{
    // Prefixes the log entries, so a test with several receivers can tell whose method ran: with
    // id 3, TakeInt(7) logs "3:Int(7)".
    int32_t id;

    void Record(const std::string& call) { Calls().push_back(std::to_string(id) + ":" + call); }
    void Ping() { Record("Ping"); }
    // Not virtual: Receiver declares its own Hello, and the two log different words, so the entry
    // shows which one a lookup by name found.
    void Hello() { Record("BaseHello"); }
};

struct Receiver : BaseReceiver
{
    // The event that RemoveOther and Reenter act on; a test must set it, and `other` for
    // RemoveOther, before those listeners run.
    api::SerializableEventStorage<ScriptingString*>* relay;
    api::EventAction<ScriptingObject*>* other;

    void Hello() { Record("Hello"); }
    static void Quiet() { Calls().push_back("Quiet"); }
    void TakeInt(int32_t value) { Record("Int(" + std::to_string(value) + ")"); }
    // std::to_string writes floats with six decimals, so 1.5f logs as "Float(1.500000)"; TakeColor
    // and TakeVector print their components the same way.
    void TakeFloat(float value) { Record("Float(" + std::to_string(value) + ")"); }
    void TakeBool(bool value) { Record(std::string("Bool(") + (value ? "true" : "false") + ")"); }
    void TakeText(ScriptingString* value)
    {
        Record("Text(" + (value != nullptr ? script_runtime::StringToUtf8(value) : std::string("null")) +
               ")");
    }
    void TakeObject(OxlenEngine::Object* value)
    {
        Record(std::string("Object(") + (value != nullptr ? "set" : "null") + ")");
    }
    void TakeMesh(Mesh* value) { Record(std::string("Mesh(") + (value != nullptr ? "set" : "null") + ")"); }
    void TakeColor(api::Color value)
    {
        Record("Color(" + std::to_string(value.r) + "," + std::to_string(value.g) + "," +
               std::to_string(value.b) + "," + std::to_string(value.a) + ")");
    }
    void TakeVector(api::Vector2 value)
    {
        Record("Vector(" + std::to_string(value.x) + "," + std::to_string(value.y) + ")");
    }
    void TakePair(ScriptingString* first, ScriptingString* second)
    {
        Record("Pair(" + script_runtime::StringToUtf8(first) + "," + script_runtime::StringToUtf8(second) +
               ")");
    }
    void Fail(ScriptingString*)
    {
        // Logged before the raise, so the call shows up in Calls() even though the method ends in
        // an exception.
        Record("Fail");
        script_runtime::RaiseCoreException("System", "NotSupportedException", "listener failed");
    }
    // Removes the listener `other` from `relay` while the relay runs.
    void RemoveOther(ScriptingString* value)
    {
        TakeText(value);
        relay->RemoveListener(other);
    }
    // Invokes `relay` again (once) from inside its own invocation.
    void Reenter(ScriptingString* value)
    {
        TakeText(value);
        // The nested call passes "inner", which fails this test and ends the recursion after one
        // level: a receiver with id 1 listening on `relay` logs "1:Text(outer)" and then
        // "1:Text(inner)".
        if (script_runtime::StringToUtf8(value) == "outer")
            relay->Invoke(script_runtime::NewStringFromUtf8("inner"));
    }
};

// An event class as script code declares one: an event of strings.
struct TextEvent : api::SerializableEvent<ScriptingString*>
{
};

// A script behaviour holding an event.
struct Clicker : api::MonoBehaviour
{
    TextEvent* onText;
};

// The same data in the layout of the event's former field names.
struct OldArguments : ScriptingObject
{
    OxlenEngine::Object* objectArgument;
    ScriptingString* objectArgumentAssemblyTypeName;
    int32_t intArgument;
    float floatArgument;
    ScriptingString* stringArgument;
};
struct OldCall : ScriptingObject
{
    OxlenEngine::Object* instance;
    ScriptingString* methodName;
    int32_t mode;
    OldArguments* arguments;
    int32_t m_Enabled;
};
struct OldGroup : ScriptingObject
{
    ScriptingList<OldCall*>* m_Listeners;
};
struct OldEvent : ScriptingObject
{
    OldGroup* m_PersistentListeners;
};
// Names its field onText just as Clicker does, so the two layouts agree at the top and part inside
// the event: m_PersistentListeners, then m_Listeners, then the call and its arguments.
struct OldClicker : api::MonoBehaviour
{
    OldEvent* onText;
};

// The strings given here are what TestClass and MethodOf search for, so tests depend on them and
// not on the C++ names. A method left out, as Record is, cannot be found by MethodOf.
inline void RegisterEventScripts(script_runtime::ImageBuilder& image)
{
    image.Class<Mesh, OxlenEngine::Object>("Tests", "Mesh");
    image.Class<Texture, OxlenEngine::Object>("Tests", "Texture");
    image.Class<BaseReceiver, api::MonoBehaviour>("Tests", "BaseReceiver")
        .Field<&BaseReceiver::id>("id")
        .Method<&BaseReceiver::Ping>("Ping")
        .Method<&BaseReceiver::Hello>("Hello");
    image.Class<Receiver, BaseReceiver>("Tests", "Receiver")
        .Field<&Receiver::relay>("relay", kFieldAttributePrivate)
        .Field<&Receiver::other>("other", kFieldAttributePrivate)
        .Method<&Receiver::Hello>("Hello")
        .Method<&Receiver::Quiet>("Quiet")
        .Method<&Receiver::TakeInt>("TakeInt")
        .Method<&Receiver::TakeFloat>("TakeFloat")
        .Method<&Receiver::TakeBool>("TakeBool")
        .Method<&Receiver::TakeText>("TakeText")
        .Method<&Receiver::TakeObject>("TakeObject")
        .Method<&Receiver::TakeMesh>("TakeMesh")
        .Method<&Receiver::TakeColor>("TakeColor")
        .Method<&Receiver::TakeVector>("TakeVector")
        .Method<&Receiver::TakePair>("TakePair")
        .Method<&Receiver::Fail>("Fail")
        .Method<&Receiver::RemoveOther>("RemoveOther")
        .Method<&Receiver::Reenter>("Reenter");
    image
        .Class<TextEvent, api::SerializableEvent<ScriptingString*>>(
            "Tests", "TextEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&TextEvent::Construct>();

    constexpr uint32_t kSerializable = kTypeAttributePublic | kTypeAttributeSerializable;
    image.Class<Clicker, api::MonoBehaviour>("Tests", "Clicker").Field<&Clicker::onText>("onText");
    image.Class<OldArguments, ScriptingObject>("Tests", "OldArguments", kSerializable)
        .Field<&OldArguments::objectArgument>("objectArgument")
        .Field<&OldArguments::objectArgumentAssemblyTypeName>("objectArgumentAssemblyTypeName")
        .Field<&OldArguments::intArgument>("intArgument")
        .Field<&OldArguments::floatArgument>("floatArgument")
        .Field<&OldArguments::stringArgument>("stringArgument");
    image.Class<OldCall, ScriptingObject>("Tests", "OldCall", kSerializable)
        .Field<&OldCall::instance>("instance")
        .Field<&OldCall::methodName>("methodName")
        .Field<&OldCall::mode>("mode")
        .Field<&OldCall::arguments>("arguments")
        .Field<&OldCall::m_Enabled>("m_Enabled");
    image.Class<OldGroup, ScriptingObject>("Tests", "OldGroup", kSerializable)
        .Field<&OldGroup::m_Listeners>("m_Listeners");
    image.Class<OldEvent, ScriptingObject>("Tests", "OldEvent", kSerializable)
        .Field<&OldEvent::m_PersistentListeners>("m_PersistentListeners");
    image.Class<OldClicker, api::MonoBehaviour>("Tests", "OldClicker").Field<&OldClicker::onText>("onText");
}
} // namespace event_scripts

class EventTest : public EngineObjectTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        // The name must match the one TestClass passes to FindImage.
        return {{"Events.dll", &event_scripts::RegisterEventScripts}};
    }

    void SetUp() override
    {
        EngineObjectTest::SetUp();
        event_scripts::Calls().clear();
    }

    static ScriptingClass* TestClass(const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage("Events.dll"), "Tests", name);
    }

    // A new handle of the test class bound to a new game object.
    template <typename Handle> static Handle* BoundTestHandle(const char* className)
    {
        ::GameObject* object = Produce<::GameObject>();
        // Looks the class up in Events.dll, where BoundHandle searches the script API's image. The
        // link then goes both ways: the handle gets the object's pointer and instance ID, and the
        // object gets the handle.
        auto* handle = static_cast<Handle*>(ScriptingObjectNew(TestClass(className)));
        ScriptingObjectSetCachedPtr(handle, object);
        ScriptingObjectSetInstanceID(handle, object->GetInstanceID());
        object->SetCachedScriptObject(handle);
        return handle;
    }

    static event_scripts::Receiver* NewReceiver(int32_t id)
    {
        auto* receiver = BoundTestHandle<event_scripts::Receiver>("Receiver");
        receiver->id = id;
        return receiver;
    }

    // Destroys the engine object through the ID stored in the handle; the caller still holds the
    // handle and can go on to pass it as a target or argument.
    static void Destroy(OxlenEngine::Object* handle) { DestroyObjectByInstanceID(handle->instanceID); }

    // The first method of the name on the class or its nearest base.
    static const ScriptingMethodInfo* MethodOf(const char* className, const char* name)
    {
        // Starts at the class itself and goes up through its parents: on Receiver, "Hello" gives
        // Receiver's own method, while "Ping" is not there and is found on BaseReceiver. The match
        // is by name alone, so of overloads the first in the list wins.
        for (const ScriptingClass* current = TestClass(className); current != nullptr;
             current = current->parent)
            for (const ScriptingMethodInfo* method : current->methods)
                if (method->name == name)
                    return method;
        return nullptr;
    }

    template <typename Action> static Action* ActionOf(ScriptingObject* target, const char* name)
    {
        // The search starts at Receiver, whatever the target's class is.
        return static_cast<Action*>(OxlenEngine::Delegate::Create(script_runtime::ClassOf<Action>(), target,
                                                                  MethodOf("Receiver", name)));
    }

    // A persistent call of the event for the target's method.
    static OxlenEngine::PersistentEventCall* AddPersistent(OxlenEngine::SerializableEventBase* event,
                                                           OxlenEngine::Object* target, const char* method,
                                                           OxlenEngine::EventCallMode mode)
    {
        auto* call = script_runtime::New<OxlenEngine::PersistentEventCall>();
        call->Construct();
        call->m_Target = target;
        call->m_MethodName = Str(method);
        call->m_Mode = mode;
        event->m_PersistentCalls->m_Calls->Add(call);
        // Must follow the Add, because the list is edited here directly and not through the
        // event's own methods. The arguments stay as Construct left them, for the caller to fill
        // in on the returned call.
        event->DirtyPersistentCalls();
        return call;
    }

    template <typename Event> static Event* NewEvent()
    {
        auto* event = script_runtime::New<Event>();
        event->Construct();
        return event;
    }

    static ScriptingString* Str(const char* text) { return script_runtime::NewStringFromUtf8(text); }
    static std::vector<std::string>& Calls() { return event_scripts::Calls(); }
};
