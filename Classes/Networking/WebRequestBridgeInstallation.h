#pragma once

// Installs the connection delegates as the engine's web request transport (WebRequestShellBridge), or
// removes them.
void InstallWebRequestBridge();
void UninstallWebRequestBridge();
