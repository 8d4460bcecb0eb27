/*
 * Formats numbers, and composite texts such as "{0,8:F2}", in the manner of .NET format strings.
 * FormatComposite copies literal text and passes each item's argument and format to the formatter
 * for its type. ParseSpecifier splits a format into letter and precision; FormatInteger handles D,
 * X and plain G itself and sends the other letters through the double path. The fmt library
 * produces the digits, and small helpers then adjust exponents and group thousands. Malformed
 * input raises System.FormatException instead of returning a partial text.
 */
#include "script_api/format/NumberFormatting.h"

#include "Platform/script_runtime/Exceptions.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace OxlenEngine
{
namespace
{
// Significant digits used when G names no precision. A float is widened to double before
// formatting, and seven digits hide the widening: 0.1f is about 0.100000001490116 as a double but
// prints as 0.1.
constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

[[noreturn]] void RaiseFormatException(const char* message)
{
    script_runtime::RaiseCoreException("System", "FormatException", message);
}

[[noreturn]] void RaiseBadSpecifier()
{
    RaiseFormatException("Format specifier was invalid.");
}

[[noreturn]] void RaiseBadComposite()
{
    RaiseFormatException("Input string was not in a correct format.");
}

struct Specifier
{
    // Held in upper case, so the switches need one label per letter; upperCase remembers how it
    // was written and decides the case of exponent letters and hex digits.
    char letter;
    bool upperCase;
    // -1 when the format names none.
    int precision;
};

Specifier ParseSpecifier(std::string_view format)
{
    if (format.empty())
        return {'G', true, -1};
    char letter = format[0];
    bool upperCase = letter >= 'A' && letter <= 'Z';
    char normal = upperCase ? letter : static_cast<char>(letter - 'a' + 'A');
    // A character that is no letter cannot turn into one of the six by the case shift, so it fails
    // here too. The length limit allows two digits at most, which keeps the precision within 0 to
    // 99: "D100" raises.
    if (std::string_view("FNGEDX").find(normal) == std::string_view::npos || format.size() > 3)
        RaiseBadSpecifier();
    int precision = -1;
    if (format.size() > 1)
    {
        // Starting from 0 instead of -1 lets the digits add up, so "F12" goes 0, 1, 12, and keeps
        // "G0" distinct from "G".
        precision = 0;
        for (char digit : format.substr(1))
        {
            if (digit < '0' || digit > '9')
                RaiseBadSpecifier();
            precision = precision * 10 + (digit - '0');
        }
    }
    return {normal, upperCase, precision};
}

// Texts of the values that have no digits.
bool FormatNonFinite(double value, std::string& text)
{
    // These are caught before fmt sees them, as it would write "nan" and "inf".
    if (std::isnan(value))
        text = "NaN";
    else if (std::isinf(value))
        text = value < 0 ? "-Infinity" : "Infinity";
    else
        return false;
    return true;
}

// The exponent written with its sign and at least `digits` digits: "1.5e-5" -> "1.5E-005".
std::string RewriteExponent(const std::string& text, char exponentLetter, int digits)
{
    size_t position = text.find('e');
    if (position == std::string::npos)
        return text;
    std::string mantissa = text.substr(0, position);
    // fmt writes a sign after the 'e' even for positive exponents, so the digits start two places
    // on.
    char sign = text[position + 1];
    std::string exponent = text.substr(position + 2);
    // This only lengthens: with two digits asked for, "1e+100" keeps its three.
    while (static_cast<int>(exponent.size()) < digits)
        exponent.insert(exponent.begin(), '0');
    return mantissa + exponentLetter + sign + exponent;
}

std::string General(double value, int significantDigits, char exponentLetter)
{
    std::string text;
    if (FormatNonFinite(value, text))
        return text;
    // The g form drops trailing zeros and turns to an exponent once the integer part needs more
    // digits than allowed: 12345678 at seven digits becomes "1.234568E+07".
    return RewriteExponent(fmt::format("{:.{}g}", value, significantDigits), exponentLetter, 2);
}

// Inserts "," between groups of three digits of the integer part.
std::string GroupThousands(const std::string& text)
{
    size_t start = text[0] == '-' ? 1 : 0;
    size_t end = text.find('.');
    if (end == std::string::npos)
        end = text.size();
    std::string grouped = text;
    // Working from the right keeps the positions still to come valid. For "-1234567.50" the commas
    // go in at 5 and then 2, giving "-1,234,567.50". The strict comparison stops "-123" from
    // becoming "-,123".
    for (size_t position = end; position > start + 3; position -= 3)
        grouped.insert(position - 3, ",");
    return grouped;
}

std::string FormatFloating(double value, std::string_view format, int defaultDigits)
{
    // Parsing comes before the test for NaN and infinity, so a malformed format raises whatever
    // the value is.
    Specifier specifier = ParseSpecifier(format);
    std::string text;
    if (FormatNonFinite(value, text))
        return text;
    switch (specifier.letter)
    {
    case 'F':
        return fmt::format("{:.{}f}", value, specifier.precision < 0 ? 2 : specifier.precision);
    case 'N':
        return GroupThousands(
            fmt::format("{:.{}f}", value, specifier.precision < 0 ? 2 : specifier.precision));
    case 'E':
        return RewriteExponent(
            fmt::format("{:.{}e}", value, specifier.precision < 0 ? 6 : specifier.precision),
            specifier.upperCase ? 'E' : 'e', 3);
    case 'G':
        // Zero counts as no precision, so "G0" gives the same text as "G".
        return General(value, specifier.precision <= 0 ? defaultDigits : specifier.precision,
                       specifier.upperCase ? 'E' : 'e');
    default:
        // D and X apply to integers only.
        RaiseBadSpecifier();
    }
}

std::string FormatArgumentText(const FormatArgument& argument, std::string_view format)
{
    // The byte width matters only to X, where it decides how many hex digits a negative value
    // shows.
    if (const auto* integer = std::get_if<FormatInteger32>(&argument))
        return FormatInteger(integer->value, 4, format);
    if (const auto* integer = std::get_if<int64_t>(&argument))
        return FormatInteger(*integer, 8, format);
    if (const auto* single = std::get_if<float>(&argument))
        return format.empty() ? FormatSingle(*single) : FormatSingle(*single, format);
    if (const auto* number = std::get_if<double>(&argument))
        return format.empty() ? FormatDouble(*number) : FormatDouble(*number, format);
    // Text ignores its item format, so even an invalid one raises nothing here.
    return std::get<std::string>(argument);
}

// Reads a non-negative decimal number at `position`; false when there is none.
bool ReadNumber(std::string_view text, size_t& position, int& number)
{
    size_t start = position;
    number = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9')
    {
        // Testing before the multiplication keeps the number at 10000009 or less, well within an
        // int.
        if (number > 1000000)
            RaiseBadComposite();
        number = number * 10 + (text[position] - '0');
        ++position;
    }
    // The position moves only past digits, so an unchanged position means that there was no
    // number.
    return position > start;
}
} // namespace

std::string FormatSingle(float value)
{
    return General(value, kSingleDigits, 'E');
}

std::string FormatDouble(double value)
{
    return General(value, kDoubleDigits, 'E');
}

std::string FormatSingle(float value, std::string_view format)
{
    return FormatFloating(value, format, kSingleDigits);
}

std::string FormatDouble(double value, std::string_view format)
{
    return FormatFloating(value, format, kDoubleDigits);
}

std::string FormatInteger(int64_t value, int byteWidth, std::string_view format)
{
    Specifier specifier = ParseSpecifier(format);
    switch (specifier.letter)
    {
    case 'D':
    {
        // The negation is done unsigned, because the smallest int64_t has no positive counterpart
        // and negating it signed would overflow.
        std::string digits =
            value < 0 ? fmt::format("{}", 0 - static_cast<uint64_t>(value)) : fmt::format("{}", value);
        // Padding counts digits without the sign, so -5 with "D3" gives "-005". A precision of -1
        // adds nothing.
        while (static_cast<int>(digits.size()) < specifier.precision)
            digits.insert(digits.begin(), '0');
        return value < 0 ? "-" + digits : digits;
    }
    case 'X':
    {
        uint64_t bits = static_cast<uint64_t>(value);
        // Widening to 64 bits repeats the sign bit, so -1 from a 32-bit integer is cut back to
        // FFFFFFFF. Eight bytes skip the mask, since shifting by 64 is undefined.
        if (byteWidth < 8)
            bits &= (uint64_t{1} << (byteWidth * 8)) - 1;
        std::string digits = specifier.upperCase ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
        while (static_cast<int>(digits.size()) < specifier.precision)
            digits.insert(digits.begin(), '0');
        return digits;
    }
    case 'G':
        // Without a precision the integer is written in full; with one it is rounded as a double,
        // so 123456 with "G3" gives "1.23E+05".
        if (specifier.precision <= 0)
            return fmt::format("{}", value);
        return FormatDouble(static_cast<double>(value), format);
    default:
        return FormatDouble(static_cast<double>(value), format);
    }
}

std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments)
{
    std::string result;
    size_t position = 0;
    while (position < format.size())
    {
        char c = format[position];
        if (c == '}')
        {
            // Outside an item a closing brace must be doubled; a single one is an error, not
            // literal text.
            if (position + 1 >= format.size() || format[position + 1] != '}')
                RaiseBadComposite();
            result += '}';
            position += 2;
            continue;
        }
        if (c != '{')
        {
            result += c;
            ++position;
            continue;
        }
        // The doubled brace has to be recognised before an item is read, or "{{" would fail for
        // lack of an index.
        if (position + 1 < format.size() && format[position + 1] == '{')
        {
            result += '{';
            position += 2;
            continue;
        }
        ++position;
        int index = 0;
        if (!ReadNumber(format, position, index))
            RaiseBadComposite();
        if (index >= static_cast<int>(arguments.size()))
            RaiseFormatException("Index (zero based) must be greater than or equal to zero and less than the "
                                 "size of the argument list.");
        int alignment = 0;
        if (position < format.size() && format[position] == ',')
        {
            ++position;
            // A minus sign means left-aligned, kept as a negative width: "{0,-6}" gives -6. Spaces
            // are not skipped, so "{0, 6}" raises.
            bool leftAligned = position < format.size() && format[position] == '-';
            if (leftAligned)
                ++position;
            if (!ReadNumber(format, position, alignment))
                RaiseBadComposite();
            if (leftAligned)
                alignment = -alignment;
        }
        std::string_view itemFormat;
        if (position < format.size() && format[position] == ':')
        {
            // The item format ends at the first closing brace, so it cannot contain one. The
            // position is left on that brace for the check below.
            size_t end = format.find('}', position + 1);
            if (end == std::string_view::npos)
                RaiseBadComposite();
            itemFormat = format.substr(position + 1, end - position - 1);
            position = end;
        }
        // This catches both an item that is never closed and stray characters after the index, as
        // in "{0x}".
        if (position >= format.size() || format[position] != '}')
            RaiseBadComposite();
        ++position;
        std::string text = FormatArgumentText(arguments[static_cast<size_t>(index)], itemFormat);
        // The alignment is a minimum width: 2.5 with "{0,6:F1}" gets three leading spaces, while a
        // longer text is kept whole.
        if (alignment > 0)
            result += fmt::format("{:>{}}", text, alignment);
        else if (alignment < 0)
            result += fmt::format("{:<{}}", text, -alignment);
        else
            result += text;
    }
    return result;
}
} // namespace OxlenEngine
