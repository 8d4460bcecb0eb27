#pragma once
#include <array>
#include <string_view>

// The run scene's panels' fixed texts: the party's status words, the run's status line, the factory offer
// popups and slots, the run ends the offers make and the route map's distance line.
namespace Morrowcart::RunPanelTexts
{
inline constexpr std::string_view kNameSeparator = "  ";

// Status labels: dead, flagged, otherwise.
inline constexpr std::string_view kStatusDead = "Lost";
inline constexpr std::string_view kStatusFlagged = "Guide";
inline constexpr std::string_view kStatusOther = "Traveller";
// Status words: dead; flagged down, sick, well; unflagged down, sick, well.
inline constexpr std::string_view kWordDead = "Gone";
inline constexpr std::array<std::string_view, 3> kWordsFlagged = {"Guide, down", "Guide, sick",
                                                                  "Guide, well"};
inline constexpr std::array<std::string_view, 3> kWordsUnflagged = {"Down", "Sick", "Well"};
// Status notes: dead, down.
inline constexpr std::string_view kNoteDead = "Rest easy";
inline constexpr std::string_view kNoteDown = "Needs care";
// Meter words: full, high, middling.
inline constexpr std::string_view kMeterFull = "Spirited";
inline constexpr std::string_view kMeterHigh = "Cheerful";
inline constexpr std::string_view kMeterMiddle = "Weary";
// The run's status line: no condition, no supply 1, held units 7, 6 and 5 used up.
inline constexpr std::array<std::string_view, 5> kRunStatus = {"The cart is broken", "Out of water",
                                                               "No spare axles", "No oxen", "No powder"};

// Factory popups: <lead> <stage> <tail> for a condition change; <lead> <amount> <mid> <noun> <tail>
// otherwise.
inline constexpr std::string_view kConditionPopupLead = "The cart is mended at ";
inline constexpr std::string_view kConditionPopupTail = ".";
inline constexpr std::string_view kSupplyPopupLead = "You receive ";
inline constexpr std::string_view kSupplyPopupMid = " ";
inline constexpr std::string_view kSupplyPopupTail = ".";
// The grant of supply 8: <lead> <amount> <mid> <noun> <tail>.
inline constexpr std::string_view kGrantPopupLead = "The trader gives you ";
inline constexpr std::string_view kGrantPopupMid = " ";
inline constexpr std::string_view kGrantPopupTail = " for the road.";
// Offer slots: the fourth key's <name> <separator> <text>; the others' parts joined by the joiner.
inline constexpr std::string_view kSlotSeparator = ": ";
inline constexpr std::string_view kSlotJoiner = " - ";
inline constexpr std::array<std::string_view, 3> kTierTexts = {"plain", "fine", "rare"};
// The texts of the run ends made by the offers of keys 1, 2, 3, 4 and 5.
inline constexpr std::string_view kKey1RecordText = "A crate of your own to haul.";
inline constexpr std::string_view kKey2RecordText = "A barrel rolls your way.";
inline constexpr std::string_view kKey3RecordText = "A bundle to carry.";
inline constexpr std::string_view kKey4RecordText = "The chest opens.";
inline constexpr std::string_view kKey5RecordText = "A parcel for the road.";

// The route map's distance line: arrived <lead> <travelled> <tail>; on the road <to next> <mid> <travelled>
// <tail>.
inline constexpr std::string_view kArrivedLead = "Here, after ";
inline constexpr std::string_view kToNextMid = " miles to go, ";
inline constexpr std::string_view kTravelledTail = " miles travelled";
} // namespace Morrowcart::RunPanelTexts
