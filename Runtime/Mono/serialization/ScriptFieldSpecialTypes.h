#pragma once
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

#include <cstdint>

// Script classes that are managed handles over an engine value (AnimationCurve, Gradient): the handle's first
// instance field points at the engine value it owns, and its default constructor makes a default value. A
// field of such a class is transferred by copying between the handle and a temporary engine value, which is
// transferred with the engine type's own layout.
namespace script_special_types
{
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

// The array of exactly the count (a new one only when the count differs), every element converted out.
template <typename Native>
void StoreArrayValues(const ScriptFieldCommand& command, ScriptArrayRecord& record, const Native* values,
                      int32_t count)
{
    ResizeScriptArrayRecord(record, command.elementClass, count);
    if (record.array == nullptr)
        return;
    for (int32_t index = 0; index < count; ++index)
        ConvertOut(ElementSlot(record, index), command.elementClass, values[index]);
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
    ConvertOut(FieldSlot(command, context), command.typeClass, value);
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
    ConvertOut(FieldSlot(command, context), command.typeClass, value);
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
