/*
 * Converts the whole map of typed values to JSON text and back. Writing wraps each value in an
 * object with its type name; reading checks the document's format and version, then each entry,
 * and uses the type name to choose which alternative of the variant to build. The helpers return
 * false with a problem text that their callers extend, and ParseUserDefaults turns a failure
 * anywhere into an empty map, as well as the parser's exceptions. Both directions rely on the type
 * table and the variant having the same order.
 */
#include "Platform/Foundation/UserDefaultsFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace
{
using Json = nlohmann::ordered_json;

constexpr std::string_view kFormat = "OxlenUserDefaults";
// Reading demands exactly this number, so raising it makes files already written be refused as
// damaged unless the reader learns to accept both.
constexpr int kVersion = 1;

// Indexed like the alternatives of UserDefaultsValue.
constexpr std::string_view kTypeNames[] = {"string", "bool",   "int8",  "uint8",  "int16", "uint16",
                                           "int32",  "uint32", "int64", "uint64", "float", "double"};
// Only the count is checked here. The order must be kept by hand, and the names are stored in
// files, so renaming one makes existing entries of that type unreadable.
static_assert(std::size(kTypeNames) == std::variant_size_v<UserDefaultsValue>);

// The double nearest to the float's shortest decimal form when that reads back as the same float, so
// 0.1f is written "0.1" rather than "0.10000000149011612".
double ReadableFloat(float value)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    double nearest = 0;
    std::from_chars(text, written.ptr, nearest);
    // The shortest text is chosen to round straight to the float. Going through a double rounds
    // twice and could land on a neighbouring float; the plain widening, which is exact, is used
    // then.
    return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

template <typename Floating> Json FloatingToJson(Floating value)
{
    // JSON has no number for these values and the library would write null, which could not be
    // read back, so they become texts.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if constexpr (std::is_same_v<Floating, float>)
        return ReadableFloat(value);
    else
        return value;
}

Json ValueToJson(const UserDefaultsValue& value)
{
    return std::visit(
        [](const auto& held) -> Json
        {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_floating_point_v<Held>)
                return FloatingToJson(held);
            else
                return held;
        },
        value);
}

template <typename Floating> bool FloatingFromJson(const Json& json, Floating& value)
{
    if (json.is_string())
    {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "nan")
            value = std::numeric_limits<Floating>::quiet_NaN();
        else if (text == "inf" || text == "-inf")
            value = text[0] == '-' ? -std::numeric_limits<Floating>::infinity()
                                   : std::numeric_limits<Floating>::infinity();
        else
            return false;
        return true;
    }
    // The three texts above are the only ones accepted, so a number stored as text, such as "1.5",
    // is refused.
    if (!json.is_number())
        return false;
    // A number that rounds to a finite value is kept: the shortest decimal form of the largest float
    // lies just above it and must read back as the same float.
    const Floating number = static_cast<Floating>(json.get<double>());
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}

template <typename Integer> bool IntegerFromJson(const Json& json, Integer& value)
{
    // Unsigned must be tested first, because is_number_integer also holds for unsigned numbers.
    // The parser stores 18446744073709551615 as unsigned; fetched as int64_t it would turn into -1
    // and pass the range check of a signed type.
    if (json.is_number_unsigned())
    {
        const uint64_t number = json.get<uint64_t>();
        // For example 200 fits a uint8_t but not an int8_t, where it is refused rather than
        // wrapped to -56.
        if (!std::in_range<Integer>(number))
            return false;
        value = static_cast<Integer>(number);
        return true;
    }
    if (json.is_number_integer())
    {
        const int64_t number = json.get<int64_t>();
        if (!std::in_range<Integer>(number))
            return false;
        value = static_cast<Integer>(number);
        return true;
    }
    // A number with a fraction or exponent is held as floating-point, so even 1.0 is refused for
    // an integer type.
    return false;
}

// Turns the type index known at run time into a compile-time type by trying one alternative after
// another. For "int8", index 2, the instances 0 and 1 pass the call on and instance 2 reads the
// value. The instance one past the last alternative ends the recursion.
template <size_t Index> bool ValueFromJson(size_t type, const Json& json, UserDefaultsValue& value)
{
    if constexpr (Index == std::variant_size_v<UserDefaultsValue>)
        return false;
    else
    {
        if (type != Index)
            return ValueFromJson<Index + 1>(type, json, value);
        using Held = std::variant_alternative_t<Index, UserDefaultsValue>;
        Held held{};
        if constexpr (std::is_same_v<Held, std::string>)
        {
            if (!json.is_string())
                return false;
            held = json.get_ref<const std::string&>();
        }
        else if constexpr (std::is_same_v<Held, bool>)
        {
            if (!json.is_boolean())
                return false;
            held = json.get<bool>();
        }
        else if constexpr (std::is_floating_point_v<Held>)
        {
            if (!FloatingFromJson(json, held))
                return false;
        }
        else if (!IntegerFromJson(json, held))
            return false;
        // held has exactly the type of the alternative, so the assignment selects that one and
        // value.index() gives the same type name when it is written again.
        value = std::move(held);
        return true;
    }
}

