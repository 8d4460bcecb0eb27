/*
 * Reads a bitmap font's text definition into glyph records and answers width questions from them.
 * The definition goes line by line through a reader that fills a SpriteFont: the info, common and
 * chars records first, then the char records, then the optional kernings. The font finds a glyph
 * through two shared members: charMap turns a character code into an index, and chars holds the
 * glyph at that index. Construct must run before a load, because the reader looks characters up in
 * charMap while filling it. FontStore keeps loaded fonts in one static array, so that in play mode
 * later requests for the same asset get the font already read.
 */
#include "sprite_ui/text/SpriteFont.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "script_api/debug/Debug.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/FontTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// More character records than there are 16-bit character codes cannot be told apart.
constexpr int32_t kMaximumCharCount = 65536;
// The most characters a text can hold: a font's scaled advances must let such a text measure within the
// float range.
constexpr double kLongestText = 2147483647.0;

// The carriage return counts as blank, so definitions with CRLF line ends parse like those with
// LF: lines are cut at the line feed only and Trim drops the rest.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Returns a view into the same characters, so the result is valid only as long as the text it was
// cut from. A text of blanks alone becomes empty.
std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Compares a UTF-16 text with an ASCII literal without converting either; case matters.
bool Equals(std::u16string_view text, const char* ascii)
{
    size_t i = 0;
    for (; ascii[i] != '\0'; ++i)
        if (i >= text.size() || text[i] != static_cast<char16_t>(ascii[i]))
            return false;
    // The loop has only shown that the literal is a prefix. For the text "chars" and the literal
    // "char" it ends with i at 4 while the size is 5, so they differ.
    return i == text.size();
}

// Whether the trimmed line's first word is the keyword.
bool StartsWithKeyword(std::u16string_view line, const char* keyword)
{
    line = Trim(line);
    size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    // The whole first word is compared, not a prefix; this keeps "char" apart from "chars" and
    // "kerning" apart from "kernings", which the reader handles as different records.
    return Equals(line.substr(0, end), keyword);
}

