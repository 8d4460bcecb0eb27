#include "Runtime/Mono/serialization/ScriptElementBuffer.h"
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/Mono/serialization/ScriptFieldSpecialTypes.h"
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/serialization/transfer/BitField.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

#include <cstring>

// The read guided by the stored type tree: every field is looked up by its name under the open node, so data
// of an older layout loads field by field. A field the data lacks keeps its value; a stored value of another
// type is converted when the engine has a conversion for the pair of type names, and kept otherwise (a string
// field then becomes ""). Values are read through the engine types' own guided reads at the field's storage,
// which place, swap (under kTransferSwapEndianess) and convert them.
namespace
{
using Family = ScriptFieldFamily;

TypeTreeReadTransfer& GuidedOf(const ScriptFieldTransferContext& context)
{
    return context.GetTransfer<TypeTreeReadTransfer>();
}

// Values whose guided read is the engine type's own, at the field's storage. A bool is a stored "UInt8":
// the byte as read.
template <typename Native>
void ReadNativeField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    GuidedOf(context).Transfer(*reinterpret_cast<Native*>(context.FieldAddress(command)), command.fieldName);
    if constexpr (sizeof(Native) == 1)
        KeepScriptBoolsZeroOrOne(command, reinterpret_cast<uint8_t*>(context.FieldAddress(command)), 1);
}

// A found node gives a new string, "" when it holds no text or cannot be converted; an absent one keeps the
// field.
void ReadStringField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeReadTransfer& transfer = GuidedOf(context);
    TypeConversionFunction conversion = nullptr;
    const int32_t result =
        transfer.BeginTransfer(command.fieldName, CommonString("string"), &conversion, false);
    if (result == TypeTreeReadTransfer::kFieldAbsent)
        return;
    EngineString text;
    if (result != TypeTreeReadTransfer::kFieldNeedsConversion)
        transfer.TransferString(text);
    transfer.EndTransfer();
    *reinterpret_cast<ScriptingString**>(context.FieldAddress(command)) =
        NewScriptStringCutAtNul(text.data(), text.size());
}

// Only a found node replaces the reference.
void ReadReferenceField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeReadTransfer& transfer = GuidedOf(context);
    PPtr<Object> reference;
    transfer.Transfer(reference, command.fieldName);
    if (transfer.WasLastFieldRead())
        *reinterpret_cast<ScriptingObject**>(context.FieldAddress(command)) =
            ScriptObjectOfClass(reference.GetInstanceID(), command.typeClass, transfer.GetOptions());
}

// Arrays: the stored node of the field's name, whatever its type; its "Array" read into native elements (the
// engine's container read: one probe, then either one positioned run or a lookup per element with conversion;
// absent elements stay zero), then copied into the managed array of exactly the stored count.
template <typename Native>
bool ReadStoredArray(const ScriptFieldCommand& command, TypeTreeReadTransfer& transfer,
                     dynamic_array<Native>& elements)
{
    if (transfer.BeginTransfer(command.fieldName, CommonString("vector"), nullptr, true) ==
        TypeTreeReadTransfer::kFieldAbsent)
        return false;
    transfer.TransferSTLStyleArray(elements);
    transfer.EndTransfer();
    return true;
}

template <typename Native>
void ReadValueArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    static_assert(std::is_trivially_copyable_v<Native>);
    dynamic_array<Native> elements(kMemTempAlloc);
    if (!ReadStoredArray(command, GuidedOf(context), elements))
        return;
    if constexpr (sizeof(Native) == 1)
        KeepScriptBoolsZeroOrOne(command, reinterpret_cast<uint8_t*>(elements.data()), elements.size());
    ScriptElementBuffer<ScriptRawValue<sizeof(Native)>> buffer;
    buffer.resize_exactly(elements.size());
    if (!elements.empty())
        std::memcpy(buffer.data(), elements.data(), elements.size() * sizeof(Native));
    CopyBufferToScriptArray(buffer, *context.array, command.elementClass);
}

void ReadStringArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    dynamic_array<EngineString> elements(kMemTempAlloc);
    if (!ReadStoredArray(command, GuidedOf(context), elements))
        return;
    ScriptElementBuffer<EngineTempString> buffer;
    buffer.resize_exactly(elements.size());
    for (size_t index = 0; index < elements.size(); ++index)
        buffer[index].assign(elements[index].data(), elements[index].size());
    CopyBufferToScriptArray(buffer, *context.array, command.elementClass);
}

void ReadReferenceArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeReadTransfer& transfer = GuidedOf(context);
    dynamic_array<PPtr<Object>> elements(kMemTempAlloc);
    if (!ReadStoredArray(command, transfer, elements))
        return;
    ScriptElementBuffer<ScriptReferenceSlot> buffer;
    buffer.resize_exactly(elements.size());
    for (size_t index = 0; index < elements.size(); ++index)
        buffer[index].instanceID = elements[index].GetInstanceID();
    CopyBufferToScriptArray(buffer, *context.array, command.elementClass, transfer.GetOptions());
}

// The record goes back into the field whenever it has a count: an absent node leaves an array field as it was
// and gives a null list field the accessor's new list.
void ReadArrayField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ScriptArrayField arrayField = GetScriptArrayField(command, context);
    context.array = &arrayField.record;
    command.elementRoutine(command, context);
    context.array = nullptr;
    if (arrayField.record.count != -1)
        StoreScriptArrayField(command, context, arrayField);
}

