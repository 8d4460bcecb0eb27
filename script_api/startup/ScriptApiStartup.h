#pragma once

// The script API's part of the engine start, before the script runtime starts: installs its delegate
// operations for the core library's events (AppDomain.UnhandledException; docs/seams.md).
void StartScriptApi();

// The reverse: removes them.
void StopScriptApi();
