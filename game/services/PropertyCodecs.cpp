/*
 * Turns a table of typed properties into text and back, in two formats. The base codec owns the
 * shared work of joining, splitting, escaping and skipping bad pairs, while the quoted and typed
 * codecs supply the separators and the coding of one pair. The quoted format infers a value's type
 * from its spelling, and the typed format writes the type name beside it. Parsing does not stop at
 * a bad pair: it adds a warning to the caller's list and goes on. Writing and reading must stay
 * mirror images, so separators, escapes and type names change on both sides together.
 */
#include "game/services/PropertyCodecs.h"

#include "script_api/format/NumberFormatting.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace Morrowcart
{
namespace
{
// The escape text, the float marker and the characters of an unquoted value (a text holding anything but a
// number's characters is quoted).
constexpr const char* kPropertyEscape = "\\";
constexpr const char* kFloatMarker = ".";
constexpr const char* kUnquotedCharacters = "0123456789.+-";

// Strips blanks, tabs and line ends from both ends. Text made of nothing else gives an empty
// string.
std::string TrimmedSpace(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Removes whole runs of quotes at either end, not just one pair. ReadValue compares lengths before
// and after to learn whether the value was quoted.
std::string TrimmedQuotes(const std::string& text)
{
    const size_t first = text.find_first_not_of('"');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string InvariantLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Accepts any letter case, so it reads both the "True" of PropertyValueText and the lower-case
// form written by the quoted codec.
std::optional<bool> ReadBoolean(const std::string& text)
{
    const std::string lower = InvariantLower(TrimmedSpace(text));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}

std::optional<int32_t> ReadInteger(const std::string& text)
{
    const std::string trimmed = TrimmedSpace(text);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over by hand.
    const char* begin = trimmed.data() + (trimmed.starts_with('+') ? 1 : 0);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(begin, trimmed.data() + trimmed.size(), value);
    // The number must fill the whole text. "12a" stops early and "2147483648" is out of range for
    // 32 bits, so both give no value instead of a partial or clipped one.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || begin == end)
        return std::nullopt;
    return value;
}

std::optional<float> ReadFloat(const std::string& text)
{
    const std::string trimmed = TrimmedSpace(text);
    if (trimmed.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const float value = std::strtof(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE)
        return std::nullopt;
    return value;
}

std::string ReplacedAll(const std::string& text, const std::string& piece, const std::string& replacement)
{
    // An empty piece would match at the same position for ever and the loop would not end.
    if (piece.empty())
        return text;
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, from))
    {
        result.append(text, from, at - from).append(replacement);
        // The search goes on after the match in the source text and never looks at the
        // replacement. Escape needs this, because its replacement contains the piece itself: ","
        // becomes "\,".
        from = at + piece.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string JoinedFields(const std::vector<std::string>& fields, const std::string& separator)
{
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i)
        text += (i > 0 ? separator : std::string()) + fields[i];
    return text;
}

std::string TypeNameOf(const PropertyValue& value)
{
    // Indexed by the variant's alternative, so the order must match PropertyValue: string,
    // integer, float, boolean. ParseTypedValue compares against these same spellings.
    static constexpr const char* kTypeNames[] = {"System.String", "System.Int32", "System.Single",
                                                 "System.Boolean"};
    return kTypeNames[value.index()];
}
} // namespace

// The cases follow the order of the variant's alternatives, with boolean as the default.
// Reordering the alternatives would break this switch and TypeNameOf alike.
std::string PropertyValueText(const PropertyValue& value)
{
    switch (value.index())
    {
    case 0:
        return std::get<std::string>(value);
    case 1:
        return std::to_string(std::get<int32_t>(value));
    case 2:
        return OxlenEngine::FormatSingle(std::get<float>(value));
    default:
        return std::get<bool>(value) ? "True" : "False";
    }
}

// Compares keys exactly, including letter case, and walks the table from the front. The result
// points into the table, so writing through it changes the stored value.
PropertyValue* FindProperty(PropertyTable& table, const std::string& key)
{
    for (auto& [name, value] : table)
        if (name == key)
            return &value;
    return nullptr;
}

std::string PropertyTextCodec::Serialize(const PropertyTable& table) const
{
    std::string text;
    bool first = true;
    for (const auto& [key, value] : table)
    {
        // The prefix takes the place of the separator before the first pair. In the quoted format,
        // a = 1 and b = 2 give {"a":1,"b":2}.
        text += first ? Prefix() : PairSeparator();
        first = false;
        text += JoinedFields(EncodePair(key, value), FieldSeparator());
    }
    return text + Suffix();
}

std::vector<std::string> PropertyTextCodec::SplitUnescaped(const std::string& text,
                                                           const std::string& separator) const
{
    const std::string escape = kPropertyEscape;
    std::vector<std::string> pieces;
    size_t from = 0;
    size_t search = 0;
    while (true)
    {
        const size_t at = text.find(separator, search);
        if (at == std::string::npos)
            break;
        // An escaped separator belongs to the text: search moves past it but from stays. Splitting
        // a\,b,c at the comma gives a\,b and c, with the escape left in for Unescape. The size
        // test keeps the position from wrapping below zero when a separator opens the text.
        if (at >= escape.size() && text.compare(at - escape.size(), escape.size(), escape) == 0)
        {
            search = at + separator.size();
            continue;
        }
        pieces.push_back(TrimmedSpace(text.substr(from, at - from)));
        from = search = at + separator.size();
    }
    // The rest is added even when empty, so the result has at least one piece.
    pieces.push_back(TrimmedSpace(text.substr(from)));
    return pieces;
}

PropertyTable PropertyTextCodec::Parse(const std::string& input, std::vector<std::string>& warnings) const
{
    std::string text = input;
    const std::string prefix = Prefix();
    const std::string suffix = Suffix();
    // The prefix and suffix are cut by length and not compared, so the input is expected to carry
    // them.
    if (!prefix.empty() && text.size() > prefix.size())
        text.erase(0, prefix.size());
    if (!suffix.empty() && text.size() > suffix.size())
        text.erase(text.size() - suffix.size());
    PropertyTable table;
    // Pairs are split before fields, and unescaping waits until DecodePair; doing it sooner would
    // expose separators that belong to a key or value. Empty input still yields one empty piece,
    // which ends as a warning.
    for (const std::string& piece : SplitUnescaped(text, PairSeparator()))
    {
        const std::vector<std::string> fields = SplitUnescaped(piece, FieldSeparator());
        auto [key, value] = DecodePair(fields, warnings);
        // The first occurrence of a key wins. With a = 1 followed by a = 2, the table keeps 1 and
        // the second pair is reported.
        const bool duplicate = key.has_value() && FindProperty(table, *key) != nullptr;
        if (key.has_value() && value.has_value() && !duplicate)
        {
            table.emplace_back(std::move(*key), std::move(*value));
            continue;
        }
        // DecodePair may already have added the reason, so one ill-typed value can leave two
        // warnings: the cause and the skipped pair.
        warnings.push_back(std::string(duplicate ? "Property pair skipped, its key was read before: ["
                                                 : "Property pair skipped: [") +
                           JoinedFields(fields, ", ") + "]");
    }
    return table;
}

// Puts the escape before both kinds of separator, since SplitUnescaped looks for each in turn. In
// the typed format a|b becomes a\|b.
std::string PropertyTextCodec::Escape(const std::string& text) const
{
    const std::string escape = kPropertyEscape;
    return ReplacedAll(ReplacedAll(text, PairSeparator(), escape + PairSeparator()), FieldSeparator(),
                       escape + FieldSeparator());
}

std::string PropertyTextCodec::Unescape(const std::string& text) const
{
    const std::string escape = kPropertyEscape;
    return ReplacedAll(ReplacedAll(text, escape + PairSeparator(), PairSeparator()),
                       escape + FieldSeparator(), FieldSeparator());
}

std::string QuotedPropertyCodec::FieldSeparator() const
{
    return ":";
}
std::string QuotedPropertyCodec::PairSeparator() const
{
    return ",";
}
std::string QuotedPropertyCodec::Prefix() const
{
    return "{";
}
std::string QuotedPropertyCodec::Suffix() const
{
    return "}";
}

std::string QuotedPropertyCodec::FormatValue(const PropertyValue& value)
{
    std::string text = PropertyValueText(value);
    // Quotes mark a value as text for ReadValue, so numbers and booleans must go without them: -3
    // stays bare, and True is recognised and ends as true, while hi becomes "hi".
    if (text.find_first_not_of(kUnquotedCharacters) != std::string::npos && !ReadBoolean(text).has_value())
        text = "\"" + text + "\"";
    return InvariantLower(text);
}

// The order of the tests decides the type. Quotes come first, so "true" in quotes stays text. A
// float needs a point, making 1.5 a float and 12 an integer. What fits nothing, such as 1.2.3 or
// an integer beyond 32 bits, is kept as text with a warning and not dropped.
PropertyValue QuotedPropertyCodec::ReadValue(const std::string& text, std::vector<std::string>& warnings)
{
    const std::string unquoted = TrimmedQuotes(text);
    if (unquoted.size() != text.size())
        return unquoted;
    if (const std::optional<bool> flag = ReadBoolean(text))
        return *flag;
    if (text.find(kFloatMarker) != std::string::npos)
        if (const std::optional<float> number = ReadFloat(text))
            return *number;
    if (const std::optional<int32_t> number = ReadInteger(text))
        return *number;
    warnings.push_back("Property value kept as text: " + text);
    return text;
}

std::vector<std::string> QuotedPropertyCodec::EncodePair(const std::string& key,
                                                         const PropertyValue& value) const
{
    // Escaping comes after quoting and is needed inside the quotes too, because SplitUnescaped
    // pays no heed to quotes.
    return {"\"" + Escape(key) + "\"", Escape(FormatValue(value))};
}

std::pair<std::optional<std::string>, std::optional<PropertyValue>>
QuotedPropertyCodec::DecodePair(const std::vector<std::string>& fields,
                                std::vector<std::string>& warnings) const
{
    // A pair without exactly two fields returns neither key nor value, which makes Parse skip it.
    if (fields.size() != 2)
        return {};
    return {TrimmedQuotes(Unescape(fields[0])), ReadValue(Unescape(fields[1]), warnings)};
}

std::string TypedPropertyCodec::FieldSeparator() const
{
    return "|";
}
std::string TypedPropertyCodec::PairSeparator() const
{
    // One pair per line. SplitUnescaped trims each piece, so text with carriage returns before its
    // line feeds reads the same.
    return "\n";
}
std::string TypedPropertyCodec::Prefix() const
{
    return "";
}
std::string TypedPropertyCodec::Suffix() const
{
    return "";
}

std::vector<std::string> TypedPropertyCodec::EncodePair(const std::string& key,
                                                        const PropertyValue& value) const
{
    // Integer 5 under key a becomes a|5|System.Int32. The type name goes unescaped because it
    // holds neither separator.
    return {Escape(key), Escape(PropertyValueText(value)), TypeNameOf(value)};
}

std::pair<std::optional<std::string>, std::optional<PropertyValue>>
TypedPropertyCodec::DecodePair(const std::vector<std::string>& fields,
                               std::vector<std::string>& warnings) const
{
    if (fields.size() != 3)
        return {};
    // The type name is the third field but is needed first, to choose how the second is read. A
    // value that does not fit leaves the key set and the value empty, and Parse then skips the
    // pair.
    return {Unescape(fields[0]), ParseTypedValue(fields[2], Unescape(fields[1]), warnings)};
}

// Reads text strictly as the named type, without the guessing of ReadValue. A failure adds one
// message to errors and returns no value.
std::optional<PropertyValue> ParseTypedValue(const std::string& typeName, const std::string& text,
                                             std::vector<std::string>& errors)
{
    if (typeName == "System.String")
        return text;
    if (typeName == "System.Int32")
    {
        // Empty text counts as 0 for integers only; an empty boolean or float is reported as an
        // error.
        if (text.empty())
            return int32_t{0};
        if (const std::optional<int32_t> number = ReadInteger(text))
            return *number;
        errors.push_back("Property value is not an integer: " + text);
        return std::nullopt;
    }
    if (typeName == "System.Boolean")
    {
        if (const std::optional<bool> flag = ReadBoolean(text))
            return *flag;
        errors.push_back("Property value is not a boolean: " + text);
        return std::nullopt;
    }
    if (typeName == "System.Single")
    {
        if (const std::optional<float> number = ReadFloat(text))
            return *number;
        errors.push_back("Property value is not a float: " + text);
        return std::nullopt;
    }
    errors.push_back("Unknown property type " + typeName);
    return std::nullopt;
}
} // namespace Morrowcart
