#pragma once

// The app shell's part of the engine start, at launch (InitAppShell): installs the shell's side of the
// bridge functions, the platform screen manager with the device rotation, and the platform's input intake
// (docs/seams.md).
void StartClasses();

// The reverse, when the application terminates: removes the input intake, the screen manager services and
// the bridge.
void StopClasses();
