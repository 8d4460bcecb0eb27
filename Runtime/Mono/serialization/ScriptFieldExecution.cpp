/*
 * Finds the storage of nested fields, arrays and lists in a script instance and runs flat
 * sub-command ranges over it. A nested field first gets a context of its own; its sub-commands are
 * then run in it or skipped, and both ways move outer.current past them. An array or list is read
 * into a ScriptArrayField, resized and filled through its record, and stored back last, because
 * the field does not see a replacement array before that. No state is kept here between calls:
 * cursor, instance and transfer object travel in the context.
 */
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingEngineObject.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingListFields.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstring>

namespace
{
// Gives a reference into the instance itself, so assigning to it changes the field. The context's
// instance must not be null; the callers test that first.
template <typename T>
T& FieldValue(const ScriptFieldCommand& command, const ScriptFieldTransferContext& context)
{
    return *reinterpret_cast<T*>(context.FieldAddress(command));
}
} // namespace

// A C# class's field initializers run as part of its constructor, so fields the transfer does not
// set keep their script defaults instead of zeros.
ScriptingObject* NewScriptObjectWithConstructor(ScriptingClass* scriptClass)
{
    ScriptingObject* created = ScriptingObjectNew(scriptClass);
    if (created == nullptr)
        return nullptr;
    ScriptingObject* exception = nullptr;
    ScriptingObjectRunDefaultConstructor(created, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, 0, "");
    return created;
}

ScriptFieldTransferContext MakeNestedFieldContext(const ScriptFieldCommand& command,
                                                  const ScriptFieldTransferContext& outer)
{
    ScriptFieldTransferContext nested;
    nested.transfer = outer.transfer;
    nested.scriptClass = command.typeClass;
    const bool isStruct = command.typeCode == kTypeValueType;
    if (outer.instance == nullptr)
    {
        nested.isBoxed = true;
        nested.instance = isStruct ? nullptr : ScriptingObjectNew(command.typeClass);
        return nested;
    }
    if (isStruct)
    {
        // Command offsets include the 16-byte object header, which an embedded struct lacks. With
        // isBoxed false, FieldAddress takes it off again: a nested field at offset 24 lies 8 bytes
        // into the struct.
        nested.isBoxed = false;
        nested.instance = outer.FieldAddress(command);
        return nested;
    }
    // A reference, not a copy: the assignment below puts the new object into the outer field.
    ScriptingObject*& held = FieldValue<ScriptingObject*>(command, outer);
    if (held == nullptr)
        held = NewScriptObjectWithConstructor(command.typeClass);
    nested.isBoxed = true;
    nested.instance = held;
    return nested;
}

void RunNestedSubCommands(const ScriptFieldCommand& header, ScriptFieldTransferContext& outer,
                          ScriptFieldTransferContext& nested, ScriptFieldListRunner runner)
{
    // The cursor must already stand behind the header. With current at command 5 and a count of 3,
    // commands 5 to 7 run nested and the outer list goes on at 8. The count has to cover the
    // commands of deeper headers too, or the outer list would run those over its own instance.
    const ScriptFieldCommand* begin = outer.current;
    outer.current += header.subCommandCount;
    runner(begin, begin + header.subCommandCount, nested);
}

void SkipNestedSubCommands(const ScriptFieldCommand& header, ScriptFieldTransferContext& outer)
{
    outer.current += header.subCommandCount;
}

ScriptArrayField GetScriptArrayField(const ScriptFieldCommand& command,
                                     const ScriptFieldTransferContext& context)
{
    ScriptArrayField result;
    // Set before the instance test, so a result without an instance still tells a list from an
    // array.
    result.isList = command.typeCode != kTypeSzArray && ScriptingClassIsGenericList(command.typeClass);
    if (context.instance == nullptr)
        return result;
    if (!result.isList)
    {
        result.record.array = FieldValue<ScriptingArray*>(command, context);
        if (result.record.array != nullptr)
            result.record.count = static_cast<int32_t>(result.record.array->length);
        return result;
    }
    result.list = FieldValue<ScriptingObject*>(command, context);
    if (result.list == nullptr)
        result.list = NewScriptObjectWithConstructor(command.typeClass);
    if (result.list != nullptr)
    {
        const int32_t itemsOffset = ScriptingListItemsOffset(command.typeClass);
        result.record.array = ScriptingListItems(result.list, itemsOffset);
        // The count is the list's size, not the length of its item array, which may have spare
        // room: 3 items in an array of 4 give 3.
        result.record.count = ScriptingListSize(result.list, itemsOffset);
    }
    return result;
}

void StoreScriptArrayField(const ScriptFieldCommand& command, const ScriptFieldTransferContext& context,
                           const ScriptArrayField& arrayField)
{
    if (context.instance == nullptr)
        return;
    if (!arrayField.isList)
    {
        FieldValue<ScriptingArray*>(command, context) = arrayField.record.array;
        return;
    }
    if (arrayField.list == nullptr)
        return;
    const int32_t itemsOffset = ScriptingListItemsOffset(command.typeClass);
    ScriptingListItems(arrayField.list, itemsOffset) = arrayField.record.array;
    // A record without an array can carry count -1, which must not become a list's size.
    ScriptingListSize(arrayField.list, itemsOffset) =
        arrayField.record.array != nullptr ? arrayField.record.count : 0;
    FieldValue<ScriptingObject*>(command, context) = arrayField.list;
}

