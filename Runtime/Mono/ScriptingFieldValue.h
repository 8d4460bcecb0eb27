#pragma once
#include "Runtime/Mono/ScriptingApi.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// Writes the value into the script object's field of that name, byte for byte: the plain records the engine
// hands scripts (contacts, collisions, controller hits). A class without the field, or a field without an
// offset, keeps nothing.
template <typename Value>
void SetScriptingFieldByName(ScriptingObject* object, ScriptingClass* scriptClass, const char* name,
                             const Value& value)
{
    static_assert(std::is_trivially_copyable_v<Value>);
    ScriptingField* field = ScriptingClassFindField(scriptClass, name);
    if (field == nullptr)
        return;
    const int32_t offset = ScriptingFieldGetOffset(field);
    if (offset >= 0)
        std::memcpy(reinterpret_cast<char*>(object) + offset, &value, sizeof(Value));
}
