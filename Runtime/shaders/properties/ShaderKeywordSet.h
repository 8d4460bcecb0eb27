#pragma once
#include <bit>
#include <cstdint>

// A set of shader keywords by index (0 to 127): bit n % 64 of word n / 64. An index outside is never enabled.
class ShaderKeywordSet
{
public:
    static constexpr int32_t kKeywordCount = 128;

    void Enable(int32_t keyword)
    {
        if (IsKeyword(keyword))
            m_Words[keyword / 64] |= Bit(keyword);
    }
    void Disable(int32_t keyword)
    {
        if (IsKeyword(keyword))
            m_Words[keyword / 64] &= ~Bit(keyword);
    }
    bool IsEnabled(int32_t keyword) const
    {
        return IsKeyword(keyword) && (m_Words[keyword / 64] & Bit(keyword)) != 0;
    }

    // Enables every keyword of the other set as well.
    void Add(const ShaderKeywordSet& other)
    {
        m_Words[0] |= other.m_Words[0];
        m_Words[1] |= other.m_Words[1];
    }

    // Word 0 holds keywords 0-63, word 1 keywords 64-127.
    uint64_t Word(int32_t index) const { return m_Words[index]; }

    // The number of keywords in the set.
    int32_t Count() const { return std::popcount(m_Words[0]) + std::popcount(m_Words[1]); }

    // Empties the set, then enables the keyword of every piece of the text between blanks (" " only),
    // registering new names (GetOrCreateShaderKeyword).
    void EnableKeywordsFromString(const char* text);

    friend bool operator==(const ShaderKeywordSet&, const ShaderKeywordSet&) = default;

private:
    static bool IsKeyword(int32_t keyword) { return keyword >= 0 && keyword < kKeywordCount; }
    static uint64_t Bit(int32_t keyword) { return uint64_t{1} << (keyword % 64); }

    uint64_t m_Words[2] = {0, 0};
};
