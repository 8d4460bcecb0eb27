/*
 * Makes owned UTF-16 text by conversion or copying, or a value that borrows its units. The members
 * start out as an empty value, so an early return leaves a valid one. The constructors set m_Owns
 * only once they hold a filled buffer, and the destructor goes by that flag alone.
 */
#include "Runtime/foundation/containers/UTF16String.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/text/UnicodeConversion.h"

#include <cstring>

UTF16String::UTF16String(const char* utf8) : UTF16String(utf8, utf8 != nullptr ? std::strlen(utf8) : 0) {}

UTF16String::UTF16String(const char* utf8, size_t byteLength)
{
    if (utf8 == nullptr || byteLength == 0)
        return;
    // Every UTF-8 byte gives at most one UTF-16 unit, so byteLength units always suffice.
    char16_t* units = static_cast<char16_t*>(OXLEN_MALLOC(kMemUTF16String, byteLength * sizeof(char16_t)));
    if (units == nullptr)
        return;
    size_t count = 0;
    // A failed conversion gives up the whole buffer, so no partial text is kept.
    if (!ConvertUTF8toUTF16(utf8, byteLength, units, byteLength, count) || count == 0)
    {
        OXLEN_FREE(kMemUTF16String, units);
        return;
    }
    m_Characters = units;
    m_Length = static_cast<int32_t>(count);
    m_Owns = true;
}

UTF16String::UTF16String(const UTF16String& other)
{
    if (other.m_Length == 0)
        return;
    const size_t bytes = static_cast<size_t>(other.m_Length) * sizeof(char16_t);
    char16_t* units = static_cast<char16_t*>(OXLEN_MALLOC(kMemUTF16String, bytes));
    if (units == nullptr)
        return;
    // A copy of borrowed text owns its units and may outlive the lender.
    std::memcpy(units, other.m_Characters, bytes);
    m_Characters = units;
    m_Length = other.m_Length;
    m_Owns = true;
}

UTF16String UTF16String::Borrowing(const char16_t* units, int32_t length)
{
    UTF16String text;
    if (units != nullptr && length > 0)
    {
        // The cast only fits the member's type; m_Owns stays false, so these units are not freed
        // here.
        text.m_Characters = const_cast<char16_t*>(units);
        text.m_Length = length;
    }
    return text;
}

UTF16String::~UTF16String()
{
    if (m_Owns)
        OXLEN_FREE(kMemUTF16String, m_Characters);
}
