/*
 * Implements a duplicate-free list whose elements can be found and removed without a scan.
 * IndexedSet holds the elements in m_List and, in a SlotDictionary, the position of each one;
 * every change has to update both, because lookups trust the dictionary alone. The dictionary is a
 * linear-probing hash table over two parallel arrays, where a null key marks an empty bucket and
 * ends a search. That is why null can never be an element, why Grow keeps at least half the
 * buckets empty, and why Erase closes the gap it leaves.
 */
#include "ui_package/core/IndexedSet.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"

#include <cstdint>

namespace UIPackage
{
namespace
{
// Must be a power of two: probing wraps with length - 1 as a bit mask, and Grow only doubles the
// length.
constexpr uint64_t kFirstBucketCount = 8;
constexpr int32_t kNoSlot = -1;

ScriptingArrayOf<ScriptingObject*>* NewKeyArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<ScriptingObject*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingObject>(), length));
}

ScriptingArrayOf<int32_t>* NewSlotArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<int32_t>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<int32_t>(), length));
}
} // namespace

SlotDictionary* SlotDictionary::Make(const SetEquality* equality)
{
    auto* dictionary = script_runtime::New<SlotDictionary>();
    dictionary->m_Equality = equality;
    dictionary->m_Keys = NewKeyArray(kFirstBucketCount);
    dictionary->m_Values = NewSlotArray(kFirstBucketCount);
    return dictionary;
}

uint64_t SlotDictionary::BucketOf(const ScriptingObject* key) const
{
    // Objects are at least 16-byte aligned: the low bits of an address carry nothing. Fibonacci hashing
    // spreads the rest.
    const uint64_t hash =
        m_Equality != nullptr ? m_Equality->hash(key) : reinterpret_cast<uintptr_t>(key) >> 4;
    // With 8 buckets the mask is 7 and the result lies in 0 to 7. The bucket depends on the
    // current length, so keys cannot keep their positions when the arrays grow.
    return (hash * 0x9E3779B97F4A7C15ull) & (m_Keys->length - 1);
}

int32_t SlotDictionary::Find(ScriptingObject* key) const
{
    if (key == nullptr)
        return kNoSlot;
    const uint64_t mask = m_Keys->length - 1;
    // Walks on from the home bucket, wrapping at the end, until the key or an empty bucket turns
    // up. An empty bucket proves absence only because Set takes the first free one and Erase
    // leaves no gap inside a run.
    for (uint64_t bucket = BucketOf(key);; bucket = (bucket + 1) & mask)
    {
        ScriptingObject* held = (*m_Keys)[bucket];
        if (held == nullptr)
            return kNoSlot;
        if (SameKey(held, key))
            return (*m_Values)[bucket];
    }
}

void SlotDictionary::Set(ScriptingObject* key, int32_t slot)
{
    // An empty bucket holds null and would match a null key in SameKey, so null has to be refused
    // before probing.
    if (key == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "key");
    // At most half the buckets are used, so a probe always ends at an empty bucket.
    if (static_cast<uint64_t>(m_Count + 1) * 2 > m_Keys->length)
        Grow();
    // Read after the possible Grow, since growing replaces m_Keys. With 8 buckets the fifth key
    // makes 5 * 2 exceed 8, so the table has 16 buckets before that key is placed.
    const uint64_t mask = m_Keys->length - 1;
    for (uint64_t bucket = BucketOf(key);; bucket = (bucket + 1) & mask)
    {
        ScriptingObject* held = (*m_Keys)[bucket];
        // Only the slot is replaced; under a SetEquality the key already held stays, even if the
        // equal key passed in is another object.
        if (SameKey(held, key))
        {
            (*m_Values)[bucket] = slot;
            return;
        }
        if (held == nullptr)
        {
            (*m_Keys)[bucket] = key;
            (*m_Values)[bucket] = slot;
            ++m_Count;
            return;
        }
    }
}

