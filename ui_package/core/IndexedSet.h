#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/ScriptInterface.h"

#include <algorithm>
#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// How a set compares its elements when identity is not enough: equal elements share one slot, and equal
// elements must have equal hashes.
struct SetEquality
{
    uint64_t (*hash)(const ScriptingObject* element);
    bool (*equal)(const ScriptingObject* held, const ScriptingObject* element);
};

// The map of an indexed set from element to slot: open addressing over the element's address (the
// collector never moves objects, and elements are compared by identity) or over the hash of the set's
// equality when it has one, with the keys and their slots in two arrays of the script heap, so the
// collector sees the keys.
struct SlotDictionary : ScriptingObject
{
    ScriptingArrayOf<ScriptingObject*>* m_Keys;
    ScriptingArrayOf<int32_t>* m_Values;
    int32_t m_Count;
    // Not a script field: C++ functions; null for identity.
    const SetEquality* m_Equality;

    static SlotDictionary* Make(const SetEquality* equality = nullptr);
    // The slot mapped to the key, or -1.
    int32_t Find(ScriptingObject* key) const;
    // Maps the key (not null) to the slot, replacing what it was mapped to.
    void Set(ScriptingObject* key, int32_t slot);
    // Unmaps the key; false when it was not mapped.
    bool Erase(ScriptingObject* key);
    void Clear();

private:
    uint64_t BucketOf(const ScriptingObject* key) const;
    bool SameKey(const ScriptingObject* held, const ScriptingObject* key) const
    {
        return held == key || (held != nullptr && m_Equality != nullptr && m_Equality->equal(held, key));
    }
    void Grow();
};

// A list without duplicates that also maps each element to its slot, so that membership tests and removals
// cost constant time. Removal moves the last element into the freed slot: the set keeps no order except
// right after Sort. The elements the package keeps in sets are references, so one class serves them all,
// "IndexedSet`1<System.Object>".
struct IndexedSet : ScriptingObject
{
    ScriptingList<ScriptingObject*>* m_List;
    SlotDictionary* m_Dictionary;

    // A set of elements compared by identity, or by the equality when one is given.
    static IndexedSet* Make(const SetEquality* equality = nullptr);
    void Construct();

    // Appends the element unless it is in the set already.
    void Add(ScriptingObject* item);
    // Removes the element; false (and nothing changed) when it is not in the set.
    bool Remove(ScriptingObject* item);
    // Removes the element of the slot, moving the last element into it; an index outside the slots raises
    // the list's index error and changes nothing.
    void RemoveAt(int32_t index);
    bool Contains(ScriptingObject* item);
    int32_t IndexOf(ScriptingObject* item);
    int32_t get_Count() { return m_List->GetCount(); }
    bool get_IsReadOnly() { return false; }
    ScriptingObject* get_Item(int32_t index) { return (*m_List)[index]; }
    // Stores the value in the slot: the element it replaces leaves the map.
    void set_Item(int32_t index, ScriptingObject* value);
    void Clear();
    // The elements in slot order into the array from the start position on.
    void CopyTo(ScriptingArrayOf<ScriptingObject*>* array, int32_t arrayIndex);
    // Always raises System.NotSupportedException: the set keeps no order of the caller's.
    void Insert(int32_t index, ScriptingObject* item);
    // Always raises System.NotImplementedException: callers walk the set by index.
    ScriptingObject* GetEnumerator();

    // Sorts the elements with the comparison (negative when the first sorts first), then maps every slot
    // again.
    template <typename Comparison> void Sort(Comparison comparison)
    {
        ScriptingObject** elements = m_List->items != nullptr ? m_List->items->Elements() : nullptr;
        if (elements != nullptr)
            std::stable_sort(elements, elements + m_List->GetCount(),
                             [&](ScriptingObject* lhs, ScriptingObject* rhs)
                             { return comparison(lhs, rhs) < 0; });
        for (int32_t i = 0; i < m_List->GetCount(); ++i)
            m_Dictionary->Set((*m_List)[i], i);
    }

    template <typename T> T* At(int32_t index) { return script_runtime::ObjectAs<T>(get_Item(index)); }
};

void RegisterIndexedSet(script_runtime::ImageBuilder& image);
} // namespace UIPackage
