#pragma once
#include <string_view>

// The crossing's content constants: the level names of its two enumerations, the perks the party's picks may
// bring, the description's parts, the paid option's label, the run's log labels and its result texts.
namespace Morrowcart::CrossingTexts
{
// The member names of CrossingDensity and CrossingSpeed, by level.
inline constexpr std::string_view kDensityNames[] = {"Sparse", "Scattered", "Crowded", "Packed"};
inline constexpr std::string_view kSpeedNames[] = {"Still", "Steady", "Swift", "Raging"};

// The category-3 pick that makes a method-0 crossing safe, and the category-1 pick for method 1, with the
// labels the info panel shows for them.
inline constexpr std::string_view kPerkName0 = "River Guide";
inline constexpr std::string_view kPerkName1 = "Sturdy Raft";
inline constexpr std::string_view kPerkLabel0 = "Your river guide knows the way across.";
inline constexpr std::string_view kPerkLabel1 = "Your sturdy raft will carry the load.";

// The description: first part, the density's name, second part, the speed's name, third part.
inline constexpr std::string_view kDescriptionStart = "The water is ";
inline constexpr std::string_view kDescriptionMiddle = " with debris, the current ";
inline constexpr std::string_view kDescriptionEnd = ".";

// The paid option's label while supply kind 9 cannot pay the price.
inline constexpr std::string_view kUnaffordable = "Too costly";

// The outcome's log line: first label, roll, second label, threshold.
inline constexpr std::string_view kRollLabel = "Crossing roll: ";
inline constexpr std::string_view kThresholdLabel = " threshold: ";

// The result popup's texts on success by method, and the perk texts that replace methods 0 and 1.
inline constexpr std::string_view kSuccessTexts[] = {"You forded the river safely.",
                                                     "Your raft floated you safely across.",
                                                     "The ferry carried you safely across."};
inline constexpr std::string_view kPerkSuccess0 = "Your guide led you across the ford without a slip.";
inline constexpr std::string_view kPerkSuccess1 = "Your sturdy raft carried everything across dry.";

// The failure text: its opening, the separator before each loss and the connector between number and kind,
// then the texts around the lost member's name and the stage text.
inline constexpr std::string_view kFailureOpening = "The crossing went badly.";
inline constexpr std::string_view kLossSeparator = "\nLost ";
inline constexpr std::string_view kLossConnector = " ";
inline constexpr std::string_view kMemberLostStart = "\n";
inline constexpr std::string_view kMemberLostMiddle = " was swept away in the waters of ";
inline constexpr std::string_view kMemberLostEnd = ".";
} // namespace Morrowcart::CrossingTexts
