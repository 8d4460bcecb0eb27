/*
 * Creates, combines, compares and invokes delegates. Combine, Remove, DelegatesEqual and
 * InvokeWithArguments first flatten their operands with SinglesOf into plain vectors and work on
 * those; the first two rebuild a delegate through FromSingles. A delegate is filled in once after
 * its allocation and not changed here again, so several combinations can share the same single
 * delegates.
 */
#include "script_api/delegates/Delegate.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/gui/Event.h"
#include "script_api/objects/TrackedReference.h"

#include <vector>

namespace OxlenEngine
{
namespace
{
// Looks only at the methods of the class itself, not at its bases, and gives null when there is
// none. Create then refuses to bind, while FromNativeFunction skips its parameter checks.
const ScriptingMethodInfo* FindInvoke(const ScriptingClass* delegateClass)
{
    for (const ScriptingMethodInfo* method : delegateClass->methods)
        if (method->name == "Invoke")
            return method;
    return nullptr;
}

std::string FullName(const ScriptingClass* scriptClass)
{
    return scriptClass->namespaceName.empty() ? scriptClass->name
                                              : scriptClass->namespaceName + "." + scriptClass->name;
}

// The single delegates of a delegate, in order.
std::vector<Delegate*> SinglesOf(Delegate* value)
{
    std::vector<Delegate*> singles;
    // Null counts as an empty list.
    if (value == nullptr)
        return singles;
    if (value->m_InvocationList == nullptr)
        singles.push_back(value);
    else
        for (uint64_t i = 0; i < value->m_InvocationList->length; ++i)
            singles.push_back(value->InvocationAt(i));
    return singles;
}

// No singles give null and one gives that very object rather than a copy, so a combination built
// here holds at least two entries.
Delegate* FromSingles(ScriptingClass* delegateClass, const std::vector<Delegate*>& singles)
{
    if (singles.empty())
        return nullptr;
    if (singles.size() == 1)
        return singles[0];
    auto* combined = static_cast<Delegate*>(script_runtime::AllocateObject(delegateClass));
    auto* list = static_cast<ScriptingArrayOf<ScriptingMulticastDelegate*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingMulticastDelegate>(), singles.size()));
    for (size_t i = 0; i < singles.size(); ++i)
        (*list)[i] = singles[i];
    combined->m_InvocationList = list;
    return combined;
}

// Targets are compared by address, so two separate objects with equal contents do not match. The
// thunk takes no part in the comparison.
bool SinglesEqual(const Delegate* a, const Delegate* b)
{
    return a->GetClass() == b->GetClass() && a->m_Target == b->m_Target && a->m_Method == b->m_Method &&
           a->m_NativeFunction == b->m_NativeFunction;
}

ScriptingObject* InvokeSingle(Delegate* single, void** arguments)
{
    // This test comes first because a native single has no script method for the path below.
    if (single->m_NativeFunction != nullptr)
        return reinterpret_cast<NativeDelegateThunk>(single->m_NativeThunk)(single->m_NativeFunction,
                                                                            arguments);
    const ScriptingMethodInfo* method = single->GetMethod();
    void* self = single->m_Target;
    // For a boxed value type, self must point at the value, which lies behind the object header,
    // and not at the box.
    if (single->m_Target != nullptr && single->m_Target->GetClass()->isValueType)
        self = reinterpret_cast<char*>(single->m_Target) + kScriptingObjectHeaderSize;
    ScriptingObject* exception = nullptr;
    ScriptingObject* result =
        script_runtime::Invoke(const_cast<ScriptingMethodInfo*>(method), self, arguments, &exception);
    // Raising again here is what ends the loop in InvokeWithArguments, so later singles do not
    // run.
    if (exception != nullptr)
        script_runtime::Raise(exception);
    return result;
}
} // namespace

Delegate* Delegate::Create(ScriptingClass* delegateClass, ScriptingObject* target,
                           const ScriptingMethodInfo* method)
{
    const ScriptingMethodInfo* invoke = FindInvoke(delegateClass);
    // The null tests stand before the parts that dereference method and invoke. The code after the
    // check relies on the raise not returning.
    bool binds = method != nullptr && invoke != nullptr && (method->IsStatic() || target != nullptr) &&
                 method->GetParameterCount() == invoke->GetParameterCount();
    if (!binds)
        script_runtime::RaiseCoreException(
            "System", "ArgumentException",
            "Cannot bind to the target method because its signature differs from "
            "that of the delegate type.");
    auto* created = static_cast<Delegate*>(script_runtime::AllocateObject(delegateClass));
    // A target passed along with a static method is dropped, so delegates of one class for that
    // method compare equal whatever target was given.
    created->m_Target = method->IsStatic() ? nullptr : target;
    created->m_Method = const_cast<ScriptingMethodInfo*>(method);
    return created;
}

