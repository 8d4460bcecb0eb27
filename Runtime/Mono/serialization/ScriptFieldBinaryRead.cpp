#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/serialization/ScriptElementBuffer.h"
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/Mono/serialization/ScriptFieldSpecialTypes.h"
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"

#include <algorithm>
#include <cstring>

// The binary reads: the stream the binary write lays out, untagged, in the machine's byte order (the plain
// read) or in the other one (the swapped read, where every value of 2, 4 or 8 bytes is swapped as it is read,
// a vector's floats one by one, a Color32's bytes never). Values go from the cursor reader into the field's
// storage; Align follows every 1- and 2-byte value, every string and every array of 1- or 2-byte elements.
namespace
{
using Family = ScriptFieldFamily;

// Copies size bytes; the short copies of single values and small arrays without a call.
void CopyBytes(uint8_t* destination, const uint8_t* source, size_t size)
{
    if (size >= 16 && size <= 32)
    {
        std::memcpy(destination, source, 16);
        std::memcpy(destination + size - 16, source + size - 16, 16);
    }
    else if (size > 32 && size <= 64)
    {
        std::memcpy(destination, source, 32);
        std::memcpy(destination + size - 32, source + size - 32, 32);
    }
    else if (size >= 8 && size < 16)
    {
        std::memcpy(destination, source, 8);
        std::memcpy(destination + size - 8, source + size - 8, 8);
    }
    else if (size >= 4 && size < 8)
    {
        std::memcpy(destination, source, 4);
        std::memcpy(destination + size - 4, source + size - 4, 4);
    }
    else
        std::memcpy(destination, source, size);
}

// Reverses each Unit-byte value of the bytes (nothing for single bytes).
template <size_t Unit> void SwapUnits(uint8_t* bytes, size_t size)
{
    if constexpr (Unit > 1)
        for (size_t at = 0; at + Unit <= size; at += Unit)
            std::reverse(bytes + at, bytes + at + Unit);
}

template <typename Transfer> struct BinaryRead
{
    static constexpr bool kSwapped = Transfer::IsByteSwapped();

    static CacheCursorReader& ReaderOf(const ScriptFieldTransferContext& context)
    {
        return context.GetTransfer<Transfer>().GetCachedReader();
    }

    template <typename T> static void ReadScalar(CacheCursorReader& reader, T& value)
    {
        reader.Read(value);
        if constexpr (kSwapped)
            SwapEndianBytes(value);
    }

    // A stored element count that the bytes left cannot hold is never allocated: the data counts as ending
    // early (reported once as corrupted) and the array reads empty.
    static int32_t CheckedElementCount(CacheCursorReader& reader, uint32_t count, size_t minimumElementSize)
    {
        if (count > 0x7fffffffu)
        {
            reader.ReportCorrupted();
            return 0;
        }
        return reader.CheckCount(static_cast<int32_t>(count), minimumElementSize)
                   ? static_cast<int32_t>(count)
                   : 0;
    }

    static int32_t ReadElementCount(CacheCursorReader& reader, size_t minimumElementSize)
    {
        uint32_t count = 0;
        ReadScalar(reader, count);
        return CheckedElementCount(reader, count, minimumElementSize);
    }

    static void ReadString(CacheCursorReader& reader, EngineTempString& text)
    {
        int32_t length = 0;
        ReadScalar(reader, length);
        if (!reader.CheckCount(length, 1))
            length = 0;
        text.resize(static_cast<size_t>(length));
        if (length != 0)
            reader.Read(text.data(), text.size());
        reader.Align();
    }

    // The stream holds the matrix row by row; memory keeps it column by column.
    static void ReadMatrix(CacheCursorReader& reader, float* columnMajor)
    {
        ScriptRawValue<64> stored;
        reader.Read(stored);
        SwapIfNeeded<4>(stored.bytes, sizeof(stored.bytes));
        const auto* rowMajor = reinterpret_cast<const float*>(stored.bytes);
        for (int32_t k = 0; k < 16; ++k)
            columnMajor[4 * (k % 4) + k / 4] = rowMajor[k];
    }

    template <size_t Unit> static void SwapIfNeeded(uint8_t* bytes, size_t size)
    {
        if constexpr (kSwapped)
            SwapUnits<Unit>(bytes, size);
    }

    static int32_t ReadReferenceID(Transfer& transfer)
    {
        PPtr<Object> reference;
        TransferPPtr(reference, transfer);
        return reference.GetInstanceID();
    }

    // Size bytes made of Unit-byte values.
    template <size_t Size, size_t Unit, bool AlignAfter>
    static void ReadValue(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        CacheCursorReader& reader = ReaderOf(context);
        ScriptRawValue<Size> value;
        reader.Read(value);
        SwapIfNeeded<Unit>(value.bytes, Size);
        if constexpr (Size == 1)
            KeepScriptBoolsZeroOrOne(command, value.bytes, 1);
        std::memcpy(context.FieldAddress(command), &value, Size);
        if constexpr (AlignAfter)
            reader.Align();
    }

    // A text inside the reader's block is taken where it lies, other short texts are read into the stack;
    // the field keeps its string when it already holds the same text.
    static void ReadStringField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        CacheCursorReader& reader = ReaderOf(context);
        auto& held = *reinterpret_cast<ScriptingString**>(context.FieldAddress(command));
        int32_t length = 0;
        ReadScalar(reader, length);
        const uint8_t* inlineText = nullptr;
        if (length > 0 && reader.TakeInline(static_cast<size_t>(length), inlineText))
        {
            reader.Align();
            held = ScriptStringKeptOrNewCutAtNul(held, reinterpret_cast<const char*>(inlineText),
                                                 static_cast<size_t>(length));
            return;
        }
        if (!reader.CheckCount(length, 1))
            length = 0;
        constexpr int32_t kStackTextSize = 256;
        if (length <= kStackTextSize)
        {
            char text[kStackTextSize];
            if (length != 0)
                reader.Read(text, static_cast<size_t>(length));
            reader.Align();
            held = ScriptStringKeptOrNewCutAtNul(held, text, static_cast<size_t>(length));
            return;
        }
        EngineTempString text(static_cast<size_t>(length), '\0');
        reader.Read(text.data(), text.size());
        reader.Align();
        held = ScriptStringKeptOrNewCutAtNul(held, text.data(), text.size());
    }

