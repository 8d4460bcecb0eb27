/*
 * Implements two lookup tables keyed by 16-bit characters, and registers them with the script
 * runtime. The index table splits the character into page and slot and allocates pages on demand,
 * while the amount table keeps two parallel arrays in key order and searches them by bisection.
 * Both start without arrays, so lookups on an empty table answer "absent" and the first insertion
 * allocates.
 */
#include "sprite_ui/text/CharTables.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/support/KitArrays.h"

#include <algorithm>
#include <cstring>

namespace SpriteUI
{
namespace
{
// 256 pages of 256 slots cover all 65,536 values of a char16_t, so no key needs a range check.
constexpr int32_t kPageCount = 256;
constexpr int32_t kPageSize = 256;
} // namespace

// Key 1046 lies on page 4 (1046 / 256) in slot 22 (1046 % 256). An unset slot holds 0, so
// subtracting 1 yields -1 without a separate test.
int32_t CharIndexTable::Find(char16_t key)
{
    if (pages == nullptr)
        return -1;
    ScriptingArrayOf<int32_t>* page = (*pages)[key / kPageSize];
    return page != nullptr ? (*page)[key % kPageSize] - 1 : -1;
}

// Relies on new arrays being filled with null or 0, which Find reads as absent. The index has to
// be 0 or more, since -1 would be stored as 0.
void CharIndexTable::Set(char16_t key, int32_t index)
{
    if (pages == nullptr)
        pages = NewKitArray<ScriptingArrayOf<int32_t>*>(kPageCount);
    // A reference to the table's entry, so that assigning the new page also stores it in the
    // table.
    ScriptingArrayOf<int32_t>*& page = (*pages)[key / kPageSize];
    if (page == nullptr)
        page = NewKitArray<int32_t>(kPageSize);
    (*page)[key % kPageSize] = index + 1;
}

int32_t CharAmountTable::IndexOf(char16_t key)
{
    if (keys == nullptr)
        return -1;
    const char16_t* begin = keys->Elements();
    // Searches the first count entries and leaves out the spare capacity. The end test has to come
    // before the dereference, as a key above all others lands one past the last entry.
    const char16_t* found = std::lower_bound(begin, begin + count, key);
    return found != begin + count && *found == key ? static_cast<int32_t>(found - begin) : -1;
}

float CharAmountTable::Get(char16_t key)
{
    const int32_t index = IndexOf(key);
    return index >= 0 ? (*amounts)[index] : 0.0f;
}

void CharAmountTable::Add(char16_t key, float amount)
{
    // Capacity goes 4, 8, 16 and so on. Both arrays are replaced together, so the length of keys
    // also holds for amounts.
    if (keys == nullptr || count == static_cast<int32_t>(keys->length))
    {
        const int32_t capacity = count == 0 ? 4 : count * 2;
        ScriptingArrayOf<char16_t>* grownKeys = NewKitArray<char16_t>(capacity);
        ScriptingArrayOf<float>* grownAmounts = NewKitArray<float>(capacity);
        // On the first insertion there are no old arrays to copy from.
        if (count > 0)
        {
            std::memcpy(grownKeys->Elements(), keys->Elements(), count * sizeof(char16_t));
            std::memcpy(grownAmounts->Elements(), amounts->Elements(), count * sizeof(float));
        }
        keys = grownKeys;
        amounts = grownAmounts;
    }
    char16_t* begin = keys->Elements();
    const int32_t slot = static_cast<int32_t>(std::lower_bound(begin, begin + count, key) - begin);
    // Opens a gap at the slot in both arrays; the ranges overlap, hence memmove. With keys A and
    // D, adding C gives slot 1 and moves one entry, D, to slot 2.
    std::memmove(begin + slot + 1, begin + slot, (count - slot) * sizeof(char16_t));
    std::memmove(amounts->Elements() + slot + 1, amounts->Elements() + slot, (count - slot) * sizeof(float));
    (*keys)[slot] = key;
    (*amounts)[slot] = amount;
    ++count;
}

void RegisterCharTables(script_runtime::ImageBuilder& image)
{
    image.Class<CharIndexTable, ScriptingObject>("", "CharIndexTable")
        .Field<&CharIndexTable::pages>("pages", kFieldAttributePrivate)
        .Constructor<&CharIndexTable::Construct>()
        .Method<&CharIndexTable::Find>("Find")
        .Method<&CharIndexTable::Contains>("Contains")
        .Method<&CharIndexTable::Set>("Set");
    image.Class<CharAmountTable, ScriptingObject>("", "CharAmountTable")
        .Field<&CharAmountTable::keys>("keys", kFieldAttributePrivate)
        .Field<&CharAmountTable::amounts>("amounts", kFieldAttributePrivate)
        .Field<&CharAmountTable::count>("count", kFieldAttributePrivate)
        .Constructor<&CharAmountTable::Construct>()
        .Method<&CharAmountTable::IndexOf>("IndexOf")
        .Method<&CharAmountTable::Contains>("Contains")
        .Method<&CharAmountTable::Get>("Get")
        .Method<&CharAmountTable::Add>("Add");
}
} // namespace SpriteUI
