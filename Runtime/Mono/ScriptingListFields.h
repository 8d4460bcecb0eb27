#pragma once
#include "Runtime/Mono/ScriptingApi.h"

#include <cstdint>

// The fields of a List`1 whose element class is known only at run time, at the offsets its class gives them:
// the list is an object of the typed list of its element's C++ type, which such code cannot name.
// The item array field, then 8 bytes behind it the 32-bit size, then the 32-bit version.
inline int32_t ScriptingListItemsOffset(ScriptingClass* listClass)
{
    return ScriptingFieldGetOffset(ScriptingGetListItemsField(listClass));
}

inline ScriptingArray*& ScriptingListItems(ScriptingObject* list, int32_t itemsOffset)
{
    return *reinterpret_cast<ScriptingArray**>(reinterpret_cast<uint8_t*>(list) + itemsOffset);
}

inline int32_t& ScriptingListSize(ScriptingObject* list, int32_t itemsOffset)
{
    return *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(list) + itemsOffset + sizeof(void*));
}

inline int32_t& ScriptingListVersion(ScriptingObject* list, int32_t itemsOffset)
{
    return *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(list) + itemsOffset + sizeof(void*) +
                                       sizeof(int32_t));
}
