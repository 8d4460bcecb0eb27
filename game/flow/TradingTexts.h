#pragma once
#include <string_view>

// The fixed texts of the hub's trading panel and scenery: the offer sentence's parts, the panel's captions
// and notes, the pose animation's name, the pick names that steer the offers and the scenery's error line.
namespace Morrowcart::TradingTexts
{
inline constexpr std::string_view kOpenings[4] = {"A trader offers to give you ",
                                                  "A weary merchant asks for ", "A stranger offers ",
                                                  "From the wagon's shade a voice offers "};
// Between an amount and its noun: what the player receives, what the player pays.
inline constexpr std::string_view kReceivedJoiner = " ";
inline constexpr std::string_view kPaidJoiner = " ";
inline constexpr std::string_view kSharedMiddle = " for ";
inline constexpr std::string_view kThirdMiddle = " if you can spare ";
inline constexpr std::string_view kClosing = ".";
inline constexpr std::string_view kNoOffer = "Nobody here wants to trade today.";
inline constexpr std::string_view kTradedOut = "The traders have nothing more to offer.";
// The leave button's caption without an offer left, and while offers wait.
inline constexpr std::string_view kLeaveCaptions[2] = {"Done", "No thanks"};
inline constexpr std::string_view kEmptyNote = "Come back at the next stop.";
// After the number of further offers: exactly one, more.
inline constexpr std::string_view kOneMoreSuffix = " more offer waiting";
inline constexpr std::string_view kMoreSuffix = " more offers waiting";
inline constexpr std::string_view kPoseAnimation = "Wave";
// The picks whose first text keeps kinds 7, 6 and 5 out of the offers, and the one that raises the roll.
inline constexpr std::string_view kKind7Pick = "Spare axle";
inline constexpr std::string_view kKind6Pick = "Water barrel";
inline constexpr std::string_view kKind5Pick = "Medicine chest";
inline constexpr std::string_view kOfferFloorPick = "Trader's friend";
inline constexpr std::string_view kCounterSeparator = "  ";
inline constexpr std::string_view kNotAtStopError = "The hub's scenery is shown away from a route stop";
} // namespace Morrowcart::TradingTexts
