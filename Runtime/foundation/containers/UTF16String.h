#pragma once
#include <cstddef>
#include <cstdint>

// UTF-16 text, owned (label UTF16String) or pointing at units that belong to someone else.
class UTF16String
{
public:
    UTF16String() = default;
    // Converts the UTF-8 text; empty or illegal text gives an empty value that owns nothing.
    explicit UTF16String(const char* utf8);
    UTF16String(const char* utf8, size_t byteLength);
    // An owned copy of the other's units.
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String&) = delete;
    ~UTF16String();

    // Points at units that stay their owner's (a script string's): neither copied nor freed.
    static UTF16String Borrowing(const char16_t* units, int32_t length);

    const char16_t* GetCharacters() const { return m_Characters; }
    int32_t GetLength() const { return m_Length; }
    bool OwnsCharacters() const { return m_Owns; }

private:
    char16_t* m_Characters = nullptr;
    int32_t m_Length = 0;
    bool m_Owns = false;
};
