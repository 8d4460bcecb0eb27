#pragma once
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

#include <cstdint>
#include <type_traits>

// Script classes that are managed handles over an engine value (AnimationCurve, Gradient, and the engine
// value types of the libraries above, ScriptEngineValueTypes.h): the handle's first instance field points at
// the engine value it owns, and its default constructor makes a default value. A field of such a class is
// transferred by copying between the handle and a temporary engine value, which is transferred with the
// engine type's own layout. A handle of a type that declares the after-read hook (kRunsAfterReadHook) runs
// its InternalOnAfterDeserialize after each read or remap of its value.
namespace script_special_types
{
// Set by the owner of an engine value type whose script handle has InternalOnAfterDeserialize, before the
// type's routines are instantiated.
template <typename Native> constexpr bool kRunsAfterReadHook = false;

// InternalOnAfterDeserialize, found by name on the class or its bases; null when it has none.
ScriptingMethod FindAfterReadHookMethod(ScriptingClass* handleClass);
// Invokes the hook on the handle (an exception is logged); nothing for a null hook or handle.
void InvokeAfterReadHook(ScriptingMethod hook, ScriptingObject* handle);

template <typename Native> ScriptingMethod FindAfterReadHook(ScriptingClass* handleClass)
{
    if constexpr (kRunsAfterReadHook<Native>)
        return FindAfterReadHookMethod(handleClass);
    else
        return nullptr;
}

template <typename Native> Native* HandleValue(ScriptingObject* handle)
{
    return *reinterpret_cast<Native**>(reinterpret_cast<uint8_t*>(handle) + kScriptingObjectHeaderSize);
}

// Handle to temporary; a null handle gives the value of a new default handle, which is not stored.
template <typename Native> void ConvertIn(ScriptingObject* handle, ScriptingClass* handleClass, Native& value)
{
    if (handle == nullptr)
        handle = NewScriptObjectWithConstructor(handleClass);
    if (handle != nullptr && HandleValue<Native>(handle) != nullptr)
        value = *HandleValue<Native>(handle);
}

// Temporary to handle; a null slot first receives a new handle.
template <typename Native>
void ConvertOut(ScriptingObject*& slot, ScriptingClass* handleClass, const Native& value)
{
    if (slot == nullptr)
        slot = NewScriptObjectWithConstructor(handleClass);
    if (slot != nullptr && HandleValue<Native>(slot) != nullptr)
        *HandleValue<Native>(slot) = value;
}

inline ScriptingObject*& FieldSlot(const ScriptFieldCommand& command,
                                   const ScriptFieldTransferContext& context)
{
    return *reinterpret_cast<ScriptingObject**>(context.FieldAddress(command));
}

inline ScriptingObject*& ElementSlot(ScriptArrayRecord& record, int32_t index)
{
    return *static_cast<ScriptingObject**>(ScriptingArrayElementPointer(record.array, index));
}

// The after-read hook of every element, in index order.
template <typename Native>
void RunElementAfterReadHooks(const ScriptFieldCommand& command, ScriptArrayRecord& record, int32_t count)
{
    if (ScriptingMethod hook = FindAfterReadHook<Native>(command.elementClass))
        for (int32_t index = 0; index < count; ++index)
            InvokeAfterReadHook(hook, ElementSlot(record, index));
}

// The array of exactly the count (a new one only when the count differs), every element converted out, then
// the elements' after-read hooks.
template <typename Native>
void StoreArrayValues(const ScriptFieldCommand& command, ScriptArrayRecord& record, const Native* values,
                      int32_t count)
{
    ResizeScriptArrayRecord(record, command.elementClass, count);
    if (record.array == nullptr)
        return;
    for (int32_t index = 0; index < count; ++index)
        ConvertOut(ElementSlot(record, index), command.elementClass, values[index]);
    RunElementAfterReadHooks<Native>(command, record, count);
}

// Converts a read value out into the field, then runs the handle's after-read hook.
template <typename Native>
void StoreFieldValue(const ScriptFieldCommand& command, ScriptFieldTransferContext& context,
                     const Native& value)
{
    ScriptingObject*& slot = FieldSlot(command, context);
    ConvertOut(slot, command.typeClass, value);
    if (ScriptingMethod hook = FindAfterReadHook<Native>(command.typeClass))
        InvokeAfterReadHook(hook, slot);
}

// The binary write: the value's own layout; an array its 32-bit count, then each value.
template <typename Native, typename Transfer>
void WriteField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    Native value;
    ConvertIn(FieldSlot(command, context), command.typeClass, value);
    SerializeTraits<Native>::Transfer(value, context.GetTransfer<Transfer>());
}

template <typename Native, typename Transfer>
void WriteArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    Transfer& transfer = context.GetTransfer<Transfer>();
    ScriptArrayRecord& record = *context.array;
    int32_t count = record.array != nullptr && record.count > 0 ? record.count : 0;
    transfer.TransferBasicData(count);
    for (int32_t index = 0; index < count; ++index)
    {
        Native value;
        if (ScriptingObject* element = ElementSlot(record, index))
            ConvertIn(element, command.elementClass, value);
        SerializeTraits<Native>::Transfer(value, transfer);
    }
}

