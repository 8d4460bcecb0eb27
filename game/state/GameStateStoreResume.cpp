/*
 * Takes a finished run back to its end level from the stored outcome text, and offers a full
 * reload that goes straight to Restore.
 */
#include "game/flow/SceneController.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <string>

namespace Morrowcart
{
void GameStateStore::ResumeEndOfRun(ScriptingString* text)
{
    LogLine(std::string(TitleTexts::kResumeEndOfRunLog) + (text != nullptr ? Utf8(text) : std::string()));
    // Read back first, since the level is chosen by the record's kind.
    OutcomeRecord = ValueRecord::ReadBack(text);
    SceneController::LoadLevelSimple(NewString(EndOfRunLevel(OutcomeRecord->Kind)));
}

void GameStateStore::ReloadAll()
{
    Restore();
}
} // namespace Morrowcart
