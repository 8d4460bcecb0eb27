/*
 * Turns a script object into UTF-8 text by trying cases in a fixed order: null, string, boxed
 * primitive, a ToString found on the class or its bases, and last the class name. ObjectText
 * drives that order; PrimitiveText copies boxed values out of the object's memory and passes most
 * of them to the number formatters, while FindToString searches the class chain. An exception from
 * an invoked ToString is raised again for the caller.
 */
#include "script_api/format/ObjectText.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/format/NumberFormatting.h"

#include <cstring>

namespace OxlenEngine
{
namespace
{
// Compares for the exact class, so an object of a class derived from T's does not match.
template <typename T> bool IsBoxed(const ScriptingObject* object)
{
    return object->GetClass() == script_runtime::ClassOf<T>();
}

// Copies the bytes right behind the object header. The caller must have checked IsBoxed<T> first,
// because T alone decides how many bytes are read.
template <typename T> T BoxedValue(ScriptingObject* object)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(object) + kScriptingObjectHeaderSize, sizeof(T));
    return value;
}

// The text of a boxed primitive; false for anything else.
bool PrimitiveText(ScriptingObject* object, std::string& text)
{
    // Unsigned types go in with a byte width above their own, which leaves room for their top bit:
    // 4294967295 in a uint32_t stays positive at width 8. uint64_t has no wider width to use and
    // takes std::to_string.
    if (IsBoxed<int32_t>(object))
        text = FormatInteger(BoxedValue<int32_t>(object), 4, "");
    else if (IsBoxed<float>(object))
        text = FormatSingle(BoxedValue<float>(object));
    else if (IsBoxed<double>(object))
        text = FormatDouble(BoxedValue<double>(object));
    else if (IsBoxed<bool>(object))
        text = BoxedValue<bool>(object) ? "True" : "False";
    else if (IsBoxed<int64_t>(object))
        text = FormatInteger(BoxedValue<int64_t>(object), 8, "");
    else if (IsBoxed<uint32_t>(object))
        text = FormatInteger(BoxedValue<uint32_t>(object), 8, "");
    else if (IsBoxed<uint64_t>(object))
        text = std::to_string(BoxedValue<uint64_t>(object));
    else if (IsBoxed<int16_t>(object))
        text = FormatInteger(BoxedValue<int16_t>(object), 2, "");
    else if (IsBoxed<uint16_t>(object))
        text = FormatInteger(BoxedValue<uint16_t>(object), 4, "");
    else if (IsBoxed<int8_t>(object))
        text = FormatInteger(BoxedValue<int8_t>(object), 1, "");
    else if (IsBoxed<uint8_t>(object))
        text = FormatInteger(BoxedValue<uint8_t>(object), 2, "");
    else if (IsBoxed<char16_t>(object))
    {
        char16_t unit = BoxedValue<char16_t>(object);
        ScriptingString* single = script_runtime::AllocateString(&unit, 1);
        text = script_runtime::StringToUtf8(single);
    }
    else
        return false;
    return true;
}

ScriptingMethodInfo* FindToString(ScriptingClass* scriptClass)
{
    // Starts at the class itself and climbs through the parents, so the most derived ToString
    // wins.
    for (ScriptingClass* current = scriptClass; current != nullptr; current = current->parent)
        for (ScriptingMethodInfo* method : current->methods)
            if (method->name == "ToString" && method->GetParameterCount() == 0 && !method->IsStatic())
                return method;
    return nullptr;
}
} // namespace

std::string ObjectText(ScriptingObject* object)
{
    if (object == nullptr)
        return "";
    ScriptingClass* objectClass = object->GetClass();
    if (IsBoxed<ScriptingString>(object))
        return script_runtime::StringToUtf8(static_cast<ScriptingString*>(object));
    std::string text;
    if (PrimitiveText(object, text))
        return text;
    if (ScriptingMethodInfo* toString = FindToString(objectClass))
    {
        // A value type's method gets the address of the bare value behind the header; a class's
        // method gets the object itself.
        void* self = objectClass->isValueType ? reinterpret_cast<char*>(object) + kScriptingObjectHeaderSize
                                              : static_cast<void*>(object);
        ScriptingObject* exception = nullptr;
        ScriptingObject* result = script_runtime::Invoke(toString, self, nullptr, &exception);
        if (exception != nullptr)
            script_runtime::Raise(exception);
        return script_runtime::StringToUtf8(static_cast<ScriptingString*>(result));
    }
    // Without a namespace the dot goes too, leaving "Name" rather than ".Name".
    if (objectClass->namespaceName.empty())
        return objectClass->name;
    return objectClass->namespaceName + "." + objectClass->name;
}
} // namespace OxlenEngine
