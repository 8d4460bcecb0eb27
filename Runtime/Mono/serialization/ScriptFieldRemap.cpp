#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/serialization/ScriptElementBuffer.h"
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"

// The reference remap: every object reference in the script fields goes to the transfer's functor as an
// instance ID under the field's meta flags. Fields are set to the object of the resulting ID whether or not
// the transfer writes back (an ID that no longer yields an object, or one of a class that does not fit, gives
// null); arrays are stored back only with write-back.
namespace
{
using Family = ScriptFieldFamily;

ReferenceRemapTransfer& RemapOf(const ScriptFieldTransferContext& context)
{
    return context.GetTransfer<ReferenceRemapTransfer>();
}

void RemapReferenceField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ReferenceRemapTransfer& transfer = RemapOf(context);
    auto& field = *reinterpret_cast<ScriptingObject**>(context.FieldAddress(command));
    int32_t instanceID = ScriptingObjectGetInstanceID(field);
    transfer.PushMetaFlag(command.metaFlags);
    transfer.VisitReference(instanceID);
    transfer.PopMetaFlag();
    field = ScriptObjectOfClass(instanceID, command.typeClass, transfer.GetOptions());
}

// Null elements go to the functor as 0; the meta flags are pushed once for the whole array.
void RemapReferenceArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ReferenceRemapTransfer& transfer = RemapOf(context);
    ScriptElementBuffer<ScriptReferenceSlot> buffer;
    CopyScriptArrayToBuffer(buffer, *context.array);
    transfer.PushMetaFlag(command.metaFlags);
    for (ScriptReferenceSlot& element : buffer)
        transfer.VisitReference(element.instanceID);
    transfer.PopMetaFlag();
    CopyBufferToScriptArray(buffer, *context.array, command.elementClass, transfer.GetOptions());
}

// A field without an array works on a new empty one, which reaches the field only with write-back.
void RemapArrayField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ScriptArrayField arrayField = GetScriptArrayField(command, context);
    if (arrayField.record.array == nullptr)
        ResizeScriptArrayRecord(arrayField.record, command.elementClass, 0);
    context.array = &arrayField.record;
    command.elementRoutine(command, context);
    context.array = nullptr;
    if (RemapOf(context).WritesBack())
        StoreScriptArrayField(command, context, arrayField);
}

void RemapNestedField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ReferenceRemapTransfer& transfer = RemapOf(context);
    ScriptFieldTransferContext nested = MakeNestedFieldContext(command, context);
    transfer.PushMetaFlag(command.metaFlags);
    RunNestedSubCommands(command, context, nested);
    transfer.PopMetaFlag();
}

void RemapNestedArray(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    ReferenceRemapTransfer& transfer = RemapOf(context);
    ScriptArrayRecord& record = *context.array;
    transfer.PushMetaFlag(command.metaFlags);
    RunNestedElementSubCommands(command, context, record, record.count > 0 ? record.count : 0);
    transfer.PopMetaFlag();
}

// OnBeforeSerialize always runs; OnAfterDeserialize only when new IDs were written back.
void RunRemapCallback(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    if (command.beforeSerialize || RemapOf(context).WritesBack())
        InvokeScriptFieldCallback(command, context);
}

ScriptFieldKindRoutines MakeRemapRoutines()
{
    ScriptFieldKindRoutines routines;
    routines.fieldRoutines[static_cast<size_t>(Family::kReference)] = &RemapReferenceField;
    routines.arrayElementRoutines[static_cast<size_t>(Family::kReference)] = &RemapReferenceArray;
    routines.arrayRunner = &RemapArrayField;
    routines.nestedRunner = &RemapNestedField;
    routines.nestedElementRunner = &RemapNestedArray;
    routines.callbackRunner = &RunRemapCallback;
    return routines;
}
} // namespace

const ScriptFieldKindRoutines& GetScriptFieldRemapRoutines()
{
    static const ScriptFieldKindRoutines routines = MakeRemapRoutines();
    return routines;
}

void TransferScriptFields(ReferenceRemapTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record)
{
    RunScriptFieldTransfer(kScriptTransferRemap, &transfer, instance, scriptClass, record);
}
