/*
 * Adds timed calls and coroutines to MonoBehaviour by forwarding each member to an engine function
 * held in a table of named slots. The slots start empty and are exposed by
 * MonoBehaviourBindingSlots, so they must be filled before a member is called. The public
 * coroutine members lead to private ones or to a fuller overload, which make the slot call.
 * Registration extends a MonoBehaviour class that already exists and doesn't create one.
 */
#include "script_api/behaviours/MonoBehaviourScheduling.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/debug/Debug.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace OxlenEngine
{
namespace
{
// Positions in g_SchedulingBindings, in the same order as its rows. Both lists have to be changed
// together, or members would call each other's engine functions.
enum SchedulingBinding
{
    kInvoke,
    kInvokeRepeating,
    kCancelInvoke,
    kStartCoroutineAuto,
    kStartCoroutineByName,
    kStopCoroutineViaEnumerator,
    kStopCoroutineAuto,
    kStopAllCoroutines,
};

// The signatures use the script names, so both StartCoroutine_Auto and the by-name StartCoroutine
// have rows here, while the overloads that only forward have none.
NamedBindingSlot g_SchedulingBindings[] = {
    {"OxlenEngine.MonoBehaviour::Invoke(System.String,System.Single)", {}},
    {"OxlenEngine.MonoBehaviour::InvokeRepeating(System.String,System.Single,System.Single)", {}},
    {"OxlenEngine.MonoBehaviour::CancelInvoke(System.String)", {}},
    {"OxlenEngine.MonoBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)", {}},
    {"OxlenEngine.MonoBehaviour::StartCoroutine(System.String,System.Object)", {}},
    {"OxlenEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)", {}},
    {"OxlenEngine.MonoBehaviour::StopCoroutine_Auto(OxlenEngine.Coroutine)", {}},
    {"OxlenEngine.MonoBehaviour::StopAllCoroutines()", {}},
};

// Casts the slot to the function type the caller names. Nothing verifies it, so each use must
// repeat the engine function's parameters and result exactly.
template <typename Function> Function Binding(SchedulingBinding binding)
{
    return g_SchedulingBindings[binding].Get<Function>();
}

using RoutineAction = void (*)(ScriptingObject*, ScriptingObject*);
} // namespace

// Views the live table, so filling a slot through the span takes effect in the members below.
std::span<NamedBindingSlot> MonoBehaviourBindingSlots()
{
    return g_SchedulingBindings;
}

ScriptingEnumeratorInterface* EnumeratorOf(script_runtime::ScriptIterator iterator)
{
    // The enumerator interface is a script type only, no C++ base of the enumerator: the handle is the
    // enumerator's own address.
    return reinterpret_cast<ScriptingEnumeratorInterface*>(iterator.GetEnumerator());
}

void MonoBehaviour::Invoke(ScriptingString* methodName, float time)
{
    // Method names are wrapped in BindingString, the parameter type the slot is called with; the
    // object and the numbers are passed as they are.
    Binding<void (*)(ScriptingObject*, BindingString, float)>(kInvoke)(this, BindingString{methodName}, time);
}

void MonoBehaviour::InvokeRepeating(ScriptingString* methodName, float time, float repeatRate)
{
    auto native = Binding<void (*)(ScriptingObject*, BindingString, float, float)>(kInvokeRepeating);
    native(this, BindingString{methodName}, time, repeatRate);
}

void MonoBehaviour::CancelInvoke(ScriptingString* methodName)
{
    Binding<void (*)(ScriptingObject*, BindingString)>(kCancelInvoke)(this, BindingString{methodName});
}

Coroutine* MonoBehaviour::StartCoroutine(ScriptingEnumeratorInterface* routine)
{
    return StartCoroutine_Auto(routine);
}

Coroutine* MonoBehaviour::StartCoroutine_Auto(ScriptingEnumeratorInterface* routine)
{
    auto native = Binding<ScriptingObject* (*)(ScriptingObject*, ScriptingObject*)>(kStartCoroutineAuto);
    // The engine function is typed as returning a plain object; the cast to Coroutine has no
    // run-time check and leaves null as null.
    return static_cast<Coroutine*>(native(this, routine));
}

Coroutine* MonoBehaviour::StartCoroutineByName(ScriptingString* methodName, ScriptingObject* value)
{
    auto native = Binding<ScriptingObject* (*)(ScriptingObject*, BindingString, ScriptingObject*)>(
        kStartCoroutineByName);
    return static_cast<Coroutine*>(native(this, BindingString{methodName}, value));
}

Coroutine* MonoBehaviour::StartCoroutineByNameOnly(ScriptingString* methodName)
{
    // Null stands for no argument. Both by-name forms therefore share one slot, and a caller can't
    // tell the engine apart an omitted value from an explicit null.
    return StartCoroutineByName(methodName, nullptr);
}

// Stops by the enumerator that was given to StartCoroutine, whereas StopCoroutineHandle takes the
// Coroutine it returned. The two use different slots, so one kind of object must not be passed to
// the other.
void MonoBehaviour::StopCoroutine(ScriptingEnumeratorInterface* routine)
{
    StopCoroutineViaEnumerator_Auto(routine);
}

void MonoBehaviour::StopCoroutineHandle(Coroutine* routine)
{
    StopCoroutine_Auto(routine);
}

void MonoBehaviour::StopCoroutineViaEnumerator_Auto(ScriptingEnumeratorInterface* routine)
{
    // RoutineAction fits both stop slots, since enumerator and coroutine each convert to a plain
    // object. Only the binding index tells the two calls apart, so the compiler wouldn't notice
    // them being swapped.
    Binding<RoutineAction>(kStopCoroutineViaEnumerator)(this, routine);
}

void MonoBehaviour::StopCoroutine_Auto(Coroutine* routine)
{
    Binding<RoutineAction>(kStopCoroutineAuto)(this, routine);
}

void MonoBehaviour::StopAllCoroutines()
{
    Binding<void (*)(ScriptingObject*)>(kStopAllCoroutines)(this);
}

void MonoBehaviour::print(ScriptingObject* message)
{
    // Uses no slot of this table; the message goes straight to Debug.
    Debug::Log(message);
}

void RegisterMonoBehaviourScheduling(script_runtime::ImageBuilder&)
{
    // Looks the class up instead of using the image, so MonoBehaviour must be registered before
    // this runs. C++ names such as StartCoroutineByName and StopCoroutineHandle exist to avoid
    // overloads here; scripts see three StartCoroutine and two StopCoroutine methods, told apart
    // by their parameters.
    script_runtime::ClassBuilder<MonoBehaviour>(script_runtime::ClassOf<MonoBehaviour>())
        .Method<&MonoBehaviour::Invoke>("Invoke")
        .Method<&MonoBehaviour::InvokeRepeating>("InvokeRepeating")
        .Method<&MonoBehaviour::CancelInvoke>("CancelInvoke")
        .Method<&MonoBehaviour::StartCoroutine>("StartCoroutine")
        .Method<&MonoBehaviour::StartCoroutine_Auto>("StartCoroutine_Auto")
        .Method<&MonoBehaviour::StartCoroutineByName>("StartCoroutine")
        .Method<&MonoBehaviour::StartCoroutineByNameOnly>("StartCoroutine")
        .Method<&MonoBehaviour::StopCoroutine>("StopCoroutine")
        .Method<&MonoBehaviour::StopCoroutineHandle>("StopCoroutine")
        .Method<&MonoBehaviour::StopCoroutineViaEnumerator_Auto>("StopCoroutineViaEnumerator_Auto",
                                                                 kMethodAttributePrivate)
        .Method<&MonoBehaviour::StopCoroutine_Auto>("StopCoroutine_Auto", kMethodAttributePrivate)
        .Method<&MonoBehaviour::StopAllCoroutines>("StopAllCoroutines")
        .Method<&MonoBehaviour::print>("print");
}
} // namespace OxlenEngine
