/*
 * Turns colour text into a ColorRGBA32. ParseHtmlColor chooses by the first character: '#' leads
 * to ParseHexColor, anything else is compared with the table of names in order. ParseHexColor
 * writes its result only after the whole text has been accepted, so the white set at the start
 * survives a failure on either path.
 */
#include "Runtime/foundation/math/HtmlColor.h"

#include <cstddef>
#include <cstdint>

namespace
{
struct NamedColor
{
    std::string_view name;
    ColorRGBA32 color;
};

// Searched in this order; the first match wins.
constexpr NamedColor kNamedColors[] = {
    {"red", {0xff, 0x00, 0x00, 0xff}},       {"cyan", {0x00, 0xff, 0xff, 0xff}},
    {"blue", {0x00, 0x00, 0xff, 0xff}},      {"darkblue", {0x00, 0x00, 0xa0, 0xff}},
    {"lightblue", {0xad, 0xd8, 0xe6, 0xff}}, {"purple", {0x80, 0x00, 0x80, 0xff}},
    {"yellow", {0xff, 0xff, 0x00, 0xff}},    {"lime", {0x00, 0xff, 0x00, 0xff}},
    {"fuchsia", {0xff, 0x00, 0xff, 0xff}},   {"white", {0xff, 0xff, 0xff, 0xff}},
    {"silver", {0xc0, 0xc0, 0xc0, 0xff}},    {"grey", {0x80, 0x80, 0x80, 0xff}},
    {"black", {0x00, 0x00, 0x00, 0xff}},     {"orange", {0xff, 0xa5, 0x00, 0xff}},
    {"brown", {0xa5, 0x2a, 0x2a, 0xff}},     {"maroon", {0x80, 0x00, 0x00, 0xff}},
    {"green", {0x00, 0x80, 0x00, 0xff}},     {"olive", {0x80, 0x80, 0x00, 0xff}},
    {"navy", {0x00, 0x00, 0x80, 0xff}},      {"teal", {0x00, 0x80, 0x80, 0xff}},
    {"aqua", {0x00, 0xff, 0xff, 0xff}},      {"magenta", {0xff, 0x00, 0xff, 0xff}},
};

// The digit's value, or -1 when it is not a hexadecimal digit.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char ToLowerAscii(char c)
{
    // Works without the locale, and leaves bytes outside A to Z, such as those of UTF-8 sequences,
    // unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    }
    return true;
}

bool ParseHexColor(std::string_view digitsText, ColorRGBA32& out)
{
    // Must come before the loop, which would otherwise write past the eight entries of digits.
    if (digitsText.size() > 8)
        return false;
    int digits[8];
    for (size_t i = 0; i < digitsText.size(); ++i)
    {
        digits[i] = HexDigitValue(digitsText[i]);
        if (digits[i] < 0)
            return false;
    }

    // Short forms double every digit.
    int bytes[4] = {0xff, 0xff, 0xff, 0xff};
    size_t count = digitsText.size();
    if (count == 3 || count == 4)
    {
        // The digit 8 becomes 8 * 16 + 8 = 136 and f becomes 255, so the short form still reaches
        // both ends of the range.
        for (size_t i = 0; i < count; ++i)
            bytes[i] = digits[i] * 16 + digits[i];
    }
    else if (count == 6 || count == 8)
    {
        // The pair "a5" gives 10 * 16 + 5 = 165. With six digits the fourth byte keeps 0xff, which
        // is opaque.
        for (size_t i = 0; i < count / 2; ++i)
            bytes[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    else
    {
        // Lengths 0, 1, 2, 5 and 7 end here, so a lone '#' is refused.
        return false;
    }

    out = ColorRGBA32(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                      static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    return true;
}
} // namespace

bool ParseHtmlColor(std::string_view text, ColorRGBA32& out)
{
    out = ColorRGBA32(0xff, 0xff, 0xff, 0xff);
    if (!text.empty() && text[0] == '#')
        return ParseHexColor(text.substr(1), out);

    for (const NamedColor& named : kNamedColors)
    {
        // The whole text has to match: "red " with a trailing space fails, and so does empty text,
        // as no name is empty.
        if (EqualIgnoringAsciiCase(text, named.name))
        {
            out = named.color;
            return true;
        }
    }
    return false;
}
