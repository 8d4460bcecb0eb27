#pragma once
#include <string_view>

// The outcome roller's log lines, its fallback noun and the notices of a refilled held unit. The unit nouns
// are the store's supply names (game/state/LookupTexts.h), so that a kind written as its noun reads back as
// its kind.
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
// Shown when a gain refills the held unit of kinds 5, 6 and 7, in that order.
inline constexpr std::string_view kHeldUnitNotices[3] = {"A spare box of ammo is packed away again",
                                                         "A spare ox walks beside the wagon again",
                                                         "A spare axle is lashed under the wagon again"};
} // namespace Morrowcart::OutcomeTexts
