#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <vector>

// The process arguments given to the player at start-up, kept (not copied) for the life of the process.
// Options are written "-" followed by the name and matched case-insensitively against whole arguments, the
// program path included.

// Keeps the arguments and evaluates "batchmode", "automated" and "runUnitTests".
void SetupCommandLine(int argumentCount, const char* const* arguments);

bool HasCommandLineArgument(const char* name);

// The arguments after the first match of the option, up to the next argument that begins with "-";
// empty when the option is absent.
std::vector<EngineString> GetValuesForCommandLineArgument(const char* name);

// The first of those values, or an empty text.
EngineString GetValueForCommandLineArgument(const char* name);

// True unless batch mode or automated was given.
bool IsInteractiveSession();

bool ShouldRunUnitTests();
