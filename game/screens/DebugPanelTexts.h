#pragma once
#include "game/screens/MenuTexts.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/state/LookupTexts.h"

#include <string_view>

// The debug panel's texts: the route jump's log line, the seven scenes its scene buttons load in their order,
// and the texts of its made-up records.
namespace Morrowcart::DebugPanelTexts
{
inline constexpr std::string_view kJumpLogPrefix = "Debug jump to ";
inline constexpr std::string_view kDebugSceneA = TimeSkipTexts::kEndingLevelA;
inline constexpr std::string_view kDebugSceneB = LookupTexts::kLevelL3;
inline constexpr std::string_view kDebugSceneC = TimeSkipTexts::kEndingLevelB;
inline constexpr std::string_view kScenes[] = {
    TitleTexts::kCleanupScene, kDebugSceneA, TitleTexts::kTitleScene,
    TitleTexts::kTravelScene,  kDebugSceneB, kDebugSceneC,
    MenuTexts::kSceneLinkB};
inline constexpr std::string_view kRecordTexts[15] = {
    "Debug: a hunt",  "Debug: a long hunt", "Debug: a crossing", "Debug: a chase",       "Debug: a gathering",
    "Debug: a stand", "Debug: a long road", "Debug: a storm",    "Debug: a siege",       "Debug: a ford",
    "Debug: a race",  "Debug: a climb",     "Debug: a market",   "Debug: a night watch", "Debug: a practice"};
} // namespace Morrowcart::DebugPanelTexts
