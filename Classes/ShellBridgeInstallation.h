#pragma once

// Installs the shell as the engine's bridge to it (ShellCallbackPresent and the other bridge functions
// reach the application delegate), or removes it.
void InstallShellBridge();
void UninstallShellBridge();
