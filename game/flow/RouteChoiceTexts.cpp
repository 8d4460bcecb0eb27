/*
 * Reads the two saved route choices from separated text into plain structs, writes the offers
 * back, gives the range their distances are drawn from, and percent-escapes text. Both readers
 * split with SeparatedFields and tell fields apart by position alone, so the order written by
 * FormatOfferFields and the cases in ReadOfferFields must change together. The functions share no
 * state.
 */
#include "game/flow/RouteChoiceTexts.h"

#include "game/state/SaveTextFormat.h"

namespace Morrowcart
{
LegPickNames ReadLegPickNames(std::string_view text, std::string_view separator)
{
    LegPickNames names;
    const std::vector<std::string_view> fields = SeparatedFields(text, separator);
    for (size_t i = 0; i < fields.size(); ++i)
    {
        // The cap is tested before the parity, so a seventh field counts as extra instead of
        // becoming a fourth category key. Five fields give three keys and two flag names, so the
        // two lists can differ in length by one.
        if (i >= static_cast<size_t>(kLegPickFields))
            ++names.extraFields;
        else if (i % 2 == 0)
            names.categoryKeys.emplace_back(fields[i]);
        else
            names.flagNames.emplace_back(fields[i]);
    }
    return names;
}

OfferFields ReadOfferFields(std::string_view text, std::string_view separator)
{
    OfferFields offers;
    const std::vector<std::string_view> fields = SeparatedFields(text, separator);
    // A field that does not read keeps the default and marks the offers unreadable.
    auto keep = [&offers](const auto& value, auto& into)
    {
        if (value)
            into = *value;
        else
            offers.unreadable = true;
    };
    // Fields that are absent leave their defaults in place and do not set unreadable; only a field
    // that is there but fails to parse does.
    for (size_t i = 0; i < fields.size(); ++i)
    {
        // Fields 0 to 2 fill the first offer and 3 to 5 the second, so field 4 is distance[1]. The
        // names come after both groups and use i - 6 instead.
        const size_t offer = i < 3 ? 0 : 1;
        switch (i)
        {
        case 0:
        case 3:
            keep(ParseBoolText(fields[i]), offers.usesCategory[offer]);
            break;
        case 1:
        case 4:
            keep(ParseIntText(fields[i]), offers.distance[offer]);
            break;
        case 2:
        case 5:
            keep(ParseBoolText(fields[i]), offers.shortened[offer]);
            break;
        case 6:
        case 7:
            offers.name[i - 6] = std::string(fields[i]);
            break;
        default:
            ++offers.extraFields;
            break;
        }
    }
    return offers;
}

std::string FormatOfferFields(const OfferFields& offers, std::string_view separator)
{
    const std::string end(separator);
    auto truth = [](bool value) { return std::string(value ? "True" : "False"); };
    std::string text;
    for (size_t offer = 0; offer < 2; ++offer)
        text += truth(offers.usesCategory[offer]) + end + std::to_string(offers.distance[offer]) + end +
                truth(offers.shortened[offer]) + end;
    // The last name needs its separator too, or the reader would drop it. With "|" a text looks
    // like "True|120|False|False|80|True|A|B|".
    return text + offers.name[0] + end + offers.name[1] + end;
}

OfferRange OfferDistanceRange(int32_t level, bool shortRange)
{
    // At level 2 the short range is 150 to 500 and the other 200 to 600.
    if (shortRange)
        return {50 * level + 50, 100 * level + 300};
    return {50 * level + 100, 100 * level + 400};
}

std::string EscapeDataText(std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kUnreserved = "-_.~!*'()";
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char character : utf8)
    {
        // A plain char may be signed; without the cast a byte such as 0xC3 could be negative and
        // index kHex out of bounds. As unsigned it gives "%C3".
        const auto byte = static_cast<unsigned char>(character);
        const bool letterOrDigit =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (letterOrDigit || kUnreserved.find(character) != std::string_view::npos)
            escaped += character;
        else
        {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}
} // namespace Morrowcart
