#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Reading and filling the script lists (System.Collections.Generic.List`1) natives are handed as objects.

// The elements of a script array or list and their count; none for null.
template <typename Record> struct Elements
{
    const Record* data = nullptr;
    uint32_t count = 0;
};

// The elements in use of a script list of Element (its backing array and its count, not the array's
// length), read as the engine's Record of the same layout; none for a null list.
template <typename Element, typename Record = Element> Elements<Record> ListElements(ScriptingObject* list)
{
    static_assert(sizeof(Element) == sizeof(Record));
    if (list == nullptr)
        return {};
    auto* typed = static_cast<ScriptingList<Element>*>(list);
    if (typed->items == nullptr || typed->size <= 0)
        return {};
    const auto count =
        static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(typed->size), typed->items->length));
    return {reinterpret_cast<const Record*>(typed->items->Data()), count};
}

// Makes the list of Element hold count elements: a new item array of exactly the count when the list's own
// is shorter (else the array is kept), the count set and the version bumped. Answers where the elements go;
// the caller writes all of them. The list must not be null.
template <typename Element> Element* ResizeListForWriting(ScriptingObject* listObject, size_t count)
{
    auto* list = static_cast<ScriptingList<Element>*>(listObject);
    if (list->items == nullptr || list->items->length < count)
        list->items = static_cast<ScriptingArrayOf<Element>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<Element>(), count));
    list->size = static_cast<int32_t>(count);
    ++list->version;
    return list->items->Elements();
}

// Fills the list of Element with count records of the same layout (ResizeListForWriting).
template <typename Element> void FillList(ScriptingObject* listObject, const void* records, size_t count)
{
    Element* elements = ResizeListForWriting<Element>(listObject, count);
    if (count != 0)
        std::memcpy(static_cast<void*>(elements), records, count * sizeof(Element));
}
