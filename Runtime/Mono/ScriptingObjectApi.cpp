/*
 * Creates script objects, strings and arrays, runs default constructors, and reads fields and
 * array elements for engine code. Allocation and construction are separate steps:
 * ScriptingObjectNew only initializes the class and allocates, and a caller that wants the
 * constructor run calls one of the two constructor functions afterwards. Strings cross the border
 * as UTF-8 on the engine side and UTF-16 on the script side, converted through temporary buffers
 * that are released before returning. The element accessors all compute their address in
 * ScriptingArrayElementAddress, which leaves the range check to the caller.
 */
#include "Runtime/Mono/ScriptingApi.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/text/UnicodeConversion.h"

#include <algorithm>
#include <cstring>

void ScriptingClassGetFields(ScriptingClass* scriptClass, std::vector<ScriptingField*>& fields)
{
    fields.insert(fields.end(), scriptClass->fields.begin(), scriptClass->fields.end());
}

// Searches the class's own fields before its parents', so a derived field hides an inherited one
// of the same name. Static and instance fields are not told apart.
ScriptingField* ScriptingClassFindField(ScriptingClass* scriptClass, const char* name)
{
    for (ScriptingClass* current = scriptClass; current != nullptr; current = current->parent)
        for (ScriptingField* field : current->fields)
            if (field->name == name)
                return field;
    return nullptr;
}

const char* ScriptingFieldGetName(ScriptingField* field)
{
    return field->name.c_str();
}

ScriptingType* ScriptingFieldGetType(ScriptingField* field)
{
    return const_cast<ScriptingType*>(field->GetType());
}

ScriptingClass* ScriptingFieldGetParent(ScriptingField* field)
{
    return field->parent;
}

int32_t ScriptingFieldGetOffset(ScriptingField* field)
{
    return field->offset;
}

uint16_t ScriptingFieldGetFlags(ScriptingField* field)
{
    return field->flags;
}

bool ScriptingFieldIsPublic(uint16_t fieldAttributes)
{
    // The low four bits hold one access value, not separate flags, so they are compared as a
    // whole: 0x16 is reduced to 0x6 before the comparison.
    return (fieldAttributes & 0xf) == kFieldAttributePublic;
}

bool ScriptingFieldHasAttribute(ScriptingClass*, ScriptingField* field, ScriptingClass* attributeClass)
{
    const auto& attributes = field->attributes;
    return std::find(attributes.begin(), attributes.end(), attributeClass) != attributes.end();
}

ScriptingObject* ScriptingObjectNew(ScriptingClass* scriptClass)
{
    try
    {
        // Stands inside the try because initializing a class can run script code that throws. The
        // exception is dropped, and the caller sees only null.
        script_runtime::EnsureClassInitialized(scriptClass);
        return script_runtime::AllocateObject(scriptClass);
    }
    catch (const script_runtime::ScriptExceptionCarrier&)
    {
        return nullptr;
    }
}

// The exception pointer must be valid: it is cleared first, so a class without a parameterless
// constructor also reports success.
void ScriptingObjectRunDefaultConstructor(ScriptingObject* object, ScriptingObject** exception)
{
    *exception = nullptr;
    ScriptingClass* objectClass = object->GetClass();
    // Limited to the object's own class, so a base class's constructor is never run in place of a
    // missing one.
    ScriptingMethod constructor = ScriptingClassFindMethodWithFlags(
        objectClass, ".ctor", 0, kSearchInstanceOnly | kSearchThisClassOnly);
    if (constructor == nullptr)
        return;
    // A boxed value type's constructor works on the value itself, which starts right after the
    // object header; a reference type's gets the object.
    void* target = objectClass->isValueType ? reinterpret_cast<char*>(object) + kScriptingObjectHeaderSize
                                            : static_cast<void*>(object);
    script_runtime::Invoke(constructor, target, nullptr, exception);
}

void ScriptingObjectInvokeDefaultConstructor(ScriptingObject* object)
{
    if (object == nullptr)
        return;
    ScriptingObject* exception = nullptr;
    ScriptingObjectRunDefaultConstructor(object, &exception);
    // The exception ends here as a log entry; the caller gets no sign that the constructor failed.
    if (exception != nullptr)
        LogScriptingException(exception, 0, "");
}

ScriptingClass* ScriptingObjectGetClass(ScriptingObject* object)
{
    return object->GetClass();
}

ScriptingObject* ScriptingNullObject()
{
    return nullptr;
}

ScriptingString* ScriptingStringNew(const char* utf8)
{
    return ScriptingStringNewLength(utf8, utf8 != nullptr ? std::strlen(utf8) : 0);
}

