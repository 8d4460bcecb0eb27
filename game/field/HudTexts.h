#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The field result screen's fixed texts: the scenes it continues to, the named flag that raises the carry
// limit and the pieces of the haul and loss texts.
namespace Morrowcart::HudTexts
{
inline constexpr std::string_view kDefaultScene = SceneNames::kTravel;
inline constexpr std::string_view kAlternativeScene = SceneNames::kHub;
// A return to this scene continues to the default scene too.
inline constexpr std::string_view kComparedScene = SceneNames::kLevelL3;
inline constexpr std::string_view kRouteScene = SceneNames::kTravel;
inline constexpr std::string_view kPracticeExitScene = SceneNames::kHub;
// Set, the carry limit is 100 higher.
inline constexpr std::string_view kBigCartFlag = "BigCart";

// The haul: above the limit "You gathered 600 but the cart holds only 250.", else "You gathered 200.".
inline constexpr std::string_view kHaulStart = "You gathered ";
inline constexpr std::string_view kHaulOverLimit = " but the cart holds only ";
inline constexpr std::string_view kHaulEnd = ".";
// The extra catches: tallies 2, 1 and 3 by their nouns, joined by the separators.
inline constexpr std::string_view kExtrasStart = " Also ";
inline constexpr std::string_view kExtraNouns[3] = {" hides", " herbs", " trinkets"};
inline constexpr std::string_view kExtrasComma = ", ";
inline constexpr std::string_view kExtrasAnd = " and ";
inline constexpr std::string_view kExtrasEnd = ".";

// The failed haul: start, the phrase of the field's kind, then the halved gathering.
inline constexpr std::string_view kFailedStart = "You ran ";
inline constexpr std::string_view kFailedPhraseKind6 = "from the flood";
inline constexpr std::string_view kFailedPhraseKind17 = "from the fire";
inline constexpr std::string_view kFailedPhraseKind4[2] = {"from the storm", "from the night"};
inline constexpr std::string_view kFailedPhraseOther = "for your life";
inline constexpr std::string_view kFailedMiddle = " and saved ";
inline constexpr std::string_view kFailedEnd = ".";

// The losses: start, then each listed loss as " Lost " number " " noun ".".
inline constexpr std::string_view kLossesStart = "The raid is over.";
inline constexpr std::string_view kLossBefore = " Lost ";
inline constexpr std::string_view kLossBetween = " ";
inline constexpr std::string_view kLossAfter = ".";
} // namespace Morrowcart::HudTexts
