// Every scene the game's code loads by a fixed name is a level of the default data folder's build list.
#include "Runtime/player/settings/BuildSettings.h"
#include "game/content/WordListTexts.h"
#include "game/field/ActorTexts.h"
#include "game/field/ArcadeTexts.h"
#include "game/field/FieldSetTexts.h"
#include "game/field/FieldTexts.h"
#include "game/field/FishingBoardTexts.h"
#include "game/field/HudTexts.h"
#include "game/field/IntroTexts.h"
#include "game/field/WheelTexts.h"
#include "game/flow/EncounterTexts.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RunTexts.h"
#include "game/screens/DebugPanelTexts.h"
#include "game/screens/LaunchTexts.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/OptionsTexts.h"
#include "game/screens/PhraseTexts.h"
#include "game/screens/RunEndTexts.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/state/LookupTexts.h"
#include "support/GameScenesFixture.h"

#include <string>
#include <string_view>

namespace
{
namespace M = Morrowcart;

// One row of the table below. The test compares only the scene with the build list; the loader
// text is printed when that comparison fails, so that the message points to the code whose load
// would miss its level.
struct SceneLoad
{
    // Free text that no check reads. One row may name several loaders when they share a constant,
    // and two rows may hold different constants for what is the same kind of load, since each
    // constant can change on its own.
    const char* loader;
    // A view and not a copy: the text belongs to the constant named in the row, which has to be
    // usable in a constant expression because the table is constexpr.
    std::string_view scene;
};

// The fixed scene names that the game hands to the scene controller's loads, the loader and the engine's
// asynchronous load, each beside the code that loads it. A new load joins this table.
constexpr SceneLoad kSceneLoads[] = {
    {"boot hand-on, pause menu, scene cleaner, options, supply allocation", M::TitleTexts::kTitleScene},
    {"save slot screen, run-start links, stage picker (travel)", M::TitleTexts::kTravelScene},
    {"slot restore loader", M::TitleTexts::kRestoreScene},
    {"debug panel (clean-up)", M::TitleTexts::kCleanupScene},
    {"stage picker, run-start links (set-up)", M::SetupTexts::kSetupScene},
    {"stage picker (stage record)", M::SetupTexts::kRecordScene},
    {"refill loader (outcome)", M::SetupTexts::kOutcomeScene},
    {"run end levels L1", M::LookupTexts::kLevelL1},
    {"run end levels L2", M::LookupTexts::kLevelL2},
    {"run end levels L3", M::LookupTexts::kLevelL3},
    {"run controller (departure), play screen, destination offers", M::RunTexts::kDepartureScene},
    {"run controller (detour)", M::RunTexts::kDetourScene},
    {"run controller (title)", M::RunTexts::kTitleScene},
    {"wait panel (activity)", M::StopTexts::kActivitySceneName},
    {"scene controller (game over)", M::SceneTexts::kGameOverScene},
    {"level restarter", M::SceneTexts::kBootScene},
    {"pick offer, save choice, crossing exit", M::SceneTexts::kHubScene},
    {"page scroll input", M::SceneTexts::kMenuScene},
    {"encounter screen (default leave)", M::EncounterTexts::kDefaultLeaveScene},
    {"event popup, debug panel (ending A)", M::TimeSkipTexts::kEndingLevelA},
    {"event popup, debug panel (ending B)", M::TimeSkipTexts::kEndingLevelB},
    {"launch screens (exit)", M::LaunchTexts::kTravelScene},
    {"launch screens (event exit)", M::LaunchTexts::kEventScene},
    {"menu panel link A", M::MenuTexts::kSceneLinkA},
    {"menu panel link B, run end screens", M::MenuTexts::kSceneLinkB},
    {"run end screens (title)", M::RunEndTexts::kTitleSceneName},
    {"options panel", M::OptionsTexts::kTitleSceneName},
    {"phrase screen", M::PhraseTexts::kNextLevel},
    {"word list spawner", M::WordListTexts::kFollowUpScene},
    {"field result (default)", M::HudTexts::kDefaultScene},
    {"field result (alternative)", M::HudTexts::kAlternativeScene},
    {"field result (route)", M::HudTexts::kRouteScene},
    {"field result (practice exit)", M::HudTexts::kPracticeExitScene},
    {"field intro (failure)", M::IntroTexts::kFailFollowUpScene},
    {"scene jump button", M::FieldSetTexts::kJumpScene},
    {"wheel event", M::WheelTexts::kLeaveScene},
    {"collecting actor (practice end)", M::ActorTexts::kPracticeEndScene},
    {"aiming actor (guided practice end)", M::FieldTexts::kPracticeGuideEndScene},
    {"fishing main board (follow-up)", M::FishingBoardTexts::kFollowUpScene},
    {"arcade exits (restart), delayed scene load", M::ArcadeTexts::kRestartScene},
    {"arcade exits (leave)", M::ArcadeTexts::kLeaveScene},
};

// The build list's level of that name, compared exactly (the list's own lookup ignores letter case); empty
// when the list has none.
std::string LevelNamed(const BuildSettings& build, std::string_view scene)
{
    // A negative index means that the list has no such level, so it must be tested before it is
    // used to read a name.
    const int32_t index = build.FindSceneIndex(scene);
    // Returns the list's own spelling, not the name asked for, which is what lets the caller
    // notice a difference in case. If the list held "Hub" and the code loaded "hub", the lookup
    // would find the index, this would return "Hub", and the comparison with "hub" would fail.
    return index >= 0 ? std::string(build.GetSceneName(index).c_str()) : std::string();
}

using LoadedSceneNameTest = GameScenesTest;

// Runs both sources of names, the table and the debug panel's own array, through the same lookup
// and expects each name back unchanged.
TEST_F(LoadedSceneNameTest, EverySceneTheGameLoadsByNameIsALevelOfTheBuildList)
{
    const BuildSettings* build = FindBuildSettings();
    // Ends the test here when there are no build settings, as both loops dereference the pointer.
    ASSERT_NE(build, nullptr);
    // The checks in the loops are EXPECT, not ASSERT, so one run reports every name that has no
    // level instead of stopping at the first.
    for (const SceneLoad& load : kSceneLoads)
        EXPECT_EQ(LevelNamed(*build, load.scene), load.scene) << load.loader;
    // These names are read from the panel's array, so a scene added there is checked without a new
    // row in the table. They share one label; the compared value in the failure message tells
    // which scene it was.
    for (std::string_view scene : M::DebugPanelTexts::kScenes)
        EXPECT_EQ(LevelNamed(*build, scene), scene) << "debug panel";
}
} // namespace
