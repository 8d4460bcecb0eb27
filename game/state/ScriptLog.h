#pragma once
#include <string_view>

// The game's log lines, reported with the script log's modes (log, warning, error) as the script API's Debug
// calls report them.
namespace Morrowcart
{
void LogLine(std::string_view text);
void LogWarningLine(std::string_view text);
void LogErrorLine(std::string_view text);
} // namespace Morrowcart
