#pragma once
#include <array>
#include <string_view>

// The route screen's fixed texts: saved-choice keys and separators, label parts, share texts, record texts,
// the final destination's name and log lines.
namespace Morrowcart::RouteScreenTexts
{
// Per-slot keys: prefix followed by the decimal save slot.
inline constexpr std::string_view kLegPicksKeyPrefix = "RouteLegPicks";
inline constexpr std::string_view kOffersKeyPrefix = "RouteOffers";
// Each field of the two saved texts is followed by its separator.
inline constexpr std::string_view kListSeparator = "|";
inline constexpr std::string_view kFieldSeparator = "|";

// Destination labels: <distance> <unit> <lead> <pick>, then a green note.
inline constexpr std::string_view kDistanceUnit = " miles";
inline constexpr std::string_view kCategoryLead = "\nWanted there: ";
inline constexpr std::string_view kFlagLead = "\nKnown for: ";
inline constexpr std::string_view kOfferCategoryLead = "\nWanted there: ";
inline constexpr std::string_view kOfferFlagLead = "\nKnown for: ";
inline constexpr std::string_view kHighlightNote = "\nA shorter way";
inline constexpr std::string_view kOriginNote = "\nA road you know";
// The route's last entry; reaching it with a marked name ends the run.
inline constexpr std::string_view kFinalDestinationName = "Morrow's End";

// The run ends of a departure.
inline constexpr std::string_view kArrivalResultText = "You reach Morrow's End at last.";
inline constexpr std::string_view kLeaveResultText = "The road gives out beneath the cart.";

// The shared text: <lead> <mid A> <name 0> <mid B> <name 1> <tail>.
inline constexpr std::array<std::string_view, 5> kShareLeads = {
    "Two roads lie ahead: ", "Where next? ", "The cart waits: ", "Choose our road: ", "Help us decide: "};
inline constexpr std::string_view kShareMidA = "";
inline constexpr std::string_view kShareMidB = " or ";
inline constexpr std::string_view kShareTail = "?";

// Log lines.
inline constexpr std::string_view kStoredOffersLog = "Stored offers: ";
inline constexpr std::string_view kStoredLegPicksLog = "Stored leg picks: ";
inline constexpr std::string_view kRollPicksLog = "Rolling the picks of a leg";
inline constexpr std::string_view kLeavingLog = "Leaving for ";
inline constexpr std::string_view kDepartOnTheRoadLog = "No departure: the party is on the road";
inline constexpr std::string_view kAcceptOnTheRoadLog = "No offer accepted: the party is on the road";
inline constexpr std::string_view kDepartWithoutDestinationLog =
    "No departure: no destination is chosen on the map (an endless run leaves by an offer)";
inline constexpr std::string_view kSavedLegPicksLog = "Saved leg picks: ";
inline constexpr std::string_view kSavedOffersLog = "Saved offers: ";
inline constexpr std::string_view kReadLegPicksLog = "Reading leg picks: ";
inline constexpr std::string_view kReadOffersLog = "Reading offers: ";
inline constexpr std::string_view kExtraFieldLog = "A saved route choice holds a field too many";
inline constexpr std::string_view kUnreadableOffersLog = "A saved offer field does not read: new offers";
// "Leg picks at the map (empty: True|False): <text>".
inline constexpr std::string_view kMapPicksLogBefore = "Leg picks at the map (empty: ";
inline constexpr std::string_view kMapPicksLogAfter = "): ";
// The six lines of an offer, each followed by its value.
inline constexpr std::array<std::string_view, 6> kOfferLogs = {
    "Offer distance: ", "Offer kind: ",      "Offer category: ",
    "Offer flag: ",     "Offer shortened: ", "Offer name: "};
} // namespace Morrowcart::RouteScreenTexts
