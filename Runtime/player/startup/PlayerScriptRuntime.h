#pragma once

// The script runtime as the player starts and stops it: started once by the player entry (StartMono with the
// script content of the player's tables; the folders and arguments are accepted as the entry passes them, and
// the start always succeeds), stopped by the player's clean-up. The stop does nothing while the runtime does
// not run.
bool StartPlayerScriptRuntime(const char* assembliesFolder, const char* configurationFolder,
                              int argumentCount, const char* const* arguments);
void StopPlayerScriptRuntime();
bool IsPlayerScriptRuntimeRunning();
