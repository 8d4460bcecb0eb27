/*
 * Passes each line to ReportString under its own mode, first copying it into a string because a
 * view need not end in a null.
 */
#include "game/state/ScriptLog.h"

#include "Runtime/foundation/logging/Logging.h"

#include <string>

namespace Morrowcart
{
void LogLine(std::string_view text)
{
    ReportString(std::string(text).c_str(), kReportScriptLog);
}

void LogWarningLine(std::string_view text)
{
    ReportString(std::string(text).c_str(), kReportScriptWarning);
}

void LogErrorLine(std::string_view text)
{
    ReportString(std::string(text).c_str(), kReportScriptError);
}
} // namespace Morrowcart