// The binary reads (plain and swapped): a default temporary read with the layout, converted out.
template <typename Native, typename Transfer>
void ReadField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    Native value;
    SerializeTraits<Native>::Transfer(value, context.GetTransfer<Transfer>());
    StoreFieldValue(command, context, value);
}

// The count is bounded by the bytes left, each element counting as its smallest stored form.
template <typename Native, typename Transfer, size_t MinimumElementSize>
void ReadArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    Transfer& transfer = context.GetTransfer<Transfer>();
    uint32_t stored = 0;
    transfer.TransferBasicData(stored);
    int32_t count = 0;
    if (stored > 0x7fffffffu)
        transfer.GetCachedReader().ReportCorrupted();
    else if (transfer.GetCachedReader().CheckCount(static_cast<int32_t>(stored), MinimumElementSize))
        count = static_cast<int32_t>(stored);
    dynamic_array<Native> values(kMemTempAlloc);
    values.resize(static_cast<size_t>(count));
    for (Native& value : values)
        SerializeTraits<Native>::Transfer(value, transfer);
    StoreArrayValues(command, *context.array, values.data(), count);
}

// The guided read: the node of the field's name whatever its stored type; absent, the field keeps its value
// (no handle is made).
template <typename Native>
void ReadFieldGuided(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeReadTransfer& transfer = context.GetTransfer<TypeTreeReadTransfer>();
    if (transfer.BeginTransfer(command.fieldName, SerializeTraits<Native>::GetTypeString(), nullptr, true) ==
        TypeTreeReadTransfer::kFieldAbsent)
        return;
    Native value;
    SerializeTraits<Native>::Transfer(value, transfer);
    transfer.EndTransfer();
    StoreFieldValue(command, context, value);
}

template <typename Native>
void ReadArrayGuided(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeReadTransfer& transfer = context.GetTransfer<TypeTreeReadTransfer>();
    if (transfer.BeginTransfer(command.fieldName, CommonString("vector"), nullptr, true) ==
        TypeTreeReadTransfer::kFieldAbsent)
        return;
    dynamic_array<Native> values(kMemTempAlloc);
    transfer.TransferSTLStyleArray(values);
    transfer.EndTransfer();
    StoreArrayValues(command, *context.array, values.data(), static_cast<int32_t>(values.size()));
}

// Sets the routines of the special types for a binary read kind.
template <typename Native, typename Transfer, size_t MinimumElementSize>
void SetReadRoutines(ScriptFieldKindRoutines& routines, ScriptFieldFamily family)
{
    routines.fieldRoutines[static_cast<size_t>(family)] = &ReadField<Native, Transfer>;
    routines.arrayElementRoutines[static_cast<size_t>(family)] =
        &ReadArray<Native, Transfer, MinimumElementSize>;
}

// The reference remap: the value's references go to the functor under the field's meta flags, in the order of
// its layout; the value is converted out and the hook runs whether or not the transfer writes back.
template <typename Native>
void RemapField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ReferenceRemapTransfer& transfer = context.GetTransfer<ReferenceRemapTransfer>();
    Native value;
    ConvertIn(FieldSlot(command, context), command.typeClass, value);
    transfer.PushMetaFlag(command.metaFlags);
    SerializeTraits<Native>::Transfer(value, transfer);
    transfer.PopMetaFlag();
    StoreFieldValue(command, context, value);
}

// Every element converted in (null elements as default values), remapped under the meta flags pushed once,
// converted out into the same array (null elements receive new handles), then the hooks in index order.
template <typename Native>
void RemapArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ReferenceRemapTransfer& transfer = context.GetTransfer<ReferenceRemapTransfer>();
    ScriptArrayRecord& record = *context.array;
    const int32_t count = record.array != nullptr && record.count > 0 ? record.count : 0;
    dynamic_array<Native> values(kMemTempAlloc);
    values.resize(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
        if (ScriptingObject* element = ElementSlot(record, index))
            ConvertIn(element, command.elementClass, values[index]);
    transfer.PushMetaFlag(command.metaFlags);
    for (Native& value : values)
        SerializeTraits<Native>::Transfer(value, transfer);
    transfer.PopMetaFlag();
    for (int32_t index = 0; index < count; ++index)
        ConvertOut(ElementSlot(record, index), command.elementClass, values[index]);
    RunElementAfterReadHooks<Native>(command, record, count);
}

// The type tree: the layout described from a default temporary.
template <typename Native>
void DescribeField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    Native value;
    context.GetTransfer<TypeTreeBuildTransfer>().Transfer(value, command.fieldName, command.metaFlags);
}

template <typename Native>
void DescribeElement(const ScriptFieldCommand&, ScriptFieldTransferContext& context)
{
    Native value;
    context.GetTransfer<TypeTreeBuildTransfer>().Transfer(value, CommonString("data"));
}
} // namespace script_special_types
