/*
 * Brings up the shell bridge, the screen manager services and the input bridge in that order, and
 * removes them in reverse.
 */
#include "Classes/startup/ClassesStartup.h"

#include "Classes/PlayerInputBridge.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellBridgeInstallation.h"

void StartClasses()
{
    InstallShellBridge();
    InstallScreenManagerServices();
    InstallPlayerInputBridge();
}

void StopClasses()
{
    UninstallPlayerInputBridge();
    UninstallScreenManagerServices();
    UninstallShellBridge();
}