    static void ReadMatrixField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        ReadMatrix(ReaderOf(context), reinterpret_cast<float*>(context.FieldAddress(command)));
    }

    static void ReadReferenceField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        auto& transfer = context.GetTransfer<Transfer>();
        const int32_t instanceID = ReadReferenceID(transfer);
        auto& held = *reinterpret_cast<ScriptingObject**>(context.FieldAddress(command));
        held = ScriptObjectOfClassKeepingHeld(held, instanceID, command.typeClass, transfer.GetOptions());
    }

    // Arrays of fixed-size elements: the count, then the elements in one read. The bytes are the managed
    // elements' own, so they go straight into the array of exactly the stored count (kept when it has that
    // count already) instead of through an element buffer, and are swapped there; the result is the same.
    // Elements that lie inside the reader's block pass the count's check as they are and are copied from
    // there.
    template <size_t Size, size_t Unit, bool AlignAfter>
    static void ReadValueArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        CacheCursorReader& reader = ReaderOf(context);
        uint32_t storedCount = 0;
        ReadScalar(reader, storedCount);
        ScriptArrayRecord& record = *context.array;
        const uint8_t* inlineElements = nullptr;
        if (storedCount <= 0x7fffffffu && reader.TakeInline(storedCount * Size, inlineElements))
        {
            const auto count = static_cast<int32_t>(storedCount);
            if (record.array == nullptr || record.count != count)
                ResizeScriptArrayRecord(record, command.elementClass, count);
            if (record.array != nullptr)
                CopyElements<Unit>(record.array->Data(), inlineElements, storedCount * Size);
        }
        else
        {
            const int32_t count = CheckedElementCount(reader, storedCount, Size);
            ResizeScriptArrayRecord(record, command.elementClass, count);
            if (record.array != nullptr && count != 0)
            {
                uint8_t* elements = record.array->Data();
                reader.Read(elements, static_cast<size_t>(count) * Size);
                SwapIfNeeded<Unit>(elements, static_cast<size_t>(count) * Size);
            }
        }
        if constexpr (Size == 1)
            if (record.array != nullptr)
                KeepScriptBoolsZeroOrOne(command, record.array->Data(), record.array->length);
        if constexpr (AlignAfter)
            reader.Align();
    }

    template <size_t Unit> static void CopyElements(uint8_t* elements, const uint8_t* stored, size_t size)
    {
        CopyBytes(elements, stored, size);
        SwapIfNeeded<Unit>(elements, size);
    }

    static void ReadMatrixArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        CacheCursorReader& reader = ReaderOf(context);
        ScriptElementBuffer<ScriptRawValue<64>> buffer;
        buffer.resize_exactly(static_cast<size_t>(ReadElementCount(reader, 64)));
        for (ScriptRawValue<64>& element : buffer)
            ReadMatrix(reader, reinterpret_cast<float*>(element.bytes));
        CopyBufferToScriptArray(buffer, *context.array, command.elementClass);
    }

    static void ReadStringArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        CacheCursorReader& reader = ReaderOf(context);
        ScriptElementBuffer<EngineTempString> buffer;
        buffer.resize_exactly(static_cast<size_t>(ReadElementCount(reader, sizeof(int32_t))));
        for (EngineTempString& element : buffer)
            ReadString(reader, element);
        CopyBufferToScriptArray(buffer, *context.array, command.elementClass);
    }

    static void ReadReferenceArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        auto& transfer = context.GetTransfer<Transfer>();
        ScriptElementBuffer<ScriptReferenceSlot> buffer;
        buffer.resize_exactly(static_cast<size_t>(
            ReadElementCount(transfer.GetCachedReader(), sizeof(int32_t) + sizeof(int64_t))));
        for (ScriptReferenceSlot& element : buffer)
            element.instanceID = ReadReferenceID(transfer);
        CopyBufferToScriptArray(buffer, *context.array, command.elementClass, transfer.GetOptions());
    }

    // The record is always stored back: after a read an array or list field is never null.
    static void ReadArrayField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        ScriptArrayField arrayField = GetScriptArrayField(command, context);
        context.array = &arrayField.record;
        command.elementRoutine(command, context);
        context.array = nullptr;
        StoreScriptArrayField(command, context, arrayField);
    }

    // A T[] field of 4-byte values, its array taken from the field and stored back as the array runner does.
    static void ReadFourByteValueArrayField(const ScriptFieldCommand& command,
                                            ScriptFieldTransferContext& context)
    {
        auto& field = *reinterpret_cast<ScriptingArray**>(context.FieldAddress(command));
        ScriptArrayRecord record;
        record.array = field;
        if (record.array != nullptr)
            record.count = static_cast<int32_t>(record.array->length);
        context.array = &record;
        ReadValueArray<4, 4, false>(command, context);
        context.array = nullptr;
        field = record.array;
    }

    // The nested lists of the plain read run with its list runner, as the top-level list does.
    static constexpr ScriptFieldListRunner NestedRunner()
    {
        if constexpr (kSwapped)
            return &RunScriptFieldCommands;
        else
            return &RunCommands;
    }

    static void ReadNestedField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        ScriptFieldTransferContext nested = MakeNestedFieldContext(command, context);
        RunNestedSubCommands(command, context, nested, NestedRunner());
    }

    // Elements of a nested class take at least one byte each in the bound on their count.
    static void ReadNestedArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        const int32_t count = ReadElementCount(ReaderOf(context), 1);
        ResizeScriptArrayRecord(*context.array, command.elementClass, count);
        RunNestedElementSubCommands(command, context, *context.array, count, NestedRunner());
    }

    static void RunAfterDeserialize(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
    {
        if (command.afterDeserialize)
            InvokeScriptFieldCallback(command, context);
    }

    // A run of values: one bounds check over their stored bytes, then one copy for each piece that lies
    // together in the instance. A run that does not lie inside the reader's block is read value by value, so
    // that data ending inside it zeroes exactly the values it zeroes then.
    static void ReadValueRun(const ScriptFieldCommand& first, ScriptFieldTransferContext& context)
    {
        const ScriptFieldCommand* end = &first + first.runCommandCount;
        const uint8_t* stored = nullptr;
        if (!ReaderOf(context).TakeInline(static_cast<size_t>(first.runByteCount), stored))
        {
            for (const ScriptFieldCommand* command = &first; command != end; ++command)
                command->routine(*command, context);
            return;
        }
        for (const ScriptFieldCommand* command = &first; command != end; ++command)
        {
            if (command->runCopySize != 0)
                CopyBytes(context.FieldAddress(*command), stored, static_cast<size_t>(command->runCopySize));
            stored += command->runValueSize;
        }
    }

    // The plain read's list runner: runs of values read as one span; strings, references, arrays and the
    // common single values called directly; everything else through its routine.
    static void RunCommands(const ScriptFieldCommand* begin, const ScriptFieldCommand* end,
                            ScriptFieldTransferContext& context)
    {
        context.current = begin;
        context.end = end;
        while (context.current != context.end)
        {
            const ScriptFieldCommand& command = *context.current++;
            const ScriptFieldRoutine routine = command.routine;
            if (command.runCommandCount != 0)
            {
                ReadValueRun(command, context);
                context.current += command.runCommandCount - 1;
            }
            else if (routine == &ReadStringField)
                ReadStringField(command, context);
            else if (routine == &ReadArrayField)
            {
                if (command.typeCode == kTypeSzArray &&
                    command.elementRoutine == &ReadValueArray<4, 4, false> && context.instance != nullptr)
                    ReadFourByteValueArrayField(command, context);
                else
                    ReadArrayField(command, context);
            }
            else if (routine == &ReadReferenceField)
                ReadReferenceField(command, context);
            else if (routine == &ReadValue<4, 4, false>)
                ReadValue<4, 4, false>(command, context);
            else if (routine == &ReadValue<12, 4, false>)
                ReadValue<12, 4, false>(command, context);
            else
                routine(command, context);
        }
    }

    // The families whose adjacent single values the plain read takes as one span: those whose routine copies
    // a fixed number of stored bytes as they are, with no Align behind them.
    static void SetRunValueSizes(ScriptFieldKindRoutines& routines)
    {
        const struct
        {
            ScriptFieldRoutine routine;
            uint8_t size;
        } copiedAsStored[] = {
            {&ReadValue<4, 4, false>, 4},   {&ReadValue<4, 1, false>, 4},   {&ReadValue<8, 8, false>, 8},
            {&ReadValue<8, 4, false>, 8},   {&ReadValue<12, 4, false>, 12}, {&ReadValue<16, 4, false>, 16},
            {&ReadValue<24, 4, false>, 24},
        };
        for (size_t family = 0; family < kScriptFieldFamilyCount; ++family)
            for (const auto& each : copiedAsStored)
                if (routines.fieldRoutines[family] == each.routine)
                    routines.runValueSizes[family] = each.size;
    }

    static ScriptFieldKindRoutines MakeRoutines()
    {
        ScriptFieldKindRoutines routines;
        auto set = [&](Family family, ScriptFieldRoutine field, ScriptFieldRoutine element)
        {
            routines.fieldRoutines[static_cast<size_t>(family)] = field;
            routines.arrayElementRoutines[static_cast<size_t>(family)] = element;
        };
        set(Family::kUInt8, &ReadValue<1, 1, true>, &ReadValueArray<1, 1, true>);
        set(Family::kSInt8, &ReadValue<1, 1, true>, &ReadValueArray<1, 1, true>);
        set(Family::kUInt16, &ReadValue<2, 2, true>, &ReadValueArray<2, 2, true>);
        set(Family::kSInt16, &ReadValue<2, 2, true>, &ReadValueArray<2, 2, true>);
        set(Family::kSInt32, &ReadValue<4, 4, false>, &ReadValueArray<4, 4, false>);
        set(Family::kUInt32, &ReadValue<4, 4, false>, &ReadValueArray<4, 4, false>);
        set(Family::kFloat, &ReadValue<4, 4, false>, &ReadValueArray<4, 4, false>);
        set(Family::kLayerMask, &ReadValue<4, 4, false>, &ReadValueArray<4, 4, false>);
        // A Color32's four bytes keep their stored order in either byte order.
        set(Family::kColor32, &ReadValue<4, 1, false>, &ReadValueArray<4, 1, false>);
        set(Family::kSInt64, &ReadValue<8, 8, false>, &ReadValueArray<8, 8, false>);
        set(Family::kUInt64, &ReadValue<8, 8, false>, &ReadValueArray<8, 8, false>);
        set(Family::kDouble, &ReadValue<8, 8, false>, &ReadValueArray<8, 8, false>);
        set(Family::kVector2, &ReadValue<8, 4, false>, &ReadValueArray<8, 4, false>);
        set(Family::kVector3, &ReadValue<12, 4, false>, &ReadValueArray<12, 4, false>);
        set(Family::kVector4, &ReadValue<16, 4, false>, &ReadValueArray<16, 4, false>);
        set(Family::kQuaternion, &ReadValue<16, 4, false>, &ReadValueArray<16, 4, false>);
        set(Family::kRect, &ReadValue<16, 4, false>, &ReadValueArray<16, 4, false>);
        set(Family::kColor, &ReadValue<16, 4, false>, &ReadValueArray<16, 4, false>);
        set(Family::kBounds, &ReadValue<24, 4, false>, &ReadValueArray<24, 4, false>);
        set(Family::kMatrix4x4, &ReadMatrixField, &ReadMatrixArray);
        set(Family::kString, &ReadStringField, &ReadStringArray);
        set(Family::kReference, &ReadReferenceField, &ReadReferenceArray);
        // A curve takes at least its key count and two ints; a gradient always its 68 bytes.
        script_special_types::SetReadRoutines<AnimationCurve, Transfer, 12>(routines,
                                                                            Family::kAnimationCurve);
        script_special_types::SetReadRoutines<GradientNEW, Transfer, 68>(routines, Family::kGradient);
        routines.arrayRunner = &ReadArrayField;
        routines.nestedRunner = &ReadNestedField;
        routines.nestedElementRunner = &ReadNestedArray;
        routines.callbackRunner = &RunAfterDeserialize;
        return routines;
    }
};
} // namespace

const ScriptFieldKindRoutines& GetScriptFieldPlainReadRoutines()
{
    static const ScriptFieldKindRoutines routines = []
    {
        ScriptFieldKindRoutines plain = BinaryRead<StreamReadTransfer>::MakeRoutines();
        plain.listRunner = &BinaryRead<StreamReadTransfer>::RunCommands;
        BinaryRead<StreamReadTransfer>::SetRunValueSizes(plain);
        return plain;
    }();
    return routines;
}

const ScriptFieldKindRoutines& GetScriptFieldSwappedReadRoutines()
{
    static const ScriptFieldKindRoutines routines = BinaryRead<SwappedStreamReadTransfer>::MakeRoutines();
    return routines;
}

void TransferScriptFields(StreamReadTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record)
{
    RunScriptFieldTransfer(kScriptTransferPlainRead, &transfer, instance, scriptClass, record);
}

// Built for each read: the swapped kind's list is never cached.
void TransferScriptFields(SwappedStreamReadTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record)
{
    RunScriptFieldTransfer(kScriptTransferSwappedRead, &transfer, instance, scriptClass, record);
}
