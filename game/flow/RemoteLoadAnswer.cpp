/*
 * Holds the outcome of one remote load for code that looks at it later. Either callback sets
 * answered, and the table then tells success from failure, so table means nothing until answered
 * is true.
 */
#include "game/flow/RemoteLoadAnswer.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RemoteValueTable.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <string>

namespace Morrowcart
{
void RemoteLoadAnswer::OnLoaded(RemoteValueTable* received)
{
    table = received;
    answered = true;
}

void RemoteLoadAnswer::OnFailed(ScriptingString* message)
{
    // A null message logs the fixed text alone.
    LogLine(std::string(SceneTexts::kRemoteLoadFailedLog) +
            (message != nullptr ? Utf8(message) : std::string()));
    // Drops any table received earlier, so a failure is not read as a success.
    table = nullptr;
    answered = true;
}

RemoteLoadAnswer* NewRemoteLoadAnswer()
{
    return script_runtime::New<RemoteLoadAnswer>();
}

void RegisterRemoteLoadAnswer(script_runtime::ImageBuilder& image)
{
    image.Class<RemoteLoadAnswer, ScriptingObject>("", "RemoteLoadAnswer")
        .Field<&RemoteLoadAnswer::table>("table")
        .Field<&RemoteLoadAnswer::answered>("answered")
        .Method<&RemoteLoadAnswer::OnLoaded>("OnLoaded")
        .Method<&RemoteLoadAnswer::OnFailed>("OnFailed");
}
} // namespace Morrowcart