ScriptingString* ScriptingStringNewLength(const char* utf8, size_t byteCount)
{
    // Null and empty input both take the zero-length path, so no temporary buffer is needed.
    if (utf8 == nullptr || byteCount == 0)
        return script_runtime::AllocateString(nullptr, 0);
    // The string's length is a signed 32-bit number. As the unit count never exceeds the byte
    // count, this bound also keeps the cast below in range.
    if (byteCount > static_cast<size_t>(INT32_MAX))
        return nullptr;
    // Every UTF-8 byte gives at most one UTF-16 unit.
    auto* units =
        static_cast<char16_t*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, byteCount * sizeof(char16_t), 16));
    if (units == nullptr)
        return nullptr;
    size_t unitCount = 0;
    ConvertUTF8toUTF16(utf8, byteCount, units, byteCount, unitCount);
    ScriptingString* text = script_runtime::AllocateString(units, static_cast<int32_t>(unitCount));
    // The units are needed until AllocateString has returned, so the buffer is freed only now.
    OXLEN_FREE(kMemTempAlloc, units);
    return text;
}

EngineString ScriptingStringToUtf8(ScriptingString* text)
{
    if (text == nullptr || text->length <= 0)
        return EngineString();
    // Four bytes per unit is ample: a single unit needs at most three bytes in UTF-8, and a
    // surrogate pair needs four for its two units. A length of 5 reserves 20 bytes.
    const size_t capacity = static_cast<size_t>(text->length) * 4;
    auto* buffer = static_cast<char*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, capacity, 16));
    if (buffer == nullptr)
        return EngineString();
    size_t byteCount = 0;
    ConvertUTF16toUTF8(text->Characters(), static_cast<size_t>(text->length), buffer, capacity, byteCount);
    EngineString result(buffer, byteCount);
    OXLEN_FREE(kMemTempAlloc, buffer);
    return result;
}

// The unnamed parameter is ignored; the element class alone decides the array's layout.
ScriptingArray* ScriptingArrayNew(ScriptingClass* elementClass, int32_t, uint32_t length)
{
    return script_runtime::AllocateArray(elementClass, length);
}

ScriptingClass* ScriptingArrayClassOf(ScriptingClass* elementClass, int32_t rank)
{
    return script_runtime::ArrayClassOf(elementClass, rank);
}

uint32_t ScriptingArrayLength(ScriptingArray* array)
{
    // A null array counts as empty here; the unchecked variant dereferences it.
    return array != nullptr ? ScriptingArrayLengthUnchecked(array) : 0;
}

uint32_t ScriptingArrayLengthUnchecked(ScriptingArray* array)
{
    return static_cast<uint32_t>(array->length);
}

void* ScriptingArrayElementAddress(ScriptingArray* array, int32_t index, int32_t elementSize)
{
    // The index is widened before the multiplication: index 300,000,000 with 8-byte elements gives
    // 2,400,000,000, which no longer fits in 32 bits.
    return array->Data() + static_cast<ptrdiff_t>(index) * elementSize;
}

void* ScriptingArrayElementPointer(ScriptingArray* array, int32_t index)
{
    // The fixed stride of 8 bytes fits arrays of references or pointers only; arrays of other
    // element sizes must use ScriptingArrayElementAddress.
    return ScriptingArrayElementAddress(array, index, 8);
}

ScriptingObject* ScriptingArrayGetObject(ScriptingArray* array, int32_t index)
{
    return *static_cast<ScriptingObject**>(ScriptingArrayElementPointer(array, index));
}

void ScriptingArraySetObject(ScriptingArray* array, int32_t index, ScriptingObject* value)
{
    *static_cast<ScriptingObject**>(ScriptingArrayElementPointer(array, index)) = value;
}

void ScriptingArraySetPointer(ScriptingArray* array, int32_t index, void* value)
{
    *static_cast<void**>(ScriptingArrayElementPointer(array, index)) = value;
}

EngineString FormatUnsupportedEnumFieldMessage(ScriptingField* field)
{
    // The type name is owned by this function, so it is released with ScriptingFree once the
    // message is built. It may be null, which the format call replaces with an empty text.
    char* typeName = ScriptingTypeGetName(ScriptingFieldGetType(field));
    EngineString message =
        Format("Unsupported enum type '%s' used for field '%s' in class '%s'",
               typeName != nullptr ? typeName : "", field->name.c_str(), field->parent->name.c_str());
    ScriptingFree(typeName);
    return message;
}
