#include "game/flow/LevelWithoutRun.h"

#include "game/flow/AppLifecycle.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"

#include <string>

namespace Morrowcart
{
bool StoreHoldsRun()
{
    ScriptingArrayOf<MemberRecord*>* members = GameStateStore::Members;
    if (members == nullptr || members->length == 0 || (*members)[0] == nullptr)
        return false;
    // The game's start loads the progress marks that a run's levels read; a level opened in the start's
    // first frames finds none yet.
    return !OxlenEngine::Object::op_Implicit(AppLifecycle::Instance) || GameStateStore::FlagSetB != nullptr;
}

bool LeaveLevelWithoutRun(OxlenEngine::Behaviour* caller)
{
    // A behaviour of no loaded level (one made by hand), or of a level without the game's scene controller
    // (no flow that loads the title), has no level to leave.
    const std::string level = Utf8(OxlenEngine::Application::get_loadedLevelName());
    if (level.empty() || !OxlenEngine::Object::op_Implicit(SceneController::Instance) || StoreHoldsRun())
        return false;
    caller->set_enabled(false);
    // The level's second start (two screens of the run's end) finds the title's load on its way.
    if (SceneController::IsTransitionActive())
        return true;
    LogWarningLine(std::string(RunTexts::kNoRunLog) + level + std::string(RunTexts::kNoRunLogEnd));
    // The level opened on its own left the scene controller's current level where the title may stand.
    SceneController::set_CurrentLevelName(NewString(""));
    SceneController::LoadLevelSimple(NewString(RunTexts::kTitleScene));
    return true;
}
} // namespace Morrowcart
