#pragma once
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"

// What every kind's routines share when they run: nested targets, the array accessor, new default
// instances and the serialization callbacks.

// A new instance of the class with its default constructor run; an exception in the constructor is reported
// and the instance is used all the same. Null only when the object cannot be made.
ScriptingObject* NewScriptObjectWithConstructor(ScriptingClass* scriptClass);

// The nested context of a header command's field: with an outer instance, a class field's object (a null
// field gets a new default instance, stored into the field) or a struct field's storage (unboxed); without
// one, a new unstored instance made without a constructor for a class, null for a struct.
ScriptFieldTransferContext MakeNestedFieldContext(const ScriptFieldCommand& command,
                                                  const ScriptFieldTransferContext& outer);

// Takes the header's sub-commands off the running list and runs them in the nested context (with the kind's
// list runner, by default each command's routine in turn).
void RunNestedSubCommands(const ScriptFieldCommand& header, ScriptFieldTransferContext& outer,
                          ScriptFieldTransferContext& nested,
                          ScriptFieldListRunner runner = &RunScriptFieldCommands);

// Skips the header's sub-commands without running them.
void SkipNestedSubCommands(const ScriptFieldCommand& header, ScriptFieldTransferContext& outer);

// The array or list a field holds. A null list field is worked on through a new list (constructed), which
// reaches the field only when the array is stored back.
struct ScriptArrayField
{
    ScriptArrayRecord record;
    ScriptingObject* list = nullptr;
    bool isList = false;
};

// Without an instance: no array, count -1.
ScriptArrayField GetScriptArrayField(const ScriptFieldCommand& command,
                                     const ScriptFieldTransferContext& context);
// Stores the record's array into the field (a list: its item array and size, and the list into the field).
void StoreScriptArrayField(const ScriptFieldCommand& command, const ScriptFieldTransferContext& context,
                           const ScriptArrayField& arrayField);

// Makes the record hold exactly count elements: the array is kept when its count equals it, else a new array
// of the element class of that length replaces it.
void ResizeScriptArrayRecord(ScriptArrayRecord& record, ScriptingClass* elementClass, int32_t count);

// Runs the sub-commands of a nested-element header once for each of the first count elements of the array
// (a null class element gets a new default instance, stored into the array), then takes them off the list.
void RunNestedElementSubCommands(const ScriptFieldCommand& header, ScriptFieldTransferContext& outer,
                                 ScriptArrayRecord& record, int32_t count,
                                 ScriptFieldListRunner runner = &RunScriptFieldCommands);

// Runs the sub-commands that start at the given command over element index of the array (a null class element
// gets a new default instance, stored into the array).
void RunNestedElement(const ScriptFieldCommand& header, const ScriptFieldCommand* subCommands, void* transfer,
                      ScriptArrayRecord& record, int32_t index,
                      ScriptFieldListRunner runner = &RunScriptFieldCommands);

// Invokes the callback command's method on the context's instance.
void InvokeScriptFieldCallback(const ScriptFieldCommand& command, const ScriptFieldTransferContext& context);

// The script object of an instance ID when its class is the expected class or derives from it, else null.
ScriptingObject* ScriptObjectOfClass(int32_t instanceID, ScriptingClass* expectedClass,
                                     uint32_t transferOptions);
// The same answer, taken from the object the field already holds when that is the live wrapper of the ID.
ScriptingObject* ScriptObjectOfClassKeepingHeld(ScriptingObject* held, int32_t instanceID,
                                                ScriptingClass* expectedClass, uint32_t transferOptions);
