#include "Runtime/foundation/strings/CommonStringPoolLookup.h"

namespace
{
const CommonStringPoolLookup* g_Lookup = nullptr;
const char g_EmptyString[1] = "";
} // namespace

void SetCommonStringPoolLookup(const CommonStringPoolLookup* lookup)
{
    g_Lookup = lookup;
}

const char* FindCommonString(const char* text)
{
    if (text == nullptr || g_Lookup == nullptr)
        return nullptr;
    return g_Lookup->Find(text);
}

bool IsCommonString(const char* pointer)
{
    return pointer == g_EmptyString || (g_Lookup != nullptr && g_Lookup->Contains(pointer));
}

const char* CommonEmptyString()
{
    const char* pooled = FindCommonString("");
    return pooled != nullptr ? pooled : g_EmptyString;
}
