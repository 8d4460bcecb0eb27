/*
 * Builds a table of routines, indexed by field family, that turns the fields of a script instance
 * into bytes on a StreamWriteTransfer. TransferScriptFields hands the transfer to the shared field
 * runner, and the routines fetch it back from the context to reach its cached writer. Arrays go
 * through WriteArrayField, which puts the array record on the context before the element routine
 * reads it. The order of writes is the format: a reader has to take counts, elements and padding
 * in the same sequence.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/serialization/ScriptElementBuffer.h"
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/Mono/serialization/ScriptFieldSpecialTypes.h"
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"

#include <cstring>

// The binary write: every selected field in list order, in the machine's byte order, untagged. 1- and 2-byte
// values and strings are followed by Align; 4- and 8-byte values are never padded. Writing creates and stores
// default instances in null nested class fields and elements; nothing else in the instance changes.
namespace
{
using Family = ScriptFieldFamily;

CacheCursorWriter& WriterOf(const ScriptFieldTransferContext& context)
{
    return context.GetTransfer<StreamWriteTransfer>().GetCachedWriter();
}

// The length is a byte count, stored in 4 bytes. "abc" gives the length 3, three bytes and an
// Align; an empty text gives the length 0 and the Align, with no data write between them.
void WriteString(CacheCursorWriter& writer, const EngineTempString& text)
{
    writer.Write(static_cast<int32_t>(text.size()));
    if (!text.empty())
        writer.Write(text.data(), text.size());
    writer.Align();
}

// Memory keeps the matrix column by column; the stream holds it row by row.
void WriteMatrix(CacheCursorWriter& writer, const float* columnMajor)
{
    // Entry k of the stream is row k / 4, column k % 4, which sits at 4 * column + row in memory.
    // For k = 6 that is row 1, column 2, so element 9 is read. The reordering happens in a local
    // block, so the instance's matrix stays untouched.
    ScriptRawValue<64> stored;
    auto* rowMajor = reinterpret_cast<float*>(stored.bytes);
    for (int32_t k = 0; k < 16; ++k)
        rowMajor[k] = columnMajor[4 * (k % 4) + k / 4];
    writer.Write(stored);
}

// The ID goes through a PPtr and TransferPPtr, so single references and array elements are stored
// in the same form; writing the bare integer here would bypass it.
void WriteReferenceID(StreamWriteTransfer& transfer, int32_t instanceID)
{
    PPtr<Object> reference;
    reference.SetInstanceID(instanceID);
    TransferPPtr(reference, transfer);
}

// Size is the whole width of the value in bytes, so one template serves integers, floats and plain
// structs such as a 12-byte Vector3. memcpy moves the bytes without assuming a type or an
// alignment for the field.
template <size_t Size, bool AlignAfter>
void WriteValue(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    CacheCursorWriter& writer = WriterOf(context);
    ScriptRawValue<Size> value;
    std::memcpy(&value, context.FieldAddress(command), Size);
    writer.Write(value);
    if constexpr (AlignAfter)
        writer.Align();
}

void WriteStringField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    EngineTempString text;
    ScriptStringToUtf8CutAtNul(*reinterpret_cast<ScriptingString**>(context.FieldAddress(command)), text);
    WriteString(WriterOf(context), text);
}

void WriteMatrixField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    WriteMatrix(WriterOf(context), reinterpret_cast<const float*>(context.FieldAddress(command)));
}

void WriteReferenceField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    WriteReferenceID(
        context.GetTransfer<StreamWriteTransfer>(),
        ScriptingObjectGetInstanceID(*reinterpret_cast<ScriptingObject**>(context.FieldAddress(command))));
}

// Arrays: the count, then the elements without per-value padding; Align once after 1- and 2-byte elements.
template <size_t Size, bool AlignAfter>
void WriteValueArray(const ScriptFieldCommand&, ScriptFieldTransferContext& context)
{
    // The count comes from the filled buffer, not from the record, so it matches the elements that
    // follow. Three 2-byte elements give a 4-byte count, 6 bytes of data and one Align.
    CacheCursorWriter& writer = WriterOf(context);
    ScriptElementBuffer<ScriptRawValue<Size>> buffer;
    CopyScriptArrayToBuffer(buffer, *context.array);
    writer.Write(static_cast<int32_t>(buffer.size()));
    if (buffer.size() != 0)
        writer.Write(buffer.data(), buffer.size() * Size);
    if constexpr (AlignAfter)
        writer.Align();
}

void WriteMatrixArray(const ScriptFieldCommand&, ScriptFieldTransferContext& context)
{
    CacheCursorWriter& writer = WriterOf(context);
    ScriptElementBuffer<ScriptRawValue<64>> buffer;
    CopyScriptArrayToBuffer(buffer, *context.array);
    writer.Write(static_cast<int32_t>(buffer.size()));
    // Each matrix has to be transposed on its own, so the buffer cannot go out in one block as in
    // WriteValueArray.
    for (ScriptRawValue<64>& element : buffer)
        WriteMatrix(writer, reinterpret_cast<const float*>(element.bytes));
}

void WriteStringArray(const ScriptFieldCommand&, ScriptFieldTransferContext& context)
{
    CacheCursorWriter& writer = WriterOf(context);
    ScriptElementBuffer<EngineTempString> buffer;
    CopyScriptArrayToBuffer(buffer, *context.array);
    writer.Write(static_cast<int32_t>(buffer.size()));
    // WriteString aligns after each element, so no Align follows the loop. The array {"a", "bcd"}
    // gives 2, then 1 with one byte and an Align, then 3 with three bytes and an Align.
    for (const EngineTempString& element : buffer)
        WriteString(writer, element);
}

void WriteReferenceArray(const ScriptFieldCommand&, ScriptFieldTransferContext& context)
{
    auto& transfer = context.GetTransfer<StreamWriteTransfer>();
    ScriptElementBuffer<ScriptReferenceSlot> buffer;
    CopyScriptArrayToBuffer(buffer, *context.array);
    transfer.GetCachedWriter().Write(static_cast<int32_t>(buffer.size()));
    for (const ScriptReferenceSlot& element : buffer)
        WriteReferenceID(transfer, element.instanceID);
}

// A null array or list writes as empty and stays null.
void WriteArrayField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    // The element routines dereference context.array without a check, so it must be set before
    // they run. The record lives in this stack frame, and the pointer is cleared so that the
    // context does not keep it past the return.
    ScriptArrayField arrayField = GetScriptArrayField(command, context);
    context.array = &arrayField.record;
    command.elementRoutine(command, context);
    context.array = nullptr;
}

// Puts neither a count nor a null marker in the stream; the bytes come from the sub-commands, run
// against a context made for the nested instance.
void WriteNestedField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ScriptFieldTransferContext nested = MakeNestedFieldContext(command, context);
    RunNestedSubCommands(command, context, nested);
}

void WriteNestedArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ScriptArrayRecord& record = *context.array;
    // A null array or a count that is not positive becomes 0. The same number goes into the stream
    // and on to the element runner, so the two cannot disagree: a null array with count 3 writes 0
    // and passes 0 on.
    const int32_t count = record.array != nullptr && record.count > 0 ? record.count : 0;
    WriterOf(context).Write(count);
    RunNestedElementSubCommands(command, context, record, count);
}

void RunBeforeSerialize(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    if (command.beforeSerialize)
        InvokeScriptFieldCallback(command, context);
}

ScriptFieldKindRoutines MakeWriteRoutines()
{
    // Signed and unsigned types of one width share a routine because only raw bytes move. A new
    // family needs its own line below with its exact byte size, since a wrong Size moves every
    // later field in the stream.
    ScriptFieldKindRoutines routines;
    auto set = [&](Family family, ScriptFieldRoutine field, ScriptFieldRoutine element)
    {
        routines.fieldRoutines[static_cast<size_t>(family)] = field;
        routines.arrayElementRoutines[static_cast<size_t>(family)] = element;
    };
    set(Family::kUInt8, &WriteValue<1, true>, &WriteValueArray<1, true>);
    set(Family::kSInt8, &WriteValue<1, true>, &WriteValueArray<1, true>);
    set(Family::kUInt16, &WriteValue<2, true>, &WriteValueArray<2, true>);
    set(Family::kSInt16, &WriteValue<2, true>, &WriteValueArray<2, true>);
    set(Family::kSInt32, &WriteValue<4, false>, &WriteValueArray<4, false>);
    set(Family::kUInt32, &WriteValue<4, false>, &WriteValueArray<4, false>);
    set(Family::kFloat, &WriteValue<4, false>, &WriteValueArray<4, false>);
    set(Family::kColor32, &WriteValue<4, false>, &WriteValueArray<4, false>);
    set(Family::kLayerMask, &WriteValue<4, false>, &WriteValueArray<4, false>);
    set(Family::kSInt64, &WriteValue<8, false>, &WriteValueArray<8, false>);
    set(Family::kUInt64, &WriteValue<8, false>, &WriteValueArray<8, false>);
    set(Family::kDouble, &WriteValue<8, false>, &WriteValueArray<8, false>);
    set(Family::kVector2, &WriteValue<8, false>, &WriteValueArray<8, false>);
    set(Family::kVector3, &WriteValue<12, false>, &WriteValueArray<12, false>);
    set(Family::kVector4, &WriteValue<16, false>, &WriteValueArray<16, false>);
    set(Family::kQuaternion, &WriteValue<16, false>, &WriteValueArray<16, false>);
    set(Family::kRect, &WriteValue<16, false>, &WriteValueArray<16, false>);
    set(Family::kColor, &WriteValue<16, false>, &WriteValueArray<16, false>);
    set(Family::kBounds, &WriteValue<24, false>, &WriteValueArray<24, false>);
    set(Family::kMatrix4x4, &WriteMatrixField, &WriteMatrixArray);
    set(Family::kString, &WriteStringField, &WriteStringArray);
    set(Family::kReference, &WriteReferenceField, &WriteReferenceArray);
    set(Family::kAnimationCurve, &script_special_types::WriteField<AnimationCurve, StreamWriteTransfer>,
        &script_special_types::WriteArray<AnimationCurve, StreamWriteTransfer>);
    set(Family::kGradient, &script_special_types::WriteField<GradientNEW, StreamWriteTransfer>,
        &script_special_types::WriteArray<GradientNEW, StreamWriteTransfer>);
    routines.arrayRunner = &WriteArrayField;
    routines.nestedRunner = &WriteNestedField;
    routines.nestedElementRunner = &WriteNestedArray;
    routines.callbackRunner = &RunBeforeSerialize;
    return routines;
}
} // namespace

const ScriptFieldKindRoutines& GetScriptFieldWriteRoutines()
{
    // Built on the first call and shared afterwards; C++ runs this initialisation once even when
    // several threads arrive together.
    static const ScriptFieldKindRoutines routines = MakeWriteRoutines();
    return routines;
}

void TransferScriptFields(StreamWriteTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record)
{
    // The write kind and the transfer's type belong together: the routines above fetch the
    // transfer as a StreamWriteTransfer.
    RunScriptFieldTransfer(kScriptTransferWrite, &transfer, instance, scriptClass, record);
}
