#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

// System.Runtime.Serialization.StreamingContext: where a serialised object goes or comes from (its state
// flags); the runtime writes no stream, so the state is all it carries.
struct ScriptingStreamingContext
{
    int32_t state;
};

// System.Runtime.Serialization.SerializationInfo: the named values an object writes of itself and its
// deserialising constructor reads back, with the full name of the class they describe. Names are unique;
// values are objects (numbers boxed).
struct ScriptingSerializationInfo : ScriptingObject
{
    ScriptingString* fullTypeName;
    ScriptingArrayOf<ScriptingString*>* names;
    ScriptingArrayOf<ScriptingObject*>* values;
    int32_t memberCount;

    void Construct(ScriptingTypeObject* type);
    // Adds a value under a new name; a null name raises ArgumentNullException, a name already there
    // SerializationException.
    void AddValue(ScriptingString* name, ScriptingObject* value);
    void AddInt32(ScriptingString* name, int32_t value);
    // The value of the name, which must be there (SerializationException otherwise) and be of the type
    // (InvalidCastException otherwise; a null value is of every type).
    ScriptingObject* GetValue(ScriptingString* name, ScriptingTypeObject* type);
    ScriptingString* GetString(ScriptingString* name);
    int32_t GetInt32(ScriptingString* name);
    int32_t GetMemberCount() { return memberCount; }
    ScriptingString* GetFullTypeName() { return fullTypeName; }

private:
    int32_t IndexOf(ScriptingString* name);
    ScriptingObject* Required(ScriptingString* name, ScriptingClass* valueClass);
};

namespace script_runtime
{
class ImageBuilder;

// System.Exception's serialisation: GetObjectData writes the class name, message, inner exception, result
// code, stack trace text and source ("ClassName", "Message", "InnerException", "HResult",
// "StackTraceString", "Source"; the runtime keeps no source, so it is written as null); the deserialising
// constructor reads them back, a missing one raising SerializationException. A null info raises
// ArgumentNullException.
void GetExceptionObjectData(ScriptingException* self, ScriptingSerializationInfo* info,
                            ScriptingStreamingContext context);
void ConstructExceptionFromData(ScriptingException* self, ScriptingSerializationInfo* info,
                                ScriptingStreamingContext context);

// Registers SerializationInfo and StreamingContext (the exception's serialisation methods are registered
// with the exceptions).
void RegisterSerialization(ImageBuilder& image);
} // namespace script_runtime
