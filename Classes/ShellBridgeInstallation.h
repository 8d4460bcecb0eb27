#pragma once

class OxlenAppController;

// Installs the shell as the engine's bridge to it (ShellCallbackPresent and the other bridge functions
// reach the connected application delegate), or removes it.
void InstallShellBridge();
void UninstallShellBridge();

// The application delegate the bridge's calls reach: connected when the delegate is made, disconnected when
// it goes (a delegate that is no longer the connected one changes nothing).
void ConnectShellBridge(OxlenAppController* application);
void DisconnectShellBridge(OxlenAppController* application);
