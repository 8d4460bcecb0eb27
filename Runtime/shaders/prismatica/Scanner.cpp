/*
 * Turns shader text into tokens for the parser, one per Next call. Begin copies the text into a
 * buffer that ends in NUL; Next skips blanks and comments, handles strings, brackets and single
 * characters itself and passes other input to ScanWord, where the longest match decides. A mode,
 * switched by matched keywords, selects the keyword tables and changes how some words are read.
 * Values go to m_Value, with texts copied into the arena. After the end of the text or a failure,
 * Next keeps returning kTokenEnd until Begin is called again.
 */
#include "Runtime/shaders/prismatica/Scanner.h"

#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/prismatica/ParseError.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace Prismatica
{
namespace
{

using enum ScanMode;

constexpr size_t kMaxLineDigits = 255;

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// '#' starts a name so that NameLength measures directives such as "#line" as whole words, which
// ScanWord then tells apart.
bool IsNameStart(unsigned char c)
{
    return IsLetter(c) || c == '_' || c == '#';
}

bool IsNameCharacter(unsigned char c)
{
    return IsNameStart(c) || IsDigit(c);
}

bool IsBracketNameCharacter(unsigned char c)
{
    return IsNameCharacter(c) || c == ' ' || c == '(' || c == ')' || c == ',' || c == '.';
}

unsigned char FoldLetter(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The bit of a colour mask character, or -1 for any other character.
int32_t ColorMaskBit(unsigned char c)
{
    switch (FoldLetter(c))
    {
    case '0':
        return 0;
    case 'a':
        return 1;
    case 'b':
        return 2;
    case 'g':
        return 4;
    case 'r':
        return 8;
    default:
        return -1;
    }
}

// A '}' in one of these modes puts the scanner back in kNormal; the other modes stay in force
// across it.
bool IsExclusiveWithBrace(ScanMode mode)
{
    return mode == kTexture || mode == kFog || mode == kStencil;
}

} // namespace

Scanner::Scanner(BaseAllocator& texts, ShaderErrors& errors) : m_Texts(texts), m_Errors(errors) {}

void Scanner::Begin(const char* text, size_t length)
{
    End();
    m_Mode = kNormal;
    m_Line = 1;
    m_Position = 0;
    m_Ended = false;
    // Two bytes are added below; a greater length would wrap to a small allocation that the copy
    // then overruns.
    if (length > std::numeric_limits<size_t>::max() - 2)
    {
        Fail("Shader text too long to scan");
        return;
    }
    m_Buffer = static_cast<char*>(OXLEN_MALLOC(kMemShader, length + 2));
    if (m_Buffer == nullptr)
    {
        Fail("Out of memory for the shader text");
        return;
    }
    if (length != 0)
        std::memcpy(m_Buffer, text, length);
    // The scanning loops stop at a NUL, so they need no length check; a NUL inside the text ends
    // the scan there too.
    m_Buffer[length] = '\0';
    m_Buffer[length + 1] = '\0';
}

void Scanner::End()
{
    if (m_Buffer != nullptr)
        OXLEN_FREE(kMemShader, m_Buffer);
    m_Buffer = nullptr;
    m_Position = 0;
    m_Mode = kNormal;
    m_Line = 1;
    m_Ended = true;
    m_Value = {};
}

// Setting m_Ended makes this the last token: Next then returns without reading the buffer, which
// is null after a failed Begin.
int32_t Scanner::Fail(const char* text)
{
    AddParseError(m_Errors, text, m_Line);
    m_Ended = true;
    return kTokenEnd;
}

// Stops at the largest int32_t instead of overflowing, since a #line directive can set m_Line
// close to that limit.
void Scanner::AdvanceLines(int32_t count)
{
    m_Line = m_Line > std::numeric_limits<int32_t>::max() - count ? std::numeric_limits<int32_t>::max()
                                                                  : m_Line + count;
}

// Each pass of the loop either skips something and continues, or returns a token. A case that
// breaks out of the switch reaches the end of the loop, where the character is consumed and its
// own code becomes the token.
int32_t Scanner::Next()
{
    while (!m_Ended)
    {
        if (m_Mode == kColorMaterial)
            return ScanColorMaterial();

        const unsigned char c = At(m_Position);
        switch (c)
        {
        case '\0':
            m_Ended = true;
            return kTokenEnd;
        case ' ':
        case '\t':
            ++m_Position;
            continue;
        case '\n':
        case '\r':
        {
            // A pair of different line break characters is one line break.
            const unsigned char other = c == '\n' ? '\r' : '\n';
            m_Position += At(m_Position + 1) == other ? 2 : 1;
            AdvanceLines(1);
            continue;
        }
        case '/':
            if (At(m_Position + 1) == '/')
            {
                SkipLineComment();
                continue;
            }
            if (At(m_Position + 1) == '*')
            {
                if (!SkipBlockComment())
                    return Fail("Block comment not closed (EOF in comment)");
                continue;
            }
            break;
        case '"':
        {
            const size_t start = m_Position + 1;
            size_t end = start;
            int32_t lineFeeds = 0;
            while (At(end) != '\0' && At(end) != '"')
                lineFeeds += At(end++) == '\n' ? 1 : 0;
            // With no closing quote before the end, only the '"' is returned as a character and
            // scanning goes on right after it.
            if (At(end) != '"')
                break;
            if (!TakeText(start, end - start))
                return Fail("Out of memory for a token text");
            // Added after the copy, so that a failure is reported at the line where the string
            // starts. Only line feeds count, which makes "\r\n" inside a string one line.
            AdvanceLines(lineFeeds);
            m_Position = end + 1;
            return kTokenString;
        }
        case '[':
        {
            const size_t start = m_Position + 1;
            // The bracket is a name only when the whole run up to ']' fits: "[_Main Tex]" gives
            // the text "_Main Tex", while "[2]" gives just '[' first.
            if (!IsNameStart(At(start)))
                break;
            size_t end = start + 1;
            while (IsBracketNameCharacter(At(end)))
                ++end;
            if (At(end) != ']')
                break;
            if (!TakeText(start, end - start))
                return Fail("Out of memory for a token text");
            m_Position = end + 1;
            return kTokenBracketName;
        }
        case '}':
            if (IsExclusiveWithBrace(m_Mode))
                m_Mode = kNormal;
            break;
        default:
        {
            const int32_t token = ScanWord();
            if (token == kDirectiveRead)
                continue;
            if (token != kNoWord)
                return token;
            break;
        }
        }
        ++m_Position;
        return c;
    }
    return kTokenEnd;
}

int32_t Scanner::ScanColorMaterial()
{
    // Everything but the mode's two words is skipped, line breaks uncounted.
    while (At(m_Position) != '\0')
    {
        if (const Match match = LongestKeyword(m_Position); match.keyword != nullptr)
        {
            m_Position += match.length;
            m_Value.integer = match.keyword->value;
            m_Mode = *match.keyword->next;
            return match.keyword->token;
        }
        ++m_Position;
    }
    m_Ended = true;
    return kTokenEnd;
}

// Measures four kinds of match at one position before consuming anything. Keywords are matched
// without regard to what follows them, so the name's length is what keeps a keyword from splitting
// a longer word: a 4-letter keyword at the start of a 9-letter name loses 4 to 9.
int32_t Scanner::ScanWord()
{
    const size_t maskLength = m_Mode == kColorMask ? ColorMaskLength(m_Position) : 0;
    const Match keyword = LongestKeyword(m_Position);
    const size_t nameLength = NameLength(m_Position);
    const size_t numberLength = NumberLength(m_Position);

    // The longest match wins; on equal length the mode word, then the keyword tables, then the
    // directives, then names and numbers (which never start alike).
    const size_t longest = std::max({maskLength, keyword.length, nameLength, numberLength});
    if (longest == 0)
        return kNoWord;
    // "RGB" gives 8 | 4 | 2 = 14, and "0" is an empty mask here although it is also a one-digit
    // number. One mask ends the mode.
    if (maskLength == longest)
    {
        int32_t mask = 0;
        for (size_t i = 0; i < maskLength; ++i)
            mask |= ColorMaskBit(At(m_Position + i));
        m_Position += maskLength;
        m_Value.integer = mask;
        m_Mode = kNormal;
        return kTokenColorMaskValue;
    }
    if (keyword.length == longest)
    {
        m_Position += keyword.length;
        m_Value.integer = keyword.keyword->value;
        if (keyword.keyword->next)
            m_Mode = *keyword.keyword->next;
        return keyword.keyword->token;
    }
    if (nameLength == longest)
    {
        const auto is = [this, nameLength](std::string_view directive)
        { return nameLength == directive.size() && MatchesWord(m_Position, directive); };
        if (is("#line"))
        {
            m_Position += nameLength;
            ReadLineDirective();
            return kDirectiveRead;
        }
        if (is("#warning") || is("#error"))
        {
            m_Position += nameLength;
            const bool warning = nameLength == std::string_view("#warning").size();
            if (!ReadMessageDirective(warning))
                return Fail(warning ? "#warning not terminated" : "#error not terminated");
            return kDirectiveRead;
        }
        if (!TakeText(m_Position, nameLength))
            return Fail("Out of memory for a token text");
        m_Position += nameLength;
        return kTokenIdentifier;
    }
    m_Value.number = NumberValue(m_Position);
    m_Position += numberLength;
    return kTokenNumber;
}

Scanner::Match Scanner::LongestKeyword(size_t position) const
{
    Match best;
    for (const std::span<const Keyword> table : KeywordTablesOf(m_Mode))
    {
        for (const Keyword& keyword : table)
        {
            // The strict comparison keeps the first of two equally long matches, so the order of
            // the tables and of their entries settles ties.
            if (keyword.text.size() > best.length && MatchesWord(position, keyword.text))
                best = {keyword.text.size(), &keyword};
        }
    }
    return best;
}

bool Scanner::MatchesWord(size_t position, std::string_view word) const
{
    // The NUL after the text matches no character of a word, so the comparison stops inside the buffer.
    for (size_t i = 0; i < word.size(); ++i)
        if (FoldLetter(At(position + i)) != FoldLetter(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

size_t Scanner::ColorMaskLength(size_t position) const
{
    size_t length = 0;
    while (ColorMaskBit(At(position + length)) >= 0)
        ++length;
    return length;
}

size_t Scanner::NameLength(size_t position) const
{
    if (!IsNameStart(At(position)))
        return 0;
    size_t length = 1;
    while (IsNameCharacter(At(position + length)))
        ++length;
    return length;
}

// Accepts "12", "12.", ".5" and "-.5" with lengths 2, 3, 2 and 3; a lone "-" or "." gives 0.
// Exponents are not read, so "1e3" ends after the "1".
size_t Scanner::NumberLength(size_t position) const
{
    size_t end = position + (At(position) == '-' ? 1 : 0);
    const size_t digitsStart = end;
    while (IsDigit(At(end)))
        ++end;
    const bool hasIntegerDigits = end != digitsStart;
    if (At(end) == '.' && (hasIntegerDigits || IsDigit(At(end + 1))))
    {
        ++end;
        while (IsDigit(At(end)))
            ++end;
    }
    else if (!hasIntegerDigits)
        return 0;
    return end - position;
}

// Expects a position where NumberLength found a match. For "-2.75" the value goes from 2 to 2 + 7
// * 0.1 = 2.7, then to 2.7 + 5 * 0.01 = 2.75, and the sign is applied last.
float Scanner::NumberValue(size_t position) const
{
    const bool negative = At(position) == '-';
    size_t at = position + (negative ? 1 : 0);
    double value = 0.0;
    while (IsDigit(At(at)))
        value = value * 10.0 + (At(at++) - '0');
    if (At(at) == '.')
    {
        double weight = 0.1;
        for (++at; IsDigit(At(at)); ++at)
        {
            value += (At(at) - '0') * weight;
            weight *= 0.1;
        }
    }
    return static_cast<float>(negative ? -value : value);
}

// Copies the characters out with an ending NUL, so the text does not depend on the buffer that End
// frees. m_Position is left alone; the caller moves it after a success.
bool Scanner::TakeText(size_t position, size_t length)
{
    char* text = static_cast<char*>(m_Texts.Allocate(length + 1, 1));
    if (text == nullptr)
        return false;
    std::memcpy(text, m_Buffer + position, length);
    text[length] = '\0';
    m_Value.text = text;
    return true;
}

void Scanner::SkipLineComment()
{
    while (At(m_Position) != '\0' && At(m_Position) != '\n' && At(m_Position) != '\r')
        ++m_Position;
}

bool Scanner::SkipBlockComment()
{
    m_Position += 2;
    int32_t depth = 1;
    // Reads the next character, or NUL at the end of the text without moving past it.
    const auto read = [this]() -> unsigned char
    {
        const unsigned char c = At(m_Position);
        if (c != '\0')
            ++m_Position;
        return c;
    };
    for (;;)
    {
        switch (read())
        {
        case '\0':
            return false;
        case '*':
        {
            unsigned char after;
            do
                after = read();
            while (after == '*');
            if (after == '\0')
                return false;
            if (after != '/')
                break;
            if (--depth == 0)
                return true;
        }
            // Past a "*/" that closed a nested comment, as past any "/": a "*" next opens one.
            [[fallthrough]];
        case '/':
        {
            const unsigned char next = read();
            if (next == '\0')
                return false;
            if (next == '*')
                ++depth;
            break;
        }
        case '\n':
            AdvanceLines(1);
            break;
        case '\r':
        {
            AdvanceLines(1);
            const unsigned char next = read();
            if (next == '\0')
                return false;
            if (next == '\r')
                AdvanceLines(1);
            break;
        }
        default:
            break;
        }
    }
}

void Scanner::ReadLineDirective()
{
    int32_t line = 0;
    size_t digits = 0;
    for (;;)
    {
        const unsigned char c = At(m_Position);
        if (c == '\0')
            break;
        ++m_Position;
        if (digits == kMaxLineDigits)
            break;
        if (IsDigit(c))
        {
            ++digits;
            const int32_t digit = c - '0';
            // Tests before multiplying, so the sum cannot overflow: 214748364 followed by 7 gives
            // exactly 2147483647, while followed by 8 it is held at that maximum.
            line = line > (std::numeric_limits<int32_t>::max() - digit) / 10
                       ? std::numeric_limits<int32_t>::max()
                       : line * 10 + digit;
        }
        else if (c != ' ' && c != '\t')
            break;
    }
    m_Line = line;
}

bool Scanner::ReadMessageDirective(bool warning)
{
    while (At(m_Position) == ' ' || At(m_Position) == '\t')
        ++m_Position;
    const size_t start = m_Position;
    while (At(m_Position) != '\0' && At(m_Position) != '\n' && At(m_Position) != '\r')
        ++m_Position;
    // A message needs at least one character and a line break after it; an empty one, or one cut
    // off by the end of the text, adds nothing and makes ScanWord fail.
    if (m_Position == start || At(m_Position) == '\0')
        return false;
    const EngineString message(m_Buffer + start, m_Position - start);
    m_Errors.Add(message.c_str(), m_Line, warning, false);
    ++m_Position;
    return true;
}

} // namespace Prismatica