bool SlotDictionary::Erase(ScriptingObject* key)
{
    // Without this test a null key would match an empty bucket, and the count would drop for a key
    // that was never there.
    if (key == nullptr)
        return false;
    const uint64_t mask = m_Keys->length - 1;
    uint64_t bucket = BucketOf(key);
    while (!SameKey((*m_Keys)[bucket], key))
    {
        if ((*m_Keys)[bucket] == nullptr)
            return false;
        bucket = (bucket + 1) & mask;
    }
    // Backward-shift deletion: later keys of the probe run move into the hole, so no marker is needed.
    uint64_t hole = bucket;
    // Example with 8 buckets: A and B have home 2 and sit in 2 and 3, C has home 4 and sits in 4.
    // Erasing A opens hole 2; B's home is not in (2, 3], so B moves to 2 and the hole becomes 3.
    // C's home is in (3, 4], so C stays, and bucket 3 is emptied at the end. Had B stayed in 3, a
    // search for it would stop at the empty bucket 2.
    for (uint64_t next = (hole + 1) & mask; (*m_Keys)[next] != nullptr; next = (next + 1) & mask)
    {
        const uint64_t home = BucketOf((*m_Keys)[next]);
        // The key at `next` may fill the hole when its home bucket does not lie cyclically in (hole, next].
        const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeBetween)
            continue;
        (*m_Keys)[hole] = (*m_Keys)[next];
        (*m_Values)[hole] = (*m_Values)[next];
        hole = next;
    }
    (*m_Keys)[hole] = nullptr;
    (*m_Values)[hole] = 0;
    --m_Count;
    return true;
}

void SlotDictionary::Clear()
{
    // The arrays keep the length they have grown to; only their contents are reset.
    for (uint64_t bucket = 0; bucket < m_Keys->length; ++bucket)
    {
        (*m_Keys)[bucket] = nullptr;
        (*m_Values)[bucket] = 0;
    }
    m_Count = 0;
}

void SlotDictionary::Grow()
{
    ScriptingArrayOf<ScriptingObject*>* oldKeys = m_Keys;
    ScriptingArrayOf<int32_t>* oldValues = m_Values;
    m_Keys = NewKeyArray(oldKeys->length * 2);
    m_Values = NewSlotArray(oldKeys->length * 2);
    // Set counts each key again as it goes in. The doubled table has room for all of them, so
    // these calls never grow it in turn.
    m_Count = 0;
    for (uint64_t bucket = 0; bucket < oldKeys->length; ++bucket)
        if ((*oldKeys)[bucket] != nullptr)
            Set((*oldKeys)[bucket], (*oldValues)[bucket]);
}

IndexedSet* IndexedSet::Make(const SetEquality* equality)
{
    auto* set = script_runtime::New<IndexedSet>();
    set->Construct();
    // The equality has to be in place before the first element is added, because it decides both
    // the bucket and the match. Construct alone, as the registered constructor, leaves a set
    // compared by identity.
    set->m_Dictionary->m_Equality = equality;
    return set;
}

void IndexedSet::Construct()
{
    m_List = script_runtime::New<ScriptingList<ScriptingObject*>>();
    m_Dictionary = SlotDictionary::Make();
}

void IndexedSet::Add(ScriptingObject* item)
{
    if (m_Dictionary->Find(item) != kNoSlot)
        return;
    // The count before the append is the slot the element is about to get. Mapping first also
    // means that a null item, which Find reports as absent, raises in Set before the list changes.
    m_Dictionary->Set(item, m_List->GetCount());
    m_List->Add(item);
}

bool IndexedSet::Remove(ScriptingObject* item)
{
    const int32_t slot = m_Dictionary->Find(item);
    if (slot == kNoSlot)
        return false;
    RemoveAt(slot);
    return true;
}

void IndexedSet::RemoveAt(int32_t index)
{
    // Reading the element first lets a bad index raise while list and map are still untouched.
    ScriptingObject* removed = (*m_List)[index];
    const int32_t last = m_List->GetCount() - 1;
    m_Dictionary->Erase(removed);
    // Removing slot 1 of [A, B, C, D] puts D into slot 1, maps D to 1 and drops the tail, giving
    // [A, D, C]. For the last slot this is skipped, since it would map the element just erased
    // again. A caller removing while walking upwards must look at the same index again.
    if (index != last)
    {
        ScriptingObject* moved = (*m_List)[last];
        (*m_List)[index] = moved;
        m_Dictionary->Set(moved, index);
    }
    m_List->RemoveAt(last);
}

