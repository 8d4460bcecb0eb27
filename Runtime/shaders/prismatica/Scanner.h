#pragma once
#include "Runtime/shaders/prismatica/Keywords.h"
#include "Runtime/shaders/prismatica/Tokens.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class BaseAllocator;
class ShaderErrors;

namespace Prismatica
{

// Turns Prismatica text into tokens for the parser: keywords by lexical mode, names, strings, bracket names
// and numbers, with the line count, comments and the "#LINE", "#warning" and "#error" directives. It reads
// a NUL-ended copy of the text and never past it; every call of Next consumes at least one character or
// ends the scan, so no text makes it loop. A NUL byte inside the text ends the text there.
class Scanner
{
public:
    // Token texts come from `texts` (the parse's temporary text arena); messages go to `errors`.
    Scanner(BaseAllocator& texts, ShaderErrors& errors);
    ~Scanner() { End(); }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Starts a scan of a copy of the text in normal mode at line 1.
    void Begin(const char* text, size_t length);
    // The next token's kind, 0 at the end of the text or once a failure ended the scan; Value() then
    // holds its value.
    int32_t Next();
    const TokenValue& Value() const { return m_Value; }
    // Frees the copy of the text and forgets the scan; Next returns 0 until the next Begin.
    void End();
    int32_t Line() const { return m_Line; }

private:
    struct Match
    {
        size_t length = 0;
        const Keyword* keyword = nullptr;
    };

    unsigned char At(size_t position) const { return static_cast<unsigned char>(m_Buffer[position]); }
    // Ends the scan with the parse error `text` at the current line.
    int32_t Fail(const char* text);
    void AdvanceLines(int32_t count);

    int32_t ScanColorMaterial();
    // What ScanWord returns besides a token kind.
    static constexpr int32_t kNoWord = -1;        // nothing matched: the character is its own token
    static constexpr int32_t kDirectiveRead = -2; // a directive was read; it yields no token

    // The longest match of the mode's words, the directives and the name and number rules at the current
    // position.
    int32_t ScanWord();
    Match LongestKeyword(size_t position) const;
    // Whether the text at `position` is the word, ASCII letters in either case.
    bool MatchesWord(size_t position, std::string_view word) const;
    size_t ColorMaskLength(size_t position) const;
    size_t NameLength(size_t position) const;
    size_t NumberLength(size_t position) const;
    float NumberValue(size_t position) const;
    // A copy of `length` characters at `position` as the token's text; false when out of memory.
    bool TakeText(size_t position, size_t length);

    void SkipLineComment();
    // False when the text ended inside the comment.
    bool SkipBlockComment();
    void ReadLineDirective();
    // False when the message is not terminated.
    bool ReadMessageDirective(bool warning);

    BaseAllocator& m_Texts;
    ShaderErrors& m_Errors;
    // The text followed by two NUL bytes; null outside a scan.
    char* m_Buffer = nullptr;
    size_t m_Position = 0;
    ScanMode m_Mode = ScanMode::kNormal;
    int32_t m_Line = 1;
    bool m_Ended = true;
    TokenValue m_Value{};
};

} // namespace Prismatica