// The holder first (a null class field gets its default instance even when the data lacks the field), then
// the node under the class's name.
void ReadNestedField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeReadTransfer& transfer = GuidedOf(context);
    ScriptFieldTransferContext nested = MakeNestedFieldContext(command, context);
    if (transfer.BeginTransfer(command.fieldName, command.typeClassName, nullptr, true) ==
        TypeTreeReadTransfer::kFieldAbsent)
    {
        SkipNestedSubCommands(command, context);
        return;
    }
    RunNestedSubCommands(command, context, nested);
    transfer.EndTransfer();
}

// Arrays of nested classes: resized exactly to the stored size, each element looked up as "data" and read by
// the element class's commands (an element the data lacks is left as it is).
void ReadNestedArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeReadTransfer& transfer = GuidedOf(context);
    const ScriptFieldCommand* subCommands = context.current;
    SkipNestedSubCommands(command, context);
    if (transfer.BeginTransfer(command.fieldName, command.elementClassName, nullptr, true) ==
        TypeTreeReadTransfer::kFieldAbsent)
        return;
    ScriptArrayRecord& record = *context.array;
    int32_t count = record.count > 0 ? record.count : 0;
    if (transfer.BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count))
    {
        ResizeScriptArrayRecord(record, command.elementClass, count);
        for (int32_t index = 0; index < count && record.array != nullptr; ++index)
        {
            if (transfer.BeginTransfer(CommonString("data"), command.elementClassName, nullptr, true) ==
                TypeTreeReadTransfer::kFieldAbsent)
                continue;
            RunNestedElement(command, subCommands, context.transfer, record, index);
            transfer.EndTransfer();
        }
        transfer.EndArrayTransfer();
    }
    transfer.EndTransfer();
}

void RunAfterDeserialize(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    if (command.afterDeserialize)
        InvokeScriptFieldCallback(command, context);
}

ScriptFieldKindRoutines MakeGuidedReadRoutines()
{
    ScriptFieldKindRoutines routines;
    auto set = [&](Family family, ScriptFieldRoutine field, ScriptFieldRoutine element)
    {
        routines.fieldRoutines[static_cast<size_t>(family)] = field;
        routines.arrayElementRoutines[static_cast<size_t>(family)] = element;
    };
    set(Family::kUInt8, &ReadNativeField<uint8_t>, &ReadValueArray<uint8_t>);
    set(Family::kSInt8, &ReadNativeField<int8_t>, &ReadValueArray<int8_t>);
    set(Family::kUInt16, &ReadNativeField<uint16_t>, &ReadValueArray<uint16_t>);
    set(Family::kSInt16, &ReadNativeField<int16_t>, &ReadValueArray<int16_t>);
    set(Family::kSInt32, &ReadNativeField<int32_t>, &ReadValueArray<int32_t>);
    set(Family::kUInt32, &ReadNativeField<uint32_t>, &ReadValueArray<uint32_t>);
    set(Family::kSInt64, &ReadNativeField<int64_t>, &ReadValueArray<int64_t>);
    set(Family::kUInt64, &ReadNativeField<uint64_t>, &ReadValueArray<uint64_t>);
    set(Family::kFloat, &ReadNativeField<float>, &ReadValueArray<float>);
    set(Family::kDouble, &ReadNativeField<double>, &ReadValueArray<double>);
    set(Family::kVector2, &ReadNativeField<Vector2f>, &ReadValueArray<Vector2f>);
    set(Family::kVector3, &ReadNativeField<Vector3f>, &ReadValueArray<Vector3f>);
    set(Family::kVector4, &ReadNativeField<Vector4f>, &ReadValueArray<Vector4f>);
    set(Family::kQuaternion, &ReadNativeField<Quaternionf>, &ReadValueArray<Quaternionf>);
    set(Family::kRect, &ReadNativeField<Rectf>, &ReadValueArray<Rectf>);
    set(Family::kMatrix4x4, &ReadNativeField<Matrix4x4f>, &ReadValueArray<Matrix4x4f>);
    set(Family::kBounds, &ReadNativeField<AABB>, &ReadValueArray<AABB>);
    set(Family::kColor, &ReadNativeField<ColorRGBA>, &ReadValueArray<ColorRGBA>);
    set(Family::kColor32, &ReadNativeField<ColorRGBA32>, &ReadValueArray<ColorRGBA32>);
    set(Family::kLayerMask, &ReadNativeField<BitField>, &ReadValueArray<BitField>);
    set(Family::kString, &ReadStringField, &ReadStringArray);
    set(Family::kReference, &ReadReferenceField, &ReadReferenceArray);
    set(Family::kAnimationCurve, &script_special_types::ReadFieldGuided<AnimationCurve>,
        &script_special_types::ReadArrayGuided<AnimationCurve>);
    set(Family::kGradient, &script_special_types::ReadFieldGuided<GradientNEW>,
        &script_special_types::ReadArrayGuided<GradientNEW>);
    routines.arrayRunner = &ReadArrayField;
    routines.nestedRunner = &ReadNestedField;
    routines.nestedElementRunner = &ReadNestedArray;
    routines.callbackRunner = &RunAfterDeserialize;
    return routines;
}
} // namespace

const ScriptFieldKindRoutines& GetScriptFieldGuidedReadRoutines()
{
    static const ScriptFieldKindRoutines routines = MakeGuidedReadRoutines();
    return routines;
}

void TransferScriptFields(TypeTreeReadTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record)
{
    RunScriptFieldTransfer(kScriptTransferTypeTreeRead, &transfer, instance, scriptClass, record);
}