Delegate* Delegate::FromNativeFunction(ScriptingClass* delegateClass, void* function,
                                       NativeDelegateThunk thunk)
{
    if (const ScriptingMethodInfo* invoke = FindInvoke(delegateClass))
        for (ScriptingTypeResolver parameterType : invoke->parameterTypes)
        {
            const ScriptingType* type = parameterType();
            ScriptingClass* parameterClass = type != nullptr ? type->typeClass : nullptr;
            // By-reference parameters fail whatever their class. The kind test lets primitive
            // value types through and keeps out structures, whose kind is kTypeValueType;
            // enumerations are admitted by their own flag.
            bool marshallable =
                parameterClass != nullptr && !type->byReference &&
                (parameterClass == script_runtime::ClassOf<ScriptingString>() || parameterClass->isEnum ||
                 (parameterClass->isValueType && parameterClass->type.kind != kTypeValueType) ||
                 script_runtime::IsSubclassOf(parameterClass, script_runtime::ClassOf<TrackedReference>()));
            // Stands before the general refusal so that an Event parameter reaches its own error
            // first.
            if (parameterClass != nullptr && parameterClass == script_runtime::ClassOf<Event>())
                Event::RefuseMarshalling();
            if (!marshallable)
            {
                std::string message =
                    "Cannot marshal type '" +
                    (parameterClass != nullptr ? FullName(parameterClass) : std::string("?")) + "'.";
                script_runtime::RaiseCoreException("System", "NotSupportedException", message.c_str());
            }
        }
    auto* created = static_cast<Delegate*>(script_runtime::AllocateObject(delegateClass));
    created->m_NativeFunction = function;
    created->m_NativeThunk = reinterpret_cast<void*>(thunk);
    return created;
}

Delegate* Delegate::Combine(Delegate* a, Delegate* b)
{
    if (a == nullptr)
        return b;
    if (b == nullptr)
        return a;
    // The classes must be identical; a derived class is refused too. A null side has already
    // returned, so it cannot raise.
    if (a->GetClass() != b->GetClass())
        script_runtime::RaiseCoreException("System", "ArgumentException",
                                           "Delegates must be of the same type.");
    // Both sides are flattened because SinglesOf expands one level only: (x, y) combined with (z)
    // must be stored as (x, y, z), not as a list inside a list.
    std::vector<Delegate*> singles = SinglesOf(a);
    for (Delegate* single : SinglesOf(b))
        singles.push_back(single);
    return FromSingles(a->GetClass(), singles);
}

Delegate* Delegate::Remove(Delegate* a, Delegate* b)
{
    if (a == nullptr || b == nullptr)
        return a;
    std::vector<Delegate*> singles = SinglesOf(a);
    std::vector<Delegate*> removed = SinglesOf(b);
    // Also protects the unsigned subtraction below, which would wrap if b had more singles than a.
    if (removed.size() > singles.size())
        return a;
    // Searches from the end for a contiguous run. With a = (x, y, x, y) and b = (x, y), start is
    // set to 4 - 2 + 1 = 3 and lowered to 2 before the first pass, which matches and leaves (x,
    // y). Testing before lowering lets the body run for 0 and then stop, though size_t cannot go
    // negative.
    for (size_t start = singles.size() - removed.size() + 1; start-- > 0;)
    {
        bool matches = true;
        for (size_t i = 0; i < removed.size() && matches; ++i)
            matches = SinglesEqual(singles[start + i], removed[i]);
        if (matches)
        {
            // Only the local vector shrinks; a keeps its list, so others holding it see no change.
            singles.erase(singles.begin() + static_cast<std::ptrdiff_t>(start),
                          singles.begin() + static_cast<std::ptrdiff_t>(start + removed.size()));
            return FromSingles(a->GetClass(), singles);
        }
    }
    // Without a match the caller gets the same object back, not a copy.
    return a;
}

bool Delegate::DelegatesEqual(Delegate* a, Delegate* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    std::vector<Delegate*> left = SinglesOf(a);
    std::vector<Delegate*> right = SinglesOf(b);
    // Position counts as well as length: (x, y) and (y, x) are unequal.
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i)
        if (!SinglesEqual(left[i], right[i]))
            return false;
    return true;
}

bool Delegate::Equals(ScriptingObject* other)
{
    bool isDelegate =
        other != nullptr &&
        script_runtime::IsSubclassOf(other->GetClass(), script_runtime::ClassOf<ScriptingDelegate>());
    // The cast runs only after the class test has passed; null and other objects simply compare
    // unequal.
    return isDelegate && DelegatesEqual(this, static_cast<Delegate*>(other));
}

ScriptingObject* Delegate::InvokeWithArguments(void** arguments)
{
    // All singles receive the same argument array, and each result overwrites the one before:
    // singles returning 1, 2 and 3 give 3.
    std::vector<Delegate*> snapshot = SinglesOf(this);
    ScriptingObject* result = nullptr;
    for (Delegate* single : snapshot)
        result = InvokeSingle(single, arguments);
    return result;
}

void CheckDelegateClass(Delegate* value, ScriptingClass* eventClass)
{
    // Null passes because removing the last handler leaves null, which the event field must be
    // able to store. Otherwise the class must match exactly.
    if (value != nullptr && value->GetClass() != eventClass)
    {
        std::string message = "Cannot cast from source type '" + FullName(value->GetClass()) +
                              "' to destination type '" + FullName(eventClass) + "'.";
        script_runtime::RaiseCoreException("System", "InvalidCastException", message.c_str());
    }
}
} // namespace OxlenEngine
