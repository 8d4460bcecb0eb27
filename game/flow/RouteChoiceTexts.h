#pragma once
#include "game/flow/SeparatedText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The route screen's saved choices as plain texts: the leg picks (a category key and a flag name per leg)
// and the two destination offers, each field followed by its separator. Readers take the fields before each
// separator; a final fragment without one is not a field.
namespace Morrowcart
{
// The leg picks' fields: even fields are category keys, odd ones flag names, three pairs at most.
struct LegPickNames
{
    std::vector<std::string> categoryKeys;
    std::vector<std::string> flagNames;
    // Fields beyond the three pairs, each logged and skipped by the screen.
    int32_t extraFields = 0;
};
inline constexpr int32_t kLegPickFields = 6;
LegPickNames ReadLegPickNames(std::string_view text, std::string_view separator);

// The two offers of the endless mode.
struct OfferFields
{
    std::array<bool, 2> usesCategory{};
    std::array<int32_t, 2> distance{};
    std::array<bool, 2> shortened{};
    std::array<std::string, 2> name;
    // Fields beyond the eight, each logged and skipped.
    int32_t extraFields = 0;
    // A truth or number field that did not read; it kept its default.
    bool unreadable = false;
};
inline constexpr int32_t kOfferFields = 8;
// Truths read as "True"/"False" in any letter case, distances as decimal ints.
OfferFields ReadOfferFields(std::string_view text, std::string_view separator);
std::string FormatOfferFields(const OfferFields& offers, std::string_view separator);

// The offers' distances: drawn from low up to high, excluded.
struct OfferRange
{
    int32_t low;
    int32_t high;
};
OfferRange OfferDistanceRange(int32_t level, bool shortRange);

// The text's UTF-8 bytes with every byte but ASCII letters, digits and - _ . ~ ! * ' ( ) written as "%XX"
// in upper-case hex.
std::string EscapeDataText(std::string_view utf8);
} // namespace Morrowcart
