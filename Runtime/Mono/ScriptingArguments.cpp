/*
 * Builds the argument block for one script call and makes the call that converts boxed values. The
 * Add methods fill three parallel arrays (value slots, argument pointers, kinds) at the index
 * m_Count, which AddValue and AddPointer alone advance. The pointer array is what the runtime
 * receives; the kinds are read back by ScriptingMethodInvokeConverting to tell which pointers are
 * managed objects that may need unboxing. Arguments are added first, the count is then adjusted or
 * checked against the method, and the invocation comes last.
 */
#include "Runtime/Mono/ScriptingArguments.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Invocation.h"

#include <algorithm>
#include <cstring>

// Copies the value into this argument's own slot and points the argument at the slot, so the
// caller's variable may go away before the call. The size must not exceed the slot's eight bytes.
void ScriptingArguments::AddValue(int32_t kind, const void* value, size_t size)
{
    // Clears the whole slot, since the copy may fill only part of it: a boolean writes one byte
    // and the other seven stay zero.
    m_Values[m_Count] = 0;
    std::memcpy(&m_Values[m_Count], value, size);
    m_Arguments[m_Count] = &m_Values[m_Count];
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

// Stores the pointer as the argument itself; the value slot at this index stays unused, so indices
// agree across the arrays.
void ScriptingArguments::AddPointer(int32_t kind, void* pointer)
{
    m_Arguments[m_Count] = pointer;
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

void ScriptingArguments::AddBoolean(bool value)
{
    const uint8_t byte = value ? 1 : 0;
    AddValue(kArgumentBoolean, &byte, sizeof(byte));
}

void ScriptingArguments::AddInt(int32_t value)
{
    AddValue(kArgumentInt, &value, sizeof(value));
}

void ScriptingArguments::AddFloat(float value)
{
    AddValue(kArgumentFloat, &value, sizeof(value));
}

void ScriptingArguments::AddString(const char* utf8)
{
    AddPointer(kArgumentString, ScriptingStringNew(utf8));
}

void ScriptingArguments::AddObject(ScriptingObject* value)
{
    AddPointer(kArgumentObject, value);
}

void ScriptingArguments::AddStruct(void* value)
{
    AddPointer(kArgumentStruct, value);
}

void ScriptingArguments::AddArray(ScriptingArray* value)
{
    AddPointer(kArgumentArray, value);
}

void ScriptingArguments::AddEnum(int32_t value)
{
    AddValue(kArgumentEnum, &value, sizeof(value));
}

// Passes the address of a slot holding the pointer, because the parameter is a value; AddObject,
// in contrast, passes its pointer directly.
void ScriptingArguments::AddIntPtr(void* value)
{
    AddValue(kArgumentIntPtr, &value, sizeof(value));
}

// With three arguments added and a method taking one, the count becomes 1 and the later entries
// are ignored. With one added and a method taking two it stays 1, and ArgumentCountMatches then
// answers false.
void ScriptingArguments::AdjustArgumentCount(ScriptingMethod method)
{
    const int32_t parameterCount = ScriptingMethodGetParameterCount(method);
    if (parameterCount < m_Count)
        m_Count = parameterCount;
}

bool ScriptingArguments::ArgumentCountMatches(ScriptingMethod method) const
{
    return m_Count == ScriptingMethodGetParameterCount(method);
}

namespace
{
// By-reference parameters are excluded: their argument is passed on as it was given, without
// unboxing.
bool IsValueParameter(const ScriptingType* type)
{
    return type != nullptr && !type->byReference && type->typeClass != nullptr &&
           type->typeClass->isValueType;
}
} // namespace

// Without the convert flag or without a method this is a plain invocation. Otherwise the exception
// pointer must be valid, since a failed cast is written through it and the method is not called.
ScriptingObject* ScriptingMethodInvokeConverting(ScriptingMethod method, ScriptingObject* target,
                                                 ScriptingArguments& arguments, ScriptingObject** exception,
                                                 int32_t flags)
{
    if ((flags & kInvokeConvertArguments) == 0 || method == nullptr)
        return ScriptingMethodInvoke(method, target, arguments.GetArgumentPointers(), exception);

    // Boxed values passed for value parameters are unboxed (exact class only).
    void* converted[ScriptingArguments::kMaximumArguments] = {};
    // The smaller of the two counts bounds both arrays; parameters beyond the added arguments keep
    // the null from the initialiser.
    const int32_t count = std::min(arguments.GetCount(), method->GetParameterCount());
    for (int32_t i = 0; i < count; ++i)
    {
        void* argument = arguments.GetArgumentPointers()[i];
        const ScriptingType* parameter = method->parameterTypes[static_cast<size_t>(i)]();
        const int32_t kind = arguments.GetKind(i);
        if (IsValueParameter(parameter) && kind == ScriptingArguments::kArgumentObject && argument != nullptr)
        {
            auto* boxed = static_cast<ScriptingObject*>(argument);
            if (boxed->GetClass() != parameter->typeClass)
            {
                *exception = script_runtime::NewException(
                    ScriptingClassFromName(ScriptingGetCorlib(), "System", "InvalidCastException"),
                    "Specified cast is not valid.");
                return nullptr;
            }
            // The data of a boxed value follows its object header, so the method gets the address
            // just past the header.
            argument = reinterpret_cast<char*>(boxed) + kScriptingObjectHeaderSize;
        }
        converted[i] = argument;
    }
    return ScriptingMethodInvoke(method, target, converted, exception);
}
