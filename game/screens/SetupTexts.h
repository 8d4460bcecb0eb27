#pragma once
#include "game/flow/StateTextContent.h"
#include "game/screens/TitleTexts.h"
#include "game/state/LookupTexts.h"
#include "game/state/SceneNames.h"

#include <array>
#include <string_view>

// The fixed texts of a new run's set-up screens: the option screen's locked look, hints and log line, the
// departure record, the stage picker's names, descriptions and lock texts, the supply allocation's pool name
// and row tag, the test run's names and log lines, and the scenes the run-start links load.
namespace Morrowcart::SetupTexts
{
// The option screen.
inline constexpr std::string_view kLockedAnimName = "Locked";
inline constexpr std::string_view kHintOption8 = "Reach the ford to unlock this cart.";
inline constexpr std::string_view kHintOption9 = "Reach the hill fort to unlock this cart.";
inline constexpr std::string_view kHintOption10 = "Finish a run to unlock this cart.";
// Options 11 and 12: the platform's hint between these two texts.
inline constexpr std::string_view kHintOption11Opening = "Earn ";
inline constexpr std::string_view kHintOption11Closing = " to unlock this cart.";
inline constexpr std::string_view kHintOptions13To15 = "Complete every goal to unlock this cart.";
inline constexpr std::string_view kHintOption16 = "Travel all four seasons to unlock this cart.";
inline constexpr std::string_view kOptionUnlockedLog =
    "The platform reports the cart's achievement: option 11 unlocked";
// The record that ends the set-up and sends the party on its way.
inline constexpr std::string_view kDepartureText = "The cart rolls out of the yard.";

// The stage picker: per stage its name, its description while open and its lock text while closed (stage 0 is
// never closed). Names 1, 3 and 5 are the stage texts the other screens show for those stages.
inline constexpr std::array<std::string_view, 6> kStageNames = {"first thaw",   StateTextContent::kTexts[1],
                                                                "midsummer",    StateTextContent::kTexts[3],
                                                                "harvest time", StateTextContent::kTexts[5]};
inline constexpr std::array<std::string_view, 6> kStageDescriptions = {
    "Mild roads and short days: a gentle first run.",
    "Rain swells the rivers; the fords run deep.",
    "Long dry days, thin water and quick travel.",
    "Storms gather over ripe fields.",
    "Cold nights and full larders along the way.",
    "Snow closes the passes: only the hardiest travel now."};
inline constexpr std::array<std::string_view, 6> kStageLockTexts = {"",
                                                                    "Reach the ford in the first thaw.",
                                                                    "Reach the hill fort in spring.",
                                                                    "Finish a run in midsummer.",
                                                                    "Complete every goal.",
                                                                    "Finish a run at harvest time."};
// The kind-7 record of a run started from its stage is the one a slot resumes at that point.
inline constexpr std::string_view kStageStartText = TitleTexts::kSetupRecordText;

// The scenes the stage start and the run-start links load: the run scene, the set-up scene, the play field
// that plays the stage's record, and the scene of the refilled launch.
inline constexpr std::string_view kTravelScene = TitleTexts::kTravelScene;
inline constexpr std::string_view kSetupScene = SceneNames::kSetup;
inline constexpr std::string_view kRecordScene = SceneNames::kRecord;
inline constexpr std::string_view kOutcomeScene = LookupTexts::kLevelL1;

// The supply allocation: the pool's object name and the rows' tag.
inline constexpr std::string_view kPointPoolObjectName = "Point Pool";
inline constexpr std::string_view kSupplyRowTag = "SupplyRow";

// The test run: its log lines and its party's names (the first by the chosen look).
inline constexpr std::string_view kTestRunLog = "No run prepared: a test run is set up";
inline constexpr std::string_view kTestSuppliesLog = "The test run gets its supplies";
inline constexpr std::string_view kTestNameA = "Greta";
inline constexpr std::string_view kTestNameB = "Gerald";
inline constexpr std::array<std::string_view, 4> kTestCompanionNames = {"Tobias", "Ursel", "Viktor", "Wenna"};
} // namespace Morrowcart::SetupTexts
