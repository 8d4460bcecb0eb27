#pragma once

// The script runtime as the player starts and stops it: started once by the player entry on the scripts
// folder, stopped by the player's clean-up. The stop does nothing while the runtime does not run.
bool StartPlayerScriptRuntime(const char* assembliesFolder, const char* configurationFolder,
                              int argumentCount, const char* const* arguments);
void StopPlayerScriptRuntime();
bool IsPlayerScriptRuntimeRunning();
