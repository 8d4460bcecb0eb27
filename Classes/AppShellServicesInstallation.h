#pragma once

// Installs what the player loop asks of the shell (ServiceSlot<AppShellServices>): the display link's frame
// rate, the deferred shell events and the native-plugin messages; or removes it.
void InstallAppShellServices();
void UninstallAppShellServices();
