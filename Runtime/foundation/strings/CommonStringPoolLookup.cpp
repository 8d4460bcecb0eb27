/*
 * Answers string pool queries through the lookup installed in the service slot, and supplies a
 * local empty text when no pool provides one.
 */
#include "Runtime/foundation/strings/CommonStringPoolLookup.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

namespace
{
const char g_EmptyString[1] = "";
} // namespace

const char* FindCommonString(const char* text)
{
    const CommonStringPoolLookup* lookup = ServiceSlot<const CommonStringPoolLookup>::Get();
    if (text == nullptr || lookup == nullptr)
        return nullptr;
    return lookup->Find(text);
}

bool IsCommonString(const char* pointer)
{
    // A value set before the pool was installed may still point here, so this check comes first.
    if (pointer == g_EmptyString)
        return true;
    const CommonStringPoolLookup* lookup = ServiceSlot<const CommonStringPoolLookup>::Get();
    return lookup != nullptr && lookup->Contains(pointer);
}

const char* CommonEmptyString()
{
    const char* pooled = FindCommonString("");
    return pooled != nullptr ? pooled : g_EmptyString;
}