// The text as ASCII; nothing when it holds another character.
std::optional<std::string> Ascii(std::u16string_view text)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text)
    {
        if (c > 0x7f)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

// Gives nothing when the trimmed text holds a non-ASCII character, so callers need one test for
// every unreadable number.
std::optional<int32_t> ReadInteger(std::u16string_view text)
{
    const std::optional<std::string> ascii = Ascii(Trim(text));
    return ascii ? ParseInteger<int32_t>(*ascii) : std::nullopt;
}

// The number must use up the whole trimmed token: "1.5" is read, while "12px" stops before the end
// and gives nothing.
std::optional<float> ReadFloat(std::u16string_view text)
{
    const std::optional<std::string> ascii = Ascii(Trim(text));
    if (!ascii || ascii->empty())
        return std::nullopt;
    float value = 0.0f;
    const char* end = ascii->data() + ascii->size();
    const std::from_chars_result result = std::from_chars(ascii->data(), end, value);
    // Pixels and scales are finite: "nan" and "inf" are no values of a record.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Cuts at each '=' and, on request, at each space. "char id=65 x=3" gives char, id, 65, x, 3;
// without cutting at spaces, "chars count=95" gives "chars count" and "95". Neighbouring
// separators give empty parts, and an empty text gives one empty part. The parts are views into
// the text.
std::vector<std::u16string_view> Split(std::u16string_view text, bool atSpaces)
{
    std::vector<std::u16string_view> parts;
    size_t begin = 0;
    // The index runs one past the last character so that the part after the last separator is
    // added too.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == u'=' || (atSpaces && text[i] == u' '))
        {
            parts.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    return parts;
}

void LogError(const std::string& text)
{
    api::Debug::LogError(ScriptingStringNew(text.c_str()));
}

// Reads one definition into a font: the records in their order, each record's keys in theirs. A record the
// font cannot take abandons the whole load.
class DefinitionReader
{
public:
    using Parser = bool (DefinitionReader::*)(std::u16string_view line);

    // Cuts the text into lines that are views, not copies, so the text must outlive the reader. A
    // last line without a line feed is kept, and an empty text gives one empty line.
    DefinitionReader(SpriteFont& font, std::u16string_view text) : m_Font(font)
    {
        size_t begin = 0;
        for (size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == u'\n')
            {
                m_Lines.push_back(text.substr(begin, i - begin));
                begin = i + 1;
            }
    }

    // Each step starts at the line index where the one before it stopped, so the records must come
    // in this order. On false the error is already logged and the font may be partly filled;
    // Create drops such a font.
    bool Read()
    {
        size_t i = FindSection("info", 0, &DefinitionReader::ParseInfo, true);
        i = FindSection("common", i, &DefinitionReader::ParseCommon, true);
        i = FindSection("chars", i, &DefinitionReader::ParseCharsCount, true);
        if (m_Abandoned)
            return false;
        size_t k = 0;
        bool runEnded = false;
        // The array has one slot more than the stated count, so the loop tries one line beyond it.
        // With a count of 95, a 96th char record is still taken; any other line there ends the
        // run.
        while (m_Font.chars != nullptr && k < m_Font.chars->length && i + k < m_Lines.size())
        {
            if (!ParseChar(m_Lines[i + k], static_cast<int32_t>(k)))
            {
                runEnded = true;
                break;
            }
            ++k;
        }
        // ParseChar returns false both for a line that is no char record and for a broken one;
        // only this flag tells the normal end of the run from a failure.
        if (m_Abandoned)
            return false;
        // When a line ended the run, that line may itself be the kernings record, so the search
        // starts on it. Otherwise the search starts at the last char line, which cannot match the
        // keyword "kernings".
        const size_t kerningsStart = runEnded || k == 0 ? i + k : i + k - 1;
        size_t j = FindSection("kernings", kerningsStart, &DefinitionReader::ParseKerningsCount, false);
        // Only kerning records add to counted, so blank or foreign lines between them do not use
        // up the stated count. The loop also ends at the last line when there are fewer records
        // than stated.
        for (int32_t counted = 0; j < m_Lines.size() && counted < m_Font.kerningCount; ++j)
        {
            const int32_t kerning = ParseKerning(m_Lines[j]);
            if (kerning < 0)
                return false;
            counted += kerning;
        }
        if (m_Abandoned)
            return false;
        // The widest step a text can take: the largest advance after the largest kerning, both scaled.
        const double widestStep = (m_LargestAdvance + m_LargestKerning) * m_Font.advanceScale;
        // Done in double, where the product cannot overflow. The limit is about 1.58e29 per step;
        // advances and kernings are 32-bit integers, so only a huge scale can reach it, hence the
        // info line in the error.
        if (widestStep * kLongestText > std::numeric_limits<float>::max())
            return Reject(m_InfoLine);
        const float scale = m_Font.advanceScale;
        // The setter returns early when the value equals the current one, and the field already
        // holds the scale read from the info record. Zeroing it first makes a scale such as 1.5
        // count as a change, so the glyphs get scaled.
        m_Font.advanceScale = 0.0f;
        m_Font.set_AdvanceScale(scale);
        return true;
    }

private:
    // A required record (info, common, chars) that no line from start on holds abandons the load with one
    // error naming it: without it the font would load empty and silent.
    size_t FindSection(const char* keyword, size_t start, Parser parser, bool required)
    {
        // After a failure the later searches end here at once, so a missing info record does not
        // also log errors for common and chars.
        if (m_Abandoned)
            return m_Lines.size();
        for (size_t i = start; i < m_Lines.size(); ++i)
        {
            const std::u16string_view line = Trim(m_Lines[i]);
            // The first line with the keyword decides: a parser that refuses it ends the search,
            // and no later line of the same kind is tried.
            if (!line.empty() && StartsWithKeyword(line, keyword))
                return (this->*parser)(line) ? i + 1 : m_Lines.size();
        }
        if (required)
        {
            LogError(std::string(FontTexts::kMissingRecordBefore) + AssetName() +
                     FontTexts::kMissingRecordBetween + keyword + FontTexts::kMissingRecordAfter);
            m_Abandoned = true;
        }
        // An optional record that was not found gives an index past the last line, so the kerning
        // loop in Read does not run.
        return std::max(start, m_Lines.size());
    }

    // Returns the index of the key's token, with its value expected in the next one, or -1. With
    // report set, a missing key logs an error and abandons the load; without it, the key is
    // optional.
    int32_t FindField(const char* key, const std::vector<std::u16string_view>& tokens, int32_t start,
                      bool report)
    {
        for (size_t i = static_cast<size_t>(start); i < tokens.size(); ++i)
            if (Equals(Trim(tokens[i]), key))
                return static_cast<int32_t>(i);
        if (report)
        {
            LogError(std::string(FontTexts::kMissingKeyBefore) + key + FontTexts::kMissingKeyBetween +
                     AssetName() + FontTexts::kMissingKeyAfter);
            m_Abandoned = true;
        }
        return -1;
    }

    // The value token after each key, the keys sought in order from token 1; false when a key is missing (the
    // error logged) or has no value.
    template <size_t N>
    bool ReadFields(std::u16string_view line, const char* const (&keys)[N], std::u16string_view (&values)[N])
    {
        const std::vector<std::u16string_view> tokens = Split(line, true);
        // Token 0 is the record's own word. Each search starts from the key found before, so the
        // keys must stand in the given order, while unknown keys between them are skipped.
        int32_t at = 1;
        for (size_t k = 0; k < N; ++k)
        {
            at = FindField(keys[k], tokens, at, true);
            if (at < 0)
                return false;
            // The key is the last token of the line, so reading the next one would run past the
            // end.
            if (static_cast<size_t>(at) + 1 >= tokens.size())
                return Reject(line);
            values[k] = tokens[at + 1];
        }
        return true;
    }

    bool ParseInfo(std::u16string_view line)
    {
        static const char* const kKeys[] = {"face", "size"};
        std::u16string_view values[2];
        if (!ReadFields(line, kKeys, values))
            return false;
        // Each quote is tested by itself because the line was cut at spaces: face="My Font" gives
        // the token "My with a quote only at its front.
        std::u16string_view face = Trim(values[0]);
        if (!face.empty() && face.front() == u'"')
            face.remove_prefix(1);
        if (!face.empty() && face.back() == u'"')
            face.remove_suffix(1);
        const std::optional<int32_t> size = ReadInteger(values[1]);
        // INT32_MIN has no positive counterpart in 32 bits, so std::abs below could not represent
        // it. Other negative sizes lose their sign: -32 is stored as 32.
        if (!size || *size == INT32_MIN)
            return Reject(line);
        // Kept for Read, which can judge the scale only once the largest advance and kerning are
        // known, and then shows this line in its error.
        m_InfoLine = line;
        m_Font.faceName = script_runtime::AllocateString(face.data(), static_cast<int32_t>(face.size()));
        m_Font.fontSize = std::abs(*size);
        const std::vector<std::u16string_view> tokens = Split(line, true);
        // ReadFields has already found this key, so the index is not negative and can serve as the
        // start for the scale's search. The scale is optional: without its key the font keeps the
        // 1 set by Construct, but a key with an unreadable value rejects the record.
        const int32_t sizeAt = FindField("size", tokens, 1, false);
        const int32_t scaleAt = FindField(FontTexts::kAdvanceScaleKey, tokens, sizeAt, false);
        if (scaleAt >= 0)
        {
            const std::optional<float> scale = static_cast<size_t>(scaleAt) + 1 < tokens.size()
                                                   ? ReadFloat(tokens[scaleAt + 1])
                                                   : std::nullopt;
            if (!scale)
                return Reject(line);
            m_Font.advanceScale = std::fabs(*scale);
        }
        return true;
    }

    bool ParseCommon(std::u16string_view line)
    {
        static const char* const kKeys[] = {"lineHeight", "base", "scaleW", "scaleH", "pages"};
        std::u16string_view values[5];
        if (!ReadFields(line, kKeys, values))
            return false;
        int32_t numbers[5];
        for (size_t k = 0; k < 5; ++k)
        {
            const std::optional<int32_t> number = ReadInteger(values[k]);
            if (!number)
                return Reject(line);
            numbers[k] = *number;
        }
        // The texture's sides divide every glyph's pixels into its UVs.
        if (numbers[2] <= 0 || numbers[3] <= 0)
            return Reject(line);
        m_Font.lineHeight = numbers[0];
        m_Font.baseHeight = numbers[1];
        m_Font.textureWidth = numbers[2];
        m_Font.textureHeight = numbers[3];
        // More than one page is reported, but the load goes on. The face name is set by now, since
        // a failed info record keeps this parser from running.
        if (numbers[4] >= 2)
            LogError(std::string(FontTexts::kManyPagesBefore) +
                     script_runtime::StringToUtf8(m_Font.faceName) + FontTexts::kManyPagesAfter);
        return true;
    }

    // Takes the part after the first '=' as the count. Unlike a bad kernings count, a bad count
    // here abandons the load.
    bool ParseCharsCount(std::u16string_view line)
    {
        const std::vector<std::u16string_view> parts = Split(line, false);
        const std::optional<int32_t> count = parts.size() >= 2 ? ReadInteger(parts[1]) : std::nullopt;
        if (!count || *count < 0 || *count > kMaximumCharCount)
        {
            LogError(std::string(FontTexts::kBadCharsCountBefore) + AssetName() +
                     FontTexts::kBadCharsCountAfter);
            m_Abandoned = true;
            return false;
        }
        // One slot more than the count, so even a count of 0 gives an array. Slots without a
        // record stay empty, and code that walks the array must expect null entries.
        m_Font.chars = NewKitArray<SpriteChar*>(static_cast<uint64_t>(*count) + 1);
        return true;
    }

    // False without an error means that the line is no char record; false with m_Abandoned set
    // means that the record was broken.
    bool ParseChar(std::u16string_view line, int32_t index)
    {
        if (!StartsWithKeyword(line, "char"))
            return false;
        static const char* const kKeys[] = {"id",     "x",       "y",       "width",
                                            "height", "xoffset", "yoffset", "xadvance"};
        std::u16string_view values[8];
        if (!ReadFields(line, kKeys, values))
            return false;
        const std::optional<int32_t> id = ReadInteger(values[0]);
        const std::optional<int32_t> advance = ReadInteger(values[7]);
        // Holds x, y, width, height, xoffset and yoffset in that order; id and xadvance are read
        // apart because they must be whole numbers.
        float numbers[6];
        for (size_t k = 0; k < 6; ++k)
        {
            const std::optional<float> number = ReadFloat(values[k + 1]);
            if (!number)
                return Reject(line);
            numbers[k] = *number;
        }
        // The id must fit a 16-bit character and be new to the font: a second record for the same
        // character would replace the first one's index in the map.
        if (!id || !advance || *id < 0 || *id > 0xffff ||
            m_Font.charMap->Contains(static_cast<char16_t>(*id)))
            return Reject(line);
        const float width = static_cast<float>(m_Font.textureWidth);
        const float height = static_cast<float>(m_Font.textureHeight);
        // The records count rows from the top and the UVs from the bottom, so y is turned over. On
        // a 256 by 256 texture, x 64, y 32, width 16 and height 24 give uv x 0.25, y 1 - 0.125 -
        // 0.09375 = 0.78125, width 0.0625 and height 0.09375.
        OxlenEngine::Rect uv;
        uv.x = numbers[0] / width;
        uv.y = 1.0f - numbers[1] / height - numbers[3] / height;
        uv.width = (numbers[0] + numbers[2]) / width - uv.x;
        uv.height = (1.0f - numbers[1] / height) - uv.y;
        // Finite pixels can still sum beyond the float range: such a rectangle has no place on the texture.
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !std::isfinite(uv.width) ||
            !std::isfinite(uv.height))
            return Reject(line);
        SpriteChar* glyph = script_runtime::New<SpriteChar>();
        glyph->Construct();
        glyph->id = *id;
        glyph->uv = uv;
        glyph->xOffset = numbers[4];
        glyph->yOffset = -numbers[5];
        glyph->xAdvance = static_cast<float>(*advance);
        // The size counts, not the sign, since a negative advance can drive a width out of range
        // as well. The double holds the magnitude of every 32-bit integer exactly.
        m_LargestAdvance = std::max(m_LargestAdvance, std::fabs(static_cast<double>(*advance)));
        (*m_Font.chars)[index] = glyph;
        // The map gets its entry only after the glyph is in the array, so an index found in the
        // map leads to a stored glyph.
        m_Font.charMap->Set(static_cast<char16_t>(*id), index);
        return true;
    }

    // An unreadable or absent count becomes 0, which makes Read skip the kerning records instead
    // of abandoning the font.
    bool ParseKerningsCount(std::u16string_view line)
    {
        const std::vector<std::u16string_view> parts = Split(line, false);
        const std::optional<int32_t> count = parts.size() >= 2 ? ReadInteger(parts[1]) : std::nullopt;
        m_Font.kerningCount = count.value_or(0);
        return true;
    }

    // Returns what the line adds to the count of records read: 0 for another kind of line, 1 for a
    // kerning record, -1 when the load is abandoned.
    int32_t ParseKerning(std::u16string_view line)
    {
        if (!StartsWithKeyword(line, "kerning"))
            return 0;
        static const char* const kKeys[] = {"first", "second", "amount"};
        std::u16string_view values[3];
        if (!ReadFields(line, kKeys, values))
            return -1;
        const std::optional<int32_t> first = ReadInteger(values[0]);
        const std::optional<int32_t> second = ReadInteger(values[1]);
        const std::optional<int32_t> amount = ReadInteger(values[2]);
        if (!first || !second || !amount || *first < 0 || *first > 0xffff || *second < 0 || *second > 0xffff)
        {
            Reject(line);
            return -1;
        }
        // The kerning is kept by the second character under the code of the first. For first 'A',
        // second 'V' and amount -2, the glyph of 'V' stores -2 under 'A', and measuring 'V' after
        // 'A' finds it there.
        SpriteChar* glyph = m_Font.GetSpriteChar(static_cast<char16_t>(*second));
        // A pair whose second character has no glyph is passed over, but it still counts as read,
        // since the stated count includes it.
        if (glyph == nullptr)
            return 1;
        // Both tables are made together, so a glyph with kernings also has baseKernings;
        // set_AdvanceScale relies on this and tests only the first.
        if (glyph->kernings == nullptr)
        {
            glyph->kernings = script_runtime::New<CharAmountTable>();
            glyph->baseKernings = script_runtime::New<CharAmountTable>();
        }
        const char16_t previous = static_cast<char16_t>(*first);
        if (glyph->kernings->Contains(previous))
        {
            Reject(line);
            return -1;
        }
        glyph->kernings->Add(previous, static_cast<float>(*amount));
        m_LargestKerning = std::max(m_LargestKerning, std::fabs(static_cast<double>(*amount)));
        // The base table keeps the unscaled amount, from which set_AdvanceScale computes the one
        // in kernings.
        glyph->baseKernings->Add(previous, static_cast<float>(*amount));
        return 1;
    }

    // Logs the error of a record the font cannot take and abandons the load; false.
    bool Reject(std::u16string_view line)
    {
        const std::u16string_view shown = Trim(line);
        LogError(std::string(FontTexts::kBadRecordBefore) + AssetName() + FontTexts::kBadRecordAfter +
                 script_runtime::StringToUtf8(
                     script_runtime::AllocateString(shown.data(), static_cast<int32_t>(shown.size()))));
        m_Abandoned = true;
        return false;
    }

    // Empty when the definition was loaded without an asset, so the error texts can still be
    // built.
    std::string AssetName()
    {
        return m_Font.fontAsset != nullptr ? script_runtime::StringToUtf8(m_Font.fontAsset->get_name()) : "";
    }

    SpriteFont& m_Font;
    std::vector<std::u16string_view> m_Lines;
    std::u16string_view m_InfoLine;
    double m_LargestAdvance = 0.0;
    double m_LargestKerning = 0.0;
    // Set together with each logged error that ends the load and never reset, so a reader serves
    // for one definition only.
    bool m_Abandoned = false;
};

// RemoveUnsupportedCharacters keeps these even when the font has no glyph for them. The carriage
// return is not among them: in a font without a glyph for it, "a\r\n" becomes "a\n", provided that
// the font has 'a'.
bool IsKeptLayoutCharacter(char16_t c)
{
    return c == u'\n' || c == u'\t' || c == u'#' || c == u'[' || c == u']' || c == u'(' || c == u')' ||
           c == u',';
}
} // namespace

ScriptingArrayOf<SpriteFont*>* FontStore::fonts = nullptr;

void SpriteFont::Construct()
{
    charMap = script_runtime::New<CharIndexTable>();
    advanceScale = 1.0f;
}

// Gives null both for an asset that is gone and for a definition that failed to load, so callers
// never get a half-filled font from here.
SpriteFont* SpriteFont::Create(api::TextAsset* asset)
{
    if (!api::Object::op_Implicit(asset))
        return nullptr;
    SpriteFont* font = script_runtime::New<SpriteFont>();
    font->Construct();
    return font->Load(asset) ? font : nullptr;
}

// With no live asset there is nothing to read: the font stays as it is and the result is true.
// False means that a definition was read and refused.
bool SpriteFont::Load(api::TextAsset* asset)
{
    if (!api::Object::op_Implicit(asset))
        return true;
    // Set before the text is read, because the reader's errors name the asset.
    fontAsset = asset;
    return LoadDefinition(asset->get_text());
}

// A null text is read like an empty one, so it fails with the error for the missing info record.
bool SpriteFont::LoadDefinition(ScriptingString* text)
{
    const std::u16string_view definition =
        text != nullptr ? std::u16string_view(text->Characters(), static_cast<size_t>(text->length))
                        : std::u16string_view();
    return DefinitionReader(*this, definition).Read();
}

// Null for a character the font lacks. The array needs no test of its own: the map gets entries
// only from char records, which are read after the array is made.
SpriteChar* SpriteFont::GetSpriteChar(char16_t c)
{
    const int32_t index = charMap->Find(c);
    return index >= 0 ? (*chars)[index] : nullptr;
}

float SpriteFont::GetAdvance(char16_t c)
{
    SpriteChar* glyph = GetSpriteChar(c);
    return glyph != nullptr ? glyph->xAdvance : 0.0f;
}

// The kerning comes from c, the later character of the pair, and a character without a glyph takes
// no room whatever stands before it.
float SpriteFont::GetAdvanceAfter(char16_t previous, char16_t c)
{
    SpriteChar* glyph = GetSpriteChar(c);
    return glyph != nullptr ? glyph->xAdvance + glyph->GetKerning(previous) : 0.0f;
}

float SpriteFont::GetWidth(ScriptingString* text)
{
    if (text == nullptr || text->length == 0)
        return 0.0f;
    // The range includes its end, so the last index is length - 1; the test above keeps that from
    // becoming -1.
    return GetWidthOf(text->Characters(), text->length, 0, text->length - 1);
}

float SpriteFont::GetWidthRange(ScriptingString* text, int32_t start, int32_t end)
{
    return text != nullptr ? GetWidthOf(text->Characters(), text->length, start, end) : 0.0f;
}

// Measures the characters from start to end, both included, after cutting the range to the text. A
// range that is empty or lies behind the text measures 0.
float SpriteFont::GetWidthOf(const char16_t* text, int32_t length, int32_t start, int32_t end)
{
    if (start < 0)
        start = 0;
    if (end < start || start >= length)
        return 0.0f;
    if (end >= length)
        end = length - 1;
    // The first character gets no kerning, even when the range starts inside the text. With
    // advances A 10 and V 9 and a kerning of -2 between them, "AV" measures 10 + 9 - 2 = 17, but
    // the range holding only V measures 9.
    float width = GetAdvance(text[start]);
    // Kerning looks at the character directly before, even if it has no glyph and added no width
    // itself.
    for (int32_t i = start + 1; i <= end; ++i)
        if (SpriteChar* glyph = GetSpriteChar(text[i]))
            width += glyph->xAdvance + glyph->GetKerning(text[i - 1]);
    return width;
}

ScriptingString* SpriteFont::RemoveUnsupportedCharacters(ScriptingString* text)
{
    if (text == nullptr)
        return nullptr;
    std::u16string kept;
    kept.reserve(static_cast<size_t>(text->length));
    for (int32_t i = 0; i < text->length; ++i)
    {
        const char16_t c = text->Characters()[i];
        if (IsKeptLayoutCharacter(c) || ContainsCharacter(c))
            kept.push_back(c);
    }
    return script_runtime::AllocateString(kept.data(), static_cast<int32_t>(kept.size()));
}

void SpriteFont::set_AdvanceScale(float value)
{
    if (value == advanceScale)
        return;
    advanceScale = value;
    if (chars == nullptr)
        return;
    for (uint64_t i = 0; i < chars->length; ++i)
    {
        SpriteChar* glyph = (*chars)[i];
        // The array is longer than the stated count of characters, so empty slots are normal here.
        if (glyph == nullptr)
            continue;
        glyph->xAdvance *= value;
        // One index serves both tables because ParseKerning adds the same keys to them in the same
        // order.
        if (glyph->kernings != nullptr)
            for (int32_t k = 0; k < glyph->kernings->count; ++k)
                (*glyph->kernings->amounts)[k] = value * (*glyph->baseKernings->amounts)[k];
    }
}

// Outside play mode the asset is read again on every call and the new font replaces the stored
// one, so edits to the definition show up, but a font returned earlier is no longer the stored
// one.
SpriteFont* FontStore::GetFont(api::TextAsset* asset)
{
    if (!api::Object::op_Implicit(asset))
        return nullptr;
    const int32_t count = fonts != nullptr ? static_cast<int32_t>(fonts->length) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!api::Object::op_Equality((*fonts)[i]->fontAsset, asset))
            continue;
        if (api::Application::get_isPlaying())
            return (*fonts)[i];
        SpriteFont* reread = SpriteFont::Create(asset);
        // When the new read fails, the caller gets null while the font read before stays in the
        // store.
        if (reread != nullptr)
            (*fonts)[i] = reread;
        return reread;
    }
    SpriteFont* font = SpriteFont::Create(asset);
    // A font that failed to load is not stored, so the next request reads the asset again and logs
    // its error again.
    if (font != nullptr)
        AddFont(font);
    return font;
}