bool EntryFromJson(const Json& entry, UserDefaultsValue& value, std::string& problem)
{
    // For anything but an object both iterators become end(), so the single test below covers a
    // wrong kind of entry and a missing member alike.
    const Json::const_iterator type = entry.is_object() ? entry.find("type") : entry.end();
    const Json::const_iterator stored = entry.is_object() ? entry.find("value") : entry.end();
    if (type == entry.end() || !type->is_string() || stored == entry.end())
    {
        problem = "is not an object with a \"type\" and a \"value\"";
        return false;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    size_t typeIndex = 0;
    while (typeIndex < std::size(kTypeNames) && kTypeNames[typeIndex] != typeName)
        ++typeIndex;
    if (typeIndex == std::size(kTypeNames))
    {
        // dump() adds the quotes and escapes. It cannot fail on bad UTF-8 here, because the parser
        // has already refused such text.
        problem = "has the unknown type " + Json(typeName).dump();
        return false;
    }
    if (!ValueFromJson<0>(typeIndex, *stored, value))
    {
        problem = "is not a valid " + typeName;
        return false;
    }
    return true;
}

bool ValuesFromDocument(const Json& document, UserDefaultsMap& values, std::string& problem)
{
    const Json::const_iterator format = document.is_object() ? document.find("format") : document.end();
    if (format == document.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormat)
    {
        problem = "it is not a user defaults file";
        return false;
    }
    const Json::const_iterator version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion)
    {
        problem = "its version is not " + std::to_string(kVersion);
        return false;
    }
    const Json::const_iterator stored = document.find("values");
    if (stored == document.end() || !stored->is_object())
    {
        problem = "it holds no \"values\" object";
        return false;
    }
    for (const auto& [key, entry] : stored->items())
    {
        UserDefaultsValue value;
        std::string entryProblem;
        // The first bad entry stops the reading with earlier values already in the map;
        // ParseUserDefaults clears them.
        if (!EntryFromJson(entry, value, entryProblem))
        {
            problem = "the value of " + Json(key).dump() + " " + entryProblem;
            return false;
        }
        values.insert_or_assign(key, std::move(value));
    }
    return true;
}
} // namespace

std::string SerializeUserDefaults(const UserDefaultsMap& values)
{
    Json stored = Json::object();
    // The map yields its keys sorted and ordered_json keeps the order of insertion, so equal
    // stores give identical text. The braces become an object only because each inner pair starts
    // with a string; otherwise the library would build an array.
    for (const auto& [key, value] : values)
        stored[key] = Json{{"type", kTypeNames[value.index()]}, {"value", ValueToJson(value)}};
    const Json document = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(stored)}};
    // The store refuses texts that are not UTF-8; should one get here it is written with U+FFFD in place
    // of its bad bytes rather than not at all.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

bool ParseUserDefaults(std::string_view text, UserDefaultsMap& values, std::string& problem)
{
    values.clear();
    Json document;
    try
    {
        // The two specific exception types derive from Json::exception, so their handlers must
        // come before the general one. A number like 1e400 is valid JSON but overflows a double,
        // and arrives as out_of_range.
        document = Json::parse(text.begin(), text.end());
    }
    catch (const Json::parse_error& error)
    {
        problem = "it is not valid JSON: the error is at byte " + std::to_string(error.byte);
        return false;
    }
    catch (const Json::out_of_range&)
    {
        problem = "it holds a number too large for a double";
        return false;
    }
    catch (const Json::exception& error)
    {
        problem = std::string("it could not be read as JSON (") + error.what() + ")";
        return false;
    }
    if (ValuesFromDocument(document, values, problem))
        return true;
    values.clear();
    return false;
}

bool IsStorableText(std::string_view text)
{
    try
    {
        // dump() with its default strict handling throws type_error on invalid UTF-8, so the test
        // matches what the library can write. A lone byte 0xFF is refused, the empty text
        // accepted.
        static_cast<void>(Json(std::string(text)).dump());
        return true;
    }
    catch (const Json::type_error&)
    {
        return false;
    }
}
