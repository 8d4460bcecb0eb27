#include "Platform/Foundation/UserDefaultsFile.h"

#include <charconv>
#include <type_traits>

namespace
{
constexpr std::string_view kHeader = "OxlenUserDefaults 1";

// Indexed like the alternatives of UserDefaultsValue.
constexpr std::string_view kTypeNames[] = {"string", "bool",   "int8",  "uint8",  "int16", "uint16",
                                           "int32",  "uint32", "int64", "uint64", "float", "double"};
static_assert(std::size(kTypeNames) == std::variant_size_v<UserDefaultsValue>);

void AppendEscaped(std::string& out, std::string_view text)
{
    for (char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
}

bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t index = 0; index < text.size(); ++index)
    {
        if (text[index] != '\\')
        {
            out += text[index];
            continue;
        }
        if (++index == text.size())
            return false;
        switch (text[index])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        default:
            return false;
        }
    }
    return true;
}

template <typename Number> void AppendNumber(std::string& out, Number value)
{
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

template <typename Number> bool ParseNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

void AppendValue(std::string& out, const UserDefaultsValue& value)
{
    std::visit(
        [&out](const auto& held)
        {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>)
                AppendEscaped(out, held);
            else if constexpr (std::is_same_v<Held, bool>)
                out += held ? "true" : "false";
            else
                AppendNumber(out, held);
        },
        value);
}

template <size_t Index> bool ParseValueOfType(size_t type, std::string_view text, UserDefaultsValue& value)
{
    if constexpr (Index == std::variant_size_v<UserDefaultsValue>)
        return false;
    else
    {
        if (type != Index)
            return ParseValueOfType<Index + 1>(type, text, value);
        using Held = std::variant_alternative_t<Index, UserDefaultsValue>;
        if constexpr (std::is_same_v<Held, std::string>)
        {
            std::string unescaped;
            if (!Unescape(text, unescaped))
                return false;
            value = std::move(unescaped);
            return true;
        }
        else if constexpr (std::is_same_v<Held, bool>)
        {
            if (text != "true" && text != "false")
                return false;
            value = (text == "true");
            return true;
        }
        else
        {
            Held number{};
            if (!ParseNumber(text, number))
                return false;
            value = number;
            return true;
        }
    }
}

bool ParseLine(std::string_view line, UserDefaultsMap& values, std::string& problem)
{
    const size_t firstTab = line.find('\t');
    const size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos || line.find('\t', secondTab + 1) != std::string_view::npos)
    {
        problem = "it does not hold a type, a key and a value";
        return false;
    }
    const std::string_view typeName = line.substr(0, firstTab);
    size_t type = 0;
    while (type < std::size(kTypeNames) && kTypeNames[type] != typeName)
        ++type;
    if (type == std::size(kTypeNames))
    {
        problem = "unknown type \"" + std::string(typeName) + "\"";
        return false;
    }
    std::string key;
    if (!Unescape(line.substr(firstTab + 1, secondTab - firstTab - 1), key))
    {
        problem = "the key holds a bad escape";
        return false;
    }
    UserDefaultsValue value;
    if (!ParseValueOfType<0>(type, line.substr(secondTab + 1), value))
    {
        problem = "the value is not a valid " + std::string(typeName);
        return false;
    }
    if (!values.emplace(std::move(key), std::move(value)).second)
    {
        problem = "the key appears twice";
        return false;
    }
    return true;
}
} // namespace

std::string SerializeUserDefaults(const UserDefaultsMap& values)
{
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values)
    {
        out += kTypeNames[value.index()];
        out += '\t';
        AppendEscaped(out, key);
        out += '\t';
        AppendValue(out, value);
        out += '\n';
    }
    return out;
}

bool ParseUserDefaults(std::string_view text, UserDefaultsMap& values, std::string& problem)
{
    values.clear();
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size())
    {
        ++lineNumber;
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            problem = "line " + std::to_string(lineNumber) + " is cut off";
            values.clear();
            return false;
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (lineNumber == 1)
        {
            if (line != kHeader)
            {
                problem = "it does not start with \"" + std::string(kHeader) + "\"";
                return false;
            }
            continue;
        }
        std::string lineProblem;
        if (!ParseLine(line, values, lineProblem))
        {
            problem = "line " + std::to_string(lineNumber) + ": " + lineProblem;
            values.clear();
            return false;
        }
    }
    if (lineNumber == 0)
    {
        problem = "it is empty";
        return false;
    }
    return true;
}