bool IndexedSet::Contains(ScriptingObject* item)
{
    return m_Dictionary->Find(item) != kNoSlot;
}

int32_t IndexedSet::IndexOf(ScriptingObject* item)
{
    return m_Dictionary->Find(item);
}

void IndexedSet::set_Item(int32_t index, ScriptingObject* value)
{
    ScriptingObject* replaced = (*m_List)[index];
    // Checked before the erase, so that a null value leaves the old element both listed and
    // mapped.
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "key");
    // Erasing comes before mapping: when the value equals the element it replaces, the other order
    // would unmap the new one.
    m_Dictionary->Erase(replaced);
    (*m_List)[index] = value;
    m_Dictionary->Set(value, index);
}

void IndexedSet::Clear()
{
    m_List->Clear();
    m_Dictionary->Clear();
}

void IndexedSet::CopyTo(ScriptingArrayOf<ScriptingObject*>* array, int32_t arrayIndex)
{
    if (array == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "array");
    const int32_t count = m_List->GetCount();
    // The sum is taken in 64 bits so that it cannot overflow, and the negative test runs first
    // because the cast would turn a negative start into a huge one. Three elements from position 2
    // need a length of at least 5.
    if (arrayIndex < 0 || static_cast<uint64_t>(arrayIndex) + static_cast<uint64_t>(count) > array->length)
        script_runtime::RaiseCoreException("System", "ArgumentOutOfRangeException", "arrayIndex");
    for (int32_t i = 0; i < count; ++i)
        (*array)[static_cast<size_t>(arrayIndex + i)] = (*m_List)[i];
}

void IndexedSet::Insert(int32_t, ScriptingObject*)
{
    script_runtime::RaiseCoreException("System", "NotSupportedException", Texts::kIndexedSetInsert);
}

ScriptingObject* IndexedSet::GetEnumerator()
{
    script_runtime::RaiseCoreException("System", "NotImplementedException", Texts::kIndexedSetEnumerator);
}

void RegisterIndexedSet(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    image.Class<SlotDictionary, ScriptingObject>(kCollectionsNamespace, "SlotDictionary")
        .Field<&SlotDictionary::m_Keys>("m_Keys", kPrivate)
        .Field<&SlotDictionary::m_Values>("m_Values", kPrivate)
        .Field<&SlotDictionary::m_Count>("m_Count", kPrivate);
    // GetEnumerator is registered a second time as a private method under the interface's full
    // name.
    image.Class<IndexedSet, ScriptingObject>(kCollectionsNamespace, "IndexedSet`1<System.Object>")
        .Field<&IndexedSet::m_List>("m_List", kPrivate)
        .Field<&IndexedSet::m_Dictionary>("m_Dictionary", kPrivate)
        .Constructor<&IndexedSet::Construct>()
        .Method<&IndexedSet::Add>("Add")
        .Method<&IndexedSet::Remove>("Remove")
        .Method<&IndexedSet::RemoveAt>("RemoveAt")
        .Method<&IndexedSet::Contains>("Contains")
        .Method<&IndexedSet::IndexOf>("IndexOf")
        .Method<&IndexedSet::get_Count>("get_Count")
        .Method<&IndexedSet::get_IsReadOnly>("get_IsReadOnly")
        .Method<&IndexedSet::get_Item>("get_Item")
        .Method<&IndexedSet::set_Item>("set_Item")
        .Method<&IndexedSet::Clear>("Clear")
        .Method<&IndexedSet::CopyTo>("CopyTo")
        .Method<&IndexedSet::Insert>("Insert")
        .Method<&IndexedSet::GetEnumerator>("GetEnumerator")
        .Method<&IndexedSet::GetEnumerator>("System.Collections.IEnumerable.GetEnumerator",
                                            kMethodAttributePrivate);
}
} // namespace UIPackage
