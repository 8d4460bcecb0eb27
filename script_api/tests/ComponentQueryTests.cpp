/*
 * Checks which native each script-side component search and message overload calls, and with which
 * arguments. The fixture registers recording functions under the engine's binding names; each
 * writes its call as text into g_Request, and the search recorders that answer do so from g_Found
 * or g_FoundArray. Tests call an overload through a game object or transform handle and compare
 * the text, or set an answer and check how it comes back. Binding slots remember the function they
 * resolved, so the fixture clears them before and after each test.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "support/EngineObjectFixture.h"

#include <functional>
#include <string>

namespace
{
namespace api = OxlenEngine;

// The last request a component search or message native received, as text.
std::string g_Request;
// What the search natives answer.
ScriptingObject* g_Found = nullptr;
// Answers the searches that return an array, and only when the caller passes no list.
ScriptingArray* g_FoundArray = nullptr;

// The handles of the running test that NameOf can put a word to. They are held as plain objects,
// because they are only compared by address.
struct Names
{
    ScriptingObject* gameObject;
    ScriptingObject* component;
    ScriptingObject* list;
};
Names g_Names{};

// Turns an argument into a word for the request text. The known handles are compared first, then a
// type object gives its class name. Anything else becomes "?", so an unexpected argument shows up
// as a mismatch in the text.
std::string NameOf(ScriptingObject* object)
{
    if (object == nullptr)
        return "null";
    if (object == g_Names.gameObject)
        return "gameObject";
    if (object == g_Names.component)
        return "component";
    if (object == g_Names.list)
        return "list";
    if (ScriptingClass* typeClass = ScriptingClassFromTypeObject(object))
        return ScriptingClassGetName(typeClass);
    return "?";
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

// Stands in for the native behind GetComponent<T>. The caller passes the address just past its
// result slot, so the answer is written one pointer before the marker.
ScriptingObject* RecordFastPath(ScriptingObject* self, ScriptingObject* type, void* marker)
{
    g_Request = "FastPath " + NameOf(self) + " " + NameOf(type);
    *(static_cast<ScriptingObject**>(marker) - 1) = g_Found;
    // Returns null on purpose, so a result can reach the caller only through the slot.
    return nullptr;
}

// Serves the by-name search of both Component and GameObject; the recorded self tells which of
// them called.
ScriptingObject* RecordByName(ScriptingObject* self, BindingString name)
{
    g_Request = "ByName " + NameOf(self) + " " + BindingString::ToUtf8(name).c_str();
    return g_Found;
}

ScriptingObject* RecordForList(ScriptingObject* self, ScriptingObject* type, ScriptingObject* list)
{
    // Records the list without filling it, since only the routing is under test.
    g_Request = "ForList " + NameOf(self) + " " + NameOf(type) + " " + NameOf(list);
    return nullptr;
}

ScriptingObject* RecordGetComponent(ScriptingObject* self, ScriptingObject* type)
{
    g_Request = "GetComponent " + NameOf(self) + " " + NameOf(type);
    return g_Found;
}

// Writes each flag as 0 or 1, so a swapped or wrongly defaulted argument changes the text.
ScriptingArray* RecordGetComponents(ScriptingObject* self, ScriptingObject* type, bool typed, bool recursive,
                                    bool includeInactive, bool parents, ScriptingObject* list)
{
    g_Request = "Search " + NameOf(self) + " " + NameOf(type) + " typed " + Flag(typed) + " recursive " +
                Flag(recursive) + " inactive " + Flag(includeInactive) + " parents " + Flag(parents) + " " +
                NameOf(list);
    // With a list the results would go into that list, so there is no array to answer.
    return list != nullptr ? nullptr : g_FoundArray;
}

// A binding is a bare function pointer with no room for extra data, so the kind is a template
// argument. SendMessage and BroadcastMessage thus get separate functions with one body.
template <const char* kKind>
void RecordMessage(ScriptingObject* self, BindingString name, ScriptingObject* value, int32_t options)
{
    g_Request = std::string(kKind) + " " + NameOf(self) + " " + BindingString::ToUtf8(name).c_str() + " " +
                NameOf(value) + " " + std::to_string(options);
}
// Named arrays with static storage, because a string literal cannot be a template argument of
// pointer type.
constexpr char kSend[] = "Send";
constexpr char kBroadcast[] = "Broadcast";

class ComponentQueryTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        // Component and GameObject have their own binding names, even where one recorder serves
        // both. A name that differs from the engine's would leave that overload without its
        // recorder.
        const struct
        {
            const char* name;
            const void* native;
        } natives[] = {
            {"OxlenEngine.Component::GetComponentFastPath", reinterpret_cast<const void*>(&RecordFastPath)},
            {"OxlenEngine.Component::GetComponent", reinterpret_cast<const void*>(&RecordByName)},
            {"OxlenEngine.Component::GetComponentsForListInternal",
             reinterpret_cast<const void*>(&RecordForList)},
            {"OxlenEngine.Component::SendMessage", reinterpret_cast<const void*>(&RecordMessage<kSend>)},
            {"OxlenEngine.Component::BroadcastMessage",
             reinterpret_cast<const void*>(&RecordMessage<kBroadcast>)},
            {"OxlenEngine.GameObject::GetComponent", reinterpret_cast<const void*>(&RecordGetComponent)},
            {"OxlenEngine.GameObject::GetComponentFastPath", reinterpret_cast<const void*>(&RecordFastPath)},
            {"OxlenEngine.GameObject::GetComponentByName", reinterpret_cast<const void*>(&RecordByName)},
            {"OxlenEngine.GameObject::GetComponentsInternal",
             reinterpret_cast<const void*>(&RecordGetComponents)},
            {"OxlenEngine.GameObject::SendMessage", reinterpret_cast<const void*>(&RecordMessage<kSend>)},
        };
        // Slots an earlier test resolved to the engine's natives resolve again, to the recorders.
        for (api::NamedBindingSlot& slot : api::ComponentQueryBindingSlots())
            slot.slot.function = nullptr;
        // The slots were emptied just above, so the next call through each one looks up its name
        // and finds the recorder.
        for (const auto& native : natives)
            RegisterBinding(native.name, native.native);

        MakeAwakeManager();
        // The object has a transform and neither children nor a parent, so a search over children
        // or parents has only this one object to ask.
        m_GameObject = Produce<GameObject>();
        m_Transform = Produce<Transform>();
        m_GameObject->AddComponentInternal(m_Transform);
        // Active, so that the walks over children and parents ask it.
        m_GameObject->Activate();
        m_GameObjectHandle = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(m_GameObject));
        m_TransformHandle = static_cast<api::Transform*>(GetOrCreateScriptingWrapper(m_Transform));
        m_List = script_runtime::New<ScriptingList<api::Transform*>>();
        // Filled once the handles and the list exist; until then NameOf could not recognise them.
        g_Names = {m_GameObjectHandle, m_TransformHandle, m_List};
        g_Request.clear();
        // Searches find nothing unless a test sets an answer, and no answer is carried over from
        // an earlier test.
        g_Found = nullptr;
        g_FoundArray = nullptr;
    }
    void TearDown() override
    {
        // The slots keep what they resolved; the recording natives must not outlive this test.
        for (api::NamedBindingSlot& slot : api::ComponentQueryBindingSlots())
            slot.slot.function = nullptr;
        // Drops the handles before the base fixture tears down, so the globals do not keep
        // pointers from a finished test.
        g_Names = {};
        EngineObjectTest::TearDown();
    }

    // Makes a runtime string for the overloads that take a component or message name.
    static ScriptingString* Str(const char* text) { return script_runtime::NewStringFromUtf8(text); }

    GameObject* m_GameObject = nullptr;
    Transform* m_Transform = nullptr;
    api::GameObject* m_GameObjectHandle = nullptr;
    api::Transform* m_TransformHandle = nullptr;
    ScriptingList<api::Transform*>* m_List = nullptr;
};

// Shows how the overloads differ in routing. Searches by type on a component go to its game
// object, while GetComponent<T>, the search by name and GetComponents<T>(list) pass the component
// itself. No answer is set, so a walk over children or parents goes on to its end.
TEST_F(ComponentQueryTest, EachSearchOverloadSendsItsRequest)
{
    ReportCapture reports;
    api::GameObject* go = m_GameObjectHandle;
    api::Transform* component = m_TransformHandle;
    ScriptingList<api::Transform*>* list = m_List;
    ScriptingObject* transformType = api::SystemTypeOf<api::Transform>();
    // Each row holds a label for failures, the call and the exact text expected. In the array
    // searches, "typed" is 1 for most generic forms and 0 for those taking a type object.
    // GetComponents<T>(list) on a game object is the exception: it sends typed 0 and recursive 0,
    // but inactive 1. Overloads without the inactive argument otherwise send 0.
    const struct
    {
        const char* overload;
        std::function<void()> call;
        const char* request;
    } cases[] = {
        {"GameObject.GetComponent(type)", [&] { go->GetComponent(transformType); },
         "GetComponent gameObject Transform"},
        {"Component.GetComponent(type)", [&] { component->GetComponent(transformType); },
         "GetComponent gameObject Transform"},
        {"GameObject.GetComponent<T>", [&] { go->GetComponent<api::Transform>(); },
         "FastPath gameObject Transform"},
        {"Component.GetComponent<T>", [&] { component->GetComponent<api::Transform>(); },
         "FastPath component Transform"},
        {"GameObject.GetComponentInChildren(type)", [&] { go->GetComponentInChildren(transformType); },
         "GetComponent gameObject Transform"},
        {"GameObject.GetComponentInChildren<T>", [&] { go->GetComponentInChildren<api::Transform>(); },
         "GetComponent gameObject Transform"},
        {"Component.GetComponentInChildren(type)", [&] { component->GetComponentInChildren(transformType); },
         "GetComponent gameObject Transform"},
        {"Component.GetComponentInChildren<T>", [&] { component->GetComponentInChildren<api::Transform>(); },
         "GetComponent gameObject Transform"},
        {"GameObject.GetComponentInParent(type)", [&] { go->GetComponentInParent(transformType); },
         "GetComponent gameObject Transform"},
        {"Component.GetComponentInParent(type)", [&] { component->GetComponentInParent(transformType); },
         "GetComponent gameObject Transform"},
        {"Component.GetComponentInParent<T>", [&] { component->GetComponentInParent<api::Transform>(); },
         "GetComponent gameObject Transform"},
        {"Component.GetComponent(name)", [&] { component->GetComponentByNameText(Str("Cart")); },
         "ByName component Cart"},
        {"GameObject.GetComponentByName", [&] { go->GetComponentByName(Str("Cart")); },
         "ByName gameObject Cart"},
        {"GameObject.GetComponentsInChildren(type)",
         [&] { go->GetComponentsInChildrenOfType(transformType); },
         "Search gameObject Transform typed 0 recursive 1 inactive 0 parents 0 null"},
        {"GameObject.GetComponentsInChildren(type, true)",
         [&] { go->GetComponentsInChildren(transformType, true); },
         "Search gameObject Transform typed 0 recursive 1 inactive 1 parents 0 null"},
        {"Component.GetComponentsInChildren(type)",
         [&] { component->GetComponentsInChildrenOfType(transformType); },
         "Search gameObject Transform typed 0 recursive 1 inactive 0 parents 0 null"},
        {"Component.GetComponentsInChildren(type, true)",
         [&] { component->GetComponentsInChildren(transformType, true); },
         "Search gameObject Transform typed 0 recursive 1 inactive 1 parents 0 null"},
        {"GameObject.GetComponentsInChildren<T>()", [&] { go->GetComponentsInChildren<api::Transform>(); },
         "Search gameObject Transform typed 1 recursive 1 inactive 0 parents 0 null"},
        {"GameObject.GetComponentsInChildren<T>(true)",
         [&] { go->GetComponentsInChildren<api::Transform>(true); },
         "Search gameObject Transform typed 1 recursive 1 inactive 1 parents 0 null"},
        {"Component.GetComponentsInChildren<T>()",
         [&] { component->GetComponentsInChildren<api::Transform>(); },
         "Search gameObject Transform typed 1 recursive 1 inactive 0 parents 0 null"},
        {"Component.GetComponentsInChildren<T>(true)",
         [&] { component->GetComponentsInChildren<api::Transform>(true); },
         "Search gameObject Transform typed 1 recursive 1 inactive 1 parents 0 null"},
        {"GameObject.GetComponentsInChildren<T>(list)",
         [&] { go->GetComponentsInChildren<api::Transform>(list); },
         "Search gameObject Transform typed 1 recursive 1 inactive 0 parents 0 list"},
        {"GameObject.GetComponentsInChildren<T>(true, list)",
         [&] { go->GetComponentsInChildren<api::Transform>(true, list); },
         "Search gameObject Transform typed 1 recursive 1 inactive 1 parents 0 list"},
        {"Component.GetComponentsInChildren<T>(list)",
         [&] { component->GetComponentsInChildren<api::Transform>(list); },
         "Search gameObject Transform typed 1 recursive 1 inactive 0 parents 0 list"},
        {"Component.GetComponentsInChildren<T>(true, list)",
         [&] { component->GetComponentsInChildren<api::Transform>(true, list); },
         "Search gameObject Transform typed 1 recursive 1 inactive 1 parents 0 list"},
        {"GameObject.GetComponentsInParent<T>(false, list)",
         [&] { go->GetComponentsInParent<api::Transform>(false, list); },
         "Search gameObject Transform typed 1 recursive 1 inactive 0 parents 1 list"},
        {"GameObject.GetComponents<T>(list)", [&] { go->GetComponents<api::Transform>(list); },
         "Search gameObject Transform typed 0 recursive 0 inactive 1 parents 0 list"},
        {"Component.GetComponents<T>(list)", [&] { component->GetComponents<api::Transform>(list); },
         "ForList component Transform list"},
    };
    for (const auto& entry : cases)
    {
        // Cleared for each row, so an overload that sends nothing fails instead of matching the
        // text of the row before.
        g_Request.clear();
        // Also shows that a generic search passes on a null array without raising a cast error.
        EXPECT_EQ(RaisedBy(entry.call), "") << entry.overload;
        EXPECT_EQ(g_Request, entry.request) << entry.overload;
    }
}

// The shorter overloads must fill in what the caller leaves out: null for a missing value and 0
// for missing options.
TEST_F(ComponentQueryTest, EachMessageOverloadSendsItsArguments)
{
    ReportCapture reports;
    api::GameObject* go = m_GameObjectHandle;
    api::Transform* component = m_TransformHandle;
    // Differs from the default of 0, so a row ending in 1 proves that the caller's options were
    // passed on.
    const auto options = api::SendMessageOptions{1};
    // The value is the other handle than the receiver, so exchanging the two would change the
    // text: a message sent to the component carries the game object.
    const struct
    {
        const char* overload;
        std::function<void()> call;
        const char* request;
    } cases[] = {
        {"GameObject.SendMessage(name, value, options)",
         [&] { go->SendMessage(Str("Hit"), component, options); }, "Send gameObject Hit component 1"},
        {"GameObject.SendMessage(name, value)", [&] { go->SendMessageWithValue(Str("Hit"), component); },
         "Send gameObject Hit component 0"},
        {"GameObject.SendMessage(name, options)", [&] { go->SendMessageWithOptions(Str("Hit"), options); },
         "Send gameObject Hit null 1"},
        {"Component.SendMessage(name, value, options)",
         [&] { component->SendMessage(Str("Hit"), go, options); }, "Send component Hit gameObject 1"},
        {"Component.SendMessage(name, options)",
         [&] { component->SendMessageWithOptions(Str("Hit"), options); }, "Send component Hit null 1"},
        {"Component.BroadcastMessage(name, value, options)",
         [&] { component->BroadcastMessage(Str("Hit"), go, options); },
         "Broadcast component Hit gameObject 1"},
        {"Component.BroadcastMessage(name, options)",
         [&] { component->BroadcastMessageWithOptions(Str("Hit"), options); },
         "Broadcast component Hit null 1"},
    };
    for (const auto& entry : cases)
    {
        g_Request.clear();
        entry.call();
        EXPECT_EQ(g_Request, entry.request) << entry.overload;
    }
}

// Follows the answers on their way back, first through the result slot and then through the array
// cast of the generic searches.
TEST_F(ComponentQueryTest, ResultsComeBackThroughTheSlotAndTheArrayCasts)
{
    ReportCapture reports;
    g_Found = m_TransformHandle;
    EXPECT_EQ(m_GameObjectHandle->GetComponent<api::Transform>(), m_TransformHandle)
        << "the fast path answers what the native wrote into the result slot";
    // The native writes null into the slot, and the caller gets null rather than the previous
    // result.
    g_Found = nullptr;
    EXPECT_EQ(m_TransformHandle->GetComponent<api::Transform>(), nullptr);

    ScriptingClass* componentClass = ApiClass("OxlenEngine", "Component");
    ScriptingClass* transformClass = ApiClass("OxlenEngine", "Transform");
    // One element, with the size of an object pointer. Its Transform element class is what the
    // casts below look at.
    g_FoundArray = ScriptingArrayNew(transformClass, sizeof(ScriptingObject*), 1);
    EXPECT_EQ(m_GameObjectHandle->GetComponentsInChildren<api::Transform>(), g_FoundArray);
    EXPECT_EQ(api::CastArrayTo(g_FoundArray, componentClass), g_FoundArray)
        << "a Transform array is a Component array";
    // The same search with an array of the base class. The overload taking a type object returns
    // it untouched, while the generic one must cast it to Transform[] and raises. Nothing was
    // stored in the array, so its own type decides, not its elements.
    g_FoundArray = ScriptingArrayNew(componentClass, sizeof(ScriptingObject*), 1);
    EXPECT_EQ(m_GameObjectHandle->GetComponentsInChildrenOfType(api::SystemTypeOf<api::Transform>()),
              g_FoundArray)
        << "the search by a type argument answers the Component array the native makes";
    EXPECT_EQ(
        RaisedBy([&] { m_GameObjectHandle->GetComponentsInChildren<api::Transform>(); }),
        "System.InvalidCastException: Cannot cast from source type 'OxlenEngine.Component[]' to destination "
        "type 'OxlenEngine.Transform[]'.");

    // A component without a game object cannot reach its game object's searches.
    Transform* loose = Produce<Transform>();
    // The handle itself is valid; what is null is the game object the component would pass the
    // search on to. Both the single and the array search therefore raise before any native is
    // asked.
    auto* looseHandle = static_cast<api::Transform*>(GetOrCreateScriptingWrapper(loose));
    EXPECT_EQ(RaisedBy([&] { looseHandle->GetComponent(api::SystemTypeOf<api::Transform>()); }),
              "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { looseHandle->GetComponentsInChildren<api::Transform>(); }),
              "System.NullReferenceException: ");
}
} // namespace
