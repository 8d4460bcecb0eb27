/*
 * Runs the scanner over short texts and compares the tokens, their values and the line numbers
 * with written-out lists. Scan drives one complete pass from Begin through Next to End, copies
 * text values out of the arena and checks that the arena is empty afterwards. The scanner, arena
 * and error list are shared by the scans of one test, so errors pile up until they are cleared,
 * while modes and line numbers must start afresh with each Begin. The small builder functions
 * produce expected tokens in the same form that Scan writes.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/shaders/prismatica/Scanner.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace Prismatica
{
namespace
{

// A token as the tests compare it: the kind, the value written out (a text, a number or an integer; empty
// for kinds without a value) and the line the scanner reported after it.
struct Scanned
{
    int32_t kind;
    std::string value;
    // The default matches what Scan stores when lines are not asked for, so cases that ignore
    // lines can leave it out.
    int32_t line = 1;

    bool operator==(const Scanned&) const = default;
};

// GoogleTest finds this function by argument lookup and uses it to print tokens when a comparison
// fails.
void PrintTo(const Scanned& token, std::ostream* out)
{
    *out << "{" << token.kind;
    // A kind from 1 to 255 is a single character standing for itself, so it is printed as one too.
    if (token.kind > 0 && token.kind < 256)
        *out << " '" << static_cast<char>(token.kind) << "'";
    *out << ", \"" << token.value << "\", line " << token.line << "}";
}

// Both expected and scanned numbers pass through here, so they compare as text with six decimals.
// The sign of -0 stays visible that way, but differences beyond the sixth decimal do not.
std::string Number(float value)
{
    return std::to_string(value);
}

// These kinds carry a text in the arena, which the reader has to give back.
bool HasTextValue(int32_t kind)
{
    return kind == kTokenIdentifier || kind == kTokenString || kind == kTokenBracketName;
}

// Relies on the integer kinds being contiguous in the token enum. A new one placed outside this
// range would compare with an empty value.
bool HasIntegerValue(int32_t kind)
{
    return kind >= kTokenCullFace && kind <= kTokenColorMaterialMode;
}

class ScannerTest : public ::testing::Test
{
protected:
    // Scans the whole text; every text value is handed back to the arena once read, as the parser does.
    std::vector<Scanned> Scan(const std::string& text, bool withLines = false)
    {
        std::vector<Scanned> tokens;
        // The scan is given a pointer and a length, so a NUL byte inside the text reaches the
        // scanner.
        m_Scanner.Begin(text.data(), text.size());
        for (int32_t kind = m_Scanner.Next(); kind != kTokenEnd; kind = m_Scanner.Next())
        {
            // The line is read after the token was scanned, so a string spanning several lines
            // reports the line on which it ends.
            Scanned token{kind, "", withLines ? m_Scanner.Line() : 1};
            if (HasTextValue(kind))
            {
                EXPECT_TRUE(m_Texts.Owns(m_Scanner.Value().text));
                // The copy has to be made before the arena takes the memory back in the next step.
                token.value = m_Scanner.Value().text;
                // Releasing each text before the next token is scanned keeps the arena from
                // filling up and lets the check for zero used bytes hold.
                m_Texts.Deallocate(m_Scanner.Value().text);
            }
            else if (kind == kTokenNumber)
                token.value = Number(m_Scanner.Value().number);
            else if (HasIntegerValue(kind))
                token.value = std::to_string(m_Scanner.Value().integer);
            tokens.push_back(token);
        }
        EXPECT_EQ(m_Scanner.Next(), kTokenEnd) << "the end is returned again";
        // Taken before End, while the scan is still open, for tests that expect an error at the
        // end of the text.
        m_EndLine = m_Scanner.Line();
        m_Scanner.End();
        // Catches a text left behind by the scanner itself, for instance on an error path that
        // returns no token for it.
        EXPECT_EQ(m_Texts.UsedBytes(), 0u);
        return tokens;
    }

    // Gives either the warnings or the errors as "text @line", in the order they were added.
    std::vector<std::string> Messages(bool warnings)
    {
        std::vector<std::string> messages;
        for (const ShaderError& error : m_Errors.All())
            if (error.warning == warnings)
                messages.push_back(std::string(error.message.c_str()) + " @" + std::to_string(error.line));
        return messages;
    }

    // The arena and the error list are declared before the scanner because it is constructed from
    // them, and members are built in order of declaration and destroyed in reverse.
    StackAllocator m_Texts{32768, "ALLOC_TEMP_STRINGS", GetMemoryManager()};
    ShaderErrors m_Errors;
    Scanner m_Scanner{m_Texts, m_Errors};
    // The line at the end of the last Scan, valid only after that call.
    int32_t m_EndLine = 0;
};

Scanned Id(const std::string& name)
{
    return {kTokenIdentifier, name};
}
// The cast keeps bytes above 127 positive where char is signed: '\xC3' becomes kind 195.
Scanned Char(char c)
{
    return {static_cast<unsigned char>(c), ""};
}
Scanned Num(float value)
{
    return {kTokenNumber, Number(value)};
}
// For kinds whose integer value tells apart the words that share them.
Scanned Valued(int32_t kind, int32_t value)
{
    return {kind, std::to_string(value)};
}
Scanned Kw(int32_t kind)
{
    return {kind, ""};
}

struct ScanCase
{
    const char* text;
    std::vector<Scanned> tokens;
};

// "SubShaders" is an identifier because that match is one letter longer than the keyword. An
// identifier cannot start with a digit, so "2Dx" splits into the dimension and "x". Float and Int
// give the same token, and the two UTF-8 bytes of "é" come out as separate characters.
TEST_F(ScannerTest, KeywordsMatchLettersInEitherCaseAndTheLongestMatchWins)
{
    const ScanCase cases[] = {
        {"SUBSHADER subshader SubShader SubShaders",
         {Kw(kTokenSubShader), Kw(kTokenSubShader), Kw(kTokenSubShader), Id("SubShaders")}},
        {"Passes Pass_ #pass", {Id("Passes"), Id("Pass_"), Id("#pass")}},
        {"2Dx", {Valued(kTokenTextureDimension, 2), Id("x")}},
        {"True on OFF false", {Kw(kTokenOn), Kw(kTokenOn), Kw(kTokenOff), Kw(kTokenOff)}},
        {"Front back", {Valued(kTokenCullFace, 1), Valued(kTokenCullFace, 2)}},
        {"ConstantColor ConstantAlpha OneMinusConstantColor OneMinusConstantAlpha SrcAlphaSaturate One",
         {Valued(kTokenBlendFactor, 1), Valued(kTokenBlendFactor, 1), Valued(kTokenBlendFactor, 0),
          Valued(kTokenBlendFactor, 0), Valued(kTokenBlendFactor, 9), Valued(kTokenBlendFactor, 1)}},
        {"Add RevSub LogicalAndInverted HSLLuminosity",
         {Valued(kTokenBlendOpValue, 0), Valued(kTokenBlendOpValue, 2), Valued(kTokenBlendOpValue, 18),
          Valued(kTokenBlendOpValue, 35)}},
        {"Float Int VectorShort", {Kw(kTokenFloat), Kw(kTokenFloat), Kw(kTokenVectorShort)}},
        {"Less", {Id("Less")}},
        {"a{b}=c*-+é",
         {Id("a"), Char('{'), Id("b"), Char('}'), Char('='), Id("c"), Char('*'), Char('-'), Char('+'),
          Char('\xC3'), Char('\xA9')}},
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(Scan(scanCase.text), scanCase.tokens) << scanCase.text;
}

// Some keywords switch the scanner to a mode with its own word list, and the value that completes
// the mode switches it back. In "ZTest Less Less" only the first Less is a comparison. In "Fog {
// ... }" Cull is a plain identifier, since that mode replaces the normal words, whereas after
// ZTest or AlphaTest most normal keywords still work.
TEST_F(ScannerTest, ModesChangeWhichWordsAreKeywords)
{
    // The longest match also decides inside a mode. After ColorMask, "05" is the number 5 rather
    // than mask 0, and "RGBX" is an identifier that leaves the mode open, so "rgba" still gives
    // 15. "texture alpha" with one space is a single source, but "primary  alpha" with two splits.
    // ColorMaterial swallows whatever is not one of its values, even an open string.
    const ScanCase cases[] = {
        // Texture mode until "}", entered by a dimension; texture words are keywords there, normal ones not.
        {"2D constantColor Cull } Cull combine",
         {Valued(kTokenTextureDimension, 2), Kw(kTokenConstantColor), Id("Cull"), Char('}'), Kw(kTokenCull),
          Id("combine")}},
        {"SetTexture [_Main] { combine texture alpha * primary  alpha, previous One Rect Float Bind Color }",
         {Kw(kTokenSetTexture),
          {kTokenBracketName, "_Main"},
          Char('{'),
          Kw(kTokenCombine),
          Valued(kTokenCombinerSource, 5),
          Char('*'),
          Valued(kTokenCombinerSource, 3),
          Id("alpha"),
          Char(','),
          Valued(kTokenCombinerSource, 0),
          Kw(kTokenTextureOne),
          Valued(kTokenTextureDimension, 2),
          Kw(kTokenFloat),
          Kw(kTokenBind),
          Id("Color"),
          Char('}')}},
        // Texgen mode is inclusive and ends in texture mode.
        {"SetTexture TexGen Cull SphereMap constantColor",
         {Kw(kTokenSetTexture), Kw(kTokenTexGen), Kw(kTokenCull), Valued(kTokenTexGenMode, 0),
          Kw(kTokenConstantColor)}},
        {"ZTest Less Less", {Kw(kTokenZTest), Valued(kTokenCompareFunc, 2), Id("Less")}},
        {"AlphaTest Cull GEqual", {Kw(kTokenAlphaTest), Kw(kTokenCull), Valued(kTokenCompareFunc, 7)}},
        // The inclusive modes leave out SetTexture, the dimensions and the program parameter keywords.
        {"ZTest SetTexture 2D Float Always",
         {Kw(kTokenZTest), Id("SetTexture"), Num(2), Id("D"), Id("Float"), Valued(kTokenCompareFunc, 8)}},
        // An inclusive mode never completed ends at the next mode-resetting keyword.
        {"ZTest [_ZTest] Pass Less",
         {Kw(kTokenZTest), {kTokenBracketName, "_ZTest"}, Kw(kTokenPass), Id("Less")}},
        {"ColorMask RGB", {Kw(kTokenColorMask), Valued(kTokenColorMaskValue, 14)}},
        {"ColorMask 0 0", {Kw(kTokenColorMask), Valued(kTokenColorMaskValue, 0), Num(0)}},
        {"ColorMask RGBX rgba", {Kw(kTokenColorMask), Id("RGBX"), Valued(kTokenColorMaskValue, 15)}},
        {"ColorMask 05 Range", {Kw(kTokenColorMask), Num(5), Kw(kTokenRange)}},
        {"Bind \"x\", TexCoord3 Color",
         {Kw(kTokenBind), {kTokenString, "x"}, Char(','), Valued(kTokenVertexChannel, 7), Kw(kTokenColor)}},
        {"Bind Color Bind Color0 ATTR15 Vertex",
         {Kw(kTokenBind), Valued(kTokenVertexChannel, 1), Kw(kTokenBind), Valued(kTokenVertexChannel, 1),
          Id("ATTR15"), Id("Vertex")}},
        {"Fog { Mode Exp2 Color Off Global Cull } Off",
         {Kw(kTokenFog), Char('{'), Kw(kTokenMode), Valued(kTokenFogMode, 3), Kw(kTokenColor),
          Valued(kTokenFogMode, 0), Valued(kTokenFogMode, -1), Id("Cull"), Char('}'), Kw(kTokenOff)}},
        {"Stencil { Pass Zero Comp Less ZFailBack DecrWrap } Pass Zero",
         {Kw(kTokenStencil), Char('{'), Kw(kTokenStencilPass), Valued(kTokenStencilOp, 1), Kw(kTokenComp),
          Valued(kTokenCompareFunc, 2), Kw(kTokenZFailBack), Valued(kTokenStencilOp, 7), Char('}'),
          Kw(kTokenPass), Valued(kTokenBlendFactor, 0)}},
        {"ColorMaterial { x } emission Emission",
         {Kw(kTokenColorMaterial), Valued(kTokenColorMaterialMode, 1), Kw(kTokenEmission)}},
        {"ColorMaterial AmbientAndDiffuse", {Kw(kTokenColorMaterial), Valued(kTokenColorMaterialMode, 2)}},
        {"ColorMaterial \"never closed", {Kw(kTokenColorMaterial)}},
    };
    // Many cases end with a mode still open, so the loop also depends on Begin or End returning
    // the scanner to its normal mode.
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(Scan(scanCase.text), scanCase.tokens) << scanCase.text;
}

// A minus sign belongs to the number only when digits or a point with digits follow directly.
// "1e5" splits into 1 and the identifier "e5", "1.5.5" into 1.5 and 0.5, and a value beyond the
// float range becomes infinity.
TEST_F(ScannerTest, NumbersHaveNoExponentAndRoundTheirDigitsToFloat)
{
    const ScanCase cases[] = {
        {"-.5", {Num(-0.5f)}},
        {"- 5", {Char('-'), Num(5)}},
        {"1.", {Num(1)}},
        {"1e5", {Num(1), Id("e5")}},
        {"12.25 007 -0", {Num(12.25f), Num(7), Num(-0.0f)}},
        {"-. .x 1.5.5", {Char('-'), Char('.'), Char('.'), Id("x"), Num(1.5f), Num(0.5f)}},
        {"1000000000000000000000000000000000000000000000000", {Num(INFINITY)}},
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(Scan(scanCase.text), scanCase.tokens) << scanCase.text;
}

// A bracket name needs its closing bracket, may not begin with a digit and may not hold a minus
// sign. When the match fails, "[" is returned as a character and the rest is scanned normally, and
// an unclosed quote behaves likewise. Comment marks inside a string are plain text.
TEST_F(ScannerTest, BracketNamesAndStringsKeepTheirInnerText)
{
    const ScanCase cases[] = {
        {"[_Color]", {{kTokenBracketName, "_Color"}}},
        {"[a b.c] [#x(1,2)]", {{kTokenBracketName, "a b.c"}, {kTokenBracketName, "#x(1,2)"}}},
        {"[1abc]", {Char('['), Num(1), Id("abc"), Char(']')}},
        {"[a", {Char('['), Id("a")}},
        {"[a-b]", {Char('['), Id("a"), Char('-'), Id("b"), Char(']')}},
        {"\"\" \"a // not /* a comment\"", {{kTokenString, ""}, {kTokenString, "a // not /* a comment"}}},
        {"\"open", {Char('"'), Id("open")}},
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(Scan(scanCase.text), scanCase.tokens) << scanCase.text;
}

TEST_F(ScannerTest, LinesCountEachLineBreakAndStringLineFeeds)
{
    const ScanCase cases[] = {
        {"a\r\nb", {Id("a"), {kTokenIdentifier, "b", 2}}},
        {"a\n\rb", {Id("a"), {kTokenIdentifier, "b", 2}}},
        {"a\rb", {Id("a"), {kTokenIdentifier, "b", 2}}},
        {"a\nb", {Id("a"), {kTokenIdentifier, "b", 2}}},
        {"a\n\nb\r\rc", {Id("a"), {kTokenIdentifier, "b", 3}, {kTokenIdentifier, "c", 5}}},
        {"a\r\n\rb\n\r\nc", {Id("a"), {kTokenIdentifier, "b", 3}, {kTokenIdentifier, "c", 5}}},
        {"\"one\ntwo\r\nthree\" x", {{kTokenString, "one\ntwo\r\nthree", 3}, {kTokenIdentifier, "x", 3}}},
        {"// Cull\nx // y", {{kTokenIdentifier, "x", 2}}},
        {"// a\r\nx", {{kTokenIdentifier, "x", 2}}},
        {"a/b", {Id("a"), Char('/'), Id("b")}},
        {"/* a /* b */ c */ x", {Id("x")}},
        {"/* one\n two\n */ x", {{kTokenIdentifier, "x", 3}}},
        {"/*\r\r*/x /*\r\n*/y", {{kTokenIdentifier, "x", 3}, {kTokenIdentifier, "y", 4}}},
        {"/**/ a /***/ b /* / * */ c", {Id("a"), Id("b"), Id("c")}},
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(Scan(scanCase.text, true), scanCase.tokens) << scanCase.text;
    EXPECT_TRUE(m_Errors.All().empty());
}

