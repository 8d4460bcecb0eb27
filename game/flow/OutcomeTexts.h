#pragma once
#include <string_view>

// The outcome roller's log lines and its fallback noun. The unit nouns are the store's supply names
// (game/state/LookupTexts.h), so that a kind written as its noun reads back as its kind.
namespace Morrowcart::OutcomeTexts
{
inline constexpr std::string_view kNoKindLog = "A supply change without a supply kind changes nothing";
inline constexpr std::string_view kInvalidKindError =
    "A supply change of a kind without a counter is refused";
// Followed by the kind's number.
inline constexpr std::string_view kSupplyErrorPrefix = "No supply counter of kind ";
inline constexpr std::string_view kRandomAmountError = "No random amount for a kind without a range";
inline constexpr std::string_view kRandomKindError = "The random supply kind is outside its table";
// Followed by the kind's number.
inline constexpr std::string_view kNounErrorPrefix = "No unit noun for supply kind ";
inline constexpr std::string_view kFallbackNoun = "supplies";
} // namespace Morrowcart::OutcomeTexts
