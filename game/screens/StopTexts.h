#pragma once
#include "game/flow/RouteScreenTexts.h"
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the stop's screens: the arrival presentation, the party and travel panels, the wait
// panel and the repair game.
namespace Morrowcart::StopTexts
{
// The arrival presentation. The final stop's title ends the run: it is the final destination's name, the one
// route entry whose arrival ends the run and whose departure ends a run with a marked name; the four
// animation names are the arrival sprite's (a day and a night look for each of the two endless offer kinds).
inline constexpr std::string_view kFinalStopTitle = RouteScreenTexts::kFinalDestinationName;
inline constexpr std::string_view kRouteArrivalLog = "Arrived at a route stop";
inline constexpr std::string_view kEndlessArrivalLog = "Arrived at the endless stop ";
inline constexpr std::string_view kPhaseLog = "Run phase ";
inline constexpr std::string_view kDayAnimationA = "Town Day";
inline constexpr std::string_view kNightAnimationA = "Town Night";
inline constexpr std::string_view kDayAnimationB = "Camp Day";
inline constexpr std::string_view kNightAnimationB = "Camp Night";
inline constexpr std::string_view kEndOfRunText = "The journey is over";
// The run scene's panels of the arrival presentation and of the stop.
inline constexpr std::string_view kArrivalPanelName = "ArrivalPanel";
inline constexpr std::string_view kStopPanelName = "StopPanel";
// The stop switcher's empty panel of the road: shown as the party leaves, it takes the stop's panels away.
inline constexpr std::string_view kRoadPanelName = "RoadPanel";
// The run phases by number, as the log writes them.
inline constexpr std::string_view kRunPhaseNames[] = {"Travelling", "Arrived", "Staying", "InStop",
                                                      "Leaving"};

// The medkit panel's count line: lead-in, the kits, a joiner and, while a kit is left, its ending.
inline constexpr std::string_view kMedkitLead = "Medkits: ";
inline constexpr std::string_view kMedkitJoin = " left";
inline constexpr std::string_view kMedkitTail = ". Tap a member to use one.";

// The travel controls: the stop button's two labels, the go notices and the log lines of the stop offer.
inline constexpr std::string_view kStopLabel = "Stop";
inline constexpr std::string_view kTravelLabel = "Travel";
inline constexpr std::string_view kNoWaterNotice = "You cannot travel without water.";
inline constexpr std::string_view kCannotGoNotice = "The cart cannot go on.";
inline constexpr std::string_view kStopOfferedLog = "Stop offered, arrival ";
inline constexpr std::string_view kStopWithdrawnLog = "Stop withdrawn";
inline constexpr std::string_view kStopNotOfferedLog = "No stop here";

// The pace panel's label, in seven parts with the three distances between.
inline constexpr std::string_view kPaceSlowLead = "Slow: ";
inline constexpr std::string_view kPaceSteadyLead = " miles a day\nSteady: ";
inline constexpr std::string_view kPaceFastLead = " miles a day\nFast: ";
inline constexpr std::string_view kPaceClose = " miles a day";

// The party portraits' animations; the leader's travel look is named by the run scene's name.
inline constexpr std::string_view kAltLookAnimation = "Alt Look";
inline constexpr std::string_view kStopLookAnimation = "Stop Look";
inline constexpr std::string_view kMemberDeadAnimation = "Dead";
inline constexpr std::string_view kMemberLostAnimation = "Lost";
inline constexpr std::string_view kMemberWalkAnimation = "Walk";

// The wait panel.
inline constexpr std::string_view kWaitIdle = "Choose how long to wait.";
inline constexpr std::string_view kWaitWaiting = "Waiting";
inline constexpr std::string_view kWaitStep = "An hour passes";
inline constexpr std::string_view kWaitMarker = " o";
inline constexpr std::string_view kWaitBlank = " .";
inline constexpr std::string_view kHoursSuffix = " h";
inline constexpr std::string_view kSupplyLead = "Food: ";
inline constexpr std::string_view kClockLead = "Time: ";
inline constexpr std::string_view kFirstHalfOfDay = " AM";
inline constexpr std::string_view kSecondHalfOfDay = " PM";
inline constexpr std::string_view kNightText = "Night";
inline constexpr std::string_view kTwilightText = "Twilight";
inline constexpr std::string_view kDaytimeText = "Day";
inline constexpr std::string_view kMiddayText = "Midday";
// The timed activity's scene, which the play field counts down by the hours.
inline constexpr std::string_view kActivitySceneName = SceneNames::kActivity;

// The repair game. The bonus pick (category 3) gains more from every amount above one.
inline constexpr std::string_view kRepairBonusText = "Wheelwright";
inline constexpr std::string_view kCountdownTexts[] = {"3", "2", "1", "Go!"};
inline constexpr std::string_view kFullyRepaired = "The cart is in perfect shape.";
inline constexpr std::string_view kNoParts = "You have no tools.";
inline constexpr std::string_view kPartsLead = "Tools: ";
inline constexpr std::string_view kPartsSuffix = "";
inline constexpr std::string_view kInactiveTargetRating = " - ";
inline constexpr std::string_view kDistanceRatings[] = {" Perfect ", " Great ", " Good ", " Poor ", " Miss "};
inline constexpr std::string_view kOverallLead = "Overall: ";
inline constexpr std::string_view kPerfectRating = "Perfect!";
inline constexpr std::string_view kVeryGoodRating = "Very good";
inline constexpr std::string_view kGoodRating = "Good";
inline constexpr std::string_view kFairRating = "Fair";
inline constexpr std::string_view kPoorRating = "Poor";
inline constexpr std::string_view kBadRating = "Bad";
inline constexpr std::string_view kWorstRating = "Useless";
inline constexpr std::string_view kResultLead = "Condition +";
inline constexpr std::string_view kComboLead = ", combo +";
} // namespace Morrowcart::StopTexts
