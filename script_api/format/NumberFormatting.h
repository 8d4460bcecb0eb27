#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The texts of numbers and composite formats as script code sees them, in the invariant culture.
// Standard numeric format strings: a letter (F, N, G, E, D, X, either case) and an optional precision of
// up to two digits; an empty format is "G". Anything else raises System.FormatException.
namespace OxlenEngine
{
// Shortest text of at most 7 significant digits ("0.1", "5", "1E-05", "NaN", "Infinity").
std::string FormatSingle(float value);
// The same with 15 significant digits.
std::string FormatDouble(double value);
std::string FormatSingle(float value, std::string_view format);
std::string FormatDouble(double value, std::string_view format);
// Integers of the given byte width (X prints the two's complement of that width).
std::string FormatInteger(int64_t value, int byteWidth, std::string_view format);

// One argument of a composite format: integers (with their byte width), floats, doubles or text.
struct FormatInteger32
{
    int32_t value;
};
using FormatArgument = std::variant<FormatInteger32, int64_t, float, double, std::string>;

// "{index[,alignment][:format]}" items replaced by their arguments; "{{" and "}}" stand for braces.
// A malformed item or an index outside the arguments raises System.FormatException.
std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments);
} // namespace OxlenEngine