TEST_F(ScannerTest, UnclosedBlockCommentEndsTheScanWithAParseError)
{
    // The closed comment comes first to show that the error belongs to the missing end and not to
    // comments as such.
    EXPECT_EQ(Scan("/* a */"), std::vector<Scanned>{});
    EXPECT_TRUE(m_Errors.All().empty());

    // The texts stop at different points of the comment, among them after a closed inner one, a
    // lone "*" and a lone "/".
    for (const char* text : {"x\n/* a", "x\n/* a /* b */", "x\n/* a *", "x\n/* a /", "x\n/* a\r"})
    {
        // Begin does not empty the error list as far as these tests rely on it, so the previous
        // text's message is removed here.
        m_Errors.Clear();
        EXPECT_EQ(Scan(text), std::vector<Scanned>{Id("x")}) << text;
        // The error carries the line where the text ends, not the one where the comment opened.
        // m_EndLine was set by the Scan just above, so the order of the two statements matters.
        const std::vector<std::string> expected = {
            "Parse error: Block comment not closed (EOF in comment) @" + std::to_string(m_EndLine)};
        EXPECT_EQ(Messages(false), expected) << text;
    }
}

TEST_F(ScannerTest, LineDirectiveSetsTheLineNumber)
{
    const ScanCase cases[] = {
        {"#LINE 120\nx", {{kTokenIdentifier, "x", 120}}},
        {"#line 1 2\t0\nx", {{kTokenIdentifier, "x", 120}}},
        {"#Line\nx\ny", {{kTokenIdentifier, "x", 0}, {kTokenIdentifier, "y", 1}}},
        // The character that stops the directive is consumed.
        {"#LINE 7x y", {{kTokenIdentifier, "y", 7}}},
        {"#LINE 7\r\nx", {{kTokenIdentifier, "x", 8}}},
        {"#LINEx #LINE9", {Id("#LINEx"), Id("#LINE9")}},
        {"#LINE 99999999999999\nx\ny", {{kTokenIdentifier, "x", INT_MAX}, {kTokenIdentifier, "y", INT_MAX}}},
        {"#LINE 5", {}},
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(Scan(scanCase.text, true), scanCase.tokens) << scanCase.text;

    // After 255 digits the next character is consumed whatever it is.
    EXPECT_EQ(Scan("#LINE " + std::string(255, '0') + "7x", true),
              (std::vector<Scanned>{{kTokenIdentifier, "x", 0}}));
    EXPECT_EQ(Scan("#LINE " + std::string(254, '0') + "7x", true), std::vector<Scanned>{});
    // No token is left to carry the line, so it is read from the end of the scan.
    EXPECT_EQ(m_EndLine, 7);
    EXPECT_TRUE(m_Errors.All().empty());
}

// A message directive gives no token, only an entry in the error list.
TEST_F(ScannerTest, MessageDirectivesAddTheirTextAtTheCurrentLine)
{
    EXPECT_EQ(Scan("a\n#warning  look here\nx\n#ERROR bad  \r\ny", true),
              (std::vector<Scanned>{Id("a"), {kTokenIdentifier, "x", 2}, {kTokenIdentifier, "y", 4}}));
    EXPECT_EQ(Messages(true), std::vector<std::string>{"look here @2"});
    // Blanks before the text are dropped but those after it stay: "bad" keeps its two spaces, and
    // the third one comes from Messages.
    EXPECT_EQ(Messages(false), std::vector<std::string>{"bad   @3"});

    // A directive needs both a text and a line break after it. Blanks alone do not count as text,
    // and the scan stops at the failure, so the y on the following line is not returned.
    const ScanCase unterminated[] = {
        {"x\n#warning", {Id("x")}},
        {"x\n#warning \t\ny", {Id("x")}},
        {"x\n#warning tail", {Id("x")}},
        {"x\n#error\r\ny", {Id("x")}},
    };
    for (const ScanCase& scanCase : unterminated)
    {
        m_Errors.Clear();
        EXPECT_EQ(Scan(scanCase.text), scanCase.tokens) << scanCase.text;
        // The expected message names the directive that was in the text.
        const bool warning = std::string(scanCase.text).find("#warning") != std::string::npos;
        const std::vector<std::string> expected = {std::string("Parse error: ") +
                                                   (warning ? "#warning" : "#error") + " not terminated @2"};
        // An unterminated #warning is reported as an error too, which is why the warnings must be
        // empty.
        EXPECT_EQ(Messages(false), expected) << scanCase.text;
        EXPECT_TRUE(Messages(true).empty()) << scanCase.text;
    }
}

TEST_F(ScannerTest, EveryScanStartsCleanAndANulByteEndsTheText)
{
    // The 6 is the text's length: three letters, two line feeds and the brace.
    m_Scanner.Begin("Fog\n\n{", 6);
    EXPECT_EQ(m_Scanner.Next(), kTokenFog);
    EXPECT_EQ(m_Scanner.Next(), '{');
    EXPECT_EQ(m_Scanner.Line(), 3);
    m_Scanner.End();
    // After End the scanner has no text and keeps answering with the end token.
    EXPECT_EQ(m_Scanner.Next(), kTokenEnd);

    EXPECT_EQ(Scan("Mode", true), std::vector<Scanned>{Id("Mode")});

    // The length is passed because a string built from the literal alone would stop at the NUL
    // byte.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Scan(withNul), std::vector<Scanned>{Id("a")});
    EXPECT_EQ(Scan(""), std::vector<Scanned>{});
}

} // namespace
} // namespace Prismatica