// Copies the store into an array one longer and then swaps it in. It does not look for a font of
// the same asset; GetFont does that first. The font must not be null, since GetFont reads the
// asset of each entry without a test.
void FontStore::AddFont(SpriteFont* font)
{
    const uint64_t count = fonts != nullptr ? fonts->length : 0;
    ScriptingArrayOf<SpriteFont*>* grown = NewKitArray<SpriteFont*>(count + 1);
    for (uint64_t i = 0; i < count; ++i)
        (*grown)[i] = (*fonts)[i];
    (*grown)[count] = font;
    fonts = grown;
}

// Drops the store's reference only; fonts held elsewhere stay usable, and the next GetFont builds
// a new store.
void ForgetFontStore()
{
    FontStore::fonts = nullptr;
}

// Makes the three classes known to the script image. GetAdvanceAfter and GetWidthRange are
// registered as overloads of GetAdvance and GetWidth, so scripts tell them apart by their
// parameters and see no separate names.
void RegisterSpriteFont(script_runtime::ImageBuilder& image)
{
    image.Class<SpriteChar, ScriptingObject>("", "SpriteChar")
        .Field<&SpriteChar::id>("id")
        .Field<&SpriteChar::uv>("uv")
        .Field<&SpriteChar::xOffset>("xOffset")
        .Field<&SpriteChar::yOffset>("yOffset")
        .Field<&SpriteChar::xAdvance>("xAdvance")
        .Field<&SpriteChar::kernings>("kernings")
        .Field<&SpriteChar::baseKernings>("baseKernings")
        .Constructor<&SpriteChar::Construct>()
        .Method<&SpriteChar::GetKerning>("GetKerning");
    image.Class<SpriteFont, ScriptingObject>("", "SpriteFont")
        .Field<&SpriteFont::fontAsset>("fontAsset", kFieldAttributePrivate)
        .Field<&SpriteFont::charMap>("charMap", kFieldAttributePrivate)
        .Field<&SpriteFont::chars>("chars", kFieldAttributePrivate)
        .Field<&SpriteFont::lineHeight>("lineHeight", kFieldAttributePrivate)
        .Field<&SpriteFont::baseHeight>("baseHeight", kFieldAttributePrivate)
        .Field<&SpriteFont::textureWidth>("textureWidth", kFieldAttributePrivate)
        .Field<&SpriteFont::textureHeight>("textureHeight", kFieldAttributePrivate)
        .Field<&SpriteFont::faceName>("faceName", kFieldAttributePrivate)
        .Field<&SpriteFont::fontSize>("fontSize", kFieldAttributePrivate)
        .Field<&SpriteFont::advanceScale>("advanceScale", kFieldAttributePrivate)
        .Field<&SpriteFont::kerningCount>("kerningCount", kFieldAttributePrivate)
        .Constructor<&SpriteFont::Construct>()
        .Method<&SpriteFont::Create>("Create")
        .Method<&SpriteFont::GetSpriteChar>("GetSpriteChar")
        .Method<&SpriteFont::ContainsCharacter>("ContainsCharacter")
        .Method<&SpriteFont::GetAdvance>("GetAdvance")
        .Method<&SpriteFont::GetAdvanceAfter>("GetAdvance")
        .Method<&SpriteFont::GetWidth>("GetWidth")
        .Method<&SpriteFont::GetWidthRange>("GetWidth")
        .Method<&SpriteFont::RemoveUnsupportedCharacters>("RemoveUnsupportedCharacters")
        .Method<&SpriteFont::get_LineHeight>("get_LineHeight")
        .Method<&SpriteFont::set_LineHeight>("set_LineHeight")
        .Method<&SpriteFont::get_BaseHeight>("get_BaseHeight")
        .Method<&SpriteFont::get_FontSize>("get_FontSize")
        .Method<&SpriteFont::get_AdvanceScale>("get_AdvanceScale")
        .Method<&SpriteFont::set_AdvanceScale>("set_AdvanceScale");
    image.Class<FontStore, ScriptingObject>("", "FontStore")
        .StaticField("fonts", &FontStore::fonts, kFieldAttributePrivate | kFieldAttributeStatic)
        .Method<&FontStore::GetFont>("GetFont")
        .Method<&FontStore::AddFont>("AddFont");
}
} // namespace SpriteUI
