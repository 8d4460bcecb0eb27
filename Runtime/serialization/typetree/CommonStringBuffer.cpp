/*
 * Compares two names by address or by characters, and checks three buffer offsets at compile time.
 */
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <cstring>

static_assert(CommonStringOffset("int") == 222 && CommonStringOffset("m_ScriptingClassIdentifier") == 1015 &&
                  CommonStringOffset("") == 1042,
              "the common names sit at the offsets stored trees refer to");

bool EqualStrings(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (IsInCommonStringBuffer(a) && IsInCommonStringBuffer(b))
        return a == b;
    // Reached when at least one name lies outside the buffer, such as one in a tree's own string
    // buffer.
    return std::strcmp(a, b) == 0;
}