void ResizeScriptArrayRecord(ScriptArrayRecord& record, ScriptingClass* elementClass, int32_t count)
{
    // A matching count keeps the array and its elements; otherwise nothing is copied over, so
    // going from 3 to 5 gives five empty elements. A null array is replaced even for count 0,
    // which turns a null field into an empty array. The count must not be negative, since the cast
    // would make it a huge length.
    if (record.array != nullptr && record.count == count)
        return;
    record.array = ScriptingArrayNew(elementClass, 0, static_cast<uint32_t>(count));
    record.count = record.array != nullptr ? count : -1;
}

void RunNestedElement(const ScriptFieldCommand& header, const ScriptFieldCommand* subCommands, void* transfer,
                      ScriptArrayRecord& record, int32_t index, ScriptFieldListRunner runner)
{
    ScriptingClass* elementClass = header.elementClass;
    ScriptFieldTransferContext nested;
    nested.transfer = transfer;
    nested.scriptClass = elementClass;
    if (ScriptingClassIsValueType(elementClass))
    {
        // Struct elements lie in the array without headers, so the sub-commands write straight
        // into the element's slot.
        nested.isBoxed = false;
        nested.instance =
            ScriptingArrayElementAddress(record.array, index, ScriptingClassGetValueSize(elementClass));
    }
    else
    {
        ScriptingObject* element = ScriptingArrayGetObject(record.array, index);
        if (element == nullptr)
        {
            element = NewScriptObjectWithConstructor(elementClass);
            ScriptingArraySetObject(record.array, index, element);
        }
        // isBoxed keeps its default of true here, as a class element is an object with its header.
        nested.instance = element;
    }
    runner(subCommands, subCommands + header.subCommandCount, nested);
}

void RunNestedElementSubCommands(const ScriptFieldCommand& header, ScriptFieldTransferContext& outer,
                                 ScriptArrayRecord& record, int32_t count, ScriptFieldListRunner runner)
{
    const ScriptFieldCommand* begin = outer.current;
    // Moved on before the null test: without an array the sub-commands must still be passed over,
    // or the outer list would run them over the wrong instance.
    outer.current += header.subCommandCount;
    if (record.array == nullptr)
        return;
    for (int32_t index = 0; index < count; ++index)
        RunNestedElement(header, begin, outer.transfer, record, index, runner);
}

void InvokeScriptFieldCallback(const ScriptFieldCommand& command, const ScriptFieldTransferContext& context)
{
    if (context.instance == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(command.method);
    // A value type's method takes the address of the value, which lies behind the header when boxed.
    void* target = context.instance;
    if (context.isBoxed && ScriptingClassIsValueType(context.scriptClass))
        target = static_cast<uint8_t*>(target) + kScriptingObjectHeaderSize;
    // For a value type this pointer is no object but the bare value; the cast only fits the type
    // of the target member.
    invocation.target = static_cast<ScriptingObject*>(target);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

ScriptingObject* ScriptObjectOfClass(int32_t instanceID, ScriptingClass* expectedClass,
                                     uint32_t transferOptions)
{
    ScriptingObject* object = InstanceIDToScriptingObject(instanceID, transferOptions);
    // An object of another class gives null, so a typed field is not handed a reference its
    // declared class does not allow.
    if (object == nullptr || !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), expectedClass))
        return nullptr;
    return object;
}

// A destroyed object unbinds its wrapper, so a held wrapper still bound to a live object of the ID, and that
// object's own wrapper, is the answer without asking the registry. The loading path always asks it, under its
// lock.
ScriptingObject* ScriptObjectOfClassKeepingHeld(ScriptingObject* held, int32_t instanceID,
                                                ScriptingClass* expectedClass, uint32_t transferOptions)
{
    Object* object = held != nullptr ? static_cast<ScriptingEngineObject*>(held)->cachedPtr : nullptr;
    // The null test has to come first, as the later tests call into the object. ID 0 and a wrapper
    // bound to another ID take the full lookup.
    if (object == nullptr || instanceID == 0 || (transferOptions & kTransferLoadingPath) != 0 ||
        object->GetInstanceID() != instanceID || object->GetCachedScriptObject() != held)
        return ScriptObjectOfClass(instanceID, expectedClass, transferOptions);
    // A held wrapper of the wrong class gives null without a lookup, since it is already known to
    // be the object's own wrapper. The equality test spares the subclass check in the plain case.
    ScriptingClass* heldClass = held->GetClass();
    return heldClass == expectedClass || ScriptingClassIsSubclassOf(heldClass, expectedClass) ? held
                                                                                              : nullptr;
}
